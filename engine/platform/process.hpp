#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace eng {

// Runs a program found on PATH with an argument vector (never through a shell) and waits
// for it. Returns its exit status, or -1 when it could not be started at all. Never on the
// game's thread: a program that does not answer would hold the frames.
int runProgram(const std::vector<std::string>& argv);
bool programExists(const std::string& name);

// How long a started program is waited for before it is left to itself (said once in the log).
inline constexpr std::chrono::seconds kProgramTimeLimit{30};

// Starts a program found on PATH with an argument vector and goes on at once: a thread of its
// own waits for it. False (with a warning naming `what`) when it could not be started; a program
// that ends in failure, or is left after `timeLimit`, is reported by the next
// reportFinishedPrograms().
bool startProgram(const std::vector<std::string>& argv, const std::string& what,
                  std::chrono::milliseconds timeLimit = kProgramTimeLimit);
// The same for programs that must run one after the other: the first is started at once, each
// next one when the one before has ended, all on the waiting thread. Only the last one's failure
// is reported (the ones before clear the way, and may find nothing to clear); one that is left
// after `timeLimit` ends the turn.
bool startProgramsInTurn(const std::vector<std::vector<std::string>>& steps, const std::string& what,
                         std::chrono::milliseconds timeLimit = kProgramTimeLimit);
// Logs, on the caller's thread, the failures of programs started that have ended since.
void reportFinishedPrograms();
// Waits at most `most` until every program started has ended or been left, then reports them.
// False when some still run.
bool waitForStartedPrograms(std::chrono::milliseconds most = std::chrono::milliseconds::max());

}  // namespace eng
