// The diagram panes of the main window: gestures change the span, linked diagrams follow, the
// box of values, "No data loaded", the power diagram's height, and the exports.
#include "umain.h"

#include "My/analysis.h"
#include "My/datetime.h"
#include "My/diagram_derived.h"
#include "My/format.h"
#include "diagramexport.h"
#include "diagramview.h"
#include "recording_messages.h"
#include "window_fixture.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>

using namespace sunvera;

namespace {

// Drives a shown main window with synthetic wheel, key and mouse events and with menu actions,
// then reads the outcome back from the diagrams, the lines of the box, a screenshot and the
// exported files. LoadPower comes first in the tests that need power data: it fills the document's
// curves, gives them to the power diagram, waits for the window and draws. PlotCentre and Wheel
// depend on the plot rectangle which that drawing leaves in the diagram. Gestures and actions act
// on the same window, so a TDiagram reference taken before a gesture shows the changed span after
// it.
class TDiagramPanes : public TWindowTest {
protected:
    // Three days of one-minute power (kW) with its expected power, drawn as the program does.
    void LoadPower() {
        TCurve& pv = frm->Document().OwnPVData;
        pv.UseDate = pv.UseTime = true;
        pv.Color = 0xFF0000;
        pv.TimeZone = 1;
        pv.DaylightSaving = true;
        TCurve& expected = frm->Document().SimulatedPVData;
        expected.Color = 0x0000FF;
        for (int m = 0; m < 3 * 1440; ++m) {
            const double x = day + m / 1440.0;
            // The sine passes zero at 05:00 and 19:00 UTC and peaks at noon: minute 720 gives (12
            // - 5) * pi / 14 = pi / 2. At night it is negative, and max turns that into zero
            // power.
            const double arc = std::max(0.0, std::sin(((m % 1440) / 60.0 - 5) * M_PI / 14));
            // Both curves share one arc, so measured over expected is 4 / 5 = 0.8 at any daylight
            // minute, which the test of the box relies on.
            pv.AddItem(x, 4 * arc);
            expected.AddItem(x, 5 * arc);
        }
        TDiagram& d = *frm->Diagrams().Power;
        d.Add(&pv);
        d.Add(&expected);
        d.UseCurve = &pv;
        d.AutoXStart = d.AutoXEnd = d.AutoYStart = d.AutoYEnd = true;
        d.MaxFontSize = 18;
        frm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
        frm->ShowDiagram(d, Widget<TImage>(*frm, "ImagePower"));
    }
    TDiagramPane& Power() { return *frm->PaneOf(Widget<TImage>(*frm, "ImagePower")); }
    QPoint PlotCentre() {
        const TDiagram& d = *frm->Diagrams().Power;
        return {(d.X1 + d.X2) / 2, (d.Y1 + d.Y2) / 2};
    }
    void Wheel(int steps) {
        // Qt counts 120 units to one notch of a wheel, so Wheel(4) is a single event with a delta
        // of 480, not four events. The position is given both within the pane and on the screen.
        QWheelEvent e(PlotCentre(), Power().mapToGlobal(PlotCentre()), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent delivers before it returns, so a test can read the new span right after Wheel
        // without running the event loop.
        QCoreApplication::sendEvent(&Power(), &e);
    }
    const TDateTime day = EncodeDate(2019, 7, 8);
    TRecordingMessages messages;
};

} // namespace

TEST_F(TDiagramPanes, GesturesChangeTheDrawnSpanAndHomeShowsAll) {
    LoadPower();
    TDiagram& d = *frm->Diagrams().Power;
    const double fullSpan = d.XEnd - d.XStart;
    Wheel(4);
    EXPECT_TRUE(d.ViewSet);
    // A notch keeps 0.8 of the span. Four notches leave 0.8^4 = 0.4096 of it, about 1.23 of the
    // three days.
    EXPECT_NEAR(d.XEnd - d.XStart, fullSpan * std::pow(0.8, 4), 1e-6);
    const double from = d.XStart;
    QTest::keyClick(&Power(), Qt::Key_Right);
    EXPECT_GT(d.XStart, from);
    // A drag with the left button selects: the span between press and release.
    const int a = d.X1 + 100, b = d.X1 + 400;
    // The times under both pixels are read before the drag, because the release changes the span
    // and with it the time each pixel stands for.
    const double xa = Power().View().XAtPixel(a), xb = Power().View().XAtPixel(b);
    QTest::mousePress(&Power(), Qt::LeftButton, Qt::NoModifier, QPoint(a, PlotCentre().y()));
    QTest::mouseMove(&Power(), QPoint(b, PlotCentre().y()));
    QTest::mouseRelease(&Power(), Qt::LeftButton, Qt::NoModifier, QPoint(b, PlotCentre().y()));
    EXPECT_NEAR(d.XStart, xa, 1e-9);
    EXPECT_NEAR(d.XEnd, xb, 1e-9);
    // The double click drops the chosen view, so the span comes back from the automatic axis
    // limits and must equal the one measured before the first gesture.
    QTest::mouseDClick(&Power(), Qt::LeftButton, Qt::NoModifier, PlotCentre());
    EXPECT_FALSE(d.ViewSet);
    EXPECT_NEAR(d.XEnd - d.XStart, fullSpan, 1e-9);
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(TDiagramPanes, WeatherDiagramFollowsThePowerDiagramWhileLinked) {
    LoadPower();
    TCurve& t = frm->Document().TemperatureData;
    t.UseDate = t.UseTime = true;
    for (int h = 0; h <= 72; ++h) {
        t.AddItem(day + h / 24.0, 20 + 5 * std::sin(h / 4.0));
    }
    TDiagram& td = *frm->Diagrams().Temperature;
    td.Add(&t);
    td.UseCurve = &t;
    td.AutoXStart = td.AutoXEnd = td.AutoYStart = td.AutoYEnd = true;
    frm->ShowDiagram(td, Widget<TImage>(*frm, "ImageTemperature"));
    // The link has to be on at the start: the trigger further down toggles it, and would otherwise
    // switch it on instead of off.
    ASSERT_TRUE(Widget<QAction>(*frm, "MILinkTimeAxes")->isChecked());
    Wheel(3);
    EXPECT_TRUE(td.ViewSet);
    EXPECT_DOUBLE_EQ(td.XStart, frm->Diagrams().Power->XStart);
    EXPECT_DOUBLE_EQ(td.XEnd, frm->Diagrams().Power->XEnd);
    Widget<QAction>(*frm, "MILinkTimeAxes")->trigger();
    Wheel(2);
    // The weather diagram stays at 0.8^3 = 0.512 of the span while the power diagram goes on to
    // 0.8^5 = 0.328, so the weather span must be the wider one.
    EXPECT_GT(td.XEnd - td.XStart, frm->Diagrams().Power->XEnd - frm->Diagrams().Power->XStart);
}

TEST_F(TDiagramPanes, BoxOfValuesShowsTimesValuesAndRatio) {
    LoadPower();
    const TDiagram& d = *frm->Diagrams().Power;
    // Noon UTC of the second day.
    const int px = Power().View().PixelAtX(day + 1.5);
    const std::vector<QString> lines = Power().ValuesAt(px);
    ASSERT_EQ(lines.size(), 5u);
    // The pixel stands for a time close to noon, not exactly for it. Checking only the first digit
    // of the hour accepts 11:58 as well as 12:01.
    EXPECT_TRUE(lines[0].startsWith("2019-07-09 1")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(" UTC"));
    // Time zone 1 plus an hour of daylight saving in July makes UTC+2.
    EXPECT_TRUE(lines[1].endsWith("local (UTC+2)")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("Measured: ")) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].endsWith(" kW"));
    EXPECT_TRUE(lines[3].startsWith("Expected"));
    EXPECT_TRUE(lines[4].endsWith(": 0.800")) << lines[4].toStdString();
    // Five pixels left of the plot there is no time to show, so the box gets no lines at all.
    EXPECT_TRUE(Power().ValuesAt(d.X1 - 5).empty());
}

