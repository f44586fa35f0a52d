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
// or taps at random gets through one try in a hundred. It stands between
// the screens and the platform, so the screens ask for links and shares as always.
class GrownUpGate : public eng::LinkOpener, public eng::ShareSheet, public BackKeyOverlay {
  public:
    struct Question {
        int a = 0, b = 0;  // their sum is below kAnswers
        std::string text;  // "What is forty-seven plus five?"
        int answer() const { return a + b; }
    };

    static constexpr std::size_t kDigits = 2;
    static constexpr int kAnswers = 100;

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
    const Question& question() const { return question_; }
    // A grown-up's answer: the right one lets the request through; a wrong one asks again.
    void answer(int value);
    // One key of the keypad; the second digit gives the answer.
    void typeDigit(int digit);
    const std::string& typed() const { return typed_; }
    void close();
    bool closeOnBack() override;
    void answerCorrectly() { answer(question_.answer()); }

    static Question makeQuestion(std::mt19937& rng);

  private:
    void ask(std::function<void()> action);
    eng::World& world_;
    eng::LinkOpener& links_;
    eng::ShareSheet& share_;
    Layout layout_;
    std::mt19937 rng_;
    Question question_;
    std::function<void()> pending_;
    std::string typed_;
    eng::Ref<eng::Object> panel_;
};

// The gate's panel: its keys call these operations; it shows what has been typed so far.
class GrownUpGatePanel : public eng::ComponentOf<GrownUpGatePanel> {
  public:
    eng::Ref<eng::Object> display;  // carries the label of the typed digits

    static void registerHandlers(eng::Handlers<GrownUpGatePanel>& h);
    void Digit(int digit);
    void Close();
    void showTyped(const std::string& typed);
};

}  // namespace varnique
