// The folder lock: taking and giving back, refusing while a live process holds it, taking a stale
// lock over, never following a link, racing takers, and failures of the system injected.
#include "My/instancelock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace sunvera;

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty text, not an error. It follows links, so it shows
// what a link's target holds.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

void Write(const fs::path& path, const std::string& text) {
    // Replaces the whole content. The temporary stream closes at the end of this statement, so the
    // text is in the file before the next step reads it.
    std::ofstream(path, std::ios::binary) << text;
}

// Sets a file's modification time to seconds before now.
void Age(const fs::path& path, int seconds) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(seconds));
}

// The processes a test pretends to exist: id → start ticks. Shared by the systems built from it.
struct TProcessTable {
    // The racing test calls Find from several threads at once through the systems that share this
    // table.
    std::mutex Mutex;
    std::map<std::int64_t, std::uint64_t> Live;

    void Add(std::int64_t pid, std::uint64_t ticks) {
        const std::lock_guard<std::mutex> guard(Mutex);
        Live[pid] = ticks;
    }
    TLockProcess Find(std::int64_t pid) {
        const std::lock_guard<std::mutex> guard(Mutex);
        const auto it = Live.find(pid);
        // An id not in the table comes back as a default process, which counts as not alive. Tests
        // use 4242 and 4343 as ended processes simply by never adding them.
        return it == Live.end() ? TLockProcess{} : TLockProcess{true, it->second};
    }
};

// The real files and pauses with pretended processes and boot time: the process pid is the caller.
TLockSystem PretendedSystem(TProcessTable& table, std::int64_t pid, std::int64_t boot = 0) {
    // Starts from the real system so that creating, reading and removing files stay real, and then
    // replaces just the questions about processes and boot time.
    TLockSystem system = DefaultLockSystem();
    system.OwnPid = [pid] { return pid; };
    // Holds a reference, so the table must outlive each lock built from this system. The fixture's
    // member does, as the locks are local to the tests.
    system.Process = [&table](std::int64_t p) { return table.Find(p); };
    system.BootTime = [boot] { return boot; };
    return system;
}

class TInstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A random name for each test keeps runs at the same time out of each other's folder.
        folder = fs::temp_directory_path() / ("sunvera_lock_" + std::to_string(std::random_device()()));
        fs::create_directories(folder);
        lockPath = (folder / "Sunvera.lock").string();
        // Processes 100 and 200 are the usual holder and rival. Process 300 has start 0, which
        // stands for a start the system cannot tell.
        table.Add(100, 5000);
        table.Add(200, 6000);
        table.Add(1, 1);
        table.Add(300, 0);
    }
    void TearDown() override {
        std::error_code ec;
        // The form with an error code does not throw, so a failed clean-up cannot end the test
        // run.
        fs::remove_all(folder, ec);
    }
    // Names in the folder, sorted.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
            names.push_back(e.path().filename().string());
        }
        // A directory is listed in no fixed order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
    std::string lockPath;
    TProcessTable table;
};

} // namespace

TEST_F(TInstanceLockTest, TakesAFreeLockNamingItsProcessAndGivesItBack) {
    {
        TInstanceLock lock(lockPath, PretendedSystem(table, 100));
        const TLockResult result = lock.Take();
        ASSERT_EQ(result.State, TLockState::Taken) << result.Error;
        EXPECT_TRUE(lock.Taken());
        // The file holds the process id, a blank, the start ticks and a line end. The ticks tell
        // this process from a later one that gets the same id.
        EXPECT_EQ(ReadAll(lockPath), "100 5000\n");
        EXPECT_EQ(lock.Take().State, TLockState::Taken) << "taking it again while holding it";
        lock.Release();
        EXPECT_FALSE(fs::exists(lockPath));
        // Taken once more so that the end of this block has a lock to give back through the
        // destructor.
        ASSERT_EQ(lock.Take().State, TLockState::Taken);
    }
    EXPECT_FALSE(fs::exists(lockPath)) << "the destructor gives it back";
    EXPECT_TRUE(Entries().empty());
}

