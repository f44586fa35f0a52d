/*
 * Checks that files are stored whole or not at all, and that links, pipes and folders planted in
 * the data folder do not lead a read or a write elsewhere. Tests work in a temporary folder that
 * also holds a victim file outside the data folder, and those that plant links check afterwards
 * that it is untouched. Forked child processes act as competing, finished or killed writers.
 * Unless killed first they leave through _exit, which skips the exit handlers and buffered output
 * copied from the test process.
 */
#include "engine/core/stored_file.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/core/settings.hpp"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// A data folder and, beside it, an outside folder that nothing may ever change.
struct Folders {
    fs::path root, data, outside, victim;
    Folders() {
        root = fs::temp_directory_path() / ("varnique-stored-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        data = root / "data";
        outside = root / "outside";
        fs::create_directories(data);
        fs::create_directories(outside);
        victim = outside / "precious.txt";
        std::ofstream(victim) << "keep me";
    }
    // Removes links as links without following them, so cleaning up does not reach the devices or
    // files they name.
    ~Folders() { fs::remove_all(root); }
    // True while the outside folder holds exactly one entry and the victim has its first text: a
    // rewritten victim, a deleted one or a new file beside it makes it false.
    bool outsideUnchanged() const {
        std::size_t n = 0;
        for (auto& e : fs::directory_iterator(outside)) {
            (void)e;
            ++n;
        }
        return n == 1 && slurp(victim) == "keep me";
    }
    static std::string slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

std::string settingsText(const Folders& f) {
    return Folders::slurp(f.data / Settings::kFileName);
}

}  // namespace

TEST(StoredFile, LinksPlantedUnderTemporaryNamesAreNeverWrittenThrough) {
    Folders f;
    // The names earlier versions used, and the first names this process would take.
    fs::create_symlink(f.victim, f.data / "settings.txt.tmp");
    for (int n = 1; n <= 40; ++n)
        fs::create_symlink(
            f.victim, f.data / (".settings.txt.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n)));
    Settings s(f.data.string());
    s.setInt("ADS_ENABLED", 1);
    s.setString("name", "a");
    EXPECT_TRUE(f.outsideUnchanged());
    // symlink_status does not follow links, so a settings file that is itself a link fails here
    // even if its target is a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f.data / Settings::kFileName)));
    EXPECT_EQ(Settings(f.data.string()).getInt("ADS_ENABLED"), 1);
}

TEST(StoredFile, WhatIsNotARegularFileIsReportedOnceAndTreatedAsMissing) {
    struct Planted {
        const char* label;
        void (*plant)(const fs::path& at, const Folders& f);
    };
    const Planted cases[] = {
        {"a FIFO", [](const fs::path& at, const Folders&) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }},
        {"a link to a file outside",
         [](const fs::path& at, const Folders& f) { fs::create_symlink(f.victim, at); }},
        {"a link to an endless device",
         [](const fs::path& at, const Folders&) { fs::create_symlink("/dev/zero", at); }},
        {"a folder", [](const fs::path& at, const Folders&) { fs::create_directory(at); }},
    };
    for (const Planted& c : cases) {
        SCOPED_TRACE(c.label);
        // Made anew for each case: the process id and test name, and so the path, stay the same,
        // and the previous folder is removed at the end of its pass.
        Folders f;
        c.plant(f.data / Settings::kFileName, f);
        Log::Capture log;
        Settings s(f.data.string());  // returns at once: nothing is opened that could block
        EXPECT_EQ(s.getInt("ADS_ENABLED", 7), 7);
        ASSERT_EQ(log.texts(LogLevel::Warning).size(), 1u);
        EXPECT_NE(log.texts(LogLevel::Warning)[0].find("not a regular file"), std::string::npos);
        s.setInt("ADS_ENABLED", 1);
        EXPECT_TRUE(f.outsideUnchanged());
        // The first three plants give way to a regular file on saving, so the value can be read
        // back. A folder may still stand at that name, and then there is no file to read.
        if (!fs::is_directory(f.data / Settings::kFileName)) {
            EXPECT_EQ(Settings(f.data.string()).getInt("ADS_ENABLED"), 1);
        }
    }
}

TEST(StoredFile, AReadOnlyStoreReadsWhatIsStoredAndWritesNothing) {
    Folders f;
    Settings(f.data.string()).setInt("ADS_ENABLED", 1);
    // The writable store was a temporary gone at the end of its statement, so this text is final
    // before the read-only store opens.
    std::string before = settingsText(f);
    Settings s(f.data.string(), Settings::Access::ReadOnly);
    EXPECT_EQ(s.getInt("ADS_ENABLED"), 1);
    s.setInt("ADS_ENABLED", 0);
    EXPECT_EQ(s.getInt("ADS_ENABLED"), 0);
    EXPECT_EQ(settingsText(f), before);
}

TEST(StoredFile, ReplacingALinkReplacesTheLinkNotWhatItNames) {
    Folders f;
    fs::create_symlink(f.victim, f.data / "Varnique.png");
    std::string error;
    ASSERT_TRUE(
        writeFileAtomically((f.data / "Varnique.png").string(), std::string_view("new picture"), &error))
        << error;
    EXPECT_TRUE(f.outsideUnchanged());
    EXPECT_EQ(Folders::slurp(f.data / "Varnique.png"), "new picture");
    EXPECT_FALSE(fs::is_symlink(f.data / "Varnique.png"));
}

TEST(StoredFile, NewFilesNeverTakeANameInUseNorAFolderThatIsALink) {
    Folders f;
    std::string error;
    auto folder = StoredFolder::open(f.data.string(), false, error);
    ASSERT_TRUE(folder);
    fs::create_symlink(f.victim, f.data / "shot.png");
    // Offers a name for each attempt from 1 up. The link shot.png counts as in use though its
    // target lies elsewhere, so attempt 2 gives shot (2).png.
    auto name =
        folder->addNew([](int n) { return n == 1 ? "shot.png" : "shot (" + std::to_string(n) + ").png"; }, 10,
                       "picture", error);
    ASSERT_TRUE(name) << error;
    EXPECT_EQ(*name, "shot (2).png");
    EXPECT_TRUE(fs::is_symlink(f.data / "shot.png"));
    fs::create_directory_symlink(f.outside, f.data / "Album");
    EXPECT_FALSE(folder->sub("Album", true, error));
    EXPECT_TRUE(f.outsideUnchanged());
}

TEST(StoredFile, LeftoversOfGoneWritersAreRemovedAndALiveOnesAreKept) {
    Folders f;
    // A child that has ended and been waited for leaves a process id that no longer belongs to a
    // running writer.
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string deadTemp = ".settings.txt.tmp-" + std::to_string(gone) + "-3";
    const std::string liveTemp = ".settings.txt.tmp-" + std::to_string(::getpid()) + "-99999";
    for (const std::string& n :
         {deadTemp, liveTemp, std::string(".Varnique 2024.part"), std::string("settings.txt.tmp"),
          std::string("Varnique.png.part"), std::string("keep.txt")})
        std::ofstream(f.data / n) << "x";
    fs::create_symlink(f.victim, f.data / (".x.tmp-" + std::to_string(gone) + "-1"));
    std::string error;
    auto folder = StoredFolder::open(f.data.string(), false, error);
    ASSERT_TRUE(folder);
    // The five are the dead writer's temporary, the three names without a process id, and the
    // link, which goes without its target. The temporary with this process's own id stays, as does
    // keep.txt.
    EXPECT_EQ(folder->removeLeftovers(), 5);
    std::vector<std::string> left;
    for (auto& e : fs::directory_iterator(f.data)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{liveTemp, "keep.txt"}));
    EXPECT_TRUE(f.outsideUnchanged());
}

// Two games on one folder: while both keep saving, every read finds one whole file.
TEST(StoredFile, TwoWritersOnOneFolderNeverLeaveAPartOrEmptyFile) {
    Folders f;
    auto writer = [&](char letter) {
        pid_t pid = fork();
        if (pid == 0) {
            std::string error;
            auto folder = StoredFolder::open(f.data.string(), false, error);
            std::string body(20000, letter);
            for (int i = 0; i < 300; ++i)
                if (!folder || !folder->replace("shared.txt", body, error)) _exit(1);
            _exit(0);
        }
        return pid;
    };
    // Written before the writers start, so the reader does not meet a missing file.
    ASSERT_TRUE(writeFileAtomically((f.data / "shared.txt").string(), std::string(20000, 'a')));
    pid_t a = writer('a'), b = writer('b');
    int bad = 0, reads = 0;
    for (int live = 2; live > 0;) {
        ReadResult r = readStoredFile((f.data / "shared.txt").string(), 1 << 20);
        ++reads;
        // A mix of both writers' letters or a short file fails this. The size is tested first, so
        // bytes[0] is read only when there are 20000 bytes.
        bool whole = r.status == ReadStatus::Ok && r.bytes.size() == 20000 &&
                     r.bytes.find_first_not_of(r.bytes[0]) == std::string::npos;
        bad += !whole;
        live = 0;
        // waitpid gives 0 for a child still running, its id once when it has ended, and -1 after
        // that, so with a done and b running live becomes 1.
        for (pid_t p : {a, b}) live += waitpid(p, nullptr, WNOHANG) == 0;
    }
    int status = 0;
    EXPECT_EQ(bad, 0) << "of " << reads << " reads";
    waitpid(a, &status, 0);
    waitpid(b, &status, 0);
    std::size_t files = 0;
    for (auto& e : fs::directory_iterator(f.data)) files += e.is_regular_file();
    EXPECT_EQ(files, 1u);  // no temporary left behind
}

// A writer killed at any moment leaves the old file or the new one, whole.
TEST(StoredFile, AKillInTheMiddleOfAWriteLeavesTheOldOrTheNewFileWhole) {
    Folders f;
    // The fixed seed repeats the same series of delays from run to run; where in the write the
    // kill lands still depends on scheduling.
    std::mt19937 random(12345);
    const fs::path file = f.data / "settings.txt";
    for (int trial = 0; trial < 60; ++trial) {
        // Lower case for the old file and upper case for the new keep the two apart in every
        // trial: trial 27 writes b, then B.
        char old = static_cast<char>('a' + trial % 26), next = static_cast<char>('A' + trial % 26);
        ASSERT_TRUE(writeFileAtomically(file.string(), std::string(300000, old)));
        pid_t pid = fork();
        if (pid == 0) {
            writeFileAtomically(file.string(), std::string(300000, next));
            _exit(0);
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        ReadResult r = readStoredFile(file.string(), 1 << 20);
        ASSERT_EQ(r.status, ReadStatus::Ok);
        ASSERT_EQ(r.bytes.size(), 300000u) << "trial " << trial;
        EXPECT_TRUE(r.bytes.find_first_not_of(r.bytes[0]) == std::string::npos &&
                    (r.bytes[0] == old || r.bytes[0] == next))
            << "trial " << trial;
    }
}
