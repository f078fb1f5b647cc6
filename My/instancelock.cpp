// The lock file of one running program per folder: taking it, judging a lock found in place, taking a
// stale one over, and giving it back. The calls to the system go through TLockSystem.
#include "My/instancelock.h"

#include <cerrno>
#include <charconv>
#include <system_error>
#include <utility>

namespace sunvera {

namespace {

// A lock file without a readable pid is taken for one being written (the holder creates the file
// and then writes it) for this long; after that it is the remains of a crash while writing.
constexpr std::int64_t WriteGraceSeconds = 5;
// How often Take looks again while the file changes under it: about 2 s with the pauses.
constexpr int MaxAttempts = 100;
// Beside the lock while one start removes a stale lock, so that no other start removes the lock a
// third has just taken in its place.
constexpr const char* GuardSuffix = ".takeover";

// The holder a lock file names: "pid startTicks" and a line end.
struct TLockHolder {
    std::int64_t Pid = 0;
    std::uint64_t StartTicks = 0;
    bool Named = false;
};

std::string LockText(std::int64_t pid, std::uint64_t startTicks) {
    return std::to_string(pid) + ' ' + std::to_string(startTicks) + '\n';
}

TLockHolder ParseLockText(const std::string& text) {
    TLockHolder holder;
    const char* p = text.data();
    const char* end = p + text.size();
    auto [afterPid, pidError] = std::from_chars(p, end, holder.Pid);
    if (pidError != std::errc() || holder.Pid <= 0 || afterPid == end || *afterPid != ' ') {
        return TLockHolder();
    }
    auto [afterTicks, ticksError] = std::from_chars(afterPid + 1, end, holder.StartTicks);
    if (ticksError != std::errc() || afterTicks == end || *afterTicks != '\n') {
        return TLockHolder();
    }
    holder.Named = true;
    return holder;
}

// True when the lock file was left behind: written before the last boot, without a pid long after
// its creation, or naming a process that is gone, or one whose start differs from the one noted.
bool Stale(const TLockFile& file, const TLockSystem& system, TLockHolder& holder) {
    holder = ParseLockText(file.Text);
    const std::int64_t boot = system.BootTime();
    if (boot > 0 && file.ModifiedTime < boot) {
        return true;
    }
    if (!holder.Named) {
        return system.Now() - file.ModifiedTime > WriteGraceSeconds;
    }
    const TLockProcess process = system.Process(holder.Pid);
    if (!process.Alive) {
        return true;
    }
    // Where the system tells when a process started, a lock that does not say the same (no start at all, as a
    // planted "1 0" naming the system's first process) names another process than the one that wrote it.
    return process.StartTicks != 0 && holder.StartTicks != process.StartTicks;
}

std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

enum class TRemoval { Removed, NotStale, Busy, Failed };

// Removes the lock at path when it is stale, judged again while holding the guard file beside it
// (guardText goes into the guard). A guard left by a start that crashed is removed and Busy returned;
// error and what give the failure.
TRemoval RemoveStale(const std::string& path, const TLockSystem& system, const std::string& guardText,
                     std::string& what, int& error) {
    const std::string guard = path + GuardSuffix;
    error = system.CreateExclusive(guard, guardText);
    if (error == EEXIST) {
        const TLockFile other = system.Read(guard);
        TLockHolder holder;
        if (other.Error == 0 && !other.Regular) {
            what = guard + " is not a file of this program; remove it";
            error = 0;
            return TRemoval::Failed;
        }
        if (other.Error == 0 && Stale(other, system, holder)) {
            (void)system.Remove(guard);
        } else if (other.Error == 0) {
            system.Pause();
        }
        return TRemoval::Busy;
    }
    if (error != 0) {
        what = "The file " + guard + " cannot be created";
        return TRemoval::Failed;
    }
    TRemoval removal = TRemoval::NotStale;
    const TLockFile file = system.Read(path);
    TLockHolder holder;
    if (file.Error == ENOENT) {
        removal = TRemoval::Removed;
    } else if (file.Error == 0 && file.Regular && Stale(file, system, holder)) {
        error = system.Remove(path);
        removal = error == 0 || error == ENOENT ? TRemoval::Removed : TRemoval::Failed;
        what = "The stale lock file " + path + " cannot be removed";
    }
    (void)system.Remove(guard);
    return removal;
}

} // namespace

TInstanceLock::TInstanceLock(std::string path, TLockSystem system)
    : m_path(std::move(path)), m_system(std::move(system)) {}

TInstanceLock::~TInstanceLock() {
    Release();
}

TLockResult TInstanceLock::Take() {
    TLockResult result;
    if (m_taken) {
        result.State = TLockState::Taken;
        return result;
    }
    const std::int64_t pid = m_system.OwnPid();
    m_text = LockText(pid, m_system.Process(pid).StartTicks);
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        const int error = m_system.CreateExclusive(m_path, m_text);
        if (error == 0) {
            m_taken = true;
            result.State = TLockState::Taken;
            return result;
        }
        if (error != EEXIST) {
            return Failure("The lock file " + m_path + " cannot be created", error);
        }
        const TStep step = TakeOver(result);
        if (step == TStep::Held || step == TStep::Failed) {
            return result;
        }
    }
    return Failure("The lock file " + m_path + " keeps changing", 0);
}

TInstanceLock::TStep TInstanceLock::TakeOver(TLockResult& result) {
    const TLockFile file = m_system.Read(m_path);
    if (file.Error == ENOENT) {
        return TStep::Retry;
    }
    if (file.Error != 0) {
        result = Failure("The lock file " + m_path + " cannot be read", file.Error);
        return TStep::Failed;
    }
    if (!file.Regular) {
        result = Failure(m_path + " is not a lock file of this program; remove it", 0);
        return TStep::Failed;
    }
    TLockHolder holder;
    if (!Stale(file, m_system, holder)) {
        result.State = TLockState::Held;
        result.HolderPid = holder.Pid;
        return TStep::Held;
    }
    std::string what;
    int error = 0;
    if (RemoveStale(m_path, m_system, m_text, what, error) == TRemoval::Failed) {
        result = Failure(what, error);
        return TStep::Failed;
    }
    // Removed, or judged anew: the next creation wins, or finds the lock of the start that did.
    return TStep::Retry;
}

void TInstanceLock::Release() {
    if (!m_taken) {
        return;
    }
    m_taken = false;
    const TLockFile file = m_system.Read(m_path);
    if (file.Error == 0 && file.Regular && file.Text == m_text) {
        (void)m_system.Remove(m_path);
    }
}

TLockResult TInstanceLock::Failure(const std::string& what, int error) const {
    TLockResult result;
    result.State = TLockState::Failed;
    result.Error = error == 0 ? what + "." : what + ": " + ErrorText(error) + ".";
    return result;
}

bool RemoveStaleLock(const std::string& path, const TLockSystem& system) {
    const TLockFile file = system.Read(path);
    TLockHolder holder;
    if (file.Error == ENOENT) {
        return true;
    }
    if (file.Error != 0 || !file.Regular || !Stale(file, system, holder)) {
        return false;
    }
    const std::int64_t pid = system.OwnPid();
    const std::string guardText = LockText(pid, system.Process(pid).StartTicks);
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        std::string what;
        int error = 0;
        switch (RemoveStale(path, system, guardText, what, error)) {
        case TRemoval::Removed:
            return true;
        case TRemoval::NotStale:
        case TRemoval::Failed:
            return false;
        case TRemoval::Busy:
            break;
        }
    }
    return false;
}

} // namespace sunvera
