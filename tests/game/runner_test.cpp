#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/scene/screen_panels.hpp"
#include "tests/support/test_folder.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Played {
    int status = -1;
    std::string out, err;
};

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
        dir = testFolder("runner");
        fs::remove_all(dir);
        fs::create_directories(dir);
        data = dir / "data";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    Played play(const std::string& script, std::vector<std::string> extra = {}) {
        fs::path file = dir / "play.txt";
        std::ofstream(file) << script;
        std::vector<std::string> args = {VARNIQUE_BINARY, "--headless", "--data",
                                         data.string(),   "--script",   file.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return launch(args);
    }

    Played launch(const std::vector<std::string>& args) {
        fs::path out = dir / "stdout", err = dir / "stderr";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        pid_t pid = 0;
        Played r;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
            int ws = 0;
            waitpid(pid, &ws, 0);
            r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
        }
        posix_spawn_file_actions_destroy(&actions);
        r.out = slurp(out);
        r.err = slurp(err);
        return r;
    }

    fs::path dir, data;
};

TEST_F(Runner, AFreshInstallOpensOnConsentAfterRegisteringEveryScreenInOrder) {
    Played r = play("# first start\nframes 2\n\nexpect state GDPRConsentPopup   # the dialog\n");
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> created;
    std::istringstream lines(r.err);
    for (std::string l; std::getline(lines, l);)
        if (l.rfind("info: Creating Menu ", 0) == 0) created.push_back(l.substr(20));
    std::vector<std::string> expected;
    for (const PanelLayout& p : panelLayouts()) expected.push_back(gameStateName(p.state));
    EXPECT_EQ(created, expected);
    EXPECT_EQ(r.out, "");
}

struct ScriptCase {
    const char* label;
    const char* script;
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
         "play.txt:2: a target is @PATH or X Y"},
        {"a target that matches nothing", "frames 1\ntap @NoSuchButton\n", 1, "",
         "play.txt:2: nothing to touch matches @NoSuchButton"},
        {"no gate open", "frames 1\ngate pass\n", 1, "", "play.txt:2: no grown-up gate is open"},
        {"quit ends the run early", "quit\nexpect state MainMenu\n", 0, "", ""},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(data);
        Played r = play(c.script);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
}

TEST_F(Runner, BadCommandLinesAndMissingScriptsGiveStatusTwo) {
    const std::vector<std::vector<std::string>> lines = {
        {VARNIQUE_BINARY, "--headless", "--script", (dir / "missing.txt").string()},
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

TEST_F(Runner, WithoutAScriptItPlaysForTheGivenSeconds) {
    Played r = launch({VARNIQUE_BINARY, "--headless", "--data", data.string(), "--seconds", "0.5"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("info: Creating Menu GDPRConsentPopup"), std::string::npos);
}

TEST_F(Runner, ADamagedSettingsFileIsKeptAsideAndTheGameStartsOnDefaults) {
    fs::create_directories(data);
    std::ofstream(data / "settings.txt") << "\x01\x02 not settings at all\n";
    Played r = play("frames 2\nexpect state GDPRConsentPopup\nexpect log could not be read\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("warning: Settings file"), std::string::npos) << r.err;
    EXPECT_EQ(slurp(data / "settings.txt.unreadable"), "\x01\x02 not settings at all\n");
}

TEST_F(Runner, ADataFolderThatCannotBeWrittenGivesAWarningAndTheGameGoesOn) {
    std::ofstream(dir / "a-file") << "x";
    data = dir / "a-file" / "data";
    Played r = play("frames 2\nexpect state GDPRConsentPopup\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("warning: The data folder " + data.string() + " cannot be written"),
              std::string::npos)
        << r.err;
}

}  // namespace
