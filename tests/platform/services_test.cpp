#include "engine/platform/services.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/platform/process.hpp"
#include "tests/support/test_folder.hpp"

using namespace eng;
namespace fs = std::filesystem;

namespace {
struct TempDir {
    // The process id keeps parallel test runs apart. Two of these alive in one process would share
    // the folder, and the first to go would delete it for both.
    fs::path path = fs::temp_directory_path() / ("varnique-platform-" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};
Image tiny(std::uint8_t red) {
    // Two pixels in one row, four channels each. The red value is the first byte, so data[0] tells
    // which picture a file holds.
    return Image{2, 1, 4, {red, 0, 0, 255, red, 0, 0, 255}};
}
}  // namespace

TEST(PictureStore, NeverOverwritesAnEarlierPicture) {
    TempDir dir;
    PictureStore store(dir.path.string());
    // Both saves ask for the same name in the same album; the second has to move on to the " (2)"
    // suffix.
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
    // The proc file system takes no new folders, even from root, so this fails whatever rights the
    // test runs with.
    PictureStore store("/proc/varnique-no-pictures-here");
    EXPECT_FALSE(store.save(tiny(1), "x", "Varnique"));
    EXPECT_EQ(log.texts(LogLevel::Warning).size(), 1u);
}

TEST(PictureStore, LinksPlantedInTheAlbumAreNeverWrittenThrough) {
    TempDir dir;
    fs::path outside = dir.path / "outside";
    fs::create_directories(outside);
    // The unnamed stream closes at the end of the statement, so the text is on disk before any
    // save is tried.
    std::ofstream(outside / "precious") << "keep";
    fs::create_directories(dir.path / "Pictures" / "Varnique");
    // The picture's own name and the temporary name earlier versions used.
    for (const char* name : {"Varnique 2024.png", ".Varnique 2024.part"})
        fs::create_symlink(outside / "precious", dir.path / "Pictures" / "Varnique" / name);
    fs::create_directory_symlink(outside, dir.path / "Pictures" / "Elsewhere");
    PictureStore store(dir.path.string(), "Pictures");
    // A link under the picture's own name counts as a taken name, so the save goes to " (2)" and
    // leaves the link's target as it was.
    auto saved = store.save(tiny(9), "Varnique 2024", "Varnique");
    ASSERT_TRUE(saved);
    EXPECT_EQ(fs::path(*saved).filename(), "Varnique 2024 (2).png");
    Log::Capture log;
    EXPECT_FALSE(store.save(tiny(9), "x", "Elsewhere"));
    EXPECT_EQ(log.texts(LogLevel::Warning).size(), 1u);
    // One entry means that nothing was created beside "precious", neither through the file links
    // nor through the linked album.
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
    std::ifstream in(outside / "precious");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "keep");
}

TEST(PictureStore, WithoutAFolderNothingIsWrittenAnywhere) {
    Log::Capture log;
    PictureStore store("");
    EXPECT_FALSE(store.save(tiny(1), "x", "Varnique"));
    EXPECT_EQ(log.texts(LogLevel::Warning).size(), 1u);
    // A relative path, so this looks in the working directory of the test run.
    EXPECT_FALSE(fs::exists("Varnique"));
}

TEST(Links, OnlyKnownKindsReachTheHandler) {
    for (const char* ok : {"https://example.org/app", "mailto:help@example.org?subject=a"})
        EXPECT_TRUE(isSafeLink(ok));
    // A text that begins with a dash would be read as an option by the program that handles links.
    for (const char* bad : {"--help", "file:///etc/passwd", "-a", "javascript:x", ""})
        EXPECT_FALSE(isSafeLink(bad));
    Log::Capture log;
    DesktopLinkOpener opener;
    EXPECT_FALSE(opener.open("--version"));
    EXPECT_TRUE(log.contains("Refused"));
}

