/*
 * Starts external programs and collects their exit status, either blocking (runProgram) or on a
 * detached thread per started sequence. A sequence counts as running until its thread stores a
 * report in the shared Finished record, under that record's mutex. reportFinishedPrograms later
 * takes the stored reports and logs the failures, so they stay unseen until someone calls it.
 * waitForStartedPrograms sleeps on the record's condition until the count is zero or its time is
 * up.
 */
#include "engine/platform/process.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>

#include "engine/core/log.hpp"

extern char** environ;

namespace eng {

namespace {

// Ended programs, handed from their waiting threads to whoever reports them.
struct Finished {
    struct Report {
        std::string what, program;
        // The time limit that was given, not a measured time.
        std::chrono::milliseconds waited{};
        int status = 0;  // exit status; -1: killed; or one of these
    };
    static constexpr int kLeft = -2, kNotStarted = -3;
    std::mutex guard;
    std::condition_variable changed;
    // Sequences neither ended nor left yet; read and changed under guard, like ended.
    int running = 0;
    std::vector<Report> ended;
};

Finished& finished() {
    static Finished* f = new Finished();  // outlives the waiting threads at exit
    return *f;
}

pid_t spawn(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return -1;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers refer into argv, which must stay alive and unchanged until the spawn below has
    // returned.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child must not read the game's input; its chatter is not ours to show.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Nothing the game holds open (a file being read on another thread) is the program's.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so errno is not consulted.
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

int exitStatus(int status) {
    // A program ended by a signal has no exit status of its own, hence -1, which no real status (0
    // to 255) can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int waitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        // A signal handled by this thread may interrupt the wait; that says nothing about the
        // child, so it waits again.
        if (errno != EINTR) return -1;
    }
    return exitStatus(status);
}

// The program's status once it has ended, or Finished::kLeft when it has not by `timeLimit`.
int waitAtMost(pid_t pid, std::chrono::milliseconds timeLimit) {
    const auto until = std::chrono::steady_clock::now() + timeLimit;
    for (;;) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return exitStatus(status);
        if (r < 0 && errno != EINTR) return -1;
        // The clock is checked after waitpid, so a program that ended during the last sleep still
        // yields its status, and a zero limit still looks once.
        if (std::chrono::steady_clock::now() >= until) return Finished::kLeft;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

int runProgram(const std::vector<std::string>& argv) {
    pid_t pid = spawn(argv);
    // -1 also comes back for a program that was killed by a signal.
    return pid < 0 ? -1 : waitFor(pid);
}

bool startProgram(const std::vector<std::string>& argv, const std::string& what,
                  std::chrono::milliseconds timeLimit) {
    return startProgramsInTurn({argv}, what, timeLimit);
}

bool startProgramsInTurn(const std::vector<std::vector<std::string>>& steps, const std::string& what,
                         std::chrono::milliseconds timeLimit) {
    auto nameOf = [](const std::vector<std::string>& argv) {
        return argv.empty() || argv[0].empty() ? std::string("nothing") : argv[0];
    };
    // One that clears the way and cannot be started is passed over; the last must start.
    std::size_t at = 0;
    // The search stops at the last step even if that fails too: with three steps of which the
    // first cannot start, at ends as 1. With no steps at all, first stays -1.
    pid_t first = -1;
    while (at < steps.size() && (first = spawn(steps[at])) < 0 && at + 1 < steps.size()) ++at;
    if (first < 0) {
        logWarning("No " + what + ": " + (steps.empty() ? std::string("nothing") : nameOf(steps[at])) +
                   " could not be started");
        return false;
    }
    Finished& f = finished();
    {
        std::lock_guard<std::mutex> lock(f.guard);
        // Counted before the thread exists, so that a wait begun right after this call cannot find
        // zero too early.
        ++f.running;
    }
    // Captures copies, because the detached thread may outlive the caller's arguments.
    auto waiting = [first, at, steps, what, timeLimit, nameOf] {
        Finished::Report report{what, nameOf(steps[at]), timeLimit, 0};
        pid_t pid = first;
        for (std::size_t i = at;; ++i) {
            report.program = nameOf(steps[i]);
            // The limit starts anew for each step: two steps at 30 s may take 60 s together. The
            // report is overwritten on every round, so what remains is the outcome of the last
            // step, or of the one that was left.
            report.status = pid < 0 ? Finished::kNotStarted : waitAtMost(pid, timeLimit);
            if (report.status == Finished::kLeft || i + 1 == steps.size()) break;
            pid = spawn(steps[i + 1]);
        }
        Finished& done = finished();
        {
            std::lock_guard<std::mutex> lock(done.guard);
            // Count and report change under one lock, so whoever sees zero also finds the report.
            --done.running;
            done.ended.push_back(report);
            done.changed.notify_all();
        }
        // Collected whenever it ends, so that it never lingers as a zombie; nobody waits for this.
        if (report.status == Finished::kLeft) waitFor(pid);
    };
    try {
        std::thread(std::move(waiting)).detach();
    } catch (const std::system_error&) {
        // Never waited for here: with no thread to wait on, the first runs on its own, and alone.
        std::lock_guard<std::mutex> lock(f.guard);
        // Takes back the count made above, as no thread will do it. The first program is already
        // running, so the call still returns true, and the report says that it is no longer waited
        // for.
        --f.running;
        f.ended.push_back({what, nameOf(steps[at]), timeLimit, Finished::kLeft});
    }
    return true;
}

void reportFinishedPrograms() {
    Finished& f = finished();
    std::vector<Finished::Report> ended;
    {
        std::lock_guard<std::mutex> lock(f.guard);
        if (f.ended.empty()) return;
        // Takes the reports out in one swap, so that logging does not hold up the waiting threads
        // and no report is logged twice.
        ended.swap(f.ended);
    }
    for (const Finished::Report& r : ended) {
        // The limit is rounded up to whole seconds: 1500 ms gives (1500 + 999) / 1000 = 2.
        if (r.status == Finished::kLeft)
            logWarning("The " + r.what + " has not ended after " +
                       std::to_string((r.waited.count() + 999) / 1000) + " s (" + r.program +
                       "): the game no longer waits for it");
        else if (r.status == Finished::kNotStarted)
            logWarning("No " + r.what + ": " + r.program + " could not be started");
        else if (r.status != 0)
            logWarning("The " + r.what + " failed" +
                       (r.status < 0 ? std::string(" (it was stopped)")
                                     : " (status " + std::to_string(r.status) + ")"));
    }
}

bool waitForStartedPrograms(std::chrono::milliseconds most) {
    Finished& f = finished();
    bool allEnded = true;
    {
        std::unique_lock<std::mutex> lock(f.guard);
        auto none = [&] { return f.running == 0; };
        // The longest duration gets a plain wait, since adding it to the current time would
        // overflow.
        if (most == std::chrono::milliseconds::max())
            f.changed.wait(lock, none);
        else
            allEnded = f.changed.wait_for(lock, most, none);
    }
    // The lock must be released by now: reportFinishedPrograms locks the same mutex, which is not
    // recursive.
    reportFinishedPrograms();
    return allEnded;
}

bool programExists(const std::string& name) {
    const char* path = std::getenv("PATH");
    // A name with a slash is a path, which posix_spawnp would not look up on PATH.
    if (!path || name.empty() || name.find('/') != std::string::npos) return false;
    std::stringstream ss(path);
    std::string dir;
    while (std::getline(ss, dir, ':')) {
        // POSIX reads an empty PATH entry as the current directory; here it is passed over.
        if (dir.empty()) continue;
        std::filesystem::path p = std::filesystem::path(dir) / name;
        if (::access(p.c_str(), X_OK) == 0) return true;
    }
    return false;
}

}  // namespace eng
