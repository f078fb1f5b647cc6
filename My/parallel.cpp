// Starting a worker thread without throwing, and the text of a caught exception.
#include "My/parallel.h"

#include <system_error>

namespace sunvera {

bool StartThread(std::vector<std::thread>& threads, std::function<void()> f) {
    try {
        threads.emplace_back(std::move(f));
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

std::string ExceptionText(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& x) {
        return x.what();
    } catch (...) {
        return "an unknown fault";
    }
}

} // namespace sunvera
