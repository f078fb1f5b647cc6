// Reading job files: the sample files, tolerated variations, and a table of broken files.
#include "job_builder.h"

#include "plenwick/job.h"
#include "plenwick/runner.h"

#include <gtest/gtest.h>

#include <functional>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace plenwick;

namespace {

// Checks how job files are turned into jobs: what is read, which variations are tolerated, and
// which line and message a broken file yields. Most tests build a valid job, alter its strings and
// parse the text; others go through a real file, a pipe or an open descriptor. The expected line
// numbers all rest on one layout: 28 header lines, 6 lines per record, then END. The last argument
// of the reading functions is varied to compare serial with parallel reading, which must give the
// same result.
const std::filesystem::path Data = std::filesystem::path(TEST_DATA_DIR) / "plenwick";

TJobBuilder ThreeRecords() {
    TJobBuilder b = TJobBuilder::ReferencePlant();
    b.AddRecords(UnixSeconds(2019, 7, 8, 12), 3, 60, 20, 3);
    return b;
}

} // namespace

TEST(PlenwickJob, ReadsTheReferenceSample) {
    const TJobReadResult r = ReadJobFile(Data / "reference_plant_hourly_crlf.txt", 1);
    // Stops the test on a refused job, since the checks below index into arrays that would then
    // lack their records.
    ASSERT_EQ(r.Kind, TJobKind::Simulate) << r.Error.What << " (line " << r.Error.Line << ")";
    const TJobHeader& h = r.Job.Header;
    EXPECT_DOUBLE_EQ(h.Longitude, 13.581);
    EXPECT_DOUBLE_EQ(h.Latitude, 59.4062);
    EXPECT_DOUBLE_EQ(h.SurfaceAzimuth, 202);
    EXPECT_DOUBLE_EQ(h.SurfaceTilt, 34);
    EXPECT_DOUBLE_EQ(h.PeakPower, 12);
    EXPECT_DOUBLE_EQ(h.TemperatureA, -3.56);
    EXPECT_DOUBLE_EQ(h.TemperatureCoefficient, -0.4);
    EXPECT_TRUE(h.UseIAM);
    EXPECT_FALSE(h.HasModuleTemperature);
    EXPECT_FALSE(h.UseMeasuredIrradiance);
    ASSERT_EQ(h.RecordCount, 24u);
    ASSERT_EQ(r.Job.Time.size(), 24u);
    EXPECT_EQ(r.Job.Stamp(0), "2019-07-08 00:00:00");
    EXPECT_EQ(r.Job.Stamp(23), "2019-07-08 23:00:00");
    // 181 days up to the end of June and 8 in July make 189; 2019 is no leap year.
    EXPECT_EQ(r.Job.DayOfYear[5], 189);
    EXPECT_DOUBLE_EQ(r.Job.AirTemperature[3], 20);
    EXPECT_DOUBLE_EQ(r.Job.WindSpeed[3], 3);
    EXPECT_DOUBLE_EQ(r.Job.ModuleTemperature[3], -1000); // line 14 is 0: not read
}

TEST(PlenwickJob, ReadsMeasuredSeriesWhenTheSwitchesSaySo) {
    const TJobReadResult r = ReadJobFile(Data / "measured_module_temperature_and_gti_lf.txt", 1);
    ASSERT_EQ(r.Kind, TJobKind::Simulate) << r.Error.What << " (line " << r.Error.Line << ")";
    EXPECT_TRUE(r.Job.Header.HasModuleTemperature);
    EXPECT_TRUE(r.Job.Header.UseMeasuredIrradiance);
    EXPECT_DOUBLE_EQ(r.Job.Header.Latitude, -33.87);
    ASSERT_EQ(r.Job.Time.size(), 6u);
    EXPECT_DOUBLE_EQ(r.Job.ModuleTemperature[2], 41.5);
    EXPECT_DOUBLE_EQ(r.Job.PlaneIrradiance[2], 812.4);
    // A -1 in a series that is switched on is kept as it stands and does not make the job invalid.
    EXPECT_DOUBLE_EQ(r.Job.PlaneIrradiance[4], -1);
}

