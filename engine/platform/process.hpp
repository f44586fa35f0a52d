#pragma once

#include <string>
#include <vector>

namespace eng {

// Runs a program found on PATH with an argument vector (never through a shell) and waits
// for it. Returns its exit status, or -1 when it could not be started at all.
int runProgram(const std::vector<std::string>& argv);
bool programExists(const std::string& name);

// Starts a program found on PATH with an argument vector and goes on at once: a thread of its
// own waits for it. False (with a warning naming `what`) when it could not be started; a program
// that ends in failure is reported by the next reportFinishedPrograms().
bool startProgram(const std::vector<std::string>& argv, const std::string& what);
// Logs, on the caller's thread, the failures of programs started that have ended since.
void reportFinishedPrograms();
// Waits until every program started has ended (tests), then reports them.
void waitForStartedPrograms();

}  // namespace eng
