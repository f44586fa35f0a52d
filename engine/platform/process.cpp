/*
 * Runs other programs, either waiting for them or leaving them to a background thread. Both ways
 * share spawn() and waitFor(). For background programs, each waiting thread puts its result into
 * one mutex-guarded record, and reportFinishedPrograms() later takes the results out and logs
 * failures on its caller's thread.
 */
#include "engine/platform/process.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/core/log.hpp"

extern char** environ;

namespace eng {

namespace {

// Ended programs, handed from their waiting threads to whoever reports them.
struct Finished {
    std::mutex guard;
    std::condition_variable changed;
    int running = 0;
    std::vector<std::pair<std::string, int>> ended;  // what, exit status (-1: killed)
};

Finished& finished() {
    static Finished* f = new Finished();  // outlives the waiting threads at exit
    return *f;
}

pid_t spawn(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return -1;
    // These pointers borrow argv's strings, which must outlive the spawn call; the list has to end
    // with a null.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child must not read the game's input; its chatter is not ours to show.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Errors come back as the return value, not through errno.
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

int waitFor(pid_t pid) {
    int status = 0;
    // A signal can interrupt the wait, which is then simply repeated.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    // Exit statuses are never negative, so -1 is free to mean killed or not waitable.
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return -1;
}

}  // namespace

// The result is -1 as well when a signal ended the program, not just when it couldn't start.
int runProgram(const std::vector<std::string>& argv) {
    pid_t pid = spawn(argv);
    return pid < 0 ? -1 : waitFor(pid);
}

bool startProgram(const std::vector<std::string>& argv, const std::string& what) {
    pid_t pid = spawn(argv);
    if (pid < 0) {
        logWarning("No " + what + ": " + (argv.empty() ? std::string("nothing") : argv[0]) +
                   " could not be started");
        return false;
    }
    Finished& f = finished();
    {
        std::lock_guard<std::mutex> lock(f.guard);
        // Counted before the thread exists, so waitForStartedPrograms() can't see 0 while this
        // program is still pending.
        ++f.running;
    }
    // Captures copies because the detached thread outlives this call. It waits before taking the
    // lock, so a long-running program doesn't block the others.
    std::thread([pid, what] {
        int status = waitFor(pid);
        Finished& f = finished();
        std::lock_guard<std::mutex> lock(f.guard);
        --f.running;
        // Stored under the same lock as the decrement: whoever sees running reach 0 also finds the
        // result.
        f.ended.emplace_back(what, status);
        f.changed.notify_all();
    }).detach();
    return true;
}

void reportFinishedPrograms() {
    Finished& f = finished();
    std::vector<std::pair<std::string, int>> ended;
    {
        std::lock_guard<std::mutex> lock(f.guard);
        if (f.ended.empty()) return;
        // Swapping the list out lets the logging happen without holding up the waiting threads.
        ended.swap(f.ended);
    }
    for (const auto& [what, status] : ended)
        if (status != 0)
            logWarning(
                "The " + what + " failed" +
                (status < 0 ? std::string(" (it was stopped)") : " (status " + std::to_string(status) + ")"));
}

void waitForStartedPrograms() {
    Finished& f = finished();
    {
        std::unique_lock<std::mutex> lock(f.guard);
        // Returns at once when nothing is running; the condition also covers spurious wakeups.
        f.changed.wait(lock, [&] { return f.running == 0; });
    }
    reportFinishedPrograms();
}

bool programExists(const std::string& name) {
    const char* path = std::getenv("PATH");
    // Takes bare names: anything with a slash is refused, since it would bypass the PATH search.
    if (!path || name.empty() || name.find('/') != std::string::npos) return false;
    std::stringstream ss(path);
    std::string dir;
    while (std::getline(ss, dir, ':')) {
        // An empty PATH entry traditionally means the current directory, which is not searched
        // here.
        if (dir.empty()) continue;
        std::filesystem::path p = std::filesystem::path(dir) / name;
        if (::access(p.c_str(), X_OK) == 0) return true;
    }
    return false;
}

}  // namespace eng