TEST_F(TDiagramPanes, EmptySmallDiagramSaysNoDataLoadedInGrey) {
    // The page with the small diagram is made current before the window is shown, so that the
    // image is laid out and visible when it is grabbed.
    Widget<TPageControl>(*frm, "PCCurves")->setCurrentWidget(Widget<QWidget>(*frm, "TSTemperature"));
    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    TDiagramPane& pane = *frm->PaneOf(Widget<TImage>(*frm, "ImageTemperature"));
    EXPECT_TRUE(pane.Empty());
    const QImage shot = Widget<TImage>(*frm, "ImageTemperature")->grab().toImage();
    int grey = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // Equal red, green and blue between 101 and 199 counts as grey, which leaves out black
            // lines and a white or nearly white background.
            grey += c.red() == c.green() && c.green() == c.blue() && c.red() > 100 && c.red() < 200 ? 1 : 0;
        }
    }
    EXPECT_GT(grey, 30) << "the grey text";
}

TEST_F(TDiagramPanes, PowerPlotKeepsAFifthOfTheWindowAtTheSmallestSize) {
    LoadPower();
    frm->resize(1060, 500);
    (void)QTest::qWaitFor([&] { return frm->width() == 1060; }, 2000);
    // Runs the events still pending after the resize, so that the plot rectangle read below
    // belongs to the new size.
    QCoreApplication::processEvents();
    const TDiagram& d = *frm->Diagrams().Power;
    // Compares with the height the window really took, which may differ from the 500 asked for. At
    // 500 the plot needs at least 100 pixels.
    EXPECT_GE(d.Y2 - d.Y1, frm->height() / 5) << "plot " << d.Y2 - d.Y1 << " of " << frm->height();
}