// A 0 on the first line alone makes a stop request, with or without a line end and with blanks
// around it. Other values than 0 and 1 are refused, as the "first line" case below shows.
TEST(PlenwickJob, StopRequest) {
    EXPECT_EQ(ReadJobFile(Data / "stop.txt", 1).Kind, TJobKind::Stop);
    EXPECT_EQ(ParseJob("0", 1).Kind, TJobKind::Stop);
    EXPECT_EQ(ParseJob(" 0 \r\n", 1).Kind, TJobKind::Stop);
}

// LF or CRLF, blanks around values, a missing last line end, lines after END and unread record lines.
TEST(PlenwickJob, ToleratedVariations) {
    // Each variant is a copy of this job with its own kind of change, so that all of them must
    // give the same values below.
    TJobBuilder crlf = ThreeRecords();
    TJobBuilder lf = crlf;
    lf.LineEnd = "\n";
    TJobBuilder blanks = crlf;
    blanks.Header[2] = "  59.4062\t";
    blanks.Records[1][1] = " 20 ";
    blanks.Records[1][0] = " " + blanks.Records[1][0];
    TJobBuilder unread = crlf;
    unread.Records[0][3] = "not read"; // measured GHI is never used
    unread.Records[0][4] = "";         // module temperature: line 14 is 0
    unread.Header[20] = "reserved";
    std::string noLastLineEnd = crlf.Text();
    // Takes off the final "\r\n", so that the text ends right after END.
    noLastLineEnd.resize(noLastLineEnd.size() - 2);
    const std::string trailing = crlf.Text() + "\r\n\r\nanything after END\r\n";
    const std::string texts[] = {crlf.Text(), lf.Text(), blanks.Text(), unread.Text(), noLastLineEnd, trailing};
    for (const std::string& text : texts) {
        const TJobReadResult r = ParseJob(text, 1);
        ASSERT_EQ(r.Kind, TJobKind::Simulate) << r.Error.What << " (line " << r.Error.Line << ")";
        ASSERT_EQ(r.Job.Time.size(), 3u);
        // Record 1 is the one looked at because the variant with blanks has them around its stamp
        // and its temperature.
        EXPECT_EQ(r.Job.Stamp(1), "2019-07-08 12:01:00");
        EXPECT_DOUBLE_EQ(r.Job.AirTemperature[1], 20);
        EXPECT_DOUBLE_EQ(r.Job.Header.Latitude, 59.4062);
    }
}