TEST_F(TInstanceLockTest, RefusesWhileALiveProcessHoldsIt) {
    TInstanceLock first(lockPath, PretendedSystem(table, 100));
    ASSERT_EQ(first.Take().State, TLockState::Taken);
    {
        TInstanceLock second(lockPath, PretendedSystem(table, 200));
        const TLockResult result = second.Take();
        EXPECT_EQ(result.State, TLockState::Held);
        EXPECT_EQ(result.HolderPid, 100);
        EXPECT_FALSE(second.Taken());
    }
    // The refused lock has been destroyed by now, so this also shows that its destructor does not
    // remove a file it never took.
    EXPECT_EQ(ReadAll(lockPath), "100 5000\n") << "the refused one leaves the holder's file alone";
    first.Release();
    TInstanceLock second(lockPath, PretendedSystem(table, 200));
    EXPECT_EQ(second.Take().State, TLockState::Taken);
}

// Each case puts a file in place and lets process 200 try to take it. A lock counts as held when
// its process lives with the noted start and the file is not older than the boot. Start 0 against
// a known start is a mismatch: "100 0" is stale as process 100 has 5000, while "300 0" is held
// because the id is all there is to go by.
TEST_F(TInstanceLockTest, JudgesALockFoundInPlace) {
    // Boot times are set 60 seconds before this moment. A file 120 seconds old then predates the
    // boot and is stale even though id and ticks match, while one 30 seconds old is held.
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    const struct {
        const char* Name;
        std::string Text;
        int AgeSeconds;
        std::int64_t Boot;
        TLockState Expected;
        std::int64_t Holder;
    } cases[] = {
        {"holder alive", "100 5000\n", 0, 0, TLockState::Held, 100},
        {"holder alive, its start known to the system but not noted", "100 0\n", 0, 0, TLockState::Taken, 0},
        {"the first process, no start noted", "1 0\n", 0, 0, TLockState::Taken, 0},
        {"holder alive, its start known to neither", "300 0\n", 0, 0, TLockState::Held, 300},
        {"holder gone", "4242 5000\n", 0, 0, TLockState::Taken, 0},
        {"holder's id taken by another process", "100 4999\n", 0, 0, TLockState::Taken, 0},
        {"written before the boot", "100 5000\n", 120, now - 60, TLockState::Taken, 0},
        {"written after the boot", "100 5000\n", 30, now - 60, TLockState::Held, 100},
        {"empty, being written", "", 0, 0, TLockState::Held, 0},
        {"empty since a crash while writing", "", 60, 0, TLockState::Taken, 0},
        {"garbled, old", "pid\n", 60, 0, TLockState::Taken, 0},
        {"a pid of 0, old", "0 0\n", 60, 0, TLockState::Taken, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Write(lockPath, c.Text);
        // Must come after the write, which sets the modification time to now. For an empty file
        // the age decides: a fresh one may still be in the middle of being written and is held
        // with holder 0, one 60 seconds old is stale.
        Age(lockPath, c.AgeSeconds);
        TInstanceLock lock(lockPath, PretendedSystem(table, 200, c.Boot));
        const TLockResult result = lock.Take();
        EXPECT_EQ(result.State, c.Expected) << result.Error;
        EXPECT_EQ(result.HolderPid, c.Holder);
        // A lock that was taken over names process 200, and a held one must be left exactly as it
        // was found.
        EXPECT_EQ(ReadAll(lockPath), c.Expected == TLockState::Taken ? "200 6000\n" : c.Text);
        lock.Release();
        // Release leaves the file of a held case in place, so it is removed here before the folder
        // is checked for leftovers.
        std::error_code ec;
        fs::remove(lockPath, ec);
        EXPECT_TRUE(Entries().empty()) << "no guard file left behind";
    }
}

TEST_F(TInstanceLockTest, NeverFollowsOrRemovesALinkOrFolderNamedLikeTheLock) {
    const fs::path victim = folder / "settings.ini";
    Write(victim, "keep me");
    const struct {
        const char* Name;
        std::function<void()> Make;
    } cases[] = {
        {"link to a file", [&] { fs::create_symlink(victim, lockPath); }},
        {"link to nothing", [&] { fs::create_symlink(folder / "elsewhere", lockPath); }},
        {"folder", [&] { fs::create_directory(lockPath); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Make();
        TInstanceLock lock(lockPath, PretendedSystem(table, 200));
        const TLockResult result = lock.Take();
        // Something that is not a plain file is reported as a failure rather than as held, since
        // no process could ever give it back. The message must name the path so that the user can
        // find it.
        EXPECT_EQ(result.State, TLockState::Failed);
        EXPECT_NE(result.Error.find(lockPath), std::string::npos) << result.Error;
        EXPECT_FALSE(RemoveStaleLock(lockPath, PretendedSystem(table, 200)));
        // Looks at the link itself. A plain exists would follow it and report the link to nothing
        // as missing.
        EXPECT_TRUE(fs::exists(fs::symlink_status(lockPath))) << "still there";
        EXPECT_EQ(ReadAll(victim), "keep me");
        // Creating the lock through the dangling link would have made this file.
        EXPECT_FALSE(fs::exists(folder / "elsewhere"));
        fs::remove(lockPath);
    }
}

TEST_F(TInstanceLockTest, GivesBackOnlyWhatIsStillItsOwn) {
    const fs::path victim = folder / "settings.ini";
    Write(victim, "keep me");
    TInstanceLock lock(lockPath, PretendedSystem(table, 100));
    ASSERT_EQ(lock.Take().State, TLockState::Taken);
    // Taken over meanwhile by another (after a wrong judgement), then replaced by a link.
    Write(lockPath, "200 6000\n");
    lock.Release();
    EXPECT_EQ(ReadAll(lockPath), "200 6000\n");

    // Uses a second path because the first file is still in place, and rightly so.
    TInstanceLock again(lockPath + "2", PretendedSystem(table, 100));
    ASSERT_EQ(again.Take().State, TLockState::Taken);
    fs::remove(again.Path());
    fs::create_symlink(victim, again.Path());
    again.Release();
    EXPECT_TRUE(fs::is_symlink(again.Path()));
    EXPECT_EQ(ReadAll(victim), "keep me");
}

// Many takers at once on the real files: a free lock, and a stale one that all of them want to take over.
TEST_F(TInstanceLockTest, OfRacingTakersExactlyOneWins) {
    constexpr int Takers = 8;
    for (int t = 0; t < Takers; ++t) {
        // Each taker gets its own id and start, so the text in the file tells which one won.
        table.Add(1000 + t, 7000 + static_cast<std::uint64_t>(t));
    }
    for (const bool stale : {false, true}) {
        SCOPED_TRACE(stale ? "stale lock in place" : "free");
        for (int round = 0; round < 30; ++round) {
            if (stale) {
                // No process 4242 is in the table, so all takers judge this lock stale and compete
                // to take it over.
                Write(lockPath, "4242 1\n");
            }
            std::vector<std::unique_ptr<TInstanceLock>> locks;
            for (int t = 0; t < Takers; ++t) {
                locks.push_back(std::make_unique<TInstanceLock>(lockPath, PretendedSystem(table, 1000 + t)));
            }
            std::vector<TLockResult> results(Takers);
            // Holds every thread until all have started. Without it the early ones could finish
            // before the late ones begin, and the takes would not overlap.
            std::atomic<int> ready{0};
            std::vector<std::thread> threads;
            for (int t = 0; t < Takers; ++t) {
                threads.emplace_back([&, t] {
                    ++ready;
                    while (ready < Takers) {
                        std::this_thread::yield();
                    }
                    // Each thread writes its own element of a vector that already has its full
                    // size, so no lock is needed, and the results are read only after the joins.
                    results[t] = locks[t]->Take();
                });
            }
            for (std::thread& th : threads) {
                th.join();
            }
            int winners = 0;
            int winner = -1;
            for (int t = 0; t < Takers; ++t) {
                if (results[t].State == TLockState::Taken) {
                    ++winners;
                    winner = t;
                }
            }
            ASSERT_EQ(winners, 1) << "round " << round;
            for (int t = 0; t < Takers; ++t) {
                if (t != winner) {
                    // Losing the race must show as held, not as a failure. Holder 0 is allowed
                    // because a loser may find the file created but not yet filled.
                    ASSERT_EQ(results[t].State, TLockState::Held) << results[t].Error;
                    EXPECT_TRUE(results[t].HolderPid == 1000 + winner || results[t].HolderPid == 0);
                }
            }
            EXPECT_EQ(ReadAll(lockPath), std::to_string(1000 + winner) + " " + std::to_string(7000 + winner) + "\n");
            // Destroying the locks gives the winner's back, so the folder must be empty again
            // before the next round.
            locks.clear();
            EXPECT_TRUE(Entries().empty());
        }
    }
}

// A start that judged the lock stale is overtaken by one that takes it over first: it must not
// remove the lock the quicker one has just taken.
TEST_F(TInstanceLockTest, ASlowTakerDoesNotRemoveTheLockAQuickerOneTookOver) {
    Write(lockPath, "4242 1\n");
    TInstanceLock quick(lockPath, PretendedSystem(table, 100));
    TLockSystem slowSystem = PretendedSystem(table, 200);
    bool overtaken = false;
    // The question about process 4242 comes after the slow taker has read the stale file. The
    // quick one takes the lock over right then, and the answer that 4242 is gone is true but
    // belongs to a file that no longer exists.
    slowSystem.Process = [&](std::int64_t pid) {
        if (pid == 4242 && !overtaken) {
            overtaken = true;
            EXPECT_EQ(quick.Take().State, TLockState::Taken);
        }
        return table.Find(pid);
    };
    TInstanceLock slow(lockPath, slowSystem);
    const TLockResult result = slow.Take();
    // Without this check the test would also pass if the process were never asked about and the
    // race never happened.
    EXPECT_TRUE(overtaken);
    EXPECT_EQ(result.State, TLockState::Held) << result.Error;
    EXPECT_EQ(result.HolderPid, 100);
    EXPECT_EQ(ReadAll(lockPath), "100 5000\n");
}

TEST_F(TInstanceLockTest, AGuardLeftByACrashedTakeOverIsCleared) {
    const std::string guard = lockPath + ".takeover";
    Write(lockPath, "4242 1\n");
    // The guard has the same form as the lock. Its process 4343 is not in the table, so the guard
    // is as stale as the lock and must not block the take-over for good.
    Write(guard, "4343 1\n");
    TInstanceLock lock(lockPath, PretendedSystem(table, 200));
    const TLockResult result = lock.Take();
    EXPECT_EQ(result.State, TLockState::Taken) << result.Error;
    EXPECT_EQ(Entries(), std::vector<std::string>{"Sunvera.lock"});
}

TEST_F(TInstanceLockTest, WaitsForALiveTakeOverAndThenFindsItsLock) {
    const std::string guard = lockPath + ".takeover";
    Write(lockPath, "4242 1\n");
    // This guard belongs to the live process 100, so the taker has to wait instead of clearing it.
    Write(guard, "100 5000\n");
    TLockSystem system = PretendedSystem(table, 200);
    int pauses = 0;
    // The other start finishes its take-over while this one waits.
    system.Pause = [&] {
        if (++pauses == 2) {
            // The new lock is written before the guard goes. In the other order the waiting taker
            // could see the stale lock without a guard and take it over.
            Write(lockPath, "100 5000\n");
            fs::remove(guard);
        }
    };
    TInstanceLock lock(lockPath, system);
    const TLockResult result = lock.Take();
    // Two pauses and no more: once the guard is gone the taker looks at the lock again and finds
    // it held by process 100.
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(result.State, TLockState::Held) << result.Error;
    EXPECT_EQ(result.HolderPid, 100);
}

TEST_F(TInstanceLockTest, FailuresOfTheSystemAreReported) {
    const struct {
        const char* Name;
        // Whether a lock of an ended process is put in place first. The failures in reading,
        // removing and guarding are reached only on the way to a take-over.
        bool StaleInPlace;
        // Replaces one function of the system. The replacements return the error number of the
        // failure, and the message is expected to end with the system's text for it.
        std::function<void(TLockSystem&)> Break;
        std::string Error;
    } cases[] = {
        {"creation refused", false,
         [](TLockSystem& s) { s.CreateExclusive = [](const std::string&, const std::string&) { return EACCES; }; },
         "The lock file " + lockPath + " cannot be created: Permission denied."},
        {"disk full", false,
         [](TLockSystem& s) { s.CreateExclusive = [](const std::string&, const std::string&) { return ENOSPC; }; },
         "The lock file " + lockPath + " cannot be created: No space left on device."},
        {"reading fails", true,
         [](TLockSystem& s) {
             s.Read = [](const std::string&) {
                 TLockFile file;
                 file.Error = EIO;
                 return file;
             };
         },
         "The lock file " + lockPath + " cannot be read: Input/output error."},
        {"the stale lock cannot be removed", true,
         [this](TLockSystem& s) {
             // The real function is copied into the capture before the member is overwritten, so
             // the replacement can still call it. Only the lock's own path fails, which lets the
             // guard be removed as usual.
             s.Remove = [real = s.Remove, this](const std::string& path) {
                 return path == lockPath ? EPERM : real(path);
             };
         },
         "The stale lock file " + lockPath + " cannot be removed: Operation not permitted."},
        {"the guard cannot be created", true,
         [](TLockSystem& s) {
             s.CreateExclusive = [real = s.CreateExclusive](const std::string& path, const std::string& text) {
                 // Creating the lock itself stays real and finds the stale file in place, so the
                 // failure hits the guard and nothing before it.
                 return path.ends_with(".takeover") ? EROFS : real(path, text);
             };
         },
         "The file " + lockPath + ".takeover cannot be created: Read-only file system."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.StaleInPlace) {
            Write(lockPath, "4242 1\n");
        }
        TLockSystem system = PretendedSystem(table, 200);
        c.Break(system);
        TInstanceLock lock(lockPath, system);
        const TLockResult result = lock.Take();
        EXPECT_EQ(result.State, TLockState::Failed);
        EXPECT_EQ(result.Error, c.Error);
        EXPECT_FALSE(lock.Taken());
        // Whatever step fails, no guard may stay behind, or the next start would have to deal with
        // it.
        EXPECT_FALSE(fs::exists(lockPath + ".takeover"));
        std::error_code ec;
        fs::remove(lockPath, ec);
    }
}

TEST_F(TInstanceLockTest, RemovesAStaleLockOnly) {
    // True means that no stale lock is in the way afterwards, so a missing file counts as success.
    // A lock of a live process gives false and stays untouched.
    EXPECT_TRUE(RemoveStaleLock(lockPath, PretendedSystem(table, 200))) << "none there";
    Write(lockPath, "100 5000\n");
    EXPECT_FALSE(RemoveStaleLock(lockPath, PretendedSystem(table, 200)));
    EXPECT_EQ(ReadAll(lockPath), "100 5000\n");
    Write(lockPath, "4242 1\n");
    EXPECT_TRUE(RemoveStaleLock(lockPath, PretendedSystem(table, 200)));
    EXPECT_TRUE(Entries().empty());
}

// The real system: this process is alive with its start noted, a child that ended (also before it was
// collected) is not, and the boot lies in the past.
TEST(DefaultLockSystem, TellsLiveProcessesFromEndedOnes) {
    const TLockSystem system = DefaultLockSystem();
    const TLockProcess self = system.Process(system.OwnPid());
    EXPECT_TRUE(self.Alive);
    const std::int64_t now = system.Now();
    const std::int64_t boot = system.BootTime();
#ifdef __linux__
    EXPECT_GT(boot, 0);
    // The start lies between the boot and now, in clock ticks after the boot.
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    EXPECT_GT(self.StartTicks, 0u);
    // At 100 ticks a second, a process started 50 seconds after the boot has 5000 ticks. The 2
    // seconds added allow for times in whole seconds.
    EXPECT_LE(static_cast<std::int64_t>(self.StartTicks), (now - boot + 2) * ticksPerSecond);
#endif
    EXPECT_LE(boot, now);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Leaves at once, without running the exit handlers or flushing the output buffers copied
        // from the test program.
        _exit(0);
    }
    // Ended but not yet collected: a zombie holds no lock.
    siginfo_t info = {};
    // WNOWAIT reports the end but leaves the child uncollected, so the next check meets a zombie,
    // whose id still exists. The waitpid after it collects the child, and the id is then asked
    // about once more.
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT), 0);
    EXPECT_FALSE(system.Process(child).Alive);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    EXPECT_FALSE(system.Process(child).Alive);
    // Ids that name no single process. The last one is 2 to the power of 40, which would turn into
    // 0 if it were cut to 32 bits.
    for (const std::int64_t none : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{1} << 40}) {
        EXPECT_FALSE(system.Process(none).Alive) << none;
    }
}

// Threads of one process on the real system: one holds the lock, the others find it held by a live
// process (the same one), and the file goes with the holder.
TEST_F(TInstanceLockTest, OnTheRealSystemASecondTakerInOneProcessIsRefused) {
    // Without a second argument the lock uses the real system.
    TInstanceLock first(lockPath);
    ASSERT_EQ(first.Take().State, TLockState::Taken);
    TInstanceLock second(lockPath);
    // Both locks note the same id and start, so the second must not take the file for its own
    // because the process matches. Taking it again is allowed only through the object that holds
    // it.
    const TLockResult result = second.Take();
    EXPECT_EQ(result.State, TLockState::Held);
    EXPECT_EQ(result.HolderPid, static_cast<std::int64_t>(getpid()));
    first.Release();
    EXPECT_TRUE(Entries().empty());
}
