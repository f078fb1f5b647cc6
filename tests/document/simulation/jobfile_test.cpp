// The job file for Plenwick line by line: header, every record line's format, the absent marks,
// constant versus measured weather, GHI only at matching times, and the decimal point in a German
// locale.
#include "jobfile.h"

#include "My/files.h"
#include "My/format.h"
#include "program_run.h"
#include "recording_messages.h"

#include <clocale>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace sunvera;

namespace {
// Writes job files from a small plant and three-point series, then compares them line by line with
// the expected text. TJobData holds the input, its Write produces the file and reads it back, and
// Record cuts out the lines of one record. The fixture repeats each of its tests in the C locale
// and in a German one, because a decimal comma in a number would spoil the job. The plain tests
// after it check the helpers directly: mounting coefficients, time stamps, the choice of constant
// weather and the time limit.
const TDateTime Day = EncodeDate(2024, 6, 21);
const TDateTime OtherDay = EncodeDate(2024, 3, 2);
const TDateTime Minute = 1.0 / 1440;

TCurve DaySeries(TDateTime day, std::vector<double> ys) {
    TCurve c;
    // 10:00, a fraction of a millisecond before 10:01, and 12:00.
    const TDateTime times[] = {day + 10.0 / 24, day + 10.0 / 24 + Minute - 0.0004 / 86400, day + 0.5};
    // There are three times, so ys may hold at most three values. A shorter ys gives a series that
    // ends early.
    for (std::size_t i = 0; i < ys.size(); ++i) {
        c.AddItem(times[i], ys[i]);
    }
    c.SetXMinMax();
    c.OK = true;
    return c;
}

// Everything of one job, each curve empty unless a test fills it.
struct TJobData {
    TJobPlant Plant;
    // The own PV data sets the records: one for each of its points, at that point's time.
    TCurve OwnPVData = DaySeries(Day, {0.5, 1.5, 4.25});
    TCurve TemperatureData, TemperatureDataLoaded, WindSpeedData, WindSpeedDataLoaded, MeasuredGHIData,
        ModuleTemperatureData, GlobalTiltedIrradianceData;

    TJobData() {
        Plant.Longitude = 8.6821;
        Plant.Latitude = 50.1109;
        Plant.Altitude = 112;
        Plant.PVAzimuth = 185.5;
        Plant.PVTilt = 32;
        Plant.PVPeakPower = 5.12;
        // Mounting type 2 is what puts -2.98, -0.0471 and 1 into the header.
        Plant.PVType = 2;
        Plant.PVTemperatureCoefficient = -0.37;
        Plant.Albedo = 0.2;
        Plant.UseIAM = true;
        Plant.Temperature = 20.5;
        Plant.WindSpeed = 1.25;
    }

    TJobSeries Series() const {
        // The curves are passed by position and share one type, so two swapped ones would still
        // compile. Keep the order of TJobSeries.
        return {OwnPVData,           TemperatureData, TemperatureDataLoaded, WindSpeedData,
                WindSpeedDataLoaded, MeasuredGHIData, ModuleTemperatureData, GlobalTiltedIrradianceData};
    }

