// Fuzz target: Plenwick's result writer on arbitrary records. The bytes give, per record, a step in time (a
// repeated or earlier time included) and the weather values as any double (nan, inf, 1e300, out of range); a job
// of these records is read as Plenwick reads a job. A readable one is written as the three result files: each
// then holds one line per record, the record's stamp, a tab and a number read back; one that cannot be written
// leaves no result and no temporary file behind.
#include "fuzz_plenwick.h"

#include "plenwick/job.h"
#include "plenwick/job_format.h"
#include "plenwick/results.h"
#include "plenwick/text.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

using namespace sunvera;

namespace {

using namespace plenwick;

constexpr std::size_t RecordBytes = 2 + 4 * sizeof(double);
constexpr std::size_t MaxRecords = 100; // the model's cost per record is what it is

// The header of a plant in Santiago de Chile with measured module temperature and plane irradiance.
std::string Header(std::size_t records) {
    std::string h = "1\n-70.6483\n-33.4569\n1830.14\n12.5\n27.25\n148.8\n-2.81\n-0.0455\n0\n-0.37\n0.18\n1\n1\n1\n";
    h += std::to_string(records) + "\n6\n28\n0\n";
    for (std::size_t line = headerline::FirstReserved; line <= HeaderLines; ++line) {
        h += "0\n";
    }
    return h;
}

std::string Number(const std::uint8_t* p) {
    double v = 0;
    std::memcpy(&v, p, sizeof v);
    char text[MaxRealChars + 8];
    return std::string(text, FormatReal(text, v));
}

std::string Stamp(long long seconds) {
    char text[32];
    const long long days = seconds / 86400, inDay = seconds % 86400;
    const long long z = days + 719468, era = z / 146097, doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1, m = mp < 10 ? mp + 3 : mp - 9, y = yoe + era * 400 + (m <= 2);
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", y, m, d, inDay / 3600,
                  inDay / 60 % 60, inDay % 60);
    return text;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::filesystem::path g_shmFolder;

void RemoveShmFolder() {
    std::error_code ec;
    std::filesystem::remove_all(g_shmFolder, ec);
}

// The folder of the results: in memory where the system offers it, since the writer flushes every file to the
// disk, which on a disk would make the run a measure of the disk.
const std::filesystem::path& ResultFolder() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm/sunvera-fuzz-results-" + std::to_string(::getpid());
        if (std::filesystem::is_directory("/dev/shm", ec) && std::filesystem::create_directory(shm, ec)) {
            g_shmFolder = shm;
            std::atexit(RemoveShmFolder);
            return shm;
        }
        return std::filesystem::path(WriteScratchFile(nullptr, 0, "x")).parent_path();
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t records = std::min(size / RecordBytes, MaxRecords);
    std::string job;
    long long seconds = 1719835200; // 2024-07-01 12:00 UTC
    for (std::size_t r = 0; r < records; ++r) {
        const std::uint8_t* p = data + r * RecordBytes;
        seconds += (static_cast<int>(p[0]) - 8) * 60 + p[1] % 60;
        job += Stamp(seconds < 0 ? 0 : seconds) + "\n";
        job +=
            Number(p + 2) + "\n" + Number(p + 2 + 8) + "\n-1\n" + Number(p + 2 + 16) + "\n" + Number(p + 2 + 24) + "\n";
    }
    const TJobReadResult read = ParseJob(Header(records) + job + "END\n", 1);
    if (read.Kind != TJobKind::Simulate) {
        return 0;
    }
    const std::filesystem::path& dir = ResultFolder();
    const char* const names[] = {PowerFileName, IrradianceFileName, GHIFileName};
    try {
        WriteResults(dir, read.Job, 1);
        for (const char* name : names) {
            CheckResultText(read.Job, ReadAll(dir / name));
        }
    } catch (const std::runtime_error&) {
        // A record whose result is not a finite number is refused, never written: nothing is left.
        for (const char* name : names) {
            FUZZ_CHECK(!std::filesystem::exists(dir / name));
            FUZZ_CHECK(!std::filesystem::exists(dir / (std::string(name) + TemporarySuffix)));
        }
    }
    DeleteResults(dir);
    return 0;
}
