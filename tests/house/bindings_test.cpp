// Every operation named by a string reaches one: the bindings of every screen resolve to a
// component that has the operation, and every name the code sends is one some class registers,
// so a misspelt name fails here instead of showing as a log line when the button is pressed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/component.hpp"
#include "engine/ui/binding_check.hpp"
#include "engine/ui/button.hpp"
#include "game/scene/grown_up_gate_layout.hpp"
#include "tests/support/menu_fixture.hpp"

namespace fs = std::filesystem;

namespace {

struct Listener : eng::ComponentOf<Listener> {
    void onPlay() {}
    static void registerHandlers(eng::Handlers<Listener>& h) { h.on("OnPlay", &Listener::onPlay); }
};

TEST(Bindings, AMisspeltOrTargetlessBindingIsNamedWithWhereItIs) {
    eng::World w;
    eng::Object& target = w.create("Target");
    target.addComponent<Listener>();
    eng::Object& button = w.create("Play", &target);
    auto* b = button.addComponent<eng::ui::Button>();
    b->onClick = {eng::ui::bind(target, "OnPlay"), eng::ui::bind(target, "OnPaly")};
    eng::Object& gone = w.create("Gone");
    b->onPress = {eng::ui::bind(gone, "OnPlay")};
    w.destroyNow(gone);
    EXPECT_EQ(eng::ui::unresolvedBindings(w),
              (std::vector<std::string>{"Target/Play: onClick OnPaly: no component of Target has it",
                                        "Target/Play: onPress OnPlay has no target"}));
    EXPECT_TRUE(eng::someClassHandles("OnPlay"));
    EXPECT_FALSE(eng::someClassHandles("OnPaly"));
}

class EveryScreen : public MenuRun {};

TEST_F(EveryScreen, EveryBindingReachesAnOperation) {
    std::set<std::string> unresolved;
    auto look = [&] {
        for (const std::string& u : eng::ui::unresolvedBindings(*world_)) unresolved.insert(u);
    };
    look();
    std::vector<varnique::GameState> states;
    for (const auto& [state, panel] : nav().panelsTable()) states.push_back(state);
    ASSERT_GE(states.size(), 10u);
    for (varnique::GameState state : states) {
        SCOPED_TRACE(varnique::gameStateName(state));
        nav().pushPanel(state);
        frames(3);
        look();
    }
    // The grown-up gate, built when a grown-up's way out is asked for.
    varnique::buildGrownUpGate(*world_, {.a = 40, .b = 2, .text = "What is forty plus two?"});
    frames(1);
    look();
    for (const std::string& u : unresolved) ADD_FAILURE() << u;
}

// The names that the game's code sends, calls, delays or binds by a string written in it (the
// engine's touch messages are offered to whoever wants them, and need no receiver).
std::set<std::string> namesSentInCode() {
    const std::regex sent(
        R"re(\b(?:send|sendUpwards|broadcast|call|invoke|cancelInvoke|bind|bindSender|bindSenderName|bindSenderAndParentName)\(([^;"]*?)"([A-Za-z_][A-Za-z0-9_]*)")re");
    std::set<std::string> names;
    for (const char* folder : {"game", "app"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(VARNIQUE_SOURCE_DIR) / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".hpp") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            for (std::sregex_iterator it(s.begin(), s.end(), sent), end; it != end; ++it)
                names.insert((*it)[2].str());
        }
    }
    return names;
}

TEST(Names, EveryNameTheGameSendsIsAnOperationOfSomeClass) {
    const std::set<std::string> names = namesSentInCode();
    ASSERT_GE(names.size(), 20u) << "the source scan finds the sends";
    for (const std::string& name : names) EXPECT_TRUE(eng::someClassHandles(name)) << name;
}

}  // namespace