TEST_F(TDiagramPanes, ExportsAPngThatLoadsAnSvgThatParsesAndCsvThatImports) {
    LoadPower();
    QTemporaryDir dir;
    const std::string png = QDir(dir.path()).filePath("d.png").toStdString();
    const std::string png2 = QDir(dir.path()).filePath("d2.png").toStdString();
    const std::string svg = QDir(dir.path()).filePath("d.svg").toStdString();
    const std::string csv = QDir(dir.path()).filePath("d.csv").toStdString();
    ASSERT_TRUE(SaveDiagramPicture(Power(), png, 1).Ok);
    // The last argument scales the picture: with 2 the PNG must have twice the width and height of
    // the pane.
    ASSERT_TRUE(SaveDiagramPicture(Power(), png2, 2).Ok);
    ASSERT_TRUE(SaveDiagramPicture(Power(), svg, 1).Ok);
    QImage picture;
    ASSERT_TRUE(picture.load(QString::fromStdString(png)));
    EXPECT_EQ(picture.size(), Widget<TImage>(*frm, "ImagePower")->size());
    ASSERT_TRUE(picture.load(QString::fromStdString(png2)));
    EXPECT_EQ(picture.size(), Widget<TImage>(*frm, "ImagePower")->size() * 2);
    QFile file(QString::fromStdString(svg));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    // Reads to the end because the reader finds errors only as it goes. It also reports atEnd
    // after an error, so the loop stops and hasError tells the two cases apart.
    while (!xml.atEnd()) {
        xml.readNext();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(QSvgRenderer(QString::fromStdString(svg)).isValid());
    // The screen shows the diagram at its own size again.
    EXPECT_EQ(frm->Diagrams().Power->X2, Widget<TImage>(*frm, "ImagePower")->width() - frm->Diagrams().Power->Border);

    // Zooms in before the export, so the table must hold about 0.8^5 = 0.328 of the three days and
    // not the whole curve.
    Wheel(5);
    ASSERT_TRUE(SaveShownData(Power(), csv).Ok);
    TCurve back;
    back.Path = csv;
    back.Separators = "; \t";
    back.IgnoreCharacters = "\"";
    const TDataFileLayout found = AnalyzeDataFile(csv, back.Separators, back.IgnoreCharacters, true, false);
    ASSERT_EQ(found.Status, 0);
    found.TakeInto(back);
    // Starts away from 0, so the check below passes only if the load itself sets the status to 0.
    std::int32_t status = 1;
    back.UseDate = back.UseTime = true;
    back.XColumn = 0;
    back.YColumn = back.ValueColumn.front();
    // With zone 0 and no daylight saving the shift to UTC moves nothing, so the times read back
    // can be compared directly with the axis of the diagram.
    back.TimeZone = 0;
    back.DaylightSaving = false;
    back.ShiftTimeToUTC = true;
    back.LoadFromCSVFile(csv, status);
    ASSERT_EQ(status, 0);
    // The visible span, every minute of it.
    const TDiagram& d = *frm->Diagrams().Power;
    EXPECT_NEAR(back.Item[0].X, d.XStart, 1.0 / 1440);
    EXPECT_NEAR(back.Item[static_cast<size_t>(back.Count - 1)].X, d.XEnd, 1.0 / 1440);
    // One point a minute: about 0.98 days give some 1415 points. The margin of 2 allows for
    // minutes cut at either edge.
    EXPECT_NEAR(back.Count, (d.XEnd - d.XStart) * 1440, 2);
}

TEST_F(TDiagramPanes, DaysOverlaidAndDailyEnergyViews) {
    LoadPower();
    Widget<QAction>(*frm, "MIDays24h")->trigger();
    TDiagram& days = Power().ShownDiagram();
    EXPECT_EQ(days.CurveCount, 6) << "three measured and three expected days";
    // The days are laid over each other on one common day, whose x runs from 1 to 2 instead of
    // over real dates.
    EXPECT_DOUBLE_EQ(days.XStart, 1);
    EXPECT_DOUBLE_EQ(days.XEnd, 2);
    Widget<QAction>(*frm, "MIDailyEnergy")->trigger();
    TDiagram& energy = Power().ShownDiagram();
    ASSERT_EQ(energy.CurveCount, 2);
    EXPECT_TRUE(energy.Bars);
    EXPECT_EQ(energy.UseCurve->Count, 3);
    EXPECT_EQ(energy.YAxisTitle, "Energy / kWh");
    // The wheel over the bars narrows the span of days they cover (to 0.8^6 of three days).
    Wheel(6);
    EXPECT_TRUE(Power().View().Zoomed());
    // The span left is 0.262 * 3 = 0.79 days, which can touch two days at most. The diagram is
    // asked for again instead of trusting the earlier reference.
    EXPECT_LT(Power().ShownDiagram().UseCurve->Count, 3);
    Widget<QAction>(*frm, "MILines")->trigger();
    EXPECT_EQ(&Power().ShownDiagram(), frm->Diagrams().Power.get());
    EXPECT_TRUE(messages.Messages.empty());
}

// The export commands add the extension of the filter chosen to a name without one, and start in
// the folder of the last export.
TEST_F(TDiagramPanes, ExportsTakeTheChosenFiltersExtensionAndStartInTheLastExportFolder) {
    LoadPower();
    QTemporaryDir dir;
    const std::string target = QDir(dir.path()).absolutePath().toStdString() + "/";
    struct TAnswer {
        std::string name;
        std::string filter;
    };
    std::vector<TAnswer> answers = {{"picture", "SVG drawing (*.svg)"}, {"plain", ""}, {"table", "CSV table (*.csv)"}};
    std::vector<std::string> startedIn;
    // The answerer refers to local variables of this test, so the previous one is put back before
    // they go out of scope. It uses up one answer per dialog, and front() needs one to be left:
    // three triggers, three answers.
    const TFileDialog::TAnswerer previous = TFileDialog::SetAnswerer([&](TFileDialog& dialog) {
        startedIn.push_back(dialog.InitialDir);
        dialog.FileName = target + answers.front().name;
        dialog.SelectedFilter = answers.front().filter;
        answers.erase(answers.begin());
        return true;
    });
    Widget<QAction>(*frm, "MISaveDiagram")->trigger();
    Widget<QAction>(*frm, "MISaveDiagram")->trigger();
    Widget<QAction>(*frm, "MISaveShownData")->trigger();
    TFileDialog::SetAnswerer(previous);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(target + "picture.svg")));
    // An empty filter leads to a PNG.
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(target + "plain.png")));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(target + "table.csv")));
    ASSERT_EQ(startedIn.size(), 3u);
    // The first folder is not checked, since no export of this test came before it. Pictures and
    // tables share the remembered folder, as the third dialog shows.
    EXPECT_EQ(startedIn[1], target);
    EXPECT_EQ(startedIn[2], target);
    EXPECT_TRUE(messages.Messages.empty());
}

