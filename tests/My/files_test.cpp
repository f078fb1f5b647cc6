// Path splitting, file and folder tests, the I/O codes and messages and the line reader and writer.
#include "My/analysis.h"
#include "My/files.h"
#include "My/tablelayout.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

using namespace sunvera;

namespace fs = std::filesystem;

namespace {

// A fresh temporary folder, removed with everything in it at the end of the test.
class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        Path = fs::temp_directory_path() / ("sunvera_files_test_" + std::to_string(rd()));
        fs::create_directories(Path);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(Path, ec);
    }
    std::string File(const std::string& name, const std::string& content) const {
        const std::string p = (Path / name).string();
        std::ofstream(p, std::ios::binary) << content;
        return p;
    }
    std::string Str() const { return Path.string(); }
    fs::path Path;
};

std::vector<std::string> ReadAll(const std::string& path) {
    std::vector<std::string> lines;
    TTextReader reader(path);
    std::string line;
    while (!reader.Eof()) {
        EXPECT_TRUE(reader.ReadLine(line));
        lines.push_back(line);
    }
    EXPECT_FALSE(reader.ReadLine(line));
    EXPECT_EQ(reader.IOCode(), 0);
    return lines;
}

} // namespace

#ifndef _WIN32
TEST(PathSplitting, SampleTable) {
    struct Case {
        const char* path;
        const char* fileName;
        const char* noFileName;
        const char* noFileName1;
        const char* noExtender;
        const char* extender;
        const char* cutFolder;
    } cases[] = {
        {"/data/pv.csv", "pv.csv", "/data/", "/data", "/data/pv", "csv", "/data"},
        {"/data/", "", "/data/", "/data", "/data/", "", "/data"},
        {"/pv.csv", "pv.csv", "/", "", "/pv", "csv", ""},
        {"pv.csv", "pv.csv", "", "", "pv", "csv", ""},
        {"pv.c", "pv.c", "", "", "pv", "c", ""},
        {"pv.", "pv.", "", "", "pv", "", ""},
        {"pv.xlsx", "pv.xlsx", "", "", "pv.xlsx", "xlsx", ""},
        {"archive.tar.gz", "archive.tar.gz", "", "", "archive.tar", "gz", ""},
        {"/a.b/pv", "pv", "/a.b/", "/a.b", "/a.b/pv", "b/pv", "/a.b"},
        {"/data/PV.CSV", "PV.CSV", "/data/", "/data", "/data/PV", "CSV", "/data"},
        {"C:\\data\\pv.csv", "C:\\data\\pv.csv", "", "", "C:\\data\\pv", "csv", ""},
        {"/data//", "", "/data//", "/data/", "/data//", "", "/data"},
        {"", "", "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileName(c.path), c.fileName);
        EXPECT_EQ(NoFileName(c.path), c.noFileName);
        EXPECT_EQ(NoFileName1(c.path), c.noFileName1);
        EXPECT_EQ(NoExtender(c.path), c.noExtender);
        EXPECT_EQ(Extender(c.path), c.extender);
        std::string p = c.path;
        EXPECT_TRUE(CutFolder(p).OK);
        EXPECT_EQ(p, c.cutFolder);
        std::string q = c.path;
        CutFileName(q);
        EXPECT_EQ(q, c.noFileName);
    }
}
#endif

TEST(PathSplitting, CutFolderGivesUpAfterThousandCharacters) {
    TRecordingMessages rec;
    const std::string entry = std::string(1, PathDelim) + std::string(1200, 'x');
    std::string p = entry;
    const TOutcome cut = CutFolder(p);
    EXPECT_FALSE(cut.OK);
    rec.Take(cut.Messages);
    EXPECT_EQ(p.size(), entry.size() - 1000);
    ASSERT_EQ(rec.Messages.size(), 1u);
    EXPECT_EQ(rec.Messages[0].Title, "Programming Error my6");
    EXPECT_EQ(rec.Messages[0].Text,
              "Procedure Cut Folder\r\rInner Folder could not be cut in path\r\r" + entry + "\r\r");
}

TEST(FileTests, FileExistAndDirExist) {
    TempFolder tmp;
    const std::string file = tmp.File("pv.csv", "1 2\n");
    EXPECT_TRUE(FileExist(file));
    EXPECT_FALSE(FileExist(""));
    EXPECT_FALSE(FileExist(tmp.Str()));
    EXPECT_FALSE(FileExist(tmp.Str() + "/missing.csv"));
    EXPECT_TRUE(DirExist(tmp.Str()));
    EXPECT_TRUE(DirExist(" \t" + tmp.Str() + "\r\n "));
    EXPECT_FALSE(DirExist(file));
    EXPECT_FALSE(DirExist(""));
    EXPECT_FALSE(DirExist(tmp.Str() + "/missing"));
}

TEST(FileTests, NearestDirectory) {
    TempFolder tmp;
    fs::create_directories(tmp.Path / "a");
    const std::string a = (tmp.Path / "a").string();
    EXPECT_EQ(NearestDirectory(a + "/b/c"), a);
    EXPECT_EQ(NearestDirectory(a + "/b/c/"), a);
    EXPECT_EQ(NearestDirectory(a + "/"), a);
    EXPECT_EQ(NearestDirectory(a + "/pv.csv"), a);
    EXPECT_EQ(NearestDirectory("no_such_folder_here"), "");
#ifndef _WIN32
    EXPECT_EQ(NearestDirectory("/no_such_root_folder/b"), "/");
#endif
}

TEST(FileTests, ProgramFolderFromTheExecutable) {
    const std::string saved = ProgramPath();
    SetProgramPath(std::string(1, PathDelim) + "opt" + PathDelim + "sunvera" + PathDelim + "Sunvera");
    EXPECT_EQ(ProgramFolder(), std::string(1, PathDelim) + "opt" + PathDelim + "sunvera" + PathDelim);
    SetProgramPath("");
    EXPECT_FALSE(ProgramPath().empty()); // the system's own report
    SetProgramPath(saved);
}

TEST(FileTests, FileAgeSeesSizeAndTime) {
    TempFolder tmp;
    const std::string file = tmp.File("Output.log", "done\n");
    const TFileAge first = FileAge(file);
    EXPECT_TRUE(first.Exists);
    EXPECT_EQ(first.Size, 5u);
    EXPECT_EQ(FileAge(file), first);
    fs::last_write_time(file, first.Modified + std::chrono::nanoseconds(1000));
    EXPECT_NE(FileAge(file), first);
    EXPECT_FALSE(FileAge(tmp.Str() + "/missing").Exists);
    EXPECT_FALSE(FileAge(tmp.Str()).Exists);
}

TEST(IOErrors, Texts) {
    struct Case {
        int code;
        const char* text;
    } cases[] = {{2, "File not found"},
                 {5, "File acess denied"},
                 {101, "Disk write error"},
                 {103, "File not open"},
                 {150, "Disk is write protected (or file already open)"},
                 {162, "Hardware failure"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(IOErrorString(c.code), c.text);
    }
    for (int code : {0, 123, -7}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(IOErrorString(code),
                  "Error Nr. " + std::to_string(code) + ":\r\r" + std::system_category().message(code));
    }
}

TEST(IOErrors, ErrnoMapsOntoTheCodes) {
    EXPECT_EQ(IOCodeFromErrno(ENOENT, 100), 2);
    EXPECT_EQ(IOCodeFromErrno(ENOTDIR, 100), 3);
    EXPECT_EQ(IOCodeFromErrno(ENAMETOOLONG, 100), 3);
    EXPECT_EQ(IOCodeFromErrno(EMFILE, 100), 4);
    EXPECT_EQ(IOCodeFromErrno(EACCES, 100), 5);
    EXPECT_EQ(IOCodeFromErrno(EPERM, 100), 5);
    EXPECT_EQ(IOCodeFromErrno(ENOSPC, 100), 101);
    EXPECT_EQ(IOCodeFromErrno(EROFS, 100), 150);
    EXPECT_EQ(IOCodeFromErrno(EIO, 100), 100);
    EXPECT_EQ(IOCodeFromErrno(0, 101), 101);
}

// IOError shows the code it is given, every time it is given one, and nothing for 0.
TEST(IOErrors, IOErrorShowsTheCodeItIsGiven) {
    TRecordingMessages rec;
    EXPECT_FALSE(IOError(rec, "Open x", 0));
    EXPECT_TRUE(rec.Messages.empty());

    TTextReader reader;
    const std::string missing = (fs::temp_directory_path() / "sunvera_no_such_file.txt").string();
    EXPECT_FALSE(reader.Open(missing));
    const struct {
        std::string Env;
        int Code;
        std::string Text;
    } cases[] = {
        {"Open " + missing, reader.IOCode(), "Open " + missing + "\r\rFile not found."},
        {"Open " + missing, reader.IOCode(), "Open " + missing + "\r\rFile not found."}, // shown again
        {"Writing to file\r\rout.txt", 101, "Writing to file\r\rout.txt\r\rDisk write error."},
        {"Read x.csv", IONotRegularFile, "Read x.csv\r\rNot a file but a folder, a device or a pipe."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        rec.Clear();
        EXPECT_TRUE(IOError(rec, c.Env, c.Code));
        ASSERT_EQ(rec.Messages.size(), 1u);
        EXPECT_EQ(rec.Messages[0].Kind, TMessageKind::Error);
        EXPECT_EQ(rec.Messages[0].Title, "IOError");
        EXPECT_EQ(rec.Messages[0].Text, c.Text);
    }
}

// Each reader and writer keeps its own code: a failure of one is never seen through another, not
// even through one used after it, and within one object the first failure wins until the next Open.
TEST(IOErrors, EachReaderAndWriterKeepsItsOwnCode) {
    TempFolder tmp;
    const std::string good = tmp.File("good.csv", "1 2\n3 4\n");
    TTextReader missing;
    EXPECT_FALSE(missing.Open(tmp.Str() + "/missing.csv"));
    TTextReader folder;
    EXPECT_FALSE(folder.Open(tmp.Str()));
    TTextWriter nowhere;
    EXPECT_FALSE(nowhere.Open(tmp.Str() + "/missing/out.txt"));

    TTextReader reader(good);
    std::string line;
    while (reader.ReadLine(line)) {
    }
    reader.Close();
    EXPECT_EQ(reader.IOCode(), 0) << "the failures before belong to other readers";
    TTextWriter writer;
    ASSERT_TRUE(writer.Open(tmp.Str() + "/out.txt"));
    writer.WriteLine("5 6");
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ(writer.IOCode(), 0);
    TRecordingMessages rec;
    EXPECT_FALSE(IOError(rec, "Reading file\r\r" + good, reader.IOCode()));
    EXPECT_TRUE(rec.Messages.empty());

    EXPECT_EQ(missing.IOCode(), 2);
    EXPECT_EQ(folder.IOCode(), IONotRegularFile);
    EXPECT_EQ(nowhere.IOCode(), 2);
    EXPECT_FALSE(missing.ReadLine(line)) << "not open: 103, but the first failure stays";
    EXPECT_EQ(missing.IOCode(), 2);
    nowhere.WriteLine("x");
    EXPECT_FALSE(nowhere.Close());
    EXPECT_EQ(nowhere.IOCode(), 2);

    ASSERT_TRUE(missing.Open(good)) << "a new Open starts afresh";
    EXPECT_EQ(missing.IOCode(), 0);
    ASSERT_TRUE(nowhere.Open(tmp.Str() + "/out2.txt"));
    EXPECT_EQ(nowhere.IOCode(), 0);
    EXPECT_TRUE(nowhere.Close());
}

TEST(TextReader, LineEnds) {
    TempFolder tmp;
    struct Case {
        const char* name;
        std::string content;
        std::vector<std::string> lines;
    } cases[] = {
        {"lf", "a\nb\n", {"a", "b"}},
        {"crlf", "a\r\nb\r\n", {"a", "b"}},
        {"no_final_line_end", "a\r\nlast", {"a", "last"}},
        {"final_cr", "a\nb\r", {"a", "b"}},
        {"empty_lines", "\n\r\nx\n\n", {"", "", "x", ""}},
        {"inner_cr_stays", "a\rb\n", {"a\rb"}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadAll(tmp.File(c.name, c.content)), c.lines);
    }
}

TEST(TextReader, CrlfFixtureAndLongLinesAcrossBlocks) {
    EXPECT_EQ(ReadAll(std::string(TEST_DATA_DIR) + "/crlf_no_final_line_end.txt"),
              (std::vector<std::string>{"Time;Power", "12:00;1,5", "12:05;1,7"}));
    TempFolder tmp;
    std::string content;
    std::vector<std::string> expected;
    for (int i = 0; i < 300; ++i) {
        expected.push_back(std::string(static_cast<std::size_t>(i) * 97 + 5000, static_cast<char>('a' + i % 26)));
        content += expected.back() + (i % 2 ? "\r\n" : "\n");
    }
    TTextReader reader(tmp.File("long.txt", content));
    std::string line;
    std::size_t n = 0;
    while (reader.ReadLine(line)) {
        ASSERT_LT(n, expected.size());
        EXPECT_EQ(line, expected[n]) << "line " << n;
        ++n;
    }
    EXPECT_EQ(n, expected.size());
    EXPECT_EQ(reader.LineNumber(), 300);
}

TEST(TextReader, FailuresSetTheReadersCode) {
    TempFolder tmp;
    TTextReader reader;
    std::string line = "old";
    EXPECT_EQ(reader.IOCode(), 0);
    EXPECT_TRUE(reader.Eof());
    EXPECT_EQ(reader.IOCode(), 103);
    EXPECT_FALSE(reader.ReadLine(line));
    EXPECT_EQ(line, "");
    EXPECT_EQ(reader.IOCode(), 103);
    EXPECT_FALSE(reader.Open(tmp.Str()));
    EXPECT_EQ(reader.IOCode(), IONotRegularFile);
    EXPECT_FALSE(reader.Open(tmp.Str() + "/missing/x.txt"));
    EXPECT_EQ(reader.IOCode(), 2);
    const std::string file = tmp.File("x.txt", "");
    EXPECT_FALSE(reader.Open(file + "/inner"));
    EXPECT_EQ(reader.IOCode(), 3);
    reader.Close();
    EXPECT_EQ(reader.IOCode(), 3) << "Close keeps the code";
}

TEST(TextWriter, WritesLinesAndAppends) {
    TempFolder tmp;
    const std::string path = (tmp.Path / "out.txt").string();
    TTextWriter writer;
    ASSERT_TRUE(writer.Open(path));
    writer.WriteLine("Time UTC");
    writer.Write("1");
    writer.WriteLine(" 2");
    EXPECT_TRUE(writer.Close());
    ASSERT_TRUE(writer.Append(path));
    writer.WriteLine("3 4");
    EXPECT_TRUE(writer.Close());
    std::string content(fs::file_size(path), '\0');
    std::ifstream(path, std::ios::binary).read(content.data(), static_cast<std::streamsize>(content.size()));
    const std::string end(LineEnding);
    EXPECT_EQ(content, "Time UTC" + end + "1 2" + end + "3 4" + end);
    EXPECT_EQ(ReadAll(path), (std::vector<std::string>{"Time UTC", "1 2", "3 4"}));
    EXPECT_EQ(writer.IOCode(), 0);
}

TEST(TextWriter, FailuresSetTheWritersCode) {
    TempFolder tmp;
    TTextWriter writer;
    writer.WriteLine("x");
    EXPECT_EQ(writer.IOCode(), 103);
    EXPECT_FALSE(writer.Open(tmp.Str()));
    EXPECT_EQ(writer.IOCode(), 5);
    EXPECT_FALSE(writer.Open(tmp.Str() + "/missing/out.txt"));
    EXPECT_EQ(writer.IOCode(), 2);
}

// A log (the trigger file of the background program) is appended to only as a regular file of this user: a
// link of its name is refused with the code of a file that is no data file, its target untouched, and a pipe
// without reader neither blocks nor takes the line.
TEST(TextWriter, AppendsNeverThroughALinkOrIntoAPipe) {
    TempFolder tmp;
    const std::string victim = tmp.File(".profile", "export PATH=/usr/bin\n");
    const std::string log = (tmp.Path / "Input.log").string();
    fs::create_symlink(victim, log);
    TTextWriter writer;
    EXPECT_FALSE(writer.Append(log));
    EXPECT_EQ(writer.IOCode(), IONotRegularFile);
    writer.WriteLine("rm -rf ~");
    EXPECT_FALSE(writer.Close());
    EXPECT_EQ(ReadAll(victim), (std::vector<std::string>{"export PATH=/usr/bin"}));
    fs::remove(log);
    ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
    EXPECT_FALSE(writer.Append(log));
    EXPECT_EQ(writer.IOCode(), IONotRegularFile);
}

#ifdef __linux__
// A full disk (/dev/full) is found by the writer that wrote to it: at Close for a line that stays in
// the buffer, at the write itself once the buffer goes out; a writer to a good file beside it and a
// reader read meanwhile see nothing of it.
TEST(TextWriter, DiskFullIsReportedByThatWriter) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    TempFolder tmp;
    const std::string good = tmp.File("good.csv", "1 2\n");
    {
        TTextWriter writer;
        ASSERT_TRUE(writer.Open("/dev/full"));
        writer.WriteLine("a short line that stays in the buffer");
        EXPECT_EQ(writer.IOCode(), 0);
        EXPECT_FALSE(writer.Close());
        EXPECT_EQ(writer.IOCode(), 101);
    }
    TTextWriter full;
    ASSERT_TRUE(full.Open("/dev/full"));
    TTextWriter beside;
    ASSERT_TRUE(beside.Open(tmp.Str() + "/beside.txt"));
    const std::string line(64 * 1024, 'x');
    for (int i = 0; i < 20; ++i) { // more than one buffer
        full.WriteLine(line);
        beside.WriteLine(line);
    }
    EXPECT_EQ(full.IOCode(), 101) << "found when the buffer went out, before Close";
    EXPECT_EQ(ReadAll(good), (std::vector<std::string>{"1 2"}));
    EXPECT_TRUE(beside.Close());
    EXPECT_EQ(beside.IOCode(), 0);
    EXPECT_EQ(fs::file_size(tmp.Path / "beside.txt"), 20 * (line.size() + LineEnding.size()));
    EXPECT_FALSE(full.Close());
    EXPECT_EQ(full.IOCode(), 101);
}
#endif

namespace {

// Sets small reader bounds for one test and puts the usual ones back.
class TSmallLimits {
public:
    TSmallLimits(std::size_t lineBytes, std::int64_t lines) : m_before(SetTextLimits({lineBytes, lines})) {}
    ~TSmallLimits() { SetTextLimits(m_before); }

private:
    TTextLimits m_before;
};

// Reads every line; returns the lines read and the reader's code after the last.
std::pair<std::size_t, int> ReadToTheEnd(const std::string& path) {
    TTextReader reader(path);
    std::string line;
    std::size_t lines = 0;
    while (reader.ReadLine(line)) {
        ++lines;
    }
    return {lines, reader.IOCode()};
}

} // namespace

// Only regular files are opened; a pipe without writer, a device or a folder are refused at once.
// A file written whole or not at all: the old file stays until the new one is complete, no temporary
// is left, and a link at the target is replaced, never written through.
TEST(ReplacingWrite, ReplacesWholeOrLeavesTheOldFile) {
    const TempFolder folder;
    const std::string path = folder.File("table.csv", "old\n");
    const auto names = [&folder] {
        std::vector<std::string> n;
        for (const auto& e : fs::directory_iterator(folder.Path)) {
            n.push_back(e.path().filename().string());
        }
        std::sort(n.begin(), n.end());
        return n;
    };
    EXPECT_EQ(WriteTextReplacing(path, "new\n"), "");
    EXPECT_EQ(ReadAll(path), std::vector<std::string>{"new"});
    const std::string failed = WriteReplacing(path, [](const std::string& temporary) {
        std::ofstream(temporary) << "half";
        return false;
    });
    EXPECT_EQ(failed, "Cannot write " + path + ".");
    EXPECT_EQ(ReadAll(path), std::vector<std::string>{"new"});
    EXPECT_EQ(names(), std::vector<std::string>{"table.csv"});
    EXPECT_NE(WriteTextReplacing((folder.Path / "gone" / "x.csv").string(), "x").find("Cannot write"),
              std::string::npos);
#ifndef _WIN32
    const std::string other = folder.File("other.txt", "keep\n");
    const std::string link = (folder.Path / "link.csv").string();
    fs::create_symlink(other, link);
    EXPECT_EQ(WriteTextReplacing(link, "through?\n"), "");
    EXPECT_EQ(ReadAll(other), std::vector<std::string>{"keep"});
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(ReadAll(link), std::vector<std::string>{"through?"});
#endif
}

TEST(TextReader, OpensOnlyRegularFiles) {
    TempFolder tmp;
    const std::string fifo = (tmp.Path / "pipe.csv").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero"), tmp.Str()}) {
        SCOPED_TRACE(path);
        TTextReader reader;
        EXPECT_FALSE(reader.Open(path));
        EXPECT_EQ(reader.IOCode(), IONotRegularFile);
        EXPECT_EQ(OpenRegularFile(path).Code, IONotRegularFile);
        EXPECT_FALSE(FileExist(path));
    }
    EXPECT_EQ(IOErrorString(IONotRegularFile), "Not a file but a folder, a device or a pipe");
}

// A line beyond the bound (a sparse file of zero bytes, a file without line ends) ends the reading with
// "not a data file"; more lines than the bound (a file of line feeds) with "too large". Memory stays
// within the bound plus one block.
TEST(TextReader, EndsAtTheBoundsOfLineLengthAndLineCount) {
    TempFolder tmp;
    const TSmallLimits limits(4096, 1000);
    const struct {
        const char* Name;
        std::string Content;
        std::size_t Lines;
        int Code;
    } cases[] = {
        {"zeros.csv", std::string(3u << 20, '\0'), 0, IOLineTooLong},
        {"long_first_line.csv", std::string(5000, '1') + "\n2\n", 0, IOLineTooLong},
        {"long_later_line.csv", "1\n2\n" + std::string(5000, '3'), 2, IOLineTooLong},
        {"line_feeds.csv", std::string(5000, '\n'), 1000, IOTooManyLines},
        {"bound_exactly.csv", std::string(4096, '1') + "\n" + std::string(999, '\n'), 1000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto [lines, code] = ReadToTheEnd(tmp.File(c.Name, c.Content));
        EXPECT_EQ(lines, c.Lines);
        EXPECT_EQ(code, c.Code);
    }
    EXPECT_EQ(IOErrorString(IOLineTooLong), "A line is longer than 4096 bytes: the file is not a data file");
    EXPECT_EQ(IOErrorString(IOTooManyLines), "More than 1000 lines: the file is too large");
    const TSmallLimits usual(16u << 20, 50'000'000);
    EXPECT_EQ(IOErrorString(IOLineTooLong), "A line is longer than 16 MB: the file is not a data file");
}

// The whole-file reader of the import keeps the same bounds and reads UTF-16 in memory alike: a line
// or a line count beyond them is refused with its reason, never read into memory.
// A line beyond the bound ends the reading at once, before the rest of the file is in memory: a sparse file
// of a terabyte without line break is refused for its first line, not read.
TEST(FileLines, ALineBeyondTheBoundEndsTheReadingAtOnce) {
    TempFolder tmp;
    const std::string path = tmp.File("terabyte.csv", "");
    if (::truncate(path.c_str(), std::int64_t{1} << 40) != 0) {
        GTEST_SKIP() << "the file system holds no sparse file of a terabyte";
    }
    TFileLines file;
    EXPECT_EQ(ReadFileLines(path, file).Code, IOLineTooLong);
    EXPECT_TRUE(file.Lines.empty());
}

// A file of CR-only line ends is split at its CRs, also where it is longer than the line bound as a whole;
// a line longer than the bound between two CRs still ends the reading.
TEST(FileLines, CROnlyLineEndsSplitTheLinesWithinTheBound) {
    TempFolder tmp;
    const TSmallLimits limits(100, 1000);
    std::string text;
    for (int i = 0; i < 500; ++i) {
        text += "01.06.2019 10:" + std::to_string(10 + i % 50) + ";" + std::to_string(i) + "\r";
    }
    TFileLines file;
    ASSERT_EQ(ReadFileLines(tmp.File("cr.csv", text), file).Code, 0);
    ASSERT_EQ(file.Lines.size(), 500u);
    EXPECT_EQ(file.Lines[1], "01.06.2019 10:11;1");
    EXPECT_EQ(ReadFileLines(tmp.File("cr_long.csv", text + std::string(101, '1') + "\r"), file).Code, IOLineTooLong);
}

TEST(FileLines, KeepsTheBoundsAndReadsUtf16InMemory) {
    TempFolder tmp;
    {
        const TSmallLimits limits(4096, 1000);
        const struct {
            const char* Name;
            std::string Content;
            int Code;
        } cases[] = {
            {"zeros.csv", std::string(3u << 20, '\0'), IOLineTooLong},
            {"long_later_line.csv", "1\n2\n" + std::string(5000, '3'), IOLineTooLong},
            {"line_feeds.csv", std::string(5000, '\n'), IOTooManyLines},
            {"bound_exactly.csv", std::string(4096, '1') + "\n" + std::string(998, '\n'), 0},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Name);
            TFileLines file;
            EXPECT_EQ(ReadFileLines(tmp.File(c.Name, c.Content), file).Code, c.Code);
            EXPECT_EQ(file.Lines.size(), c.Code == 0 ? 999U : 0U);
        }
    }
    TFileLines file;
    EXPECT_EQ(ReadFileLines(tmp.Str(), file).Code, IONotRegularFile) << "a folder";
    EXPECT_EQ(ReadFileLines(tmp.Str() + "/missing.csv", file).Code, 2);
    const TSharedFileLines shared = ReadSharedFileLines(tmp.Str() + "/missing.csv");
    EXPECT_EQ(shared.File, nullptr);
    EXPECT_EQ(shared.Code, 2);
    const std::string path = tmp.File("utf16.csv", std::string("\xFF\xFE"
                                                               "1\0;\0\xE4\0\r\0\n\0"
                                                               "2\0",
                                                               14));
    SetUTF16InMemory(true);
    ASSERT_TRUE(ReadFileLines(path, file));
    SetUTF16InMemory(false);
    EXPECT_EQ(file.Lines, (std::vector<std::string_view>{"1;\xC3\xA4", "2"}));
}

// Lent lines are shared while the file is unchanged; a changed file, another path or a UTF-16 file is
// read anew, and so is a file whose lines have been freed.
TEST(LentLines, SharedOnlyWhileTheFileIsUnchanged) {
    TempFolder tmp;
    const std::string path = tmp.File("pv.csv", "a;1\nb;2\n");
    auto read = std::make_shared<TFileLines>();
    ASSERT_TRUE(ReadFileLines(path, *read));
    read->Lines.push_back("from memory");

    TLentLines lent;
    lent.Lend(path, read);
    EXPECT_EQ(ReadSharedFileLines(path, &lent).File, read) << "the lent lines themselves";
    EXPECT_EQ(ReadSharedFileLines(tmp.File("other.csv", "c;3\n"), &lent).File->Lines.size(), 1u);
    TMessageLog log;
    EXPECT_EQ(ReadFileLinesSaying(path, log, &lent).File, read);

    tmp.File("pv.csv", "a;1\nb;2\nc;3\n");
    const TSharedFileLines changed = ReadSharedFileLines(path, &lent);
    ASSERT_TRUE(changed.File);
    EXPECT_EQ(changed.File->Lines, (std::vector<std::string_view>{"a;1", "b;2", "c;3"}));

    read = std::make_shared<TFileLines>();
    ASSERT_TRUE(ReadFileLines(path, *read));
    read->Lines.push_back("from memory");
    lent.Lend(path, read);
    EXPECT_EQ(ReadSharedFileLines(path, &lent).File, read);
    read.reset();
    EXPECT_EQ(ReadSharedFileLines(path, &lent).File->Lines.size(), 3u) << "freed lines end the lending";

    const std::string utf16 = tmp.File("utf16.csv", std::string("\xFF\xFE" "1\0\n\0", 6));
    const auto wide = std::make_shared<TFileLines>();
    wide->Lines.push_back("never lent");
    lent.Lend(utf16, wide);
    EXPECT_NE(ReadSharedFileLines(utf16, &lent).File, wide);
    EXPECT_TRUE(log.Messages.empty());
}

// Read in memory, a UTF-16 file gives the lines of its UTF-8 conversion, also where a block ends
// within a character or between the halves of a surrogate pair.
TEST(TextReader, ReadsUtf16ConvertedInMemory) {
    TempFolder tmp;
    std::string utf16 = "\xFF\xFE";
    std::vector<std::string> expected;
    for (int i = 0; utf16.size() < (3u << 20) + 7; ++i) {
        const std::string ascii = std::to_string(i) + ";";
        for (char c : ascii) {
            utf16 += c;
            utf16 += '\0';
        }
        utf16.append("\x3D\xD8\x00\xDE", 4); // U+1F600 as a surrogate pair
        utf16.append("\xE4\x00\n\x00", 4);   // U+00E4 and a line feed
        expected.push_back((i == 0 ? "\xEF\xBB\xBF" : "") + ascii + "\xF0\x9F\x98\x80\xC3\xA4");
    }
    const std::string path = tmp.File("utf16.csv", utf16);
    SetUTF16InMemory(true);
    const std::vector<std::string> lines = ReadAll(path);
    SetUTF16InMemory(false);
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(ReadAll(path).front().substr(0, 3), std::string("\xFF\xFE"
                                                              "0",
                                                              3))
        << "read as they are";
}

// Fed in pieces of any size, the decoder gives what converting the whole text at once gives.
TEST(TUtf16Decoder, GivesTheWholeConversionWhateverTheBlocks) {
    const std::string text("\xFF\xFE"
                           "a\0\x3D\xD8\x00\xDE\xE4\x00\x3D\xD8z\0\x00\xDC\x01",
                           17);
    for (std::size_t block = 1; block <= text.size(); ++block) {
        SCOPED_TRACE(block);
        TUtf16Decoder decoder;
        std::string out;
        for (std::size_t at = 0; at < text.size(); at += block) {
            decoder.Feed(std::string_view(text).substr(at, block), at + block >= text.size(), out);
        }
        EXPECT_EQ(out, Utf16LEToUtf8(text));
    }
}