    // Writes the job, deciding the constants as Simulate does, and returns its lines.
    std::vector<std::string> Write(const std::string& path) const {
        const TJobSeries s = Series();
        // Temperature and wind speed are decided separately, each from its data, its loaded series
        // and the own PV data. One can be constant while the other is measured.
        EXPECT_TRUE(WriteJobFile(path, Plant, s, UseConstant(TemperatureData, TemperatureDataLoaded, OwnPVData),
                                 UseConstant(WindSpeedData, WindSpeedDataLoaded, OwnPVData), CurrentRecording()));
        std::ifstream in(path, std::ios::binary);
        std::vector<std::string> lines;
        // getline keeps a carriage return in the line, so a changed line ending would fail the
        // comparisons. The line break after END adds no empty line.
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
};

// The six lines of record i.
std::vector<std::string> Record(const std::vector<std::string>& lines, std::size_t i) {
    // The header takes 28 lines and each record 6, so record 1 covers the indexes 34 to 39.
    return {lines.begin() + 28 + 6 * static_cast<std::ptrdiff_t>(i),
            lines.begin() + 28 + 6 * static_cast<std::ptrdiff_t>(i + 1)};
}

using TLines = std::vector<std::string>;

// Each case runs in the C locale and in a German one with a decimal comma for people.
class TJobFile : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const char* locale = GetParam();
        // The empty parameter stands for the C locale and changes nothing.
        if (locale[0]) {
            m_oldFormat = FormatSettings;
            // When the locale is missing, the test is skipped with m_localeSet still false, so
            // TearDown has nothing to restore.
            if (!std::setlocale(LC_ALL, locale)) {
                GTEST_SKIP() << "locale " << locale << " is not installed";
            }
            // Set before the steps that follow, so that TearDown restores both settings even if
            // the assertion below fails.
            m_localeSet = true;
            // FormatSettings is separate from the C library's locale. Both get a decimal comma, so
            // a number formatted through either one would show up.
            FormatSettings.DecimalSeparator = ",";
            FormatSettings.DateSeparator = ".";
            FormatSettings.ShortDateFormat = "dd.mm.yyyy";
            // Without a real comma here the German run would prove nothing.
            ASSERT_EQ(std::localeconv()->decimal_point[0], ',');
        }
        m_path = (m_dir.Path() / "Input.txt").string();
    }
    void TearDown() override {
        if (m_localeSet) {
            std::setlocale(LC_ALL, "C");
            FormatSettings = m_oldFormat;
        }
    }

    TTestFolder m_dir{"sunvera-jobfile-test"};
    std::string m_path;
    TFormatSettings m_oldFormat;
    bool m_localeSet = false;
    TRecordingMessages m_rec;
};
} // namespace

TEST_P(TJobFile, WithoutWeatherDataEveryRecordCarriesTheConstantsAndTheAbsentMarks) {
    const TJobData job;
    const TLines lines = job.Write(m_path);

    // 28 header lines, three records of six lines and END make 47.
    ASSERT_EQ(lines.size(), 28u + 6 * 3 + 1);
    const TLines header(lines.begin(), lines.begin() + 28);
    // The entries 3, 6 and 28 describe the layout itself: the number of records, the lines of a
    // record and the lines of the header. The two zeros before them turn to 1 when module
    // temperature and tilted irradiance are measured and used.
    const TLines expectedHeader = {"1",     "8.6821", "50.1109", "112", "185.5", "32", "5.12", "-2.98", "-0.0471", "1",
                                   "-0.37", "0.2",    "1",       "0",   "0",     "3",  "6",    "28",    "0",       "0",
                                   "0",     "0",      "0",       "0",   "0",     "0",  "0",    "0"};
    EXPECT_EQ(header, expectedHeader);
    // After time, temperature and wind speed come GHI, module temperature and tilted irradiance.
    // The absent mark of the module temperature is -1000, because -1 could be a real reading.
    EXPECT_EQ(Record(lines, 0), (TLines{"2024-06-21 10:00:00", "20.5", "1.25", "-1", "-1000", "-1"}));
    // The point lies 0.4 ms before 10:01, so cutting off the fraction would give 10:00:59.
    EXPECT_EQ(Record(lines, 1), (TLines{"2024-06-21 10:01:00", "20.5", "1.25", "-1", "-1000", "-1"}));
    EXPECT_EQ(Record(lines, 2)[0], "2024-06-21 12:00:00");
    EXPECT_EQ(lines.back(), "END");
    EXPECT_TRUE(m_rec.Messages.empty());
}

