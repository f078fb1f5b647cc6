// One running program per folder: a lock file, created atomically, that names the process holding it.
// A lock left behind by a crashed run (its process gone, or the file older than the last boot) is taken over.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace sunvera {

// The lock files of the two programs in the folder they share.
constexpr const char* SunveraLockName = "Sunvera.lock";
constexpr const char* PlenwickLockName = "Plenwick.lock";

// What the lock sees of a process.
struct TLockProcess {
    bool Alive = false;           // exists and is no zombie (also when it belongs to another user)
    std::uint64_t StartTicks = 0; // its start after boot in clock ticks; 0 when not known
};

// A lock file as found: how it could be read, its kind, its text and age.
struct TLockFile {
    int Error = 0;                 // errno of looking at or reading it; 0 when read
    bool Regular = false;          // a plain file: never a link, whatever it points to, nor a folder
    std::string Text;              // the first bytes of the file
    std::int64_t ModifiedTime = 0; // seconds since 1970 (UTC)
};

// The operating system under the lock, a seam for tests: DefaultLockSystem() holds the real calls.
struct TLockSystem {
    // The id of the calling process.
    std::function<std::int64_t()> OwnPid;
    // The process with that id; an id of 0 or below is no process.
    std::function<TLockProcess(std::int64_t pid)> Process;
    // When the system started, seconds since 1970 (UTC); 0 when not known.
    std::function<std::int64_t()> BootTime;
    // Seconds since 1970 (UTC).
    std::function<std::int64_t()> Now;
    // Creates path with text only when nothing of that name exists, never through a link; returns 0
    // or the errno (EEXIST when the name is taken). A file that cannot be written whole is removed.
    std::function<int(const std::string& path, const std::string& text)> CreateExclusive;
    // Looks at path without following a link and reads it when it is a plain file.
    std::function<TLockFile(const std::string& path)> Read;
    // Removes the name path (a link itself, never its target); returns 0 or the errno.
    std::function<int(const std::string& path)> Remove;
    // Waits a moment (about 20 ms) before another look while someone else takes a stale lock over.
    std::function<void()> Pause;
};

// The real operating system.
TLockSystem DefaultLockSystem();

enum class TLockState {
    Taken,  // this object holds the lock now
    Held,   // a live process holds it
    Failed, // it could not be taken nor judged; Error says why
};

// The outcome of TInstanceLock::Take.
struct TLockResult {
    TLockState State = TLockState::Failed;
    std::int64_t HolderPid = 0; // Held: the process holding it; 0 while its holder is still writing it
    std::string Error;          // Failed: why, in a sentence that names the lock file
};

// The lock file at Path. Take creates it with the pid; the destructor and Release remove it again, but
// only while it is still this object's. A plain file is the only thing ever read or removed.
class TInstanceLock {
public:
    explicit TInstanceLock(std::string path, TLockSystem system = DefaultLockSystem());
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

    // Creates the lock file; a stale one (holder gone, another process on the holder's id, or a file
    // older than the boot) is replaced. Of two takers racing for one file, only one gets Taken.
    TLockResult Take();
    // Removes the lock file when this object holds it and the file still names this process.
    void Release();
    bool Taken() const { return m_taken; }
    const std::string& Path() const { return m_path; }

private:
    enum class TStep { Taken, Held, Retry, Failed };
    TStep TakeOver(TLockResult& result);
    TLockResult Failure(const std::string& what, int error) const;

    std::string m_path;
    TLockSystem m_system;
    std::string m_text; // what this object wrote into the file
    bool m_taken = false;
};

// Removes the lock file at path when it is stale (a program that was killed leaves it behind); a live
// holder's file, a link or anything but a plain file stays. True when it is gone afterwards.
bool RemoveStaleLock(const std::string& path, const TLockSystem& system = DefaultLockSystem());

} // namespace sunvera
