// The Qt canvas paints the diagram offscreen: pens, brushes, rotated text and Arial's metrics.
#include "My/curve.h"
#include "My/diagram.h"
#include "qtcanvas.h"
#include "recording_messages.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

using namespace sunvera;

namespace {

class QtCanvasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (QGuiApplication::instance() == nullptr) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
                qputenv("QT_QPA_PLATFORM", "offscreen");
            }
            static int argc = 1;
            static char name[] = "qtcanvas_test";
            static char* argv[] = {name, nullptr};
            s_app = std::make_unique<QGuiApplication>(argc, argv);
        }
    }
    // The application must go before the program's exit handlers tear Qt's globals down.
    static void TearDownTestSuite() { s_app.reset(); }

    // An image that was never painted: black, so that whatever stays black was not cleared.
    static QImage BlackImage(int width, int height) {
        QImage image(width, height, QImage::Format_RGB888);
        image.fill(Qt::black);
        return image;
    }

    // Whether some pixel in the rectangle has exactly this colour.
    static bool Contains(const QImage& image, QRect area, QColor color) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (image.pixelColor(x, y) == color) {
                    return true;
                }
            }
        }
        return false;
    }

    static inline std::unique_ptr<QGuiApplication> s_app;
};

} // namespace

TEST_F(QtCanvasTest, PaintsAPowerDiagram) {
    TRecordingMessages messages;
    TCurve measured;
    measured.Color = 0x000000;
    TCurve expected;
    expected.Color = 0x0000FF; // red
    for (int i = 0; i <= 100; ++i) {
        measured.AddItem(i, i % 10);
        expected.AddItem(i, 5);
    }
    TDiagram diagram;
    diagram.AutoXStart = diagram.AutoXEnd = diagram.AutoYStart = diagram.AutoYEnd = true;
    diagram.ShowYAxisAsPercentage = false;
    diagram.YDigits = 3;
    diagram.UseCurve = &measured;
    diagram.Add(&measured);
    diagram.Add(&expected);
    QImage image = BlackImage(800, 400);
    {
        TQtCanvas canvas(image);
        diagram.Show(canvas);
    }
    ASSERT_TRUE(messages.Messages.empty());
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(799, 399), QColor(Qt::white));
    // Frame in black, the red curve three pixels thick along y = 5.
    EXPECT_EQ(image.pixelColor(diagram.X1, (diagram.Y1 + diagram.Y2) / 2), QColor(Qt::black));
    const double fy = (diagram.Y2 - diagram.Y1) / (diagram.YEnd - diagram.YStart);
    const int row = diagram.Y2 - static_cast<int>(std::nearbyint((5 - diagram.YStart) * fy));
    const int column = (diagram.X1 + diagram.X2) / 2 + 3;
    for (int dy = -1; dy <= 1; ++dy) {
        EXPECT_EQ(image.pixelColor(column, row + dy), QColor(Qt::red)) << dy;
    }
    // Labels below the plot and left of it.
    EXPECT_TRUE(Contains(image, QRect(diagram.X1, diagram.Y2 + 2, diagram.X2 - diagram.X1, 10), QColor(Qt::black)));
    EXPECT_TRUE(Contains(image, QRect(0, diagram.Y1, diagram.X1 - 2, diagram.Y2 - diagram.Y1), QColor(Qt::black)));
}

TEST_F(QtCanvasTest, ArialIsMeasuredWithItsMetrics) {
    QImage image = BlackImage(200, 100);
    TQtCanvas canvas(image);
    canvas.Font.Name = "Arial";
    canvas.Font.Size = 15; // 20 px at 96 dpi
    // Arial: digits 0.556 em, hyphen 0.333 em; line height about 1.15 em.
    EXPECT_NEAR(canvas.TextWidth("2019-08-08"), 8 * 0.556 * 20 + 2 * 0.333 * 20, 4);
    EXPECT_NEAR(canvas.TextHeight("H"), 23, 2);
    EXPECT_EQ(canvas.TextHeight(""), canvas.TextHeight("H"));
    canvas.Font.Size = 30;
    EXPECT_NEAR(canvas.TextWidth("0"), 0.556 * 40, 2);
}

TEST_F(QtCanvasTest, PenBrushAndTextFollowTheCanvasState) {
    QImage image = BlackImage(200, 200);
    {
        TQtCanvas canvas(image);
        ClearCanvas(canvas); // white pen mode and white brush over everything
        canvas.Brush.Color = 0x00FF00;
        canvas.FrameRect(10, 10, 50, 50);
        canvas.Pen = TPen{0xFF0000, 1, TPenStyle::Solid, TPenMode::Copy};
        canvas.MoveTo(100, 20);
        canvas.LineTo(150, 20);
        canvas.Pen.Mode = TPenMode::White;
        canvas.MoveTo(120, 20);
        canvas.LineTo(130, 20);
        canvas.Brush.Color = clWhite;
        canvas.Font.Color = clBlack;
        canvas.Font.Size = 12;
        canvas.Font.Orientation = 900;
        canvas.TextOut(60, 190, "2019-08-08");
    }
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(10, 30), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(49, 30), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(50, 30), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(30, 30), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(110, 20), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(125, 20), QColor(Qt::white));
    // Turned text reads upwards from its starting point: ink above it, none below or beside.
    EXPECT_TRUE(Contains(image, QRect(60, 100, 18, 90), QColor(Qt::black)));
    EXPECT_FALSE(Contains(image, QRect(0, 191, 200, 9), QColor(Qt::black)));
    EXPECT_FALSE(Contains(image, QRect(85, 100, 40, 90), QColor(Qt::black)));
}
