#pragma once

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/platform/services.hpp"

namespace eng {
class Object;
class World;
}  // namespace eng

// A grown-up's task in front of everything that leaves the game (the store page, the feedback
// mail, the share sheet): a sum written out in words, answered from four numbers. It stands
// between the screens and the platform, so the screens ask for links and shares as always.
class GrownUpGate : public eng::LinkOpener, public eng::ShareSheet {
public:
    struct Question {
        int a = 0, b = 0;
        std::vector<int> choices;  // the sum and three others, shuffled
        std::string text;          // "What is seven plus five?"
        int answer() const { return a + b; }
    };

    GrownUpGate(eng::World& world, eng::LinkOpener& links, eng::ShareSheet& share, unsigned seed = std::random_device{}());

    bool open(const std::string& url) override;
    bool share(const std::string& mediaPath, const std::string& subject, const std::string& message,
               bool isImage) override;

    bool isOpen() const;
    const Question& question() const { return question_; }
    // A grown-up's answer: the right one lets the request through; a wrong one asks again.
    void answer(int value);
    void close();
    void answerCorrectly() { answer(question_.answer()); }

    static Question makeQuestion(std::mt19937& rng);

private:
    void ask(std::function<void()> action);
    eng::World& world_;
    eng::LinkOpener& links_;
    eng::ShareSheet& share_;
    std::mt19937 rng_;
    Question question_;
    std::function<void()> pending_;
    eng::Ref<eng::Object> panel_;
};

// The gate's panel: its buttons call these operations.
class GrownUpGatePanel : public eng::ComponentOf<GrownUpGatePanel> {
public:
    static void registerHandlers(eng::Handlers<GrownUpGatePanel>& h);
    void Answer(int value);
    void Close();
};
