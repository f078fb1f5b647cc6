// The window's feedback sink and its boxes.
#include "windowfeedback.h"

#include "My/files.h"

#include <utility>

using namespace sunvera;

namespace {
// The one place that holds the installed sink, set up on first use. It does not own the sink:
// whoever installs one must keep it alive until another takes its place.
TFeedback*& Installed() {
    static TFeedback* installed = nullptr;
    return installed;
}
} // namespace

TFeedback& WindowFeedback() {
    static TStreamFeedback standardError;
    TFeedback* installed = Installed();
    return installed ? *installed : standardError;
}

// The returned pointer lets a caller put the earlier sink back later; nullptr stands for standard
// error in both directions.
TFeedback* SetWindowFeedback(TFeedback* feedback) {
    return std::exchange(Installed(), feedback);
}

void ErrorMessage(const std::string& text, const std::string& title) {
    WindowFeedback().Error(text, title);
}

void InfoMessage(const std::string& text, const std::string& title) {
    WindowFeedback().Info(text, title);
}

bool Query(const std::string& question, const std::string& title, bool defaultYes) {
    return WindowFeedback().Ask(question, title, defaultYes);
}

bool OverwriteExistingFile(const std::string& path) {
    return sunvera::OverwriteExistingFile(WindowFeedback(), path);
}

bool IOError(const std::string& env, int code) {
    return sunvera::IOError(WindowFeedback(), env, code);
}