// The daily bars count whole UTC days however the span of the lines began, and the box of values
// names the bar's day and energies.
TEST_F(TDiagramPanes, DailyBarsCountWholeDaysAndTellTheBarUnderTheMouse) {
    LoadPower();
    // The reference: the energies of the three full days, computed without any diagram. Each is
    // near 4 * 2 * 14 / pi = 35.7 kWh.
    const TCurve whole = EnergyPerPeriod(frm->Document().OwnPVData, day, day + 3, false);
    ASSERT_EQ(whole.Count, 3);
    Power().View().SetSpan(day + 1.5, day + 2.5); // noon of the second day to noon of the third
    Widget<QAction>(*frm, "MIDailyEnergy")->trigger();
    const TDiagram& energy = Power().ShownDiagram();
    // Noon to noon touches two days, so there are two bars. Each holds its full day's energy, not
    // the half inside the span.
    ASSERT_EQ(energy.UseCurve->Count, 2);
    EXPECT_DOUBLE_EQ(energy.UseCurve->Item[0].X, day + 1);
    EXPECT_NEAR(energy.UseCurve->Item[0].Y, whole.Item[1].Y, 1e-9) << "the second day whole";
    EXPECT_NEAR(energy.UseCurve->Item[1].Y, whole.Item[2].Y, 1e-9);

    const double x = day + 1.25;
    // Converts 06:00 of the second day to a pixel with the axis of the bar diagram. Rounding down
    // moves it left by less than a pixel, still well inside that day's bar.
    const int px =
        energy.X1 + static_cast<int>((x - energy.XStart) * (energy.X2 - energy.X1) / (energy.XEnd - energy.XStart));
    const std::vector<QString> lines = Power().ValuesAt(px);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].toStdString(), "2019-07-09 (UTC)");
    EXPECT_EQ(lines[1].toStdString(), "Measured: " + FormatFixed(whole.Item[1].Y, 2) + " kWh");
    Widget<QAction>(*frm, "MILines")->trigger();
}
