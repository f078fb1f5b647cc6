// The zone boxes of the "Time Formats" page: finding a zone by a part of its name, reading the own PV
// data with it, the hours and switch kept for older versions, a name the database does not know, and
// the zone proposed from the plant's position.
#include "import_fixture.h"

#include "My/curve.h"
#include "controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>

#include <cstdlib>

using namespace sunvera;

namespace {

// Picks time zones in the combo box CBZone0 of a started main window and checks what they do to
// the options, the form and PV points that are already loaded. Choose stands in for a user who
// types a name and leaves the field, while Offered reads the completer without choosing anything.
// A zone that is accepted lands in Options.PVDataZone under its full name and moves the X values
// of OwnPVData, which are in UTC. File dialogs are answered in advance through dialogs, so
// AnswerFile has to come before the action is triggered.
class TZoneBoxes : public TImportFixture {
protected:
    void Choose(const QString& text) {
        QComboBox* box = Widget<QComboBox>(*frm, "CBZone" + std::to_string(0));
        // Setting the text from code does not emit editingFinished, so the signal is sent by hand;
        // without it the form would not learn of the new name.
        box->lineEdit()->setText(text);
        emit box->lineEdit()->editingFinished();
    }
    // The zones the completer offers for what was typed.
    QStringList Offered(const QString& typed) {
        QCompleter* c = Widget<QComboBox>(*frm, "CBZone" + std::to_string(0))->completer();
        // The prefix has to be set first, because completionCount and the rows refer to the
        // matches of the current prefix.
        c->setCompletionPrefix(typed);
        QStringList out;
        for (int i = 0; i < c->completionCount(); ++i) {
            c->setCurrentRow(i);
            out << c->currentCompletion();
        }
        return out;
    }
};

} // namespace

TEST_F(TZoneBoxes, APartOfTheNameFindsTheZone) {
    EXPECT_TRUE(Offered("Den").contains("America/Denver"));
    // "kolk" stands in the middle of the name and in lower case, so the match is neither bound to
    // the start nor to the case.
    EXPECT_TRUE(Offered("kolk").contains("Asia/Kolkata"));
    EXPECT_FALSE(Offered("Den").contains("Europe/Berlin"));
}

TEST_F(TZoneBoxes, TheOwnPVDataAreReadWithTheZoneAndTheOldKeysComeNearest) {
    Widget<QRadioButton>(*frm, "RBW")->setChecked(true);
    dialogs.AnswerFile(Data("own_pv_day_w.csv"));
    Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();
    // The test stops here if the import failed, since Item[0] is read below.
    ASSERT_EQ(frm->Document().OwnPVData.Count, 25);
    // Typed in lower case on purpose: the option and the box must both end up with the database's
    // spelling.
    Choose("america/denver");
    EXPECT_EQ(frm->Document().Options.PVDataZone, "America/Denver");
    EXPECT_EQ(Widget<QComboBox>(*frm, "CBZone" + std::to_string(0))->currentText(), "America/Denver");
    // 8 July 2019 10:00 mountain daylight time (UTC−6) is 16:00 UTC.
    EXPECT_NEAR(frm->Document().OwnPVData.Item[0].X, At(2019, 7, 8, 16), 1e-9);
    // The old pair of keys describes the same moment: standard time UTC−7 plus the daylight saving
    // hour gives the UTC−6 used above.
    EXPECT_EQ(frm->Document().Options.PVDataTimeZone, -7);
    EXPECT_TRUE(frm->Document().Options.PVDataDaylightSaving);
    EXPECT_FALSE(Widget<TLabeledEdit>(*frm, "EdPVDataTimeZone")->isEnabled()) << "the zone counts, not the hours";

    Choose("UTC+05:30");
    EXPECT_EQ(frm->Document().Options.PVDataZone, "UTC+05:30");
    // The same local 10:00 less 5:30 gives 04:30 UTC, so the points are worked out again from
    // local time and not shifted on from the Denver result.
    EXPECT_NEAR(frm->Document().OwnPVData.Item[0].X, At(2019, 7, 8, 4, 30), 1e-9);

    // This entry empties the zone, which hands control back to the hours field and enables it
    // again.
    Choose("hours and switch");
    EXPECT_EQ(frm->Document().Options.PVDataZone, "");
    EXPECT_TRUE(Widget<TLabeledEdit>(*frm, "EdPVDataTimeZone")->isEnabled());
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(TZoneBoxes, AnUnknownNameIsSaidAndNothingChanges) {
    // A valid zone comes first, so that keeping the old value can be told apart from falling back
    // to an empty one.
    Choose("Europe/Berlin");
    Choose("Narnia/Cair_Paravel");
    EXPECT_EQ(Errors(), std::vector<std::string>{"Unknown time zone \"Narnia/Cair_Paravel\"."});
    EXPECT_EQ(frm->Document().Options.PVDataZone, "Europe/Berlin");
    EXPECT_EQ(Widget<QComboBox>(*frm, "CBZone" + std::to_string(0))->currentText(), "Europe/Berlin");
}

TEST_F(TZoneBoxes, ThePlantsPositionProposesItsZone) {
    frm->Document().Options.Longitude = -105.17;
    frm->Document().Options.Latitude = 39.74;
    // The position is written straight into the options, so SetFormValues is needed to bring it to
    // the form and renew the proposal.
    frm->SetFormValues();
    EXPECT_TRUE(Widget<QLabel>(*frm, "LbZoneProposal")->text().contains("America/Denver"))
        << Widget<QLabel>(*frm, "LbZoneProposal")->text().toStdString();
    EXPECT_TRUE(Widget<QLabel>(*frm, "LbZoneProposal")->text().contains("proposal"));
    Widget<QPushButton>(*frm, "BtUseZoneProposal")->click();
    // The proposal is a label until the button is clicked; the click is what stores the zone.
    EXPECT_EQ(frm->Document().Options.PVDataZone, "America/Denver");
    // The screenshot of the page with the list open, for a look under Xvfb.
    if (const char* shots = std::getenv("SUNVERA_SCREENSHOTS")) {
        frm->show();
        Widget<TPageControl>(*frm, "PCCurves")->setCurrentWidget(Widget<QWidget>(*frm, "TSTimeFormats"));
        QComboBox* box = Widget<QComboBox>(*frm, "CBZone" + std::to_string(0));
        box->setFocus();
        box->lineEdit()->setText("Den");
        // Text set from code does not start the completer, so the prefix is given and the list
        // opened by hand.
        box->completer()->setCompletionPrefix("Den");
        box->completer()->complete();
        QTest::qWait(300);
        // Window 0 means the whole screen, which takes in the list as well, a window of its own;
        // the wait before it lets both be painted.
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromUtf8(shots) + "/time_formats_zones.png");
    }
}

TEST_F(TZoneBoxes, ASettingsFileWithAnotherZoneReadsTheDataAgain) {
    Widget<QRadioButton>(*frm, "RBW")->setChecked(true);
    dialogs.AnswerFile(Data("own_pv_day_w.csv"));
    Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();
    ASSERT_EQ(frm->Document().OwnPVData.Count, 25);
    frm->Document().Options.PVDataZone = "Asia/Kolkata";
    // No editingFinished is sent here, so this call alone has to show the new zone and work out
    // the loaded points again.
    frm->SetFormValues();
    EXPECT_EQ(Widget<QComboBox>(*frm, "CBZone" + std::to_string(0))->currentText(), "Asia/Kolkata");
    EXPECT_NEAR(frm->Document().OwnPVData.Item[0].X, At(2019, 7, 8, 4, 30), 1e-9) << "10:00 in India is 04:30 UTC";
}
