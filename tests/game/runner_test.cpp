/*
 * Runs the built game as a separate process, without a window, and judges it from outside: by its
 * exit status, its two output streams and the files it leaves in its data folder. Many tests write
 * a small script of commands, start the game on it and wait for its end. Others plant damaged,
 * foreign or unwritable files first, limit memory, or send a signal while the game runs. A test
 * works in one folder, emptied before it and removed after it. Two runs in one test share the data
 * folder unless the test clears it, so the second finds what the first stored.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/png.hpp"
#include "engine/core/settings.hpp"
#include "game/scene/screen_panels.hpp"
#include "tests/support/test_folder.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The outcome of one run. A status of -1 means that no run took place; an exit gives its own code,
// and an end by a signal gives 128 plus its number, so signal 9 reads as 137.
struct Played {
    int status = -1;
    std::string out, err;
};

// A file that does not exist gives an empty string, not a failure. The loops that wait for a file
// to fill rely on this, as they may start looking before the game has made it.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Plays build/varnique headless with a script on a fresh data folder of the test's own.
class Runner : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = testFolder("runner");
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Named but not created: making the data folder is part of what a first start has to do,
        // and a test can check that none appeared.
        data_ = dir_ / "data";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Writes the script to play.txt, which is the name the game's messages quote, as in
    // play.txt:3. The options in extra come after the usual ones. The data folder is left as it
    // is, so a second call in the same test starts from what the first one stored.
    Played play(const std::string& script, std::vector<std::string> extra = {}) {
        fs::path file = dir_ / "play.txt";
        std::ofstream(file) << script;
        std::vector<std::string> args = {VARNIQUE_BINARY, "--headless", "--data",
                                         data_.string(),  "--script",   file.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return launch(args);
    }

    // The status of a run as that user that could not even start the game: the build lies in a
    // folder only its owner may enter (a clone in a folder from mktemp -d, say).
    static constexpr int kCannotStartAsUser = 121;

    // As a user who cannot write where root could (root writes through any permission).
    Played launchAsUser(const std::vector<std::string>& args) {
        if (::geteuid() != 0) return launch(args);
        passwd* nobody = ::getpwnam("nobody");
        if (!nobody) return {};
        fs::path out = dir_ / "stdout", err = dir_ / "stderr";
        // Forked by hand, because the user has to be changed between the fork and the start of the
        // game, and the file actions of posix_spawn have no step for that.
        pid_t pid = fork();
        if (pid == 0) {
            // Opened while still root: the other user may have no right to write in this folder,
            // but descriptors already open stay usable after the change.
            int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(o, 1);
            ::dup2(e, 2);
            // The group goes first, since a process that has given up root may no longer change
            // its group.
            if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) _exit(120);
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            // Reached only when execv() failed. _exit() ends the child without running the test
            // program's exit handlers or writing its buffered output a second time.
            _exit(kCannotStartAsUser);
        }
        Played r;
        int ws = 0;
        waitpid(pid, &ws, 0);
        r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
        r.out = slurp(out);
        r.err = slurp(err);
        return r;
    }

    // The game started in `startIn` when given, else in the test's own folder.
    // Starts the game with its standard error (and, when named, its output) in files, in `startIn`
    // when given; 0 when it could not be started.
    static pid_t spawn(const std::vector<std::string>& args, const fs::path& err, const fs::path& out = {},
                       const fs::path& startIn = {}) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The actions run in the order they are added, so this comes first, and a relative path
        // opened below would count from the new folder.
        if (!startIn.empty()) posix_spawn_file_actions_addchdir_np(&actions, startIn.c_str());
        if (!out.empty())
            posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The array wants char*, hence the cast; it points into the strings of args, which outlive
        // the call, and it has to end with a null pointer.
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        pid_t pid = 0;
        // A failure comes back as an error number, not through pid, so it is turned into 0, a
        // value no child can have.
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    // Waits without a limit, so it suits runs that end by themselves. A test that has to reckon
    // with a hang calls spawn() and polls instead.
    Played launch(const std::vector<std::string>& args, const fs::path& startIn = {}) {
        fs::path out = dir_ / "stdout", err = dir_ / "stderr";
        Played r;
        if (pid_t pid = spawn(args, err, out, startIn)) {
            int ws = 0;
            waitpid(pid, &ws, 0);
            r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
        }
        r.out = slurp(out);
        r.err = slurp(err);
        return r;
    }

    fs::path dir_, data_;
};

TEST_F(Runner, ARelativeDataFolderIsTakenFromWhereTheGameStartsAndNamedInFull) {
    const fs::path start = dir_ / "start";
    fs::create_directories(start / "rel");
    // Not valid settings on purpose: the complaint about them makes the game print the folder's
    // path, which is what the test is after.
    std::ofstream(start / "rel" / "settings.txt") << "not settings\n";
    fs::path file = dir_ / "play.txt";
    std::ofstream(file) << "frames 2\nexpect state GDPRConsentPopup\n";
    Played r = launch({VARNIQUE_BINARY, "--headless", "--data", "rel", "--script", file.string()}, start);
    EXPECT_EQ(r.status, 0) << r.err;
    // Everything the game hands out (a shared picture, a warning) names the folder in full.
    const std::string full = fs::weakly_canonical(start / "rel" / "settings.txt").string();
    EXPECT_NE(r.err.find("Settings file " + full + " could not be read"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(start / "rel" / "settings.txt.unreadable"));
}

TEST_F(Runner, AFreshInstallOpensOnConsentAfterRegisteringEveryScreenInOrder) {
    Played r = play("# first start\nframes 2\n\nexpect state GDPRConsentPopup   # the dialog\n");
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> created;
    std::istringstream lines(r.err);
    // The prefix is 20 characters long, so what remains of a matching line is the bare state name.
    for (std::string l; std::getline(lines, l);)
        if (l.rfind("info: Creating Menu ", 0) == 0) created.push_back(l.substr(20));
    std::vector<std::string> expected;
    for (const varnique::PanelLayout& p : varnique::panelLayouts())
        expected.push_back(varnique::gameStateName(p.state));
    EXPECT_EQ(created, expected);
    EXPECT_EQ(r.out, "");
}

struct ScriptCase {
    const char* label;
    const char* script;
    // 0 for a script played to its end or to a quit, 1 when something asked for did not hold or
    // was not found during play, 2 for a script refused as malformed.
    int status;
    const char* out;  // standard output, exactly
    const char* err;  // a part of standard error
};

TEST_F(Runner, Scripts) {
    const ScriptCase cases[] = {
        {"back key with one screen quits", "frames 2\nkey back\nframes 1\nexpect state MainMenu\n", 0,
         "quit\n", ""},
        {"a key on the last line still gets its frame", "frames 2\nkey back\n", 0, "quit\n", ""},
        {"failed state", "frames 2\n\nexpect state MainMenu\n", 1, "",
         "play.txt:3: expected state MainMenu, found GDPRConsentPopup"},
        {"failed log", "frames 1\nexpect log Creating Menu Rateus\nexpect log no such line\n", 1, "",
         "play.txt:3: expected a log line containing \"no such line\""},
        {"unknown state", "frames 1\nexpect state Consent\n", 2, "", "play.txt:2: unknown state \"Consent\""},
        {"malformed before anything runs", "frames 2\nwait soon\n", 2, "", "play.txt:2:"},
        {"unknown command", "jump\n", 2, "", "play.txt:1: unknown command \"jump\""},
        {"a target is a path or a position", "frames 1\ntap PlayButton\n", 2, "",
         "play.txt:2: a target is @PATH, @PATH:FX,FY or X Y"},
        {"a point aimed at lies inside its object", "frames 1\ntap @AgreeButton:1.2,0.5\n", 2, "",
         "play.txt:2: a target is"},
        {"a raw finger aims at a point of an object",
         "frames 2\ntouch 0 down @AgreeButton:0.2,0.8\nframes 1\ntouch 0 up @AgreeButton:0.2,0.8\nwait 1.2\n"
         "expect state MainMenu\n",
         0, "", ""},
        {"a target that matches nothing", "frames 1\ntap @NoSuchButton\n", 1, "",
         "play.txt:2: nothing to touch matches @NoSuchButton"},
        {"no gate open", "frames 1\ngate pass\n", 1, "", "play.txt:2: no grown-up gate is open"},
        {"quit ends the run early", "quit\nexpect state MainMenu\n", 0, "", ""},
        {"a position beyond a float", "frames 1\ntap 1e39 0\n", 2, "", "play.txt:2: a target is @PATH"},
        {"a position below a float", "frames 1\ntap 1e-400 0\n", 2, "", "play.txt:2: a target is"},
        {"a drag beyond a float", "drag 0 0 0 3.5e38 0.1\n", 2, "", "play.txt:1: a target is"},
        {"a position far off the screen", "tap 40000 0\n", 2, "", "play.txt:1: a target is"},
        {"not a number at all", "tap nan 0\n", 2, "", "play.txt:1: a target is"},
        {"a raw finger beyond a float", "touch 0 down 0 1e39\n", 2, "", "play.txt:1: a target is @PATH"},
        {"a finger id beyond an int", "touch 2147483648 down 0 0\n", 2, "",
         "play.txt:1: \"2147483648\" is not a finger"},
        {"a finger id beyond a long", "touch 99999999999999999999 down 0 0\n", 2, "", "play.txt:1:"},
        {"a wait beyond a day", "frames 1\nwait 1e300\n", 2, "",
         "play.txt:2: \"1e300\" is not a number of seconds"},
        {"too many frames", "frames 99999999999\n", 2, "",
         "play.txt:1: \"99999999999\" is not a number of frames"},
        {"a drag that lasts a year", "drag 0 0 10 10 31536000\n", 2, "", "play.txt:1:"},
        {"a shot that leaves its folder", "frames 1\nshot ../x\n", 2, "", "play.txt:2: a shot's name"},
        {"a shot by its full path", "shot /tmp/x\n", 2, "", "play.txt:1: a shot's name"},
        {"a hidden shot", "shot .x\n", 2, "", "play.txt:1: a shot's name"},
        {"the screen resized mid-run lays out again",
         "frames 2\nsize 2048 1536\nwait 0.6\n"
         "tap @GDPRConsent/Dialog/PanelContainer/AgreeButton\nwait 1.1\nexpect state MainMenu\n",
         0, "", ""},
        {"a screen of no width", "size 0 720\n", 2, "", "play.txt:1: a screen is WIDTH HEIGHT"},
        {"a screen beyond the largest", "size 8192 8192\n", 2, "", "play.txt:1: a screen is WIDTH HEIGHT"},
        {"a screen with one side", "size 1280\n", 2, "", "play.txt:1: wrong number of words"},
        {"control characters are shown, not sent", "jump\x1b[2J\x07\n", 2, "",
         "play.txt:1: unknown command \"jump\\x1b[2J\\x07\""},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Some cases agree to the consent; kept, it would make the next case open on the main menu
        // instead of the consent screen.
        fs::remove_all(data_);
        Played r = play(c.script);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
}

TEST_F(Runner, BadCommandLinesAndMissingScriptsGiveStatusTwo) {
    const std::vector<std::vector<std::string>> lines = {
        {VARNIQUE_BINARY, "--headless", "--script", (dir_ / "missing.txt").string()},
        {VARNIQUE_BINARY, "--headless", "--size", "wide"},
        {VARNIQUE_BINARY, "--headless", "--seconds"},
        {VARNIQUE_BINARY, "--fullscreen"},
    };
    for (const auto& args : lines) {
        Played r = launch(args);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_NE(r.err.find("varnique: "), std::string::npos);
    }
}

TEST_F(Runner, ScriptsThatAreNotSmallRegularFilesAndAbsurdOptionsAreRefused) {
    fs::path fifo = dir_ / "fifo", folder = dir_ / "folder", big = dir_ / "big.txt", wide = dir_ / "wide.txt";
    // Opening a FIFO to read it normally blocks until somebody writes. Nobody does here, so a game
    // that opened first and looked at the kind of file afterwards could hang this test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directories(folder);
    {
        // 1281592 lines of 9 bytes make 11534328 bytes, over the 10485760 allowed. The stream
        // closes at the end of the block, so everything is written before the game starts.
        std::ofstream out(big);
        std::string line = "frames 0\n";
        for (std::size_t n = 0; n < (11u << 20) / line.size(); ++n) out << line;
    }
    std::ofstream(wide) << "frames 1\n" << std::string(5000, ' ') << "frames 1\n";
    // /dev/zero has no end, so a game that read it whole before judging it would not come back.
    // 1e400 is beyond a double, and the last width is beyond a 64-bit integer.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--script", fifo.string()}, "is not a regular file"},
        {{"--script", folder.string()}, "is not a regular file"},
        {{"--script", "/dev/zero"}, "is not a regular file"},
        {{"--script", big.string()}, "is larger than 10485760 bytes"},
        {{"--script", wide.string()}, "wide.txt:2: the line is longer than 4096 characters"},
        {{"--seconds", "1.5e17"}, "--seconds wants"},
        {{"--seconds", "1e400"}, "--seconds wants"},
        {{"--size", "16384x16384"}, "--size wants"},
        {{"--size", "8192x8192"}, "--size wants"},
        {{"--size", "99999999999999999999x2"}, "--size wants"},
    };
    for (const auto& [extra, message] : cases) {
        SCOPED_TRACE(extra.back());
        std::vector<std::string> args = {VARNIQUE_BINARY, "--headless", "--data", data_.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        Played r = launch(args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    }
}

// The consent popup, then the rating popup with the grown-up gate over it: every backdrop takes
// the whole screen at every shape, so nothing under an open popup can be touched, and every key
// of the gate stays on screen.
TEST_F(Runner, EveryPopupBackdropCoversTheWholeScreenAtAnyShape) {
    const char* script =
        "frames 2\ndump\ntap @GDPRConsent/Dialog/PanelContainer/AgreeButton\nwait 1.1\n"
        "tap @MainMenuPanel/BottomLeft/FeedbackButton\nwait 0.5\ntap @RateScript/Dialog/FeedbackButton\n"
        "frames 2\ndump\n";
    for (auto [w, h] : {std::pair{4000, 720}, {720, 1600}, {1280, 720}, {2048, 1536}}) {
        std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        fs::remove_all(data_);
        Played r = play(script, {"--size", size});
        ASSERT_EQ(r.status, 0) << r.err;
        int backdrops = 0, gateControlsOnScreen = 0;
        bool gate = false;
        std::istringstream lines(r.out);
        for (std::string l; std::getline(lines, l);) {
            // "PATH X Y W H", where the path may hold spaces.
            std::vector<std::string> words;
            std::istringstream split(l);
            for (std::string word; split >> word;) words.push_back(word);
            if (words.size() < 5) continue;
            std::size_t n = words.size();
            int x = std::stoi(words[n - 4]), y = std::stoi(words[n - 3]), bw = std::stoi(words[n - 2]),
                bh = std::stoi(words[n - 1]);
            // The path is what is left after the four numbers and the four blanks before them: of
            // "A B 0 0 10 20", 13 characters, 6 digits and 4 blanks go, and "A B" remains.
            std::string path = l.substr(0, l.size() - (words[n - 4].size() + words[n - 3].size() +
                                                       words[n - 2].size() + words[n - 1].size() + 4));
            bool inside = x >= 0 && y >= 0 && x + bw <= w && y + bh <= h;
            if (path.find("GrownUpGate") != std::string::npos &&
                (path.find("/Keys/") != std::string::npos || path.find("/Close") != std::string::npos))
                gateControlsOnScreen += inside;
            // 9 is the length of /Backdrop; the size is tested first because the subtraction would
            // wrap round for a shorter path.
            if (path.size() < 9 || path.compare(path.size() - 9, 9, "/Backdrop") != 0) continue;
            ++backdrops;
            gate = gate || path.find("GrownUpGate") != std::string::npos;
            // A portrait screen shows the game in a 4:3 band across its middle; nothing outside it.
            const int band = w * 3 < h * 4 ? w * 3 / 4 : h, top = (h - band) / 2;
            // At 720 by 1600 the band is 720 * 3 / 4 = 540 high and starts at (1600 - 540) / 2 =
            // 530, so a backdrop has to begin at 531 or above and reach at least 1069. At 1280 by
            // 720 the band is the whole height, from 0 to 720. There is one pixel of slack at the
            // top and the bottom, none at the sides.
            EXPECT_TRUE(x <= 0 && y <= top + 1 && x + bw >= w && y + bh >= top + band - 1) << l;
        }
        EXPECT_TRUE(gate);
        EXPECT_GE(backdrops, 3);
        EXPECT_EQ(gateControlsOnScreen, 11) << "every key and the close button of the gate on screen";
    }
}

TEST_F(Runner, HelpAndVersionAnswerOnStandardOutputAndStartNothing) {
    // The size is wrong on purpose: a request for help is answered before the other options can be
    // refused.
    Played help = launch({VARNIQUE_BINARY, "--headless", "--help", "--size", "wide"});
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(help.out.rfind("usage: varnique ", 0), 0u) << help.out;
    for (const char* option : {"--headless", "--data", "--script", "--shots", "--size", "--seconds",
                               "--draw-every-frame", "--note-first-frame", "--version"})
        EXPECT_NE(help.out.find(std::string("  ") + option + " "), std::string::npos) << option;
    EXPECT_EQ(help.err, "") << "nothing starts";
    EXPECT_FALSE(fs::exists(data_));

    Played version = launch({VARNIQUE_BINARY, "--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "varnique " VARNIQUE_VERSION "\n");
    EXPECT_EQ(version.err, "");
}

TEST_F(Runner, WithoutAScriptItPlaysForTheGivenSeconds) {
    Played r = launch({VARNIQUE_BINARY, "--headless", "--data", data_.string(), "--seconds", "0.5"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("info: Creating Menu GDPRConsentPopup"), std::string::npos);
}

TEST_F(Runner, ADamagedSettingsFileIsKeptAsideAndTheGameStartsOnDefaults) {
    fs::create_directories(data_);
    std::ofstream(data_ / "settings.txt") << "\x01\x02 not settings at all\n";
    Played r = play("frames 2\nexpect state GDPRConsentPopup\nexpect log could not be read\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("warning: Settings file"), std::string::npos) << r.err;
    // Compared byte for byte, control characters included: the damaged file is set aside
    // unchanged, so what it held can still be looked at.
    EXPECT_EQ(slurp(data_ / "settings.txt.unreadable"), "\x01\x02 not settings at all\n");
}

TEST_F(Runner, ADataFolderThatCannotBeWrittenGivesAWarningAndTheGameGoesOn) {
    std::ofstream(dir_ / "a-file") << "x";
    // A plain file where a folder is needed stops the creation for every user, while permission
    // bits would not stop root.
    data_ = dir_ / "a-file" / "data";
    Played r = play("frames 2\nexpect state GDPRConsentPopup\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("warning: The data folder " + data_.string() + " cannot be written"),
              std::string::npos)
        << r.err;
}

// Everything the game reads or writes in its data folder, planted as links and FIFOs: nothing
// outside changes, nothing hangs, and the game plays on with regular files in their place.
TEST_F(Runner, LinksAndFifosPlantedInTheDataFolderAreNeverFollowedNorOpened) {
    fs::path outside = dir_ / "outside";
    fs::create_directories(outside / "album");
    fs::path victim = outside / "precious.txt";
    // The planted file links all point here, so a write through one of them would change this
    // text.
    std::ofstream(victim) << "keep me";
    fs::create_directories(data_);
    ASSERT_EQ(::mkfifo((data_ / "settings.txt").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((data_ / "KeptHand.txt").c_str(), 0644), 0);
    for (const char* name : {"settings.txt.tmp", "Varnique.png", ".Varnique.png.part", "Varnique.png.part"})
        fs::create_symlink(victim, data_ / name);
    fs::create_directory_symlink(outside / "album", data_ / "Pictures");
    std::ifstream wash(VARNIQUE_SOURCE_DIR "/tests/handwash/scripts/wash_the_hand.txt");
    std::ifstream decorate(VARNIQUE_SOURCE_DIR "/tests/decoration/scripts/decorate_the_hand.txt");
    std::ostringstream script;
    script << decorate.rdbuf();
    // The camera of the settings menu, with the picture folder a link: refused, said once.
    script << "tap @SettingMenu/MenuButton\nwait 0.4\ntap @SettingMenu/CameraButton\nwait 0.5\n"
              "expect log Pictures cannot be saved\n";
    Played r = play(script.str());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("is not a regular file"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("error: "), std::string::npos) << r.err;
    EXPECT_EQ(slurp(victim), "keep me");
    EXPECT_TRUE(fs::is_empty(outside / "album"));
    // symlink_status() looks at the entry itself. With plain status() a link left in place would
    // pass, since the file it points to is regular.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data_ / "settings.txt")));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data_ / "Varnique.png")));
    // The kept hand goes with the next character; its FIFO never stood in the game's way.
    EXPECT_FALSE(fs::is_fifo(fs::symlink_status(data_ / "KeptHand.txt")));
    EXPECT_NE(slurp(data_ / "settings.txt").find("ADS_ENABLED 1"), std::string::npos);
    // The next start finds the consent and none of the planted temporaries.
    Played again = play("frames 2\nexpect state MainMenu\n");
    EXPECT_EQ(again.status, 0) << again.err;
    for (const char* name : {"settings.txt.tmp", ".Varnique.png.part", "Varnique.png.part"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(data_ / name))) << name;
}

#if defined(__SANITIZE_ADDRESS__)
// GCC defines a macro under AddressSanitizer, Clang answers a feature test instead. That test sits
// in a branch of its own because a compiler without __has_feature could not parse it.
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

// A PNG that claims `width`x`height` pixels but holds one: a few dozen bytes whose decoding would
// ask for the whole claimed picture.
std::vector<std::uint8_t> pngClaiming(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = eng::encodePng({1, 1, 4, {10, 20, 30, 255}});
    // The header chunk's size fields, then its check sum over its type and data.
    auto put = [&](std::size_t at, std::uint32_t v) {
        // PNG numbers are stored highest byte first: 32767, or 0x7fff, becomes 0, 0, 0x7f, 0xff.
        for (int i = 0; i < 4; ++i) png[at + i] = std::uint8_t(v >> (24 - 8 * i));
    };
    // Eight bytes of signature, four of length and four of chunk type come before the width, which
    // puts it at 16 and the height at 20.
    put(16, width);
    put(20, height);
    // The sum covers the 4 bytes of type and 13 of data, from 12 to 28. It is made anew because a
    // stale one could have the picture refused as damaged, and the claimed size would not be what
    // is tested.
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 12; i < 29; ++i) {
        crc ^= png[i];
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? 0xedb88320u ^ (crc >> 1) : crc >> 1;
    }
    put(29, ~crc);
    return png;
}

// Three bytes make four digits; a last group of one or two bytes is filled up with = signs. A
// single 0x4d gives the values 19 and 16, so TQ==. No bytes give an empty text.
std::string base64(const std::vector<std::uint8_t>& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t n = std::uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= std::uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= bytes[i + 2];
        out += digits[(n >> 18) & 63];
        out += digits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

// A stored nail whose paint claims 32767x32767 pixels (4 GB to decode) is refused from its
// header: under a 4 GB limit of memory the game starts, keeps the file aside, and starts again.
TEST_F(Runner, APaintClaimingAHugePictureIsKeptAsideUnderALimitOfMemory) {
    fs::create_directories(data_);
    std::ofstream(data_ / "settings.txt") << "varnique-settings 1\nint ADS_ENABLED 1\n";
    const std::string kept =
        "Varnique kept hand 1\ncharacter 3\npaint 0 png " + base64(pngClaiming(32767, 32767)) + "\nend\n";
    std::ofstream(data_ / "KeptHand.txt") << kept;
    // The way to the hand: the wash of character 3, as a child plays it.
    std::string script = slurp(VARNIQUE_SOURCE_DIR "/tests/decoration/scripts/keep_across_starts_2.txt");
    // Only the way to the hand is wanted: the script is cut at its first log check, and a check of
    // the state is put in its place.
    script = script.substr(0, script.find("expect log")) + "expect state HandDecorationPanel\n";
    fs::path file = dir_ / "play.txt";
    std::ofstream(file) << script;
    const std::vector<std::string> args = {VARNIQUE_BINARY, "--headless", "--data",
                                           data_.string(),  "--script",   file.string()};
    // The first run meets the huge claim and warns once. The second finds the file already set
    // aside and has nothing to warn about.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        fs::path out = dir_ / "stdout", err = dir_ / "stderr";
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // Forked by hand, so that the limit set below falls on the child alone and not on the test
        // program.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The sanitizers reserve far more address space than this; the limit is the real game's.
            const rlimit most{4294967296ull, 4294967296ull};
            // 4294967296 bytes is 4 GiB. The claimed picture needs 32767 * 32767 * 4 = 4294705156
            // bytes, which is just under the limit by itself but does not fit beside the program,
            // so an attempt to decode it would run out of memory.
            if (!kSanitized && ::setrlimit(RLIMIT_AS, &most) != 0) _exit(120);
            int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(o, 1);
            ::dup2(e, 2);
            ::execv(argv[0], argv.data());
            _exit(121);
        }
        int ws = 0;
        waitpid(pid, &ws, 0);
        const std::string log = slurp(err);
        // Checked apart from the status, because running out of memory can end a program by a
        // signal, and then there is no exit code to read.
        ASSERT_TRUE(WIFEXITED(ws)) << "ended by signal " << WTERMSIG(ws) << "\n" << log;
        EXPECT_EQ(WEXITSTATUS(ws), 0) << log;
        std::size_t warnings = 0;
        for (std::size_t at = log.find("warning: Kept hand: "); at != std::string::npos;
             at = log.find("warning: Kept hand: ", at + 1))
            ++warnings;
        EXPECT_EQ(warnings, run == 1 ? 1u : 0u) << log;
        EXPECT_EQ(slurp(data_ / "KeptHand.txt.unreadable"), kept);
    }
}

// The first frame's note never waits for a reader: a FIFO nobody reads is refused with a line and
// the run goes on; a pipe that is read (as the start-up bench passes) gets its line.
TEST_F(Runner, TheFirstFrameNoteNeverWaitsForAReader) {
    const fs::path fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    // The read end is marked close-on-exec and stays with the test; the write end is inherited,
    // and /dev/fd names it by the same number in the child.
    const std::string pipe = "/dev/fd/" + std::to_string(ends[1]);
    for (const std::string& note : {fifo.string(), pipe}) {
        SCOPED_TRACE(note);
        const fs::path err = dir_ / "stderr";
        const pid_t pid = spawn({VARNIQUE_BINARY, "--headless", "--data", data_.string(), "--seconds", "0.2",
                                 "--draw-every-frame", "--note-first-frame", note},
                                err);
        ASSERT_NE(pid, 0);
        int ws = 0;
        bool ended = false;
        // 1200 looks 50 ms apart make a minute. A plain waitpid() would hang along with the game.
        // The loop stops as soon as the child is collected, since a second wait for it would fail.
        for (int i = 0; i < 1200 && !ended; ++i) {
            ended = waitpid(pid, &ws, WNOHANG) == pid;
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!ended) {
            ::kill(pid, SIGKILL);
            waitpid(pid, &ws, 0);
        }
        ASSERT_TRUE(ended) << "still waiting a minute on";
        EXPECT_TRUE(WIFEXITED(ws) && WEXITSTATUS(ws) == 0) << slurp(err);
        // The test's own write end is closed before the read. While it was open, a read from an
        // empty pipe would block; closed, it returns 0 and the check fails at once.
        if (note == pipe) {
            ::close(ends[1]);
            char got[16] = {};
            EXPECT_EQ(::read(ends[0], got, sizeof got), 6);
            EXPECT_STREQ(got, "shown\n");
            EXPECT_EQ(slurp(err).find("could not be noted"), std::string::npos) << slurp(err);
        } else {
            EXPECT_NE(
                slurp(err).find("The first frame could not be noted in " + note + " (nothing reads it)"),
                std::string::npos)
                << slurp(err);
        }
    }
    ::close(ends[0]);
}

TEST_F(Runner, ScreenshotsThatCannotBeWrittenSayWhy) {
    std::ofstream(dir_ / "a-file") << "x";
    Played r = play("frames 2\nshot first\n", {"--shots", (dir_ / "a-file" / "shots").string()});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("the screenshot could not be written to " +
                         (dir_ / "a-file" / "shots" / "first.png").string() + ": Not a directory"),
              std::string::npos)
        << r.err;
}

// A data folder that can be read but not written keeps the stored consent; pictures and the
// shared image are refused with a line each, and nothing lands in the working folder.
TEST_F(Runner, AReadOnlyDataFolderKeepsTheStoredConsentAndWritesNowhereElse) {
    Played first = play("frames 2\ntap @GDPRConsent/Dialog/PanelContainer/AgreeButton\nwait 1.1\n");
    ASSERT_EQ(first.status, 0) << first.err;
    std::string stored = slurp(data_ / "settings.txt");
    fs::path work = dir_ / "work";
    fs::create_directories(work);
    // Open to everyone, so that a stray file could land here if the game tried; an empty folder at
    // the end then means something.
    fs::permissions(work, fs::perms::all);
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    // The folder may be listed and entered but not written, by its owner either, so the test also
    // works when it is not run by root.
    fs::permissions(data_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                               fs::perms::others_exec);
    fs::permissions(data_ / "settings.txt", fs::perms::owner_read | fs::perms::others_read);
    fs::path file = dir_ / "play.txt";
    std::ofstream(file) << "frames 2\nexpect state MainMenu\ntap @MainMenuPanel/PlayButton\n"
                           "tap @SettingMenu/MenuButton\nwait 0.4\ntap @SettingMenu/CameraButton\nwait 0.5\n"
                           "expect log Pictures cannot be saved\n";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    // The game inherits the working folder of the test, and this is where a save without a full
    // path would end up.
    fs::current_path(work);
    Played r =
        launchAsUser({VARNIQUE_BINARY, "--headless", "--data", data_.string(), "--script", file.string()});
    fs::current_path(dir_);
    // Writing is allowed again, as a tear-down without root could not delete what the folder holds
    // otherwise.
    fs::permissions(data_, fs::perms::owner_all);
    // Where that user cannot reach the build, the run says nothing about the game, so the test is
    // skipped, not failed.
    if (r.status == kCannotStartAsUser)
        GTEST_SKIP() << "the user nobody cannot reach " << VARNIQUE_BINARY << " to run it";
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("the stored settings are read, changes are kept for this run only"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(slurp(data_ / "settings.txt"), stored);
    EXPECT_TRUE(fs::is_empty(work));
}

// timeout and Ctrl-C stop every run at once, with what was stored kept.
TEST_F(Runner, SigtermAndSigintEndARunCleanlyWithinMoments) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        fs::remove_all(data_);
        fs::path file = dir_ / "play.txt", err = dir_ / "stderr";
        // The last wait is a day long, so a clean end within the test's time can come only from
        // the signal.
        std::ofstream(file) << "frames 2\ntap @GDPRConsent/Dialog/PanelContainer/AgreeButton\nwait 1.1\n"
                               "expect state MainMenu\nwait 86400\n";
        std::vector<std::string> args = {VARNIQUE_BINARY, "--headless", "--data",
                                         data_.string(),  "--script",   file.string()};
        const pid_t pid = spawn(args, err);
        ASSERT_NE(pid, 0);
        // Until the consent is stored and the long wait has begun.
        for (int i = 0; i < 600 && slurp(data_ / "settings.txt").find("ADS_ENABLED 1") == std::string::npos;
             ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(pid, signal);
        int ws = 0;
        bool ended = false;
        // 200 looks 50 ms apart, 10 seconds in all. A game still running then is killed, so that
        // the failed test leaves no process behind.
        for (int i = 0; i < 200 && !ended; ++i) {
            ended = waitpid(pid, &ws, WNOHANG) == pid;
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!ended) {
            ::kill(pid, SIGKILL);
            waitpid(pid, &ws, 0);
        }
        ASSERT_TRUE(ended) << "still running 10 s after the signal";
        EXPECT_TRUE(WIFEXITED(ws));
        // An exit, not a death by signal: the game has to catch it and leave by itself, with 143
        // for SIGTERM and 130 for SIGINT.
        EXPECT_EQ(WEXITSTATUS(ws), 128 + signal);
        std::string log = slurp(err);
        EXPECT_NE(log.find("info: stopped by signal"), std::string::npos) << log;
        EXPECT_NE(log.find("info: reminder: "), std::string::npos) << log;  // consent was given
        EXPECT_NE(slurp(data_ / "settings.txt").find("ADS_ENABLED 1"), std::string::npos);
    }
}

TEST_F(Runner, AReminderIsScheduledOnlyWithConsent) {
    // The run without consent has to come first: both share a data folder, and a stored consent
    // would carry over.
    Played without = play("frames 2\nwait 0.5\n");
    EXPECT_EQ(without.status, 0) << without.err;
    EXPECT_EQ(without.err.find("reminder"), std::string::npos) << without.err;
    Played with = play("frames 2\ntap @GDPRConsent/Dialog/PanelContainer/AgreeButton\nwait 1.1\n");
    EXPECT_EQ(with.status, 0) << with.err;
    EXPECT_NE(with.err.find("info: reminder: Varnique: "), std::string::npos) << with.err;
}

// Killed at any moment while it keeps saving (settings at every sound switch, pictures from
// the camera), the game leaves every stored file whole, and the next start clears what the
// killed writes left behind.
TEST_F(Runner, AKillDuringSavesLeavesEveryStoredFileAndPictureWhole) {
    fs::path file = dir_ / "saves.txt";
    {
        std::ofstream out(file);
        out << "frames 2\ntap @GDPRConsent/Dialog/PanelContainer/AgreeButton\nwait 1.1\n"
               "tap @MainMenuPanel/PlayButton\ntap @SettingMenu/MenuButton\nwait 0.4\n";
        for (int i = 0; i < 400; ++i)
            out << "tap @SettingMenu/SoundButton\ntap @SettingMenu/CameraButton\nframes 1\n";
    }
    std::mt19937 random(2024);
    int pictures = 0;
    for (int trial = 0; trial < 8; ++trial) {
        SCOPED_TRACE(trial);
        fs::path err = dir_ / "stderr";
        std::vector<std::string> args = {VARNIQUE_BINARY, "--headless", "--data",
                                         data_.string(),  "--script",   file.string()};
        const pid_t pid = spawn(args, err);
        ASSERT_NE(pid, 0);
        // Until the saving has begun, then a moment more, at random.
        for (int i = 0; i < 400 && slurp(err).find("Screenshot finished saving") == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 700)(random)));
        ::kill(pid, SIGKILL);
        // SIGKILL cannot be caught, so the game gets no chance to finish a write. Collecting it
        // here makes sure that it is gone before its files are read.
        waitpid(pid, nullptr, 0);
        {
            eng::Log::Capture log;
            // Read with the game's own class: a torn file would leave a line in the captured log.
            // Read-only, so that the check does not itself alter what the kill left.
            eng::Settings stored(data_.string(), eng::Settings::Access::ReadOnly);
            // The text streamed on is evaluated only when the check fails, so lines()[0] is not
            // asked of an empty list.
            EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
            EXPECT_EQ(stored.getInt("ADS_ENABLED"), 1);
        }
        for (auto& e : fs::directory_iterator(data_ / "Pictures" / "Varnique")) {
            // A half-written temporary may lie here at this point. What counts is that a picture
            // under its final name is whole.
            if (e.path().extension() != ".png") continue;
            EXPECT_TRUE(eng::readPngFile(e.path().string())) << e.path();
            ++pictures;
        }
    }
    EXPECT_GT(pictures, 0);  // the kills came while pictures were being saved
    Played again = play("frames 2\nexpect state MainMenu\n");
    EXPECT_EQ(again.status, 0) << again.err;
    for (const fs::path& folder : {data_, data_ / "Pictures" / "Varnique"})
        for (auto& e : fs::directory_iterator(folder))
            EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

}  // namespace
