/*
 * Plays random gestures against the game until the event count is reached, a check fails, the game
 * quits or a stop signal comes. For each event step() rolls a kind of gesture, takes its points
 * mostly from the current touch targets, and pushes presses, moves and lifts into the world's
 * input with frames played between them. check() then looks at the screen stack and at the log
 * lines gathered since the last check. All random choices share one generator, so adding or
 * reordering a draw changes what a seed plays.
 */
#include "app/storm.hpp"

#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/session.hpp"
#include "app/stop_signal.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/touch_dispatch.hpp"
#include "game/core/game_navigation_controller.hpp"
#include "game/core/game_state.hpp"

namespace varnique::app {

namespace {

using T = eng::InputEvent::Type;

bool has(const std::string& path, const char* word) {
    return path.find(word) != std::string::npos;
}

// How much a child is drawn to a target: what moves the game on, more; leaving, less.
double appeal(const std::string& path) {
    // Tested first, so a path with "NailContainer" gets 10 and not the 4 that "Nail" would give it
    // below. The numbers count only against each other: among targets of 10, 4 and 0.4, the first
    // is picked about 69 times in 100.
    if (has(path, "NailContainer") || has(path, "OnScreen")) return 10;
    for (const char* w : {"Play", "Next", "Agree", "Figure", "CharacterGrid", "Finish", "Nail", "Finger",
                          "OnScreen", "Apply", "Share", "Camera", "Keys/"})
        if (has(path, w)) return 4;
    for (const char* w : {"Home", "Close", "Back", "Exit", "NotNow", "Retry"})
        if (has(path, w)) return 0.4;
    return 1;
}

class Storm {
  public:
    Storm(Session& s, unsigned seed) : s_(s), random_(seed) {}

    int run(long events) {
        for (long e = 0; e < events && !stopRequested(); ++e) {
            step();
            ++done_;
            // Checked before gameQuit(), so the log lines of the event that ended the game are
            // judged too. Quitting or a stop signal still returns 0.
            if (std::string problem = check(); !problem.empty()) {
                std::fprintf(stderr, "varnique: storm: after event %ld: %s\n", done_, problem.c_str());
                summary();
                return 1;
            }
            if (s_.gameQuit()) break;
            if (done_ % 20000 == 0) std::fprintf(stderr, "varnique: storm: %ld events\n", done_);
        }
        summary();
        return 0;
    }

  private:
    eng::World& world() { return s_.world(); }
    float width() { return static_cast<float>(world().screenWidth()); }
    float height() { return static_cast<float>(world().screenHeight()); }
    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(random_); }
    // The distribution includes both ends, hence n - 1: below(4) gives 0 to 3. n must be at least
    // 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    void push(T type, int finger, eng::Vec2 p) {
        world().input().push({type, finger, p});
        s_.inputGiven();
    }
    // The result is dropped: once the game has quit, further calls play nothing, and run() notices
    // after the step.
    void frames(long n) { s_.runFrames(n); }

    // Anywhere, a little beyond the edges too.
    eng::Vec2 anywhere() {
        return {static_cast<float>(uniform(-0.05, 1.05) * width()),
                static_cast<float>(uniform(-0.05, 1.05) * height())};
    }

    // Weights are kept in the order of the targets, so the index drawn fits both lists. When
    // rubbing, a "Hand/" path counts six times over (4 becomes 24) and the waiting tool counts
    // nothing, so the stroke does not end on it.
    eng::Vec2 target(bool rubbing) {
        std::vector<eng::ui::TouchTarget> targets = eng::ui::touchTargets(world());
        std::vector<double> weights;
        for (const auto& t : targets) {
            double w = appeal(t.path);
            if (rubbing && has(t.path, "Hand/")) w *= 6;
            if (rubbing && has(t.path, "OnScreen")) w = 0;
            weights.push_back(w);
        }
        // Must come before the draw: a distribution without weights still yields index 0, which an
        // empty list does not have.
        if (targets.empty()) return anywhere();
        std::size_t i = std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(random_);
        const eng::Rect& r = targets[i].screen;
        // Keeps to the middle of the target: one that starts at 100 and is 50 wide is touched
        // between 110 and 140.
        return {static_cast<float>(r.x + uniform(0.2, 0.8) * r.w),
                static_cast<float>(r.y + uniform(0.2, 0.8) * r.h)};
    }

    // The wash tool that waits beside the hand, else anything.
    eng::Vec2 toolOnScreen() {
        for (const auto& t : eng::ui::touchTargets(world()))
            if (has(t.path, "OnScreen")) return t.screen.center();
        return target(false);
    }

