// The report built without Qt draws no picture: asking for one is an error with the reason.
#include "report/outputs.h"

bool DrawsPowerPicture() {
    return false;
}

std::string WritePowerPicture(const std::string&, sunvera::TCurve&, sunvera::TCurve&, const std::string&,
                              const std::vector<TClipSpan>&, int, int) {
    return NoPictureMessage;
}
