// The main window's diagrams: created at start, redrawn at the window's new size.
#include "umain.h"

#include "My/datetime.h"
#include "app_support.h"
#include "recording_messages.h"
#include "window_fixture.h"

#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace sunvera;

namespace {

// Checks that the main window creates its diagrams at start and draws them into bitmaps that
// follow the size of the window or of the image control. The fixture fills curves in the window's
// own document, attaches them to a diagram by pointer and resizes the window. The tests then read
// the result back from the bitmaps by counting pixels of one exact colour, and from the diagram's
// own coordinates. The window has to be exposed before sizes are compared, because layout and
// resize events arrive through the event loop.
class TFrmMainDiagramsTest : public TWindowTest {
protected:
    // A day of one-minute values: a midday arc of height peak.
    static void FillDay(TCurve& curve, double peak) {
        curve.UseDate = true;
        curve.UseTime = true;
        const TDateTime day = EncodeDate(2019, 8, 8);
        for (int minute = 240; minute <= 1200; ++minute) {
            // The sine is zero at 05:00 and 19:00 and largest at 12:00: with peak 8, minute 720
            // gives 8 * sin(7 * pi / 14) = 8. At 04:00 it is negative, so max keeps the value at
            // 0.
            curve.AddItem(day + minute / 1440.0, peak * std::max(0.0, std::sin((minute / 60.0 - 5) * M_PI / 14)));
        }
    }

    static void SetUpLikeTheDataSets(TDiagram& diagram, TCurve& curve) {
        diagram.Add(&curve);
        diagram.UseCurve = &curve;
        diagram.AutoXStart = diagram.AutoXEnd = diagram.AutoYStart = diagram.AutoYEnd = true;
        diagram.ShowYAxisAsPercentage = false;
        diagram.YDigits = 3;
    }

    // Only exact matches count, so blended pixels at the edge of a line are left out. The callers
    // therefore ask for a minimum number of coloured pixels and not for an exact one.
    static int CountPixels(const QImage& image, QColor color) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                n += image.pixelColor(x, y) == color ? 1 : 0;
            }
        }
        return n;
    }

    // The result of the wait is dropped: if the width is not reached within 2 seconds, the
    // caller's own check of the width fails.
    void ResizeTo(int width, int height) {
        frm->resize(width, height);
        (void)QTest::qWaitFor([&] { return frm->width() == width; }, 2000);
        QCoreApplication::processEvents();
    }

    TRecordingMessages messages;
};

} // namespace

TEST_F(TFrmMainDiagramsTest, EightEmptyDiagramsAreCreatedAtStart) {
    // The loop runs over the addresses of the owning pointers, which lets the font size check
    // recognise Power by comparing addresses.
    for (const std::unique_ptr<TDiagram>* d :
         {&frm->Diagrams().Power, &frm->Diagrams().Temperature, &frm->Diagrams().Inverter, &frm->Diagrams().Module,
          &frm->Diagrams().WindSpeed, &frm->Diagrams().ModuleTemperature, &frm->Diagrams().GlobalTiltedIrradiance,
          &frm->Diagrams().Insolation}) {
        ASSERT_NE(d->get(), nullptr);
        EXPECT_EQ((*d)->CurveCount, 0);
        // The small diagrams keep the type they have on a page 600 pixels wide when the pages grow.
        EXPECT_EQ((*d)->MaxFontSize, d == &frm->Diagrams().Power ? 65535 : 9);
    }
}

