// Joining the files of one data set: time order, overlaps at the joins, gaps between files.
#include "My/filejoin.h"

#include "My/datetime.h"
#include "My/layouttext.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

using namespace sunvera;

namespace {

// Count is stored apart from Item, so it is set here to match the points; an empty list gives a
// curve with Count 0.
TCurve Part(std::initializer_list<std::pair<double, double>> points) {
    TCurve c;
    for (const auto& [x, y] : points) {
        c.Item.push_back({x, y, true});
    }
    c.Count = static_cast<std::int32_t>(c.Item.size());
    return c;
}

// A fresh folder under the system's temporary folder, removed at the end.
struct TTempFolder {
    std::filesystem::path Path;
    TTempFolder() {
        // The random number keeps runs at the same time out of each other's folders.
        Path = std::filesystem::temp_directory_path() / ("sunvera_join_" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(Path);
    }
    // Runs also when a failed ASSERT leaves the test early.
    ~TTempFolder() { std::filesystem::remove_all(Path); }
};

} // namespace

TEST(JoinCurves, OrdersByTimeAndTheLaterFileWinsAtAnOverlap) {
    // The parts are out of time order on purpose, and the empty one must add neither a point nor a
    // drop.
    std::vector<TCurve> parts = {Part({{3, 30}, {4, 40}}), Part({{1, 10}, {2, 20}, {3.5, 35}}), Part({})};
    TCurve joined;
    EXPECT_EQ(JoinCurves(parts, joined), 1) << "3.5 of the first file lies inside the next one";
    // Stops here on a wrong count, as the loop below indexes four points.
    ASSERT_EQ(joined.Count, 4);
    const double xs[] = {1, 2, 3, 4};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(joined.Item[static_cast<std::size_t>(i)].X, xs[i]);
    }
    // X = 3 keeps the value of the file that starts there.
    EXPECT_DOUBLE_EQ(joined.Item[2].Y, 30);
}

TEST(JoinFiles, ThirtyDailyFilesOfAMonthBecomeOneCurveWithItsGaps) {
    TTempFolder folder;
    std::vector<std::string> paths;
    for (int day = 30; day >= 1; --day) { // written in reverse, read in time order
        if (day == 12 || day == 13) {
            continue; // two days without a file: a gap
        }
        const std::string name = "plant_2024-06-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + ".csv";
        // The stream closes at the end of each pass, so every file is complete before the folder
        // is read.
        std::ofstream f(folder.Path / name);
        f << "Time;Power [W]\n";
        // 06:00 to 20:00 gives 15 rows a day, with values from 600 to 2000.
        for (int hour = 6; hour <= 20; ++hour) {
            f << "2024-06-" << (day < 10 ? "0" : "") << day << " " << (hour < 10 ? "0" : "") << hour << ":00;"
              << (day == 20 && hour == 12 ? "NaN" : std::to_string(100 * hour)) << "\n";
        }
        // The value 1 differs from the 600 of the day's own file, so the result shows which row
        // was kept.
        if (day < 30) { // the first line of the next day repeated, with another value
            f << "2024-06-" << (day + 1 < 10 ? "0" : "") << day + 1 << " 06:00;1\n";
        }
        paths.push_back((folder.Path / name).string());
    }
    const std::vector<std::string> found = DataFilesOfFolder(folder.Path.string());
    ASSERT_EQ(found.size(), 28U);
    TImportPreview first;
    ASSERT_TRUE(first.Open(found.front(), 0, false));
    ASSERT_TRUE(first.Problem().empty()) << first.Problem();
    TCurve curve;
    curve.ShiftTimeToUTC = true;
    // The choices taken from the first file apply to all 28.
    const TJoinLoad load = JoinFiles(found, first.Choices(), curve, false);
    ASSERT_EQ(load.Status, 0);
    EXPECT_EQ(load.Files, 28);
    EXPECT_EQ(load.Gaps, 1);
    // 27 files carry an extra row; the one in the file of the 11th has no later file to overlap,
    // which leaves 26.
    EXPECT_EQ(load.Dropped, 26) << "the repeated first lines of the next days, except before the missing days";
    ASSERT_EQ(curve.Count, 28 * 15 - 1 + 1) << "one NaN, and the 06:00 of 12 June from the file of the 11th";
    // Strictly rising times also rule out duplicates left at a join.
    for (std::int32_t i = 1; i < curve.Count; ++i) {
        ASSERT_LT(curve.Item[static_cast<std::size_t>(i) - 1].X, curve.Item[static_cast<std::size_t>(i)].X);
    }
    // Day 1 fills items 0 to 14.
    EXPECT_DOUBLE_EQ(curve.Item[15].Y, 600) << "2 June 06:00 from its own file";
    curve.AnalyzeDataHoles();
    // The hourly step breaks at 28 jumps between days and at the NaN of 20 June, 29 in all.
    EXPECT_GE(curve.MissingDataCount, 29);
}
