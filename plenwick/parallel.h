// Splitting work over a few threads in contiguous parts.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <thread>
#include <vector>

namespace plenwick {

// Returns the number of cores this process may run on, at least 1.
unsigned DefaultThreads();

// Returns how many parts `count` items are split into with `threads` threads and at least `minPerPart` items
// per part (at least 1 part).
inline unsigned PartCount(std::size_t count, unsigned threads, std::size_t minPerPart) {
    const std::size_t byItems = minPerPart == 0 ? count : count / minPerPart;
    const std::size_t parts = byItems < threads ? byItems : threads;
    return parts == 0 ? 1u : static_cast<unsigned>(parts);
}

// Returns where part `part` of `parts` starts when `count` items are split evenly.
inline std::size_t PartBegin(std::size_t count, unsigned parts, unsigned part) {
    return count / parts * part + (count % parts) * part / parts;
}

// Starts f on a new thread appended to threads; false (and threads unchanged) when the system refuses
// another thread, as it may under a process or memory limit.
using TThreadStart = bool (*)(std::vector<std::thread>& threads, std::function<void()> f);
bool StartThread(std::vector<std::thread>& threads, std::function<void()> f);

// Calls work(part) for every part 0…parts−1, part 0 on the calling thread and the others on their own
// threads, and waits for all. A part whose thread cannot be started runs on the calling thread instead,
// so the work is done with fewer threads rather than not at all. The first exception thrown by any part
// is rethrown after all have ended. start is a seam for tests.
template <typename TWork> void RunParts(unsigned parts, TWork&& work, TThreadStart start = StartThread) {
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
            std::rethrow_exception(e);
        }
    }
}

} // namespace plenwick
