// The report built without Qt draws no picture: asking for one is an error with the reason.
#include "report/outputs.h"

namespace sunvera {

bool DrawsPowerPicture() {
    return false;
}

std::string WritePowerPicture(const std::string&, TCurve&, TCurve&, const std::string&,
                              const std::vector<TClipSpan>&, TFeedback&, int, int) {
    return NoPictureMessage;
}

} // namespace sunvera
