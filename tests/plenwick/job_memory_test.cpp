// Memory taken by reading a job: a record count the text cannot hold allocates nothing per record.
#include "job_builder.h"

#include "plenwick/job.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> g_largest{0};
} // namespace

namespace {
void NoteSize(std::size_t bytes) {
    std::size_t seen = g_largest.load();
    while (bytes > seen && !g_largest.compare_exchange_weak(seen, bytes)) {
    }
}
} // namespace

// Every allocation of this test program goes through here, which notes the largest; the large blocks of a job
// come aligned.
void* operator new(std::size_t bytes) {
    NoteSize(bytes);
    if (void* p = std::malloc(bytes == 0 ? 1 : bytes)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new(std::size_t bytes, std::align_val_t alignment) {
    NoteSize(bytes);
    const auto a = static_cast<std::size_t>(alignment);
    if (void* p = std::aligned_alloc(a, (bytes + a - 1) / a * a)) {
        return p;
    }
    throw std::bad_alloc();
}
// The allocation above is malloc's, so free is its match (the compiler cannot see that).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

using namespace plenwick;

// Blank records as a broken writer leaves them: six empty lines each, fewer bytes than any record
// needs. The job is refused at its first record without arrays for the announced count.
TEST(PlenwickJobMemory, BlankRecordsAreRefusedWithoutStoringThem) {
    constexpr std::size_t records = 200000;
    TJobBuilder b = TJobBuilder::ReferencePlant();
    b.SetCount = false;
    b.Header[15] = std::to_string(records);
    b.LineEnd = "\n";
    std::string text = b.Text();
    text.insert(text.size() - 4, std::string(LinesPerRecord * records, '\n'));
    const std::size_t textBytes = text.size();
    g_largest = 0;
    const TJobReadResult r = ParseJob(std::move(text), 2);
    const std::size_t largest = g_largest;
    EXPECT_EQ(r.Kind, TJobKind::Invalid);
    EXPECT_EQ(r.Error.Line, 29u);
    EXPECT_NE(r.Error.What.find("record 1"), std::string::npos) << r.Error.What;
    EXPECT_LT(largest, textBytes / 4) << "an allocation for the announced record count";
}
