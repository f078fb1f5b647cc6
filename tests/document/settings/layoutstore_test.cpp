// A remembered layout applied in one way wherever it is used (the window's preview import, the report's and
// the inspector's --layout): its text read and taken into the preview, or why it cannot be read.
#include "layoutstore.h"

#include "My/importpreview.h"
#include "My/layouttext.h"

#include <gtest/gtest.h>

#include <string>

using namespace sunvera;

TEST(ApplyLayoutText, TakesAReadableLayoutAndLeavesThePreviewAloneOtherwise) {
    const std::string file = std::string(TEST_DATA_DIR) + "/import/date_time_one_value.csv";
    TImportPreview detected;
    ASSERT_TRUE(detected.Open(file, 0, false, ""));
    const std::string detectedText = LayoutToText(detected.Choices());
    const std::string given = "sep=;|kind=date-time|stamp=1|first=2|value=2|order=DMY";
    TImportPreview preview = detected;
    EXPECT_EQ(ApplyLayoutText(given, preview), "");
    EXPECT_EQ(LayoutToText(preview.Choices()), LayoutToText(LayoutFromText(given).Choices));
    EXPECT_NE(LayoutToText(preview.Choices()), detectedText);
    for (const char* unreadable : {"sep=;|kind=date-time|stamp=1|colour=blue", "kind=sometimes"}) {
        SCOPED_TRACE(unreadable);
        TImportPreview left = detected;
        const std::string error = ApplyLayoutText(unreadable, left);
        EXPECT_EQ(error, LayoutFromText(unreadable).Error);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(LayoutToText(left.Choices()), detectedText);
    }
}
