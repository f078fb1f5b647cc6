// The monthly Linke turbidity of header line 19: Sunvera's job writer into Plenwick's reader, older jobs with
// their lone 0, broken lines, and the clear sky of each record's month.
#include "job_builder.h"
#include "jobfile.h"
#include "recording_messages.h"

#include "plenwick/ephemeris.h"
#include "plenwick/job.h"
#include "plenwick/simulation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace sunvera;

using namespace plenwick;

namespace {

// TEST_DATA_DIR is a macro that the build must define as a string.
const std::filesystem::path Data = std::filesystem::path(TEST_DATA_DIR) / "plenwick";

// Writes a job of three points with Sunvera's writer and returns its text.
std::string WrittenJob(const std::array<double, 12>& turbidity) {
    TRecordingMessages messages;
    TJobPlant plant;
    plant.Longitude = 8.7;
    plant.Latitude = 50.1;
    plant.LinkeTurbidity = turbidity;
    TCurve pv, empty;
    for (int i = 0; i < 3; ++i) {
        // Dates count in days, so 0.5 is noon and 1/1440 a minute: the points lie at 12:00, 12:01
        // and 12:02.
        pv.AddItem(EncodeDate(2024, 1, 15) + 0.5 + i / 1440.0, 1);
    }
    pv.SetXMinMax();
    pv.OK = true;
    const TJobSeries series{pv, empty, empty, empty, empty, empty, empty, empty};
    TTempDir dir;
    const std::string path = (dir.Path() / "Input.txt").string();
    // EXPECT is needed because ASSERT does not compile in a function that returns a value.
    EXPECT_TRUE(WriteJobFile(path, plant, series, true, true, CurrentRecording()));
    return ReadText(path);
}

// Lines are numbered from 1, like the line numbers in the reader's errors, and a CR at the end is
// dropped so that the expected texts hold for either line end.
std::string Line(const std::string& text, int number) {
    std::istringstream in(text);
    std::string line;
    for (int i = 0; i < number && std::getline(in, line); ++i) {
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

} // namespace

TEST(PlenwickTurbidity, TheWritersLineReachesTheReader) {
    const std::string text = WrittenJob({2.1, 0, 2.5, 3, 3, 3.5, 3.75, 3, 3, 3, 2.25, 2});
    // February's 0 is written as it stands; putting 3.0 in its place is the reader's work.
    EXPECT_EQ(Line(text, 19), "2.1 0 2.5 3 3 3.5 3.75 3 3 3 2.25 2");
    // The following header line is still in its place, so the twelve values take up just one line.
    EXPECT_EQ(Line(text, 20), "0");
    const TJobReadResult r = ParseJob(text, 1);
    ASSERT_EQ(r.Kind, TJobKind::Simulate) << r.Error.What << " (line " << r.Error.Line << ")";
    const std::array<double, 12> read{2.1, 3, 2.5, 3, 3, 3.5, 3.75, 3, 3, 3, 2.25, 2};
    EXPECT_EQ(r.Job.Header.LinkeTurbidity, read) << "0 for a month means 3.0";
}

TEST(PlenwickTurbidity, DefaultAndOlderJobsCarryALoneZero) {
    const std::string text = WrittenJob({});
    EXPECT_EQ(Line(text, 19), "0");
    const std::array<double, 12> threes{3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    EXPECT_EQ(ParseJob(text, 1).Job.Header.LinkeTurbidity, threes);
    // Twelve values of 3 mean the same as no choice at all, so the writer shortens them to the
    // lone 0 of older jobs.
    EXPECT_EQ(Line(WrittenJob(threes), 19), "0");

    const TJobReadResult old = ReadJobFile(Data / "reference_plant_hourly_crlf.txt", 1);
    ASSERT_EQ(old.Kind, TJobKind::Simulate) << old.Error.What;
    EXPECT_EQ(old.Job.Header.LinkeTurbidity, threes);
}

TEST(PlenwickTurbidity, ABrokenLine19NamesItsLine) {
    const char* lines[] = {
        "3 3",                       // neither 0 nor twelve values
        "3 3 3 3 3 3 3 3 3 3 3 3 3", // thirteen
        "3 3 3 3 3 3 3 3 3 3 3 x",   // not a number
        "3 3 3 3 3 0.5 3 3 3 3 3 3", // below 1
        "3 3 3 3 3 3 3 3 3 3 3 12",  // above 10
        "",                          // empty
    };
    for (const char* l : lines) {
        SCOPED_TRACE(l);
        TJobBuilder b = TJobBuilder::ReferencePlant();
        b.AddRecords(UnixSeconds(2019, 7, 8, 12), 2, 60, 20, 3);
        b.Header[18] = l;
        const TJobReadResult r = ParseJob(b.Text(), 1);
        EXPECT_EQ(r.Kind, TJobKind::Invalid);
        EXPECT_EQ(r.Error.Line, 19u) << r.Error.What;
    }
    TJobBuilder tabs = TJobBuilder::ReferencePlant();
    tabs.AddRecords(UnixSeconds(2019, 7, 8, 12), 2, 60, 20, 3);
    // There are still twelve values: a run of separators counts as one, and blanks at either end
    // add no empty value.
    tabs.Header[18] = " 2\t2 2 2  2 2 2 2 2 2 2 2 ";
    EXPECT_EQ(ParseJob(tabs.Text(), 1).Kind, TJobKind::Simulate) << "blanks and tabs separate the values";
}

TEST(PlenwickTurbidity, EachRecordUsesTheTurbidityOfItsMonth) {
    TJobHeader clean;
    clean.Latitude = 50;
    clean.Longitude = 10;
    // The other months keep the header's default, which the exact July comparison below needs to
    // be 3.
    clean.LinkeTurbidity[0] = 2; // January only
    TJobHeader standard = clean;
    standard.LinkeTurbidity.fill(3);
    // Both headers go through the same calculation at the same instant, so only the turbidity can
    // make the results differ.
    auto ghi = [](const TJobHeader& h, double daysJ2000) {
        const TSunEphemeris sun(daysJ2000, daysJ2000, 1, 1);
        TStages s;
        SimulateRecord(MakePlant(h), sun.At(daysJ2000), daysJ2000, 15, {20, 1, -1000, -1}, s);
        return s.ClearSkyGHI;
    };
    // Noon of 1 January 2024 is day 8766, and 14 days later is 8780; 0.04 of a day is about 58
    // minutes.
    const double january = 8780.0 - 0.04; // 2024-01-15 about 11:00 UTC
    const double july = 8962.0 - 0.04;    // 2024-07-15
    // Clearer air lets more sunlight through, here by more than 5 %.
    EXPECT_GT(ghi(clean, january), 1.05 * ghi(standard, january));
    // Exact equality is right, because July is 3 in both headers; using January's value would show
    // at once.
    EXPECT_EQ(ghi(clean, july), ghi(standard, july));

    // Months change at midnight, which is at .5 when days count from noon. -0.5 is the start of
    // 2000 and -0.51 about 14 minutes earlier, in December. March begins at 31 + 29 - 0.5 = 59.5
    // thanks to the leap day, and -36524.5 is the start of 1900.
    struct TCase {
        double DaysJ2000;
        int Month;
    } cases[] = {{-0.5, 1}, {-0.51, 12}, {30.49, 1},    {30.5, 2},      {59.5, 3},
                 {8780, 1}, {8962, 7},   {-36524.5, 1}, {-36524.51, 12}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.DaysJ2000);
        EXPECT_EQ(MonthOfJ2000(c.DaysJ2000), c.Month);
    }
}
