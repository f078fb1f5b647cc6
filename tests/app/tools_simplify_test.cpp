// The one-day file simplification: UTC hours counted from the nearest UTC midnight, the shift
// message, the output's name and format, and the ways the command ends without an output.
#include "import_fixture.h"
#include "tools_fixture.h"

#include "My/format.h"

#include <QAction>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

using namespace sunvera;

namespace {
// A data line: date, time and value, as a logger writes them.
std::string Line(const std::string& date, int minutes, const std::string& value) {
    // Takes minutes of the day, 0 to 1439: 390 becomes 06:30. Larger values would give hours above
    // 23, so DayFile reduces them first.
    const auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return date + ";" + two(minutes / 60) + ":" + two(minutes % 60) + ";" + value + "\n";
}

// header, then count lines from firstMinute in steps of step minutes on date (running on into
// the next days of July 2019 past midnight), value i of line i.
std::string DayFile(const std::string& header, int day, int firstMinute, int step, int count) {
    std::string text = header + "\n";
    for (int i = 0; i < count; ++i) {
        const int minute = firstMinute + i * step;
        // Whole days in minute move the date on: from 06:00 in 25 steps of 60 the last minute is
        // 1800, so day 6 becomes 7 and the time is 06:00 again. The month is fixed, so a run must
        // end by 31 July.
        const std::string date = std::to_string(day + minute / 1440) + ".07.2019";
        text += Line(date, minute % 1440, std::to_string(i));
    }
    return text;
}

// Quarter hours q as the output writes them in a point-separator locale: -3 gives "-0.75".
std::string Quarters(int q) {
    const char* const fractions[] = {"", ".25", ".5", ".75"};
    // The sign is taken from q itself, because the whole part of -3 is 0 and would lose it. The
    // rest works on the absolute value: -5 gives 1 and ".25", hence "-1.25".
    return (q < 0 ? "-" : "") + std::to_string(std::abs(q) / 4) + fractions[std::abs(q) % 4];
}

// Tests may change the global FormatSettings freely, as the fixture keeps a copy and puts it back
// afterwards. File dialogs and time shift or column queries are answered through dialogs,
// overwrite and conversion questions through messages, both before the command starts.
class TSimplify : public TImportFixture {
protected:
    void TearDown() override {
        // FormatSettings outlives the test, so a changed separator would otherwise reach the tests
        // that run after it in the same process.
        FormatSettings = m_saved;
        TImportFixture::TearDown();
    }
    // Runs the command on name in the program folder.
    void Simplify(const std::string& name) {
        // The answer is set before the trigger, because the command asks and runs to its end
        // inside it.
        dialogs.AnswerFile(folder.Path(name));
        Widget<QAction>(*frm, "MiSimplifyOneDayDataFile")->trigger();
    }
    // The messages titled "Information" (small files also draw the analysis' late-body warning).
    std::vector<std::string> Infos() const {
        std::vector<std::string> texts;
        for (const TRecordedMessage& m : messages.Messages) {
            // The closing message has the title "Ready" and so stays out of this list; tests that
            // need it read messages.Messages.
            if (m.Kind == TMessageKind::Info && m.Title == "Information") {
                texts.push_back(m.Title + ": " + m.Text);
            }
        }
        return texts;
    }

private:
    // Copied when the fixture object is built, which happens anew for each test and before its
    // body runs.
    TFormatSettings m_saved = FormatSettings;
};
} // namespace

