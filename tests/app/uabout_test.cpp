// The About window: version line in the locale's format, placement on the work area, minimum
// height, the scroll hint, and the notices of the components.
#include "uabout.h"

#include "My/format.h"
#include "app_support.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <cmath>
#include <gtest/gtest.h>

using namespace sunvera;

TEST(TFrmAbout, ShowsTheVersionInTheLocalesFormat) {
    EnsureQApplication();
    const TFormatSettings saved = FormatSettings;
    for (const char* separator : {".", ","}) {
        SCOPED_TRACE(separator);
        FormatSettings.DecimalSeparator = separator;
        TFrmAbout about;
        about.show();
        EXPECT_EQ(about.LbVersion->text().toStdString(), std::string("Version 0") + separator + "35");
    }
    FormatSettings = saved;
}

TEST(TFrmAbout, TakesSeventyPercentOfTheWorkAreaAndNeverLessThan480) {
    EnsureQApplication();
    TFrmAbout about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    const QRect area = about.screen()->availableGeometry();
    EXPECT_EQ(about.height(), std::lround(area.height() * 0.7));
    EXPECT_EQ(about.frameGeometry().top() - area.top(), std::lround(area.height() * 0.15));
    about.resize(about.width(), 300);
    (void)QTest::qWaitFor([&] { return about.height() == 480; }, 2000);
    EXPECT_EQ(about.height(), 480);
    // The picture keeps 6 pixels to the right edge, the text box 3 pixels to each side.
    EXPECT_EQ(about.width() - about.ImagePicture->geometry().right() - 1, 6);
    // The close button sits at the lower right below the text box, which fills the rest.
    const QRect close = about.BtClose->geometry();
    EXPECT_EQ(about.width() - close.right() - 1, 8);
    EXPECT_EQ(about.height() - close.bottom() - 1, 6);
    EXPECT_EQ(about.MemoText->geometry(),
              QRect(3, about.MemoText->y(), about.width() - 6, close.top() - about.MemoText->y() - 6));
}

TEST(TFrmAbout, CloseButtonAndEscapeCloseTheWindow) {
    EnsureQApplication();
    TFrmAbout about;
    for (const bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "button" : "Escape");
        about.show();
        about.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
        if (byButton) {
            QTest::keyClick(&about, Qt::Key_C, Qt::AltModifier);
        } else {
            QTest::keyClick(&about, Qt::Key_Escape);
        }
        // A button's mnemonic clicks it after its short press animation.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !about.isVisible(); }, 1000));
    }
}

TEST(TFrmAbout, AsksToScrollOnlyWhileTheTextDoesNotFit) {
    EnsureQApplication();
    TFrmAbout about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    about.resize(560, 480);
    (void)QTest::qWaitFor([&] { return about.height() == 480; }, 2000);
    EXPECT_TRUE(about.LbScroll->isVisible());
    about.resize(1400, 4000);
    (void)QTest::qWaitFor([&] { return about.height() == 4000; }, 2000);
    EXPECT_FALSE(about.LbScroll->isVisible());
}

TEST(TFrmAbout, TextCarriesTheNoticesOfTheComponents) {
    const QString text = AboutText();
    EXPECT_TRUE(text.contains("GNU Lesser General Public License version 3"));
    EXPECT_TRUE(text.contains("Copyright (c) 2006-2012, Brodie Thiesfield"));
    EXPECT_TRUE(text.contains("Permission is hereby granted, free of charge"));
    EXPECT_TRUE(text.contains("THE SOFTWARE IS PROVIDED \"AS IS\""));
}
