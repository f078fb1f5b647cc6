// Splitting work over threads: every part runs exactly once, also when threads cannot be started.
#include "My/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

using namespace sunvera;

namespace {

bool RefuseEveryThread(std::vector<std::thread>&, std::function<void()>) {
    return false;
}

// Starts the first two threads asked for, then refuses (a process at its thread limit).
bool StartTwoThenRefuse(std::vector<std::thread>& threads, std::function<void()> f) {
    return threads.size() < 2 && StartThread(threads, std::move(f));
}

} // namespace

TEST(RunParts, EveryPartRunsOnceWhateverThreadsCanBeStarted) {
    const struct {
        const char* Name;
        TThreadStart Start;
    } starters[] = {
        {"all threads", StartThread}, {"no thread", RefuseEveryThread}, {"two threads", StartTwoThenRefuse}};
    for (const auto& s : starters) {
        for (const unsigned parts : {0u, 1u, 2u, 7u}) {
            SCOPED_TRACE(std::string(s.Name) + ", parts " + std::to_string(parts));
            std::vector<std::atomic<int>> runs(parts);
            RunParts(
                parts, [&](unsigned p) { ++runs[p]; }, s.Start);
            for (unsigned p = 0; p < parts; ++p) {
                EXPECT_EQ(runs[p].load(), 1) << "part " << p;
            }
        }
    }
}

TEST(RunParts, RethrowsAPartsExceptionAfterAllPartsEnded) {
    for (const TThreadStart start : {StartThread, RefuseEveryThread}) {
        std::atomic<int> done{0};
        EXPECT_THROW(RunParts(
                         5,
                         [&](unsigned p) {
                             ++done;
                             if (p == 3) {
                                 throw std::runtime_error("part 3");
                             }
                         },
                         start),
                     std::runtime_error);
        EXPECT_EQ(done.load(), 5);
    }
}

// A part that throws on a worker thread ends no program: the exception comes back to the caller with its text.
TEST(RunPartsCatching, ReturnsTheFirstExceptionOfAnyPartWithItsText) {
    for (const TThreadStart start : {StartThread, RefuseEveryThread}) {
        std::atomic<int> done{0};
        const std::exception_ptr fault = RunPartsCatching(
            4,
            [&](unsigned p) {
                ++done;
                if (p == 2) {
                    throw std::length_error("line too long");
                }
                if (p == 3) {
                    throw 3; // no std::exception
                }
            },
            start);
        ASSERT_TRUE(fault);
        EXPECT_EQ(ExceptionText(fault), "line too long");
        EXPECT_EQ(done.load(), 4);
    }
    EXPECT_FALSE(RunPartsCatching(3, [](unsigned) {}));
    EXPECT_EQ(ExceptionText(std::make_exception_ptr(3)), "an unknown fault");
}