TEST_P(TJobFile, MeasuredSeriesAreWrittenInTheirFormats) {
    TJobData job;
    job.TemperatureData = DaySeries(Day, {21.456, -0.04449, 1234.5});
    // UseConstant looks at both curves, so a measured series has to be set in both places.
    job.TemperatureDataLoaded = job.TemperatureData;
    job.WindSpeedData = DaySeries(Day, {3.14159, 0, 12.345});
    job.WindSpeedDataLoaded = job.WindSpeedData;
    job.MeasuredGHIData = DaySeries(Day, {812.04, 0, 99.95});
    job.ModuleTemperatureData = DaySeries(Day, {38.256, -5.5, 41});
    job.GlobalTiltedIrradianceData = DaySeries(Day, {700.06, -0.04, 1000});
    job.Plant.UseGTI = true;
    const TLines lines = job.Write(m_path);

    EXPECT_EQ(lines[13], "1");
    EXPECT_EQ(lines[14], "1");
    // Temperature and wind speed get three significant digits (21.456 becomes 21.5), the
    // irradiances exactly one decimal (812.04 becomes 812.0).
    EXPECT_EQ(Record(lines, 0), (TLines{"2024-06-21 10:00:00", "21.5", "3.14", "812.0", "38.26", "700.1"}));
    // The small negative irradiance -0.04 rounds to 0.0 without a minus sign, while -0.04449 °C
    // keeps its three digits.
    EXPECT_EQ(Record(lines, 1), (TLines{"2024-06-21 10:01:00", "-0.0445", "0", "0.0", "-5.5", "0.0"}));
    // 1234.5 has more places before the point than three digits can fill, so it turns to the
    // exponent form. In the irradiance column 99.95 rounds up to 100.0.
    EXPECT_EQ(Record(lines, 2), (TLines{"2024-06-21 12:00:00", "1.23E3", "12.3", "100.0", "41", "1000.0"}));
}

TEST_P(TJobFile, GTIIsOnlyAnnouncedWhenItIsToBeUsed) {
    TJobData job;
    job.GlobalTiltedIrradianceData = DaySeries(Day, {700.06, 0, 1000});
    job.Plant.UseGTI = false;
    const TLines lines = job.Write(m_path);
    // The flag follows UseGTI alone here; the measured values are still written into the records.
    EXPECT_EQ(lines[14], "0");
    EXPECT_EQ(Record(lines, 0)[5], "700.1");
}

TEST_P(TJobFile, WeatherFromAnotherPeriodIsNotUsed) {
    TJobData job;
    // Matching left copies of the other day's series (Part of the weather matching without overlap).
    job.TemperatureData = DaySeries(OtherDay, {5, 6, 7});
    job.TemperatureDataLoaded = job.TemperatureData;
    job.WindSpeedData = DaySeries(OtherDay, {9, 9, 9});
    job.WindSpeedDataLoaded = job.WindSpeedData;
    // The clock times and the number of points equal those of the own data. Only the date differs,
    // and that is enough for the absent mark.
    job.MeasuredGHIData = DaySeries(OtherDay, {300, 400, 500});
    const TLines lines = job.Write(m_path);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TLines r = Record(lines, i);
        EXPECT_EQ(r[1], "20.5");
        EXPECT_EQ(r[2], "1.25");
        EXPECT_EQ(r[3], "-1");
    }
}

TEST_P(TJobFile, MeasuredGHIOnlyWhereTheTimesMatch) {
    TJobData job;
    job.MeasuredGHIData = DaySeries(Day, {300, 400, 500});
    // Only the middle point moves, by 0.2 days or 4.8 hours. It costs that record its value and
    // leaves its neighbours theirs.
    job.MeasuredGHIData.Item[1].X += 0.2; // almost five hours off
    TLines lines = job.Write(m_path);
    EXPECT_EQ(Record(lines, 0)[3], "300.0");
    EXPECT_EQ(Record(lines, 1)[3], "-1");
    EXPECT_EQ(Record(lines, 2)[3], "500.0");

    // A different number of points rejects the whole series, even for the first two records, whose
    // times do match.
    job.MeasuredGHIData = DaySeries(Day, {300, 400}); // one point short
    lines = job.Write(m_path);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Record(lines, i)[3], "-1");
    }
}

