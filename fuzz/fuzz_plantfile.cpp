// Fuzz target: a report's plant file on arbitrary bytes. A refused file gets one message that names the plant
// file; an accepted one reads without a single refused value (no default put in place of what the file says),
// and its values lie within the plant's limits.
#include "fuzz_support.h"

#include "options.h"
#include "options_limits.h"
#include "report/plantfile.h"

#include <cmath>
#include <string>

using namespace sunvera;

namespace {

// Counts the error messages shown while a file is read.
class TCountingMessages : public TSilentMessages {
public:
    void Show(TMessageKind kind, const std::string&, const std::string&) override {
        Errors += kind == TMessageKind::Error;
    }
    int Errors = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = WriteScratchFile(data, size, "plant.pv");
    const std::string error = CheckPlantFile(path);
    if (!error.empty()) {
        FUZZ_CHECK(error.find(path) != std::string::npos);
        FUZZ_CHECK(error.find('\n') == std::string::npos && error.find('\r') == std::string::npos);
        return 0;
    }
    TCountingMessages messages;
    TOptions options;
    options.LoadFromPVFile(path, messages);
    FUZZ_CHECK(messages.Errors == 0);
    for (const TRealLimit& limit : LoadedRealLimits) {
        FUZZ_CHECK(limit.Accepts(options.*limit.Field));
    }
    FUZZ_CHECK(options.PVType >= 1 && options.PVType <= 4);
    FUZZ_CHECK(std::isfinite(options.Longitude) && std::isfinite(options.Altitude));
    return 0;
}
