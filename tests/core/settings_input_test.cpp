/*
 * Checks that settings survive in a folder's settings.txt, and that raw input events become touch
 * phases frame by frame. The settings tests open several stores on one temporary folder, so a
 * value set through one store can reach another only through the file. The input test pushes
 * events first and then calls beginFrame, which turns what is queued into the touches and key
 * state read until the next call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/settings.hpp"

using namespace eng;
namespace fs = std::filesystem;

namespace {
// The process id and test name keep tests that run at the same time out of each other's folders.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("varnique-test-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by a run that was killed could otherwise supply
        // old settings.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};
}  // namespace

TEST(Settings, ValuesSurviveARestart) {
    TempDir dir;
    {
        Settings s(dir.path.string());
        EXPECT_EQ(s.getInt("ADS_ENABLED"), 0);
        s.setInt("ADS_ENABLED", 1);
        s.setFloat("volume", 0.25f);
        // The space, percent sign and newline would break a file of one entry per line if they
        // were written as they are.
        s.setString("link", "mailto:a b%c\nd");
    }
    Settings s(dir.path.string());
    EXPECT_EQ(s.getInt("ADS_ENABLED"), 1);
    EXPECT_FLOAT_EQ(s.getFloat("volume"), 0.25f);
    EXPECT_EQ(s.getString("link"), "mailto:a b%c\nd");
    EXPECT_EQ(s.getInt("volume", 5), 5);  // another kind reads as the fallback
    EXPECT_FALSE(fs::exists(dir.path / "settings.txt.tmp"));
}

TEST(Settings, UnreadableFileGivesDefaultsAndIsKeptAside) {
    TempDir dir;
    // The first text lacks the header line; the second has it but holds a value that is no number.
    // Both rounds share the folder, so the second file set aside gets the suffix .1 instead of
    // replacing the first.
    for (const char* junk : {"\x89PNG garbage", "varnique-settings 1\nint ADS_ENABLED notanumber\n"}) {
        { std::ofstream(dir.path / "settings.txt") << junk; }
        Log::Capture log;
        Settings s(dir.path.string());
        EXPECT_EQ(s.getInt("ADS_ENABLED"), 0);
        EXPECT_EQ(log.texts(LogLevel::Warning).size(), 1u);
        s.setInt("ADS_ENABLED", 1);
        Settings again(dir.path.string());
        EXPECT_EQ(again.getInt("ADS_ENABLED"), 1);
    }
    EXPECT_TRUE(fs::exists(dir.path / "settings.txt.unreadable"));
    EXPECT_TRUE(fs::exists(dir.path / "settings.txt.unreadable.1"));
}

// Two games on one data folder: each save writes only its own changes over what is stored then,
// so a consent withdrawn in one never comes back from the other's older copy.
TEST(Settings, TwoGamesOnOneFolderKeepEachOthersChanges) {
    TempDir dir;
    Settings(dir.path.string()).setInt("ADS_ENABLED", 1);
    // Both stores read ADS_ENABLED as 1 here, so the second holds an outdated copy when it saves
    // isRateDone.
    Settings first(dir.path.string()), second(dir.path.string());
    first.setInt("ADS_ENABLED", 0);
    second.setInt("isRateDone", 1);
    // The fallback 7 differs from both stored values, so a lost key cannot pass for 0.
    EXPECT_EQ(Settings(dir.path.string()).getInt("ADS_ENABLED", 7), 0);
    EXPECT_EQ(second.getInt("ADS_ENABLED", 7), 0) << "what the other stored is read after a save";
    // A removed key stays removed, whatever the other writes next.
    first.deleteKey("isRateDone");
    // This store set isRateDone itself earlier, yet saving link must not bring the key back.
    second.setString("link", "b");
    first.setFloat("volume", 0.5f);
    Settings now(dir.path.string());
    EXPECT_FALSE(now.hasKey("isRateDone"));
    EXPECT_EQ(now.getString("link"), "b");
    EXPECT_FLOAT_EQ(now.getFloat("volume"), 0.5f);
    EXPECT_EQ(now.getInt("ADS_ENABLED", 7), 0);
    // Its own change wins, the newest over older.
    second.setInt("ADS_ENABLED", 1);
    EXPECT_EQ(Settings(dir.path.string()).getInt("ADS_ENABLED"), 1);
    // A file the other damaged is kept aside; this store's copy takes its place.
    { std::ofstream(dir.path / "settings.txt") << "not settings"; }
    Log::Capture log;
    first.setInt("isRateDone", 2);
    EXPECT_EQ(log.texts(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(fs::exists(dir.path / "settings.txt.unreadable"));
    Settings after(dir.path.string());
    EXPECT_EQ(after.getInt("isRateDone"), 2);
    // The second store set link; the first took it in when it saved volume, so it can write it
    // back after the damage.
    EXPECT_EQ(after.getString("link"), "b");
}

TEST(Settings, UnwritableFolderKeepsValuesInMemory) {
    Log::Capture log;
    // Folders cannot be created under /proc, even by root, so each save fails; two failures give
    // one warning.
    Settings s("/proc/varnique-cannot-be-here");
    s.setInt("isRateDone", 1);
    s.setInt("isRateDone", 2);
    EXPECT_EQ(s.getInt("isRateDone"), 2);
    EXPECT_EQ(log.texts(LogLevel::Warning).size(), 1u);
}

TEST(Input, TouchPhasesFromEvents) {
    Input in;
    using T = InputEvent::Type;
    in.push({T::FingerDown, 3, {10, 10}});
    in.beginFrame();
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    in.beginFrame();
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary);
    in.push({T::FingerMove, 3, {20, 10}});
    in.beginFrame();
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);
    in.push({T::FingerUp, 3, {20, 10}});
    in.beginFrame();
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    in.beginFrame();
    EXPECT_TRUE(in.touches().empty());
    // A tap between two frames is seen as began, then ended.
    in.push({T::FingerDown, 0, {5, 5}});
    in.push({T::FingerUp, 0, {5, 5}});
    in.push({T::KeyDown, 0, {}, Key::Back});
    // Both events are already queued, so the end is held over to the next frame.
    in.beginFrame();
    EXPECT_EQ(in.touches().at(0).phase, TouchPhase::Began);
    EXPECT_TRUE(in.backPressed());
    in.beginFrame();
    EXPECT_EQ(in.touches().at(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(in.backPressed());
    in.beginFrame();
    EXPECT_TRUE(in.touches().empty());
}