TEST_P(TJobFile, ValuesThatAreNotNumbersNeverReachTheJob) {
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    TJobData job;
    // A bad value is replaced only in its own record. Record 0 falls back to the constant 20.5 but
    // record 1 keeps its 10; wind speed does the same with 1.25, and the other series fall back to
    // their absent marks.
    job.TemperatureData = DaySeries(Day, {nan, 10, 11});
    job.TemperatureDataLoaded = job.TemperatureData;
    job.WindSpeedData = DaySeries(Day, {2, inf, 2});
    job.WindSpeedDataLoaded = job.WindSpeedData;
    job.MeasuredGHIData = DaySeries(Day, {-inf, 1, 1});
    job.ModuleTemperatureData = DaySeries(Day, {nan, 1, 1});
    job.GlobalTiltedIrradianceData = DaySeries(Day, {1, nan, 1});
    const TLines lines = job.Write(m_path);
    EXPECT_EQ(Record(lines, 0), (TLines{"2024-06-21 10:00:00", "20.5", "2", "-1", "-1000", "1.0"}));
    EXPECT_EQ(Record(lines, 1), (TLines{"2024-06-21 10:01:00", "10", "1.25", "1.0", "1", "-1"}));
}

TEST_P(TJobFile, AnUnknownPVTypeLeavesTheFileUntouched) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // job is tried.
    std::ofstream(m_path) << "previous job\n";
    // 0 and 5 are the nearest values outside the range 1 to 4.
    for (const int type : {0, 5}) {
        SCOPED_TRACE(type);
        m_rec.Clear();
        TJobData job;
        job.Plant.PVType = type;
        // The type has to be checked before the file is opened for writing, since opening would
        // already empty the previous job.
        EXPECT_FALSE(WriteJobFile(m_path, job.Plant, job.Series(), true, true, m_rec));
        ASSERT_EQ(m_rec.Messages.size(), 1u);
        EXPECT_EQ(m_rec.Messages[0].Text, "PVType = " + std::to_string(type) + "\rbut must be 1,2,3, or 4.");
        EXPECT_EQ(m_rec.Messages[0].Title, "Error");
        std::ifstream in(m_path);
        std::string first;
        std::getline(in, first);
        EXPECT_EQ(first, "previous job");
    }
}

TEST_P(TJobFile, AFolderThatCannotBeWrittenIsReported) {
    const TJobData job;
    // The folder is never created, so opening the file fails.
    const std::string path = (m_dir.Path() / "missing/Input.txt").string();
    EXPECT_FALSE(WriteJobFile(path, job.Plant, job.Series(), true, true, m_rec));
    ASSERT_EQ(m_rec.Messages.size(), 1u);
    EXPECT_EQ(m_rec.Messages[0].Title, "IOError");
    // Comparing rfind from position 0 with 0 tests for a prefix; what follows the path is left
    // open.
    EXPECT_EQ(m_rec.Messages[0].Text.rfind("Open file for writing\r\r" + path, 0), 0u);
}

// The names are spelled out because a test name may hold only letters, digits and underscores,
// which rules out the locale's own name.
INSTANTIATE_TEST_SUITE_P(Locales, TJobFile, ::testing::Values("", "de_DE.UTF-8"),
                         [](const auto& param) { return param.param[0] ? std::string("German") : std::string("C"); });

TEST(JobFile, EveryMountingTypeHasItsCoefficients) {
    const struct {
        int Type;
        double A, B, DeltaT;
    } cases[] = {{1, -3.47, -0.0594, 3}, {2, -2.98, -0.0471, 1}, {3, -3.56, -0.075, 3}, {4, -2.81, -0.0455, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Type);
        const auto m = MountingCoefficients(c.Type);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->A, c.A);
        EXPECT_EQ(m->B, c.B);
        EXPECT_EQ(m->DeltaT, c.DeltaT);
    }
    EXPECT_FALSE(MountingCoefficients(0));
    EXPECT_FALSE(MountingCoefficients(5));
}

