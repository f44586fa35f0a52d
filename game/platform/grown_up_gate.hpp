#pragma once

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/platform/services.hpp"
#include "game/core/back_key_overlay.hpp"

namespace eng {
class Object;
class World;
}  // namespace eng

namespace varnique {

// A grown-up's task in front of everything that leaves the game (the store page, the feedback
// mail, the share sheet): a sum written out in words, typed as its two digits on a keypad (07
// for seven). Every answer from 00 to 99 is equally likely, so a child who always types the same
// or taps at random gets through one try in a hundred. Three wrong answers close it and lock it
// for a while, longer each time until a grown-up passes, so that tapping on and on gets no
// further. It stands between the screens and the platform, so the screens ask for links and
// shares as always.
class GrownUpGate : public eng::LinkOpener, public eng::ShareSheet, public BackKeyOverlay {
  public:
    struct Question {
        int a = 0, b = 0;  // their sum is below kAnswers
        std::string text;  // "What is forty-seven plus five?"
        int answer() const { return a + b; }
    };

    static constexpr std::size_t kDigits = 2;
    static constexpr int kAnswers = 100;
    static constexpr int kWrongAnswersBeforeLock = 3;
    // Seconds of real time: the first lock, doubled with each lock after it up to the longest.
    static constexpr double kFirstLock = 15, kLongestLock = 60;

    // Builds the gate's panel for a question; the layout lives with the other layouts, above this.
    using Layout = std::function<eng::Object&(eng::World&, const Question&)>;

    GrownUpGate(eng::World& world, eng::LinkOpener& links, eng::ShareSheet& share, Layout layout,
                unsigned seed = std::random_device{}());

    bool open(const std::string& url) override;
    void openThen(const std::string& url, std::function<void(bool opened)> done) override;
    // Runs `action` once a grown-up has answered; closing the gate drops it.
    void guard(std::function<void()> action);
    bool share(const std::string& mediaPath, const std::string& subject, const std::string& message,
               bool isImage) override;

    bool isOpen() const;
    // Locked after too many wrong answers: a request shows the gate with its keys switched off,
    // and turns into a question if it is still open when the lock ends. True while such a gate
    // is open, and while a request would open one.
    bool locked() const;
    double secondsLocked() const;
    const Question& question() const { return question_; }
    // A grown-up's answer: the right one lets the request through; a wrong one asks again, or
    // closes and locks the gate after too many.
    void answer(int value);
    // One key of the keypad; the second digit gives the answer.
    void typeDigit(int digit);
    const std::string& typed() const { return typed_; }
    void close();
    bool closeOnBack() override;
    void answerCorrectly() { answer(question_.answer()); }

    static Question makeQuestion(std::mt19937& rng);
    // Each frame the panel is open: the lock's count-down, and the question once it ends.
    void tick();

  private:
    void ask(std::function<void()> action);
    double now() const;
    bool lockRunning() const;
    eng::World& world_;
    eng::LinkOpener& links_;
    eng::ShareSheet& share_;
    Layout layout_;
    std::mt19937 rng_;
    Question question_;
    std::function<void()> pending_;
    std::string typed_;
    eng::Ref<eng::Object> panel_;
    bool panelLocked_ = false;
    int wrongAnswers_ = 0;  // since the last pass
    int locks_ = 0;         // since the last pass
    double lockedUntil_ = 0;
};

// The gate's panel: its keys call these operations; it shows what has been typed so far.
class GrownUpGatePanel : public eng::ComponentOf<GrownUpGatePanel> {
  public:
    eng::Ref<eng::Object> display;   // carries the label of the typed digits
    eng::Ref<eng::Object> question;  // carries the question's label
    eng::Ref<eng::Object> hint;      // carries the label under the question
    eng::Ref<eng::Object> keys;      // the keypad's buttons are its children

    static void registerHandlers(eng::Handlers<GrownUpGatePanel>& h);
    void digit(int digit);
    void close();
    void showTyped(const std::string& typed);
    // The locked gate: its keys faded and switched off, and how long it stays so.
    void showLocked(double secondsLeft);
    void onUpdate() override;

  private:
    int secondsShown_ = -1;
};

}  // namespace varnique
