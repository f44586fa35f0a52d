#include "game/platform/grown_up_gate.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "game/scene/grown_up_gate_layout.hpp"

namespace {
const char* kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
}

GrownUpGate::GrownUpGate(eng::World& world, eng::LinkOpener& links, eng::ShareSheet& share, unsigned seed)
    : world_(world), links_(links), share_(share), rng_(seed) {}

GrownUpGate::Question GrownUpGate::makeQuestion(std::mt19937& rng) {
    std::uniform_int_distribution<int> term(2, 9);
    Question q;
    q.a = term(rng);
    q.b = term(rng);
    q.text = std::string("What is ") + kWords[q.a] + " plus " + kWords[q.b] + "?";
    q.choices = {q.answer()};
    std::uniform_int_distribution<int> near(-4, 4);
    while (q.choices.size() < 4) {
        int c = q.answer() + near(rng);
        if (c >= 2 && std::find(q.choices.begin(), q.choices.end(), c) == q.choices.end()) q.choices.push_back(c);
    }
    std::shuffle(q.choices.begin(), q.choices.end(), rng);
    return q;
}

bool GrownUpGate::isOpen() const { return static_cast<bool>(panel_); }

void GrownUpGate::ask(std::function<void()> action) {
    pending_ = std::move(action);
    question_ = makeQuestion(rng_);
    // Deferred: the answer that asks again comes from a button inside the old panel.
    if (eng::Object* old = panel_.get()) world_.destroy(*old);
    panel_ = &buildGrownUpGate(world_, question_);
    eng::logInfo("grown-up gate: " + question_.text);
}

bool GrownUpGate::open(const std::string& url) {
    ask([this, url] { links_.open(url); });
    return true;
}

bool GrownUpGate::share(const std::string& mediaPath, const std::string& subject, const std::string& message,
                        bool isImage) {
    ask([this, mediaPath, subject, message, isImage] { share_.share(mediaPath, subject, message, isImage); });
    return true;
}

void GrownUpGate::answer(int value) {
    if (!isOpen()) return;
    if (value != question_.answer()) {
        eng::logInfo("grown-up gate: not this one");
        auto action = std::move(pending_);
        ask(std::move(action));
        return;
    }
    auto action = std::move(pending_);
    close();
    eng::logInfo("grown-up gate: passed");
    if (action) action();
}

void GrownUpGate::close() {
    pending_ = nullptr;
    if (eng::Object* p = panel_.get()) world_.destroy(*p);
    panel_.reset();
}

void GrownUpGatePanel::registerHandlers(eng::Handlers<GrownUpGatePanel>& h) {
    h.on("Answer", &GrownUpGatePanel::Answer);
    h.on("Close", &GrownUpGatePanel::Close);
}

void GrownUpGatePanel::Answer(int value) {
    if (GrownUpGate* g = world().service<GrownUpGate>()) g->answer(value);
}

void GrownUpGatePanel::Close() {
    if (GrownUpGate* g = world().service<GrownUpGate>()) g->close();
}
