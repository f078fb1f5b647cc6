// The report built without Qt: no painter, so nothing to set up; the picture is refused (picture_none.cpp).
#include "report/painterhost.h"

namespace sunvera {

int RunWithPainter(int, char**, const std::function<int()>& run) {
    return run();
}

} // namespace sunvera