// A handler that takes its time never holds the game; a missing or failing one is logged.
TEST(Process, StartedProgramsAreNeverWaitedForAndTheirFailuresAreLogged) {
    Log::Capture log;
    // The slow handler cannot end before the test lets it: were it waited for, the test would hang.
    const fs::path folder = testFolder("services");
    fs::create_directories(folder);
    const fs::path gate = folder / "gate";
    ASSERT_EQ(mkfifo(gate.c_str(), 0600), 0);
    EXPECT_TRUE(startProgram({"cat", gate.string()}, "slow handler"));
    EXPECT_TRUE(startProgram({"false"}, "link handler"));
    { std::ofstream{gate}; }  // opened and closed: the handler reads the end and finishes
    EXPECT_FALSE(startProgram({"varnique-no-such-program"}, "mail composer"));
    EXPECT_TRUE(log.contains("No mail composer: varnique-no-such-program could not be started"));
    waitForStartedPrograms();
    EXPECT_TRUE(log.contains("The link handler failed (status 1)"));
    EXPECT_FALSE(log.contains("slow handler"));
    fs::remove_all(folder);
}

// Programs in turn: each next one after the one before, whatever its status; one that does not
// answer is left in time (said once), ends the turn, and never holds whoever waits.
TEST(Process, ProgramsInTurnGoOnAfterAFailureAndAreLeftWhenTheyDoNotAnswer) {
    TempDir dir;
    const std::string marker = (dir.path / "next ran").string();
    struct Case {
        std::vector<std::vector<std::string>> steps;
        bool nextRuns;
        const char* logged;  // nullptr: nothing
    };
    const Case cases[] = {
        {{{"false"}, {"touch", marker}}, true, nullptr},
        {{{"varnique-no-such-program"}, {"touch", marker}}, true, nullptr},
        {{{"sleep", "1"}, {"touch", marker}}, false, "The scheduler has not ended after 1 s (sleep)"},
        {{{"true"}, {"false"}}, false, "The scheduler failed (status 1)"},
        {{{"true"}, {"varnique-no-such-program"}},
         false,
         "No scheduler: varnique-no-such-program could not be started"},
    };
    for (const Case& c : cases) {
        fs::remove(marker);
        Log::Capture log;
        ASSERT_TRUE(startProgramsInTurn(c.steps, "scheduler", std::chrono::milliseconds(200)));
        EXPECT_TRUE(waitForStartedPrograms(std::chrono::seconds(2))) << c.steps.front()[0];
        EXPECT_EQ(fs::exists(marker), c.nextRuns) << c.steps.front()[0];
        if (c.logged)
            EXPECT_TRUE(log.contains(c.logged)) << c.logged;
        else
            EXPECT_FALSE(log.contains("scheduler")) << c.steps.front()[0];
    }
    Log::Capture log;
    EXPECT_TRUE(startProgram({"sleep", "1"}, "slow handler"));
    EXPECT_FALSE(waitForStartedPrograms(std::chrono::milliseconds(50)))
        << "a bounded wait ends while it runs";
    EXPECT_FALSE(
        startProgramsInTurn({{"varnique-no-such-program"}, {"varnique-no-such-program"}}, "scheduler"));
    EXPECT_TRUE(log.contains("No scheduler: varnique-no-such-program could not be started"));
}

TEST(Process, StatusOfProgramsStartedWithoutAShell) {
    EXPECT_EQ(runProgram({"true"}), 0);
    EXPECT_EQ(runProgram({"false"}), 1);
    // -1 lies outside the exit statuses 0 to 255, so "never ran" cannot be mistaken for a
    // program's own failure.
    EXPECT_EQ(runProgram({"varnique-no-such-program"}), -1);
    // The argument is one word, never parsed: a shell would have run the second command.
    TempDir dir;
    fs::path marker = dir.path / "ran";
    EXPECT_EQ(runProgram({"echo", "; touch " + marker.string()}), 0);
    EXPECT_FALSE(fs::exists(marker));
}

// A file the game has open, even one opened without close-on-exec (a read on another thread as
// the program starts), is not open in the program.
TEST(Process, AStartedProgramInheritsNoOpenFileOfTheGame) {
    TempDir dir;
    const fs::path file = dir.path / "being-read";
    std::ofstream(file) << "x";
    const int fd = ::open(file.c_str(), O_RDONLY);
    ASSERT_GE(fd, 3);
    EXPECT_EQ(runProgram({"test", "-e", "/proc/self/fd/" + std::to_string(fd)}), 1);
    EXPECT_EQ(runProgram({"test", "-e", "/proc/self/fd/2"}), 0) << "what the program is given stays";
    ::close(fd);
}