TEST_F(TFrmMainDiagramsTest, ResizeRedrawsThePowerAndTemperatureDiagramsAtTheNewSize) {
    frm->Document().OwnPVData.Color = 0x000000;
    FillDay(frm->Document().OwnPVData, 8);
    frm->Document().SimulatedPVData.Color = 0x0000FF;
    FillDay(frm->Document().SimulatedPVData, 9);
    SetUpLikeTheDataSets(*frm->Diagrams().Power, frm->Document().OwnPVData);
    frm->Diagrams().Power->MaxFontSize = 18;
    frm->Diagrams().Power->Add(&frm->Document().SimulatedPVData);
    FillDay(frm->Document().TemperatureData, 25);
    SetUpLikeTheDataSets(*frm->Diagrams().Temperature, frm->Document().TemperatureData);
    // The temperature image sits on a tab page, which has to be the current one to be laid out at
    // the window's size.
    Widget<TPageControl>(*frm, "PCCurves")->setCurrentWidget(Widget<QWidget>(*frm, "TSTemperature"));
    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));

    // The second width starts from a bitmap already drawn at 1100, so a diagram that kept its old
    // size would fail at 1400.
    for (int width : {1100, 1400}) {
        SCOPED_TRACE(width);
        ResizeTo(width, 800);
        const QImage& power = Widget<TImage>(*frm, "ImagePower")->Bitmap;
        EXPECT_EQ(power.width(), width);
        EXPECT_EQ(frm->Diagrams().Power->X2, width - frm->Diagrams().Power->Border);
        EXPECT_GT(CountPixels(power, QColor(Qt::red)), 1000);
        EXPECT_EQ(power.pixelColor(frm->Diagrams().Power->X1, frm->Diagrams().Power->Y2 - 5), QColor(Qt::black));
        const QImage& temperature = Widget<TImage>(*frm, "ImageTemperature")->Bitmap;
        EXPECT_EQ(temperature.size(), Widget<TImage>(*frm, "ImageTemperature")->size());
        EXPECT_EQ(frm->Diagrams().Temperature->X2, temperature.width() - frm->Diagrams().Temperature->Border);
        EXPECT_GT(CountPixels(temperature, QColor(Qt::black)), 500);
    }
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(TFrmMainDiagramsTest, SmallDiagramDrawnBeforeItsImageHasABitmapGetsTheControlsSize) {
    FillDay(frm->Document().WindSpeedData, 6);
    SetUpLikeTheDataSets(*frm->Diagrams().WindSpeed, frm->Document().WindSpeedData);
    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    // A precondition of the test: with no bitmap yet, ShowDiagram can't take the size from an
    // earlier drawing.
    ASSERT_TRUE(Widget<TImage>(*frm, "ImageWindSpeed")->Bitmap.isNull());
    frm->ShowDiagram(*frm->Diagrams().WindSpeed, Widget<TImage>(*frm, "ImageWindSpeed"));
    // Its tab was never shown: the bitmap gets the size the image takes once the tab is shown.
    Widget<TPageControl>(*frm, "PCCurves")->setCurrentWidget(Widget<QWidget>(*frm, "TSWindSpeed"));
    QCoreApplication::processEvents();
    EXPECT_EQ(Widget<TImage>(*frm, "ImageWindSpeed")->Bitmap.size(), Widget<TImage>(*frm, "ImageWindSpeed")->size());
    EXPECT_GT(Widget<TImage>(*frm, "ImageWindSpeed")->Bitmap.width(), 200);
    EXPECT_GT(frm->Diagrams().WindSpeed->X2, 0);
    frm->RemoveAllCurves(*frm->Diagrams().WindSpeed, Widget<TImage>(*frm, "ImageWindSpeed"));
    EXPECT_EQ(frm->Diagrams().WindSpeed->CurveCount, 0);
    // Painted white inside its one-pixel edge.
    const QImage& image = Widget<TImage>(*frm, "ImageWindSpeed")->Bitmap;
    const QRect inside = image.rect().adjusted(1, 1, -1, -1);
    // Every inner pixel must be white: an image of 300 by 200 would need 298 * 198 = 59004 of
    // them, so one leftover curve pixel fails the test.
    EXPECT_EQ(CountPixels(image.copy(inside), QColor(Qt::white)), inside.width() * inside.height());
}