TEST(JobFile, TimesAreTakenToTheNearestMillisecond) {
    // Rounding up by 0.4 ms can carry through midnight into the next day and year, as on 31
    // December. Whole milliseconds are dropped, so 499 ms leave the second at 09. The year is not
    // padded, as 987 shows.
    const struct {
        TDateTime T;
        const char* Text;
    } cases[] = {{EncodeDate(2024, 1, 5) + 0.5 - 0.0004 / 86400, "2024-01-05 12:00:00"},
                 {EncodeDate(2024, 12, 31) + 1 - 0.0004 / 86400, "2025-01-01 00:00:00"},
                 {EncodeDate(2024, 2, 29) + EncodeTime(7, 8, 9, 499), "2024-02-29 07:08:09"},
                 {EncodeDate(987, 3, 4), "987-03-04 00:00:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(JobTimeText(c.T), c.Text);
    }
    EXPECT_EQ(PS(7), "07");
    EXPECT_EQ(PS(0), "00");
    // Two digits are the least; longer numbers are not cut.
    EXPECT_EQ(PS(123), "123");
}

// The stamp of every minute of a leap year (and of a few other years), written digit by digit, is the text
// that joining the decimal parts gives.
TEST(JobFile, EveryMinuteOfAYearHasTheStampOfItsParts) {
    // Builds the reference from the decoded parts, independently of the way JobTimeText writes its
    // digits.
    auto joined = [](TDateTime t) {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
        DecodeDate(t, year, month, day);
        DecodeTime(t, hour, minute, second, ms);
        return std::to_string(year) + "-" + PS(static_cast<std::uint16_t>(month)) + "-" +
               PS(static_cast<std::uint16_t>(day)) + " " + PS(static_cast<std::uint16_t>(hour)) + ":" +
               PS(static_cast<std::uint16_t>(minute)) + ":" + PS(static_cast<std::uint16_t>(second));
    };
    const TDateTime first = EncodeDate(2024, 1, 1);
    for (int m = 0; m < 366 * 1440; ++m) {
        // A few seconds into the minute, so that the seconds vary too.
        const TDateTime t = first + m / 1440.0 + (m % 60) / 86400.0;
        // Stops at the first difference instead of reporting up to half a million.
        ASSERT_EQ(JobTimeText(t), joined(t));
    }
    // These years have one to four digits, mostly at the edges where the length changes, and are
    // taken at their last second.
    for (const int year : {1, 99, 100, 999, 1000, 1900, 2000, 9999}) {
        const TDateTime t = EncodeDate(year, 12, 31) + EncodeTime(23, 59, 59, 0);
        EXPECT_EQ(JobTimeText(t), joined(t)) << year;
    }
}

TEST(JobFile, WeatherPeriodsThatOnlyTouchStillOverlap) {
    TCurve own = DaySeries(Day, {1, 2, 3});
    TCurve before;
    before.AddItem(Day, 1);
    before.AddItem(own.XMin, 2);
    before.SetXMinMax();
    // The weather ends exactly where the own data begins. This shared instant counts as overlap,
    // so the measured series is used.
    EXPECT_FALSE(UseConstant(before, before, own));
    before.Item[1].X = own.XMin - Minute;
    // The stored range does not follow a changed item and must be set again before the next check.
    before.SetXMinMax();
    EXPECT_TRUE(UseConstant(before, before, own));
    // An empty weather curve means the constant, even if the loaded series covers the whole
    // period.
    EXPECT_TRUE(UseConstant(TCurve(), own, own));
}

TEST(JobFile, TheTimeLimitGrowsWithTheJob) {
    const struct {
        int Records;
        double Seconds;
    } cases[] = {{0, 5}, {1440, 15}, {14400, 105}, {525600, 3655}, {7200, 55}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Records);
        EXPECT_DOUBLE_EQ(SimulationTimeLimit(c.Records), c.Seconds);
    }
}
