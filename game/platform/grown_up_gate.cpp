/*
 * Puts a spelled-out sum between a request to leave the game and the call that carries it out.
 * Links, shares and guarded actions all become a closure that `ask` stores in `pending_` while it
 * draws a new question and builds its panel. Keypad presses reach the gate through the world's
 * service lookup, and the second digit submits the number. A right answer closes the panel and
 * runs the closure, a wrong one asks again with the same closure, and closing drops it. Only one
 * request is held at a time.
 */
#include "game/platform/grown_up_gate.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/widget.hpp"

namespace varnique {

namespace {
const char* kOnes[] = {"zero",     "one",     "two",     "three",     "four",     "five",    "six",
                       "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
                       "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const char* kTens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

// Works for 0 to 99 only, the bounds of the two tables: 47 gives "forty" + "-" + "seven", while 40
// has no remainder and stays "forty".
std::string numberInWords(int n) {
    if (n < 20) return kOnes[n];
    return std::string(kTens[n / 10]) + (n % 10 ? std::string("-") + kOnes[n % 10] : "");
}
}  // namespace

GrownUpGate::GrownUpGate(eng::World& world, eng::LinkOpener& links, eng::ShareSheet& share, Layout layout,
                         unsigned seed)
    : world_(world), links_(links), share_(share), layout_(std::move(layout)), rng_(seed) {}

GrownUpGate::Question GrownUpGate::makeQuestion(std::mt19937& rng) {
    // Every answer from 00 to 99 equally likely: whatever a child types, always the same or at
    // random, passes one try in a hundred.
    Question q;
    int answer = std::uniform_int_distribution<int>(0, kAnswers - 1)(rng);
    // The sum is drawn first and then split, so `b` can't be negative: answer 52 with `a` 47
    // leaves 5.
    q.a = std::uniform_int_distribution<int>(0, answer)(rng);
    q.b = answer - q.a;
    q.text = "What is " + numberInWords(q.a) + " plus " + numberInWords(q.b) + "?";
    return q;
}

bool GrownUpGate::isOpen() const {
    return static_cast<bool>(panel_);
}

void GrownUpGate::ask(std::function<void()> action) {
    // Replaces any request still waiting, which then never runs.
    pending_ = std::move(action);
    typed_.clear();
    question_ = makeQuestion(rng_);
    // Deferred: the answer that asks again comes from a button inside the old panel.
    if (eng::Object* old = panel_.get()) world_.destroy(*old);
    panel_ = &layout_(world_, question_);
    eng::logInfo("grown-up gate: " + question_.text);
}

bool GrownUpGate::open(const std::string& url) {
    ask([this, url] { links_.open(url); });
    // True means the question was put, not that the link opened; `openThen` reports that, and only
    // after a right answer.
    return true;
}

void GrownUpGate::openThen(const std::string& url, std::function<void(bool opened)> done) {
    ask([this, url, done] {
        const bool opened = links_.open(url);
        if (done) done(opened);
    });
}

void GrownUpGate::guard(std::function<void()> action) {
    ask(std::move(action));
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
    // Taken out before `close` clears it, and run last so that an action which asks again keeps
    // its new panel.
    auto action = std::move(pending_);
    close();
    eng::logInfo("grown-up gate: passed");
    if (action) action();
}

void GrownUpGate::typeDigit(int digit) {
    if (!isOpen() || digit < 0 || digit > 9) return;
    typed_ += static_cast<char>('0' + digit);
    if (typed_.size() < kDigits) {
        if (eng::Object* p = panel_.get())
            if (auto* panel = p->getComponent<GrownUpGatePanel>()) panel->showTyped(typed_);
        return;
    }
    // Read as decimal, so "07" is 7. `typed_` stays full until the next `ask` empties it.
    answer(std::stoi(typed_));
}

void GrownUpGate::close() {
    pending_ = nullptr;
    if (eng::Object* p = panel_.get()) world_.destroy(*p);
    panel_.reset();
}

bool GrownUpGate::closeOnBack() {
    if (!isOpen()) return false;
    close();
    eng::logInfo("grown-up gate: closed by the back key");
    return true;
}

void GrownUpGatePanel::registerHandlers(eng::Handlers<GrownUpGatePanel>& h) {
    h.on("Digit", &GrownUpGatePanel::Digit);
    h.on("Close", &GrownUpGatePanel::Close);
}

void GrownUpGatePanel::Digit(int digit) {
    if (GrownUpGate* g = world().service<GrownUpGate>()) g->typeDigit(digit);
}

void GrownUpGatePanel::showTyped(const std::string& typed) {
    eng::Object* d = display.get();
    auto* label = d ? d->getComponent<eng::ui::Label>() : nullptr;
    if (!label) return;
    std::string shown;
    // One typed digit "4" builds "4 _ ", and the trailing space is cut below.
    for (std::size_t i = 0; i < 2; ++i) shown += i < typed.size() ? std::string(1, typed[i]) + " " : "_ ";
    label->text = shown.substr(0, shown.size() - 1);
}

void GrownUpGatePanel::Close() {
    if (GrownUpGate* g = world().service<GrownUpGate>()) g->close();
}

}  // namespace varnique
