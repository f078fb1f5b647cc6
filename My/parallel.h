// Work split over a few threads, each part run once: on its own thread, or on the calling thread when the
// system refuses another one. A part that throws ends no program: its exception comes back to the caller.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace sunvera {

// Starts f on a new thread appended to threads; false (and threads unchanged) when the system refuses
// another thread, as it may under a process or memory limit.
using TThreadStart = bool (*)(std::vector<std::thread>& threads, std::function<void()> f);
bool StartThread(std::vector<std::thread>& threads, std::function<void()> f);

// Calls work(part) for every part 0…parts−1, part 0 on the calling thread and the others on their own
// threads, and waits for all. A part whose thread cannot be started runs on the calling thread instead,
// so the work is done with fewer threads rather than not at all. Returns the first exception thrown by
// any part (null when none), after all have ended. start is a seam for tests.
template <typename TWork>
std::exception_ptr RunPartsCatching(unsigned parts, TWork&& work, TThreadStart start = StartThread) {
    std::vector<std::exception_ptr> errors(parts);
    auto guarded = [&](unsigned part) {
        try {
            work(part);
        } catch (...) {
            errors[part] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    std::vector<unsigned> here;
    threads.reserve(parts > 0 ? parts - 1 : 0);
    here.reserve(parts);
    if (parts > 0) {
        here.push_back(0);
    }
    for (unsigned p = 1; p < parts; ++p) {
        if (!start(threads, [&guarded, p] { guarded(p); })) {
            here.push_back(p);
        }
    }
    for (const unsigned p : here) {
        guarded(p);
    }
    for (std::thread& t : threads) {
        t.join();
    }
    for (const std::exception_ptr& e : errors) {
        if (e) {
            return e;
        }
    }
    return nullptr;
}

// As RunPartsCatching, the first exception rethrown on the calling thread.
template <typename TWork> void RunParts(unsigned parts, TWork&& work, TThreadStart start = StartThread) {
    if (const std::exception_ptr e = RunPartsCatching(parts, std::forward<TWork>(work), start)) {
        std::rethrow_exception(e);
    }
}

// The text of an exception RunPartsCatching returned, for an error message.
std::string ExceptionText(const std::exception_ptr& e);

} // namespace sunvera
