#pragma once

#include <string>
#include <vector>

namespace eng {

// Runs a program found on PATH with an argument vector (never through a shell) and waits
// for it. Returns its exit status, or -1 when it could not be started at all.
int runProgram(const std::vector<std::string>& argv);
bool programExists(const std::string& name);

}  // namespace eng