TEST_F(TSimplify, WritesHoursInUTCForAFileInUTCPlusOne) {
    // 96 quarter hours cover one local day from 00:00 to 23:45, with the zone named in the time
    // column's heading.
    const std::string input = DayFile("Date;Time (UTC+01:00);Power/W", 6, 0, 15, 96);
    folder.WriteFile("day.csv", input);
    Simplify("day.csv");

    ASSERT_EQ(dialogs.FileDialogs.size(), 1U);
    EXPECT_EQ(dialogs.FileDialogs[0].Title, "Open data file to simplify");
    EXPECT_EQ(Infos(), std::vector<std::string>{"Information: Time Zone UTC+1 detected.\r\r"
                                                "1 hour will be subtracted\rfrom the times to get UTC."});
    EXPECT_TRUE(Errors().empty());
    // The heading settles the zone and no output exists yet, so there is nothing to ask.
    EXPECT_TRUE(messages.Questions.empty());
    ASSERT_FALSE(messages.Messages.empty());
    EXPECT_EQ(messages.Messages.back().Title, "Ready");
    EXPECT_EQ(messages.Messages.back().Text,
              "The one-day file has been simplified.\r\rSaved as\r\r" + folder.Path("day_simple.txt"));
    const std::vector<std::string> lines = folder.ReadLines("day_simple.txt");
    ASSERT_EQ(lines.size(), 96U);
    for (int i = 0; i < 96; ++i) {
        EXPECT_EQ(lines[static_cast<std::size_t>(i)], Quarters(i - 4) + "\t" + std::to_string(i));
    }
    // Written out as plain text, so that a mistake in Quarters cannot hide behind itself.
    EXPECT_EQ(lines.front(), "-1\t0");
    EXPECT_EQ(lines.back(), "22.75\t95");
    // The stored shift is what is added to local time to get UTC, so its sign is opposite to that
    // of UTC+1.
    EXPECT_EQ(frm->Document().Options.SimplifyDataTimeShift, -1);
    EXPECT_EQ(frm->Document().Options.SimplifyDataPath, folder.Path("day.csv"));
    EXPECT_EQ(folder.ReadAll("day.csv"), input);
    EXPECT_EQ(frm->Document().OwnPVData.Count, 0) << "the data sets stay as they were";
}

TEST_F(TSimplify, CountsFromTheUTCMidnightNearestTheFirstPoint) {
    // 7 July 2019 is an odd day number, 8 July an even one: a first point at exactly 12:00 UTC
    // rounds to the even midnight.
    ASSERT_EQ(std::fmod(EncodeDate(2019, 7, 7), 2), 1);
    struct TCase {
        const char* What;
        std::string Header;
        int Day, FirstMinute, Step, Count;
        std::string First, Last;
    };
    // The shift comes before the choice of midnight: 12:30 at UTC+1 is 11:30 UTC, still nearer to
    // the midnight before, so it gives 11.5. At 13:00 UTC the next midnight is nearer, 11 hours
    // away, hence -11. The midnight is chosen once from the first point, so later points run on
    // past 24, here to 30.
    const TCase cases[] = {
        {"UTC file before noon: the file's own times", "Date;Time;Power UTC", 6, 6 * 60, 30, 25, "6", "18"},
        {"first point after noon UTC", "Date;Time;Power UTC", 6, 13 * 60, 60, 3, "-11", "-9"},
        {"after noon local, before noon UTC", "Date;Time (UTC+01:00);P", 6, 12 * 60 + 30, 60, 2, "11.5", "12.5"},
        {"two days: nothing is cut at 24", "Date;Time;Power UTC", 6, 6 * 60, 60, 25, "6", "30"},
        {"noon on an odd day", "Date;Time;Power UTC", 7, 12 * 60, 60, 2, "-12", "-11"},
        {"noon on an even day", "Date;Time;Power UTC", 8, 12 * 60, 60, 2, "12", "13"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        messages.Clear();
        // A leftover output would bring up the overwrite question, and it could also pass for the
        // result of this case.
        std::filesystem::remove(folder.Path("day_simple.txt"));
        folder.WriteFile("day.csv", DayFile(c.Header, c.Day, c.FirstMinute, c.Step, c.Count));
        Simplify("day.csv");
        const std::vector<std::string> lines = folder.ReadLines("day_simple.txt");
        // Stops before front and back are read from an empty list.
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.Count));
        EXPECT_EQ(lines.front(), c.First + "\t0");
        EXPECT_EQ(lines.back(), c.Last + "\t" + std::to_string(c.Count - 1));
        // A heading with plain "UTC" means a shift of zero, which is not announced; only the
        // "UTC+01:00" case draws the message.
        EXPECT_EQ(Infos().size(), c.Header.find("UTC+") == std::string::npos ? 0U : 1U);
        EXPECT_TRUE(Errors().empty());
    }
}

