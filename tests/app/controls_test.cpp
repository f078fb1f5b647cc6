// The up-down control steps the number in its edit within its range; the labelled edit's label
// follows the edit.
#include "controls.h"

#include "app_support.h"

#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(TUpDown, StepsTheEditsNumberWithinItsRange) {
    EnsureQApplication();
    struct TCase {
        const char* Typed;
        int Delta;
        const char* Shown;
    } cases[] = {
        {"1", 1, "2"},      {"-3", -1, "-4"}, {"24", 1, "24"},
        {"-24", -1, "-24"}, {"30", 1, "24"}, // typed beyond the range is accepted in the edit, a step brings it back
        {"abc", 1, "6"},                     // no number in the edit: the step starts from the last position (5)
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        QWidget parent;
        QLineEdit edit(&parent);
        TUpDown upDown(&edit, -24, 24, 5, &parent);
        EXPECT_EQ(edit.text(), "5");
        edit.setText(c.Typed);
        QSignalSpy changes(&edit, &QLineEdit::textChanged);
        (c.Delta > 0 ? upDown.BtUp : upDown.BtDown)->click();
        EXPECT_EQ(edit.text(), c.Shown);
        EXPECT_EQ(upDown.Position(), edit.text().toInt());
        EXPECT_EQ(changes.count(), QString(c.Typed) == c.Shown ? 0 : 1);
    }
}

TEST(TLabeledEdit, LabelShowsHidesAndHintsWithTheEdit) {
    EnsureQApplication();
    QWidget parent;
    TLabeledEdit edit("PV tilt / °", &parent);
    edit.SetHint("Angle");
    parent.show();
    EXPECT_TRUE(edit.EditLabel->isVisible());
    edit.setVisible(false);
    EXPECT_FALSE(edit.EditLabel->isVisible());
    edit.setVisible(true);
    EXPECT_TRUE(edit.EditLabel->isVisible());
    EXPECT_EQ(edit.EditLabel->statusTip(), "Angle");
    EXPECT_EQ(edit.statusTip(), "Angle");
    EXPECT_EQ(edit.EditLabel->buddy(), &edit);
}