TEST(PlenwickJob, BrokenFilesNameTheirLine) {
    using TEdit = std::function<void(TJobBuilder&)>;
    // Edit changes a fresh three-record job, Line counts from 1 in the resulting text, and What is
    // a part of the message, not the whole.
    struct TCase {
        const char* Name;
        TEdit Edit;
        std::size_t Line;
        const char* What;
    };
    const TCase cases[] = {
        {"empty", [](TJobBuilder& b) { b.Header.clear(), b.Records.clear(), b.WriteEnd = false; }, 1, "empty"},
        {"first line", [](TJobBuilder& b) { b.Header[0] = "2"; }, 1, "line 1 must be 1"},
        {"header cut", [](TJobBuilder& b) { b.Header.resize(10), b.Records.clear(), b.WriteEnd = false; }, 11,
         "ends after line 10"},
        {"latitude text", [](TJobBuilder& b) { b.Header[2] = "59,4062"; }, 3, "latitude is not a number"},
        {"latitude range", [](TJobBuilder& b) { b.Header[2] = "95"; }, 3, "latitude 95 is outside -90...90"},
        {"altitude range", [](TJobBuilder& b) { b.Header[3] = "50000"; }, 4, "altitude"},
        {"tilt range", [](TJobBuilder& b) { b.Header[5] = "-5"; }, 6, "module tilt"},
        {"peak power", [](TJobBuilder& b) { b.Header[6] = "0"; }, 7, "greater than 0"},
        {"no PV type", [](TJobBuilder& b) { b.Header[7] = "-3.5"; }, 8, "no PV type 1 to 4"},
        {"mixed PV types", [](TJobBuilder& b) { b.Header[9] = "1"; }, 8, "no PV type"},
        {"coefficient text", [](TJobBuilder& b) { b.Header[8] = "b"; }, 9, "coefficient b is not a number"},
        {"albedo", [](TJobBuilder& b) { b.Header[11] = "1.5"; }, 12, "albedo"},
        {"switch", [](TJobBuilder& b) { b.Header[12] = "yes"; }, 13, "0 or 1"},
        {"count text", [](TJobBuilder& b) { b.SetCount = false, b.Header[15] = "3.0"; }, 16, "record count"},
        {"lines per record", [](TJobBuilder& b) { b.Header[16] = "7"; }, 17, "must be 6"},
        {"header lines", [](TJobBuilder& b) { b.Header[17] = "30"; }, 18, "must be 28"},
        {"count too large", [](TJobBuilder& b) { b.SetCount = false, b.Header[15] = "5"; }, 47,
         "END after 3 records, but line 16 announces 5"},
        {"count too small", [](TJobBuilder& b) { b.SetCount = false, b.Header[15] = "2"; }, 41, "END expected"},
        {"no END", [](TJobBuilder& b) { b.WriteEnd = false; }, 47, "without END"},
        {"cut in record", [](TJobBuilder& b) { b.Records[2].resize(3), b.WriteEnd = false; }, 44,
         "ends after line 43 within record 3 of 3 records"},
        {"records missing", [](TJobBuilder& b) { b.SetCount = false, b.Header[15] = "4", b.WriteEnd = false; }, 47,
         "ends after line 46 with 3 of 4 records"},
        {"no such day", [](TJobBuilder& b) { b.Records[1][0] = "2019-02-30 12:00:00"; }, 35, "no valid date"},
        {"no such hour", [](TJobBuilder& b) { b.Records[2][0] = "2019-07-08 24:00:00"; }, 41, "no valid date"},
        {"temperature text", [](TJobBuilder& b) { b.Records[2][1] = "warm"; }, 42, "air temperature"},
        {"wind empty", [](TJobBuilder& b) { b.Records[0][2] = ""; }, 31, "wind speed"},
        {"module temperature", [](TJobBuilder& b) { b.Header[13] = "1", b.Records[1][4] = "x"; }, 39,
         "module temperature"},
        {"plane irradiance", [](TJobBuilder& b) { b.Header[14] = "1", b.Records[0][5] = "nan"; }, 34,
         "plane irradiance"},
        {"longitude range", [](TJobBuilder& b) { b.Header[1] = "720"; }, 2, "longitude 720 is outside -180...180"},
        {"azimuth range", [](TJobBuilder& b) { b.Header[4] = "1e9"; }, 5, "module azimuth 1e9 is outside"},
        {"peak power range", [](TJobBuilder& b) { b.Header[6] = "1e308"; }, 7, "peak power 1e308 is outside 0..."},
        {"coefficient range", [](TJobBuilder& b) { b.Header[10] = "-1e300"; }, 11, "temperature coefficient -1e300"},
        {"air temperature range", [](TJobBuilder& b) { b.Records[2][1] = "-1e308"; }, 42,
         "record 3: air temperature -1e308 is below -100"},
        {"wind speed range", [](TJobBuilder& b) { b.Records[0][2] = "-1"; }, 31, "record 1: wind speed -1 is below 0"},
        {"module temperature range", [](TJobBuilder& b) { b.Header[13] = "1", b.Records[1][4] = "9999"; }, 39,
         "record 2: module temperature 9999 is above 150"},
        {"plane irradiance range", [](TJobBuilder& b) { b.Header[14] = "1", b.Records[2][5] = "5000"; }, 46,
         "record 3: plane irradiance 5000 is above 3000"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Built anew for each case, so that no edit carries over into the next.
        TJobBuilder b = ThreeRecords();
        c.Edit(b);
        const TJobReadResult r = ParseJob(b.Text(), 2);
        EXPECT_EQ(r.Kind, TJobKind::Invalid);
        EXPECT_EQ(r.Error.Line, c.Line);
        EXPECT_NE(r.Error.What.find(c.What), std::string::npos) << r.Error.What;
    }
}

TEST(PlenwickJob, MissingFileIsAnErrorInLineOne) {
    TTempDir dir;
    const TJobReadResult r = ReadJobFile(dir.Path() / "Input.txt", 1);
    EXPECT_EQ(r.Kind, TJobKind::Invalid);
    EXPECT_EQ(r.Error.Line, 1u);
    // The message gives the file name without its folder, which has a random name here.
    EXPECT_EQ(r.Error.What, "cannot open Input.txt");
}

#ifndef _WIN32
// A pipe named Input.txt is refused at once, not waited for (a writer may never come).
TEST(PlenwickJob, APipeIsNoJobAndIsNotWaitedFor) {
    TTempDir dir;
    const std::filesystem::path path = dir.Path() / "Input.txt";
    // Asserted because without the pipe the reading would fail for another reason. Nobody opens
    // the writing end, so a reader that opened it in blocking mode would hang this test instead of
    // failing it.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const TJobReadResult r = ReadJobFile(path, 1);
    EXPECT_EQ(r.Kind, TJobKind::Invalid);
    EXPECT_EQ(r.Error.Line, 1u);
    EXPECT_EQ(r.Error.What, "no regular file: Input.txt");
}

// A job file larger than its header's records can be (a few records, then gigabytes) is refused before it is
// read; one of its size is read.
TEST(PlenwickJob, AFileLargerThanItsRecordsCanBeIsRefusedUnread) {
    TTempDir dir;
    const std::filesystem::path path = dir.Path() / "Input.txt";
    TJobBuilder b = ThreeRecords();
    b.Write(path);
    // Shows that the job is valid at its true size, so the refusal below can come only from the
    // added length.
    EXPECT_EQ(ReadJobFile(path, 1).Kind, TJobKind::Simulate);
    std::filesystem::resize_file(path, std::uintmax_t{1} << 40); // a terabyte, sparse
    const TJobReadResult r = ReadJobFile(path, 1);
    EXPECT_EQ(r.Kind, TJobKind::Invalid);
    EXPECT_EQ(r.Error.Line, 16u);
    EXPECT_NE(r.Error.What.find("than its records can be"), std::string::npos) << r.Error.What;
}

// A job of several parts is read from the one file opened: replaced meanwhile under its name by another job,
// every part still comes from the first.
TEST(PlenwickJob, EveryPartIsReadFromTheFileOpened) {
    TTempDir dir;
    const std::filesystem::path path = dir.Path() / "Input.txt";
    TJobBuilder first = TJobBuilder::ReferencePlant();
    // A record takes 47 bytes here, so the file has about 2.8 million bytes, enough to be worth
    // reading in parts.
    first.AddRecords(UnixSeconds(2019, 1, 1), 60000, 60, 20, 3);
    first.Write(path);
    // Opened before the swap: the descriptor stays with this file even after its name has passed
    // to another.
    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // Differs in count, dates and temperature, so that a part read from it would show in the text.
    TJobBuilder second = TJobBuilder::ReferencePlant();
    second.AddRecords(UnixSeconds(2020, 6, 1), 50000, 60, 25, 3);
    second.Write(dir.Path() / "next.txt");
    // Both names are in the same folder, so this replaces the name in one step and does not write
    // into the file already open.
    std::filesystem::rename(dir.Path() / "next.txt", path);
    // The reader gets the descriptor and no path. It stays the test's to close, which happens
    // before the assertion so that a failure does not leak it.
    const TJobReadResult r = ReadJobFrom(fd, 4);
    ::close(fd);
    ASSERT_EQ(r.Kind, TJobKind::Simulate) << r.Error.What;
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts, megabytes each, on a
    // mismatch.
    EXPECT_TRUE(r.Job.Text.View() == first.Text());
    EXPECT_EQ(r.Job.Time.size(), 60000u);
}
#endif

// A job of several megabytes is read in parallel parts; faults near the part borders still name their line,
// and the parts together read what one part reads.
TEST(PlenwickJob, ParallelReadingFindsTheSameAsSerial) {
    TJobBuilder b = TJobBuilder::ReferencePlant();
    b.AddRecords(UnixSeconds(2019, 1, 1), 120000, 60, 20, 3);
    for (std::size_t i = 0; i < b.Records.size(); ++i) {
        // Temperatures run from -30 to 66 and repeat every 97 records. A quarter of the job is
        // 30000 records, no multiple of 97, so a part stored in another's place shows: record 0
        // has -30, record 30000 has -3.
        b.Records[i][1] = General(static_cast<double>(i % 97) - 30);
    }
    const std::string text = b.Text();
    const TJobReadResult serial = ParseJob(text, 1);
    const TJobReadResult parallel = ParseJob(text, 4);
    ASSERT_EQ(serial.Kind, TJobKind::Simulate);
    ASSERT_EQ(parallel.Kind, TJobKind::Simulate);
    EXPECT_EQ(serial.Job.Time, parallel.Job.Time);
    EXPECT_EQ(serial.Job.AirTemperature, parallel.Job.AirTemperature);
    EXPECT_EQ(serial.Job.DayOfYear, parallel.Job.DayOfYear);
    // The first record, the last one before the middle and the last of all.
    for (std::size_t i : {std::size_t{0}, std::size_t{59999}, std::size_t{119999}}) {
        EXPECT_EQ(serial.Job.Stamp(i), parallel.Job.Stamp(i));
    }
    // The file, too, is read in parts, each into its own place of the text.
    TTempDir dir;
    b.Write(dir.Path() / "Input.txt");
    const TJobReadResult file = ReadJobFile(dir.Path() / "Input.txt", 4);
    ASSERT_EQ(file.Kind, TJobKind::Simulate) << file.Error.What;
    EXPECT_TRUE(file.Job.Text.View() == text) << "the parts together hold every byte of the file once";
    EXPECT_EQ(file.Job.Time, serial.Job.Time);
    EXPECT_EQ(file.Job.Stamp(119999), serial.Job.Stamp(119999));
    // Quarters of the job begin at records 30000, 60000 and 90000. The chosen records lie at or
    // beside these borders and at both ends of the job.
    for (std::size_t bad : {std::size_t{1}, std::size_t{29999}, std::size_t{30000}, std::size_t{60001},
                            std::size_t{89999}, std::size_t{119999}}) {
        SCOPED_TRACE(bad);
        TJobBuilder broken = b;
        broken.Records[bad][2] = "calm";
        // A second error follows in the next record, and the earlier one must be reported even
        // when another part meets the later one first. For the last record the second error goes
        // to record 0 instead and thereby becomes the earlier.
        broken.Records[bad + 1 < b.Records.size() ? bad + 1 : 0][0] = "2019-13-01 00:00:00";
        const TJobReadResult r = ParseJob(broken.Text(), 4);
        EXPECT_EQ(r.Kind, TJobKind::Invalid);
        const std::size_t expected = bad + 1 < b.Records.size() ? 28 + 6 * bad + 3 : 28 + 1;
        EXPECT_EQ(r.Error.Line, expected);
    }
}

TEST(PlenwickJob, HugeRecordCountIsAMismatchNotAnAllocation) {
    TJobBuilder b = ThreeRecords();
    b.SetCount = false;
    b.Header[15] = "18446744073709551615";
    const TJobReadResult r = ParseJob(b.Text(), 2);
    EXPECT_EQ(r.Kind, TJobKind::Invalid);
    EXPECT_EQ(r.Error.Line, 47u);
}

// What a message echoes of the file is cut to a readable length and holds no control bytes, so that the
// completion line stays one short line of text.
TEST(PlenwickJob, EchoesOfTheFileAreShortAndPrintable) {
    TJobBuilder b = ThreeRecords();
    // An escape byte starts the value, and 100000 digits make it far longer than a message may
    // echo.
    b.Records[1][1] = "\x1b[31m" + std::string(100000, '7');
    const TJobReadResult r = ParseJob(b.Text(), 2);
    ASSERT_EQ(r.Kind, TJobKind::Invalid);
    EXPECT_LT(r.Error.What.size(), 120u) << r.Error.What;
    TJobOutcome outcome;
    outcome.Error = r.Error;
    const std::string line = CompletionText(outcome);
    EXPECT_EQ(line,
              "error: record 2: air temperature is not a number: \" [31m" + std::string(35, '7') + "...\" (line 36)");
    outcome.Error = {0, "tab\there\x7f bell\a"};
    EXPECT_EQ(CompletionText(outcome), "error: tab here  bell ");
}