TEST_F(TSimplify, WritesFourSignificantDigitsWithTheLocalesSeparator) {
    FormatSettings.DecimalSeparator = ",";
    // "UTC" in the heading spares the question about the shift. The values mix point and comma on
    // purpose, since both must be read whatever separator the output uses.
    folder.WriteFile("values.txt", "Date Time UTC Power\n"
                                   "06.07.2019 10:15 1234.56\n"
                                   "06.07.2019 10:20 0,125\n"
                                   "06.07.2019 10:45 -3.14159\n");
    Simplify("values.txt");
    EXPECT_EQ(folder.ReadLines("values_simple.txt"),
              (std::vector<std::string>{"10,25\t1235", "10,33\t0,125", "10,75\t-3,142"}));
}

TEST_F(TSimplify, AsksForTheShiftWithoutAMarkerAndTellsItInWords) {
    // Shift is added to the local time, and the zone in the message has the opposite sign: 5 means
    // UTC-5. The data start at 06:00, so First is 6 + Shift, for example 11 for 5 and 4 for -2;
    // all stay below 12 and keep the same midnight.
    struct TCase {
        const char* Answer;
        std::int32_t Shift;
        const char* Message; // nullptr: none
        const char* First;
    };
    const TCase cases[] = {
        {"5", 5, "Time Zone UTC-5 detected.\r\r5 hours will be added\rto the times to get UTC.", "11"},
        {"1", 1, "Time Zone UTC-1 detected.\r\r1 hour will be added\rto the times to get UTC.", "7"},
        {"-2", -2, "Time Zone UTC+2 detected.\r\r2 hours will be subtracted\rfrom the times to get UTC.", "4"},
        {"0", 0, nullptr, "6"},
    };
    frm->Document().Options.SimplifyDataTimeShift = 3;
    // The value the query is expected to offer: at first the remembered 3, later the answer of the
    // case before. The cases therefore depend on their order.
    std::string preset = "3";
    folder.WriteFile("plain.csv", DayFile("Date;Time;Power", 6, 6 * 60, 60, 4));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Answer);
        messages.Clear();
        // Emptied so that the single query checked below is the one of this case.
        dialogs.TimeShiftQueries.clear();
        dialogs.AnswerTimeShift(c.Answer);
        // Every case writes the same name, so the earlier output has to go or the overwrite
        // question would come up.
        std::filesystem::remove(folder.Path("plain_simple.txt"));
        Simplify("plain.csv");
        ASSERT_EQ(dialogs.TimeShiftQueries.size(), 1U);
        EXPECT_EQ(dialogs.TimeShiftQueries[0],
                  (std::pair<std::string, std::string>{"Time Shift of plain.csv", preset}));
        EXPECT_EQ(frm->Document().Options.SimplifyDataTimeShift, c.Shift);
        EXPECT_EQ(Infos(), c.Message ? std::vector<std::string>{std::string("Information: ") + c.Message}
                                     : std::vector<std::string>{});
        EXPECT_EQ(folder.ReadLines("plain_simple.txt").front(), std::string(c.First) + "\t0");
        preset = c.Answer;
    }
}

TEST_F(TSimplify, NamesTheOutputAfterTheUTF8CopyOfAUTF16File) {
    const std::string utf16 = Utf16LittleEndian(DayFile("Date;Time;Power UTC", 6, 6 * 60, 60, 3));
    folder.WriteFile("day.csv", utf16);
    messages.Answer(true); // convert
    Simplify("day.csv");
    // From here on the converted copy counts as the input: it is remembered, and the output takes
    // its name from day_UTF8.csv.
    EXPECT_EQ(frm->Document().Options.SimplifyDataPath, folder.Path("day_UTF8.csv"));
    EXPECT_EQ(folder.ReadLines("day_UTF8_simple.txt"), (std::vector<std::string>{"6\t0", "7\t1", "8\t2"}));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("day_simple.txt")));
    EXPECT_EQ(folder.ReadAll("day.csv"), utf16);
}

TEST_F(TSimplify, KeepsALongExtensionInTheName) {
    // Plain text under a name with a four-letter extension. Here "_simple.txt" is added to the
    // full name, whereas .csv and .txt are replaced.
    folder.WriteFile("day.xlsx", DayFile("Date;Time;Power UTC", 6, 6 * 60, 60, 2));
    Simplify("day.xlsx");
    EXPECT_EQ(folder.ReadLines("day.xlsx_simple.txt"), (std::vector<std::string>{"6\t0", "7\t1"}));
}

