#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// A folder of the running test's own, directly under the temporary directory
// ("varnique-KIND-PID-Suite.Name"), so that removing it at the end leaves nothing behind.
inline std::filesystem::path testFolder(const std::string& kind) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    return std::filesystem::temp_directory_path() /
           ("varnique-" + kind + "-" + std::to_string(::getpid()) + "-" + name);
}
