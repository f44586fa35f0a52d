#include "engine/platform/services.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/platform/process.hpp"

using namespace eng;
namespace fs = std::filesystem;

namespace {
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("varnique-platform-" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};
Image tiny(std::uint8_t red) {
    return Image{2, 1, 4, {red, 0, 0, 255, red, 0, 0, 255}};
}
}  // namespace

TEST(PictureStore, NeverOverwritesAnEarlierPicture) {
    TempDir dir;
    PictureStore store(dir.path.string());
    auto a = store.save(tiny(10), "Varnique 2024-03-05_14-07-09", "Varnique");
    auto b = store.save(tiny(20), "Varnique 2024-03-05_14-07-09", "Varnique");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(fs::path(*a).filename(), "Varnique 2024-03-05_14-07-09.png");
    EXPECT_EQ(fs::path(*b).filename(), "Varnique 2024-03-05_14-07-09 (2).png");
    EXPECT_EQ(readPngFile(*a)->data[0], 10);
    EXPECT_EQ(readPngFile(*b)->data[0], 20);
    int files = 0;
    for (auto& e : fs::directory_iterator(dir.path / "Varnique")) files += e.is_regular_file();
    EXPECT_EQ(files, 2);  // no temporary left behind
}

TEST(PictureStore, UnwritableFolderIsReportedNotFatal) {
    Log::Capture log;
    PictureStore store("/proc/varnique-no-pictures-here");
    EXPECT_FALSE(store.save(tiny(1), "x", "Varnique"));
    EXPECT_EQ(log.texts(LogLevel::Warning).size(), 1u);
}

TEST(Links, OnlyKnownKindsReachTheHandler) {
    for (const char* ok : {"https://example.org/app", "mailto:help@example.org?subject=a"})
        EXPECT_TRUE(isSafeLink(ok));
    for (const char* bad : {"--help", "file:///etc/passwd", "-a", "javascript:x", ""})
        EXPECT_FALSE(isSafeLink(bad));
    Log::Capture log;
    DesktopLinkOpener opener;
    EXPECT_FALSE(opener.open("--version"));
    EXPECT_TRUE(log.contains("Refused"));
}

TEST(Process, StatusOfProgramsStartedWithoutAShell) {
    EXPECT_EQ(runProgram({"true"}), 0);
    EXPECT_EQ(runProgram({"false"}), 1);
    EXPECT_EQ(runProgram({"varnique-no-such-program"}), -1);
    // The argument is one word, never parsed: a shell would have run the second command.
    TempDir dir;
    fs::path marker = dir.path / "ran";
    EXPECT_EQ(runProgram({"echo", "; touch " + marker.string()}), 0);
    EXPECT_FALSE(fs::exists(marker));
}