TEST_F(TSimplify, AsksBeforeReplacingAnEarlierOutput) {
    const std::string input = DayFile("Date;Time;Power UTC", 6, 6 * 60, 60, 2);
    folder.WriteFile("day.csv", input);
    folder.WriteFile("day_simple.txt", "earlier\n");
    // Refusing must leave the earlier file untouched; the second run then answers yes and replaces
    // it whole.
    messages.Answer(false);
    Simplify("day.csv");
    ASSERT_EQ(messages.Questions.size(), 1U);
    EXPECT_EQ(messages.Questions[0].Text, "File\r\r" + folder.Path("day_simple.txt") + "\r\rexists! Overwrite?");
    EXPECT_EQ(folder.ReadAll("day_simple.txt"), "earlier\n");

    messages.Answer(true);
    Simplify("day.csv");
    EXPECT_EQ(folder.ReadLines("day_simple.txt"), (std::vector<std::string>{"6\t0", "7\t1"}));
    EXPECT_EQ(folder.ReadAll("day.csv"), input);
}

TEST_F(TSimplify, UsesTheRememberedValueColumnAndRemembersTheChoice) {
    // Columns count from 1 with date and time first, so P1 is 3, P2 is 4 and P3 is 5.
    frm->Document().Options.SimplifyDataColumn = 4;
    folder.WriteFile("three.csv", "Date;Time UTC;P1;P2;P3\n"
                                  "06.07.2019;06:00;1;10;100\n"
                                  "06.07.2019;07:00;2;20;200\n");
    dialogs.AnswerValueColumn(5);
    Simplify("three.csv");
    ASSERT_EQ(dialogs.ValueColumnQueries.size(), 1U);
    // The buttons count from 0 and begin at column 3, so column 4 is button 1.
    EXPECT_EQ(dialogs.ValueColumnQueries[0].Preselected, 1) << "the button of column 4";
    EXPECT_EQ(frm->Document().Options.SimplifyDataColumn, 5);
    // The values come from P3, the column just chosen, and not from the remembered P2.
    EXPECT_EQ(folder.ReadLines("three_simple.txt"), (std::vector<std::string>{"6\t100", "7\t200"}));
}

TEST_F(TSimplify, EndsWithoutOutputWhenCancelledOrTheImportFails) {
    frm->Document().Options.SimplifyDataPath = folder.Path("gone/old.csv");
    dialogs.AnswerFile(std::nullopt);
    // Triggered directly, because Simplify would replace the cancel with a file name.
    Widget<QAction>(*frm, "MiSimplifyOneDayDataFile")->trigger();
    ASSERT_EQ(dialogs.FileDialogs.size(), 1U);
    EXPECT_EQ(dialogs.FileDialogs[0].InitialDir + "/", folder.Folder());
    EXPECT_EQ(dialogs.FileDialogs[0].FileName, "");
    // Cancelling keeps even a path that no longer exists.
    EXPECT_EQ(frm->Document().Options.SimplifyDataPath, folder.Path("gone/old.csv"));
    EXPECT_TRUE(messages.Messages.empty());

    folder.WriteFile("words.txt", "no numbers here\nnor here\n");
    Simplify("words.txt");
    EXPECT_EQ(Errors().size(), 1U);
    // The path is remembered as soon as the file is chosen, so a failed import does not undo it.
    EXPECT_EQ(frm->Document().Options.SimplifyDataPath, folder.Path("words.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("words_simple.txt")));

    // The next time the dialog starts at the file chosen last.
    dialogs.AnswerFile(std::nullopt);
    Widget<QAction>(*frm, "MiSimplifyOneDayDataFile")->trigger();
    // The third dialog: the cancelled one, the one for words.txt and this one, as the list is not
    // cleared in between.
    ASSERT_EQ(dialogs.FileDialogs.size(), 3U);
    EXPECT_EQ(dialogs.FileDialogs[2].InitialDir, folder.Folder());
    EXPECT_EQ(dialogs.FileDialogs[2].FileName, "words.txt");
}