    // Each move gets its own frame, so the game sees the whole path: with moves = 4 the finger is
    // at 25, 50, 75 and 100 percent of the way. moves must be at least 1.
    void drag(eng::Vec2 from, eng::Vec2 to, int moves, int finger = 0) {
        push(T::FingerDown, finger, from);
        frames(1);
        for (int i = 1; i <= moves; ++i) {
            push(T::FingerMove, finger,
                 from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
            frames(1);
        }
        push(T::FingerUp, finger, to);
        frames(1);
    }

    void step() {
        GameNavigationController* nav = world().services().get<GameNavigationController>();
        bool washing = nav && !nav->navigationStack().empty() &&
                       nav->navigationStack().back() == GameState::HandWashPanel;
        // The branches below split 0 to 99 into shares, such as 50 in 100 for a tap on a target.
        // At the wash three rolls in four are replaced by 75, which lands in the rubbing branch;
        // with its normal 10 in 100 that makes 77.5 percent.
        int roll = below(100);
        // At the wash a child mostly rubs: each tool needs a few seconds over the hand.
        if (washing && below(4) != 0) roll = 75;
        if (roll < 50) {  // a tap on something
            // The point is chosen once, so the lift lands where the press did even if the screen
            // changed in between.
            eng::Vec2 p = target(false);
            push(T::FingerDown, 0, p);
            frames(1 + below(3));
            push(T::FingerUp, 0, p);
            frames(1 + below(4));
        } else if (roll < 60) {  // a tap anywhere
            eng::Vec2 p = anywhere();
            push(T::FingerDown, 0, p);
            frames(1);
            push(T::FingerUp, 0, p);
            frames(1);
        } else if (roll < 70) {  // a drag, sometimes off the edge
            eng::Vec2 a = target(false);
            drag(a, below(2) ? anywhere() : target(false), 2 + below(30));
        } else if (roll < 80) {  // rubbing a tool over the hand, or paint over a nail
            eng::Vec2 a = washing && below(4) ? toolOnScreen() : target(false), b = target(true);
            push(T::FingerDown, 0, a);
            frames(1);
            // 40 to 149 frames at the wash, about 0.7 to 2.5 seconds, and 10 to 59 elsewhere.
            // Never below 10, so the ten-move glide that opens the stroke always reaches b before
            // the finger jitters around it.
            int hold = washing ? 40 + below(110) : 10 + below(50);
            for (int i = 0; i < hold; ++i) {
                eng::Vec2 wiggle{static_cast<float>(uniform(-40, 40)), static_cast<float>(uniform(-40, 40))};
                push(T::FingerMove, 0,
                     i < 10 ? a + (b - a) * (static_cast<float>(i + 1) / 10.0f) : b + wiggle);
                frames(1);
            }
            push(T::FingerUp, 0, b);
            frames(1);
        } else if (roll < 87) {  // several fingers at once, lifted in any order
            int fingers = 2 + below(4);
            std::vector<eng::Vec2> at;
            for (int f = 0; f < fingers; ++f) {
                at.push_back(below(2) ? target(false) : anywhere());
                // All presses are queued before the next frame runs, so the game meets them
                // together.
                push(T::FingerDown, f, at.back());
            }
            frames(1);
            for (int m = 0; m < below(10); ++m) {
                int f = below(fingers);
                // A reference, so each move is stored and the finger later lifts where it last
                // was.
                eng::Vec2& finger = at[static_cast<std::size_t>(f)];
                finger = finger + eng::Vec2{static_cast<float>(uniform(-60, 60)),
                                            static_cast<float>(uniform(-60, 60))};
                push(T::FingerMove, f, finger);
                frames(1);
            }
            // Lifts go from the highest finger number down; a frame follows each only half the
            // time, so several may fall in one frame.
            for (int f = fingers - 1; f >= 0; --f) {
                push(T::FingerUp, f, at[static_cast<std::size_t>(f)]);
                if (below(2)) frames(1);
            }
            frames(1);
        } else if (roll < 91) {  // the back key, but never the one that closes the game
            // With a single screen on the stack no key is sent, but the frames below still run.
            if (nav && nav->navigationStack().size() > 1) {
                world().input().push({T::KeyDown, 0, {}, eng::Key::Back});
                s_.inputGiven();
            }
            frames(1 + below(3));
        } else {  // a moment's pause: animations and delays run out
            frames(below(20));
        }
    }

    std::string check() {
        GameNavigationController* nav = world().services().get<GameNavigationController>();
        if (!nav || nav->navigationStack().empty()) return "the game has no screen";
        reached_.insert(gameStateName(nav->navigationStack().back()));
        partsShown();
        std::string problem;
        // Reads to the end even after a problem is found, so the counts stay complete while the
        // first problem is the one reported.
        for (const eng::LogLine& l : log_.lines()) {
            if (l.level == eng::LogLevel::Error && problem.empty()) problem = "an error line: " + l.text;
            // rfind with position 0 matches only at the start of the line.
            bool leaves = l.text.rfind("open link: ", 0) == 0 || l.text.rfind("share: ", 0) == 0;
            // What leaves the game comes straight from a passed gate, nothing in between.
            if (leaves && previous_ != "grown-up gate: passed" && problem.empty())
                problem = "left the game without the grown-up gate: " + l.text;
            passes_ += l.text == "grown-up gate: passed";
            left_ += leaves;
            // Kept between checks, so a pass logged last in one event still covers a link logged
            // first in the next. One pass covers one line: after a pass, a share and another
            // share, the second share is reported.
            previous_ = l.text;
        }
        log_.clear();  // a million events would otherwise keep every line
        return problem;
    }

    // The screens that are parts of another: the nail on its finger, and the photo view of the
    // finished hand with its final buttons.
    void partsShown() {
        for (const auto& t : eng::ui::touchTargets(world())) {
            if (has(t.path, "IsolatedFingerScene")) reached_.insert("nail");
            if (has(t.path, "FinalButtons/")) reached_.insert("photo");
        }
    }

    void summary() {
        std::string screens;
        // The set lists each screen once, in alphabetical order.
        for (const std::string& r : reached_) screens += " " + r;
        std::printf("storm: %ld events, %ld frames, %d through the grown-up gate (%d passes), screens:%s\n",
                    done_, world().clock().frameCount, left_, passes_, screens.c_str());
        // The summary goes to standard output, while progress and problems go to standard error.
        std::fflush(stdout);
    }

    Session& s_;
    std::mt19937 random_;
    eng::Log::Capture log_;
    std::string previous_;
    long done_ = 0;
    int passes_ = 0, left_ = 0;
    std::set<std::string> reached_;
};

}  // namespace

int runStorm(Session& session, long events, unsigned seed) {
    return Storm(session, seed).run(events);
}

}  // namespace varnique::app
