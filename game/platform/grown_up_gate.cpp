/*
 * Puts a sum written in words between a request and the call that serves it. The request methods
 * wrap their work in a closure and hand it to ask, which keeps it in pending_ and has the layout
 * build a panel. Keypad digits gather in typed_ until answer runs the closure, asks a new sum or
 * starts a lock. The panel component finds the gate among the world's services, passes it the
 * digits and the close key, and ticks it so that a lock can count down and turn into a question.
 */
#include "game/platform/grown_up_gate.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/widget.hpp"

namespace varnique {

namespace {
const char* kOnes[] = {"zero",     "one",     "two",     "three",     "four",     "five",    "six",
                       "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
                       "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const char* kTens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

// Good for 0 to 99, the reach of the two tables. 47 becomes "forty" and "-seven"; 40 has no
// remainder, so the hyphen is left off.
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
    // The sum is drawn first and split afterwards. Two independently drawn addends would make
    // middling sums more common than 0 or 99. A drawn 52 with a = 47 leaves b = 5, and b cannot be
    // negative because a stops at the answer.
    int answer = std::uniform_int_distribution<int>(0, kAnswers - 1)(rng);
    q.a = std::uniform_int_distribution<int>(0, answer)(rng);
    q.b = answer - q.a;
    q.text = "What is " + numberInWords(q.a) + " plus " + numberInWords(q.b) + "?";
    return q;
}

bool GrownUpGate::isOpen() const {
    return static_cast<bool>(panel_);
}

double GrownUpGate::now() const {
    // Real time: a paused game must not hold the lock for ever.
    return world_.clock().unscaledTime;
}

// An open locked panel still counts as locked after its time has run out, until tick swaps it for
// a question.
bool GrownUpGate::locked() const {
    return panelLocked_ || lockRunning();
}

bool GrownUpGate::lockRunning() const {
    return now() < lockedUntil_;
}

double GrownUpGate::secondsLocked() const {
    return std::max(0.0, lockedUntil_ - now());
}

// A new request replaces the waiting one, whose action is then dropped unrun. Half-typed digits go
// as well, so they cannot count towards the next sum.
void GrownUpGate::ask(std::function<void()> action) {
    pending_ = std::move(action);
    typed_.clear();
    // Deferred: the answer that asks again comes from a button inside the old panel.
    if (eng::Object* old = panel_.get()) world_.destroy(*old);
    panelLocked_ = lockRunning();
    if (panelLocked_) {
        // The layout gets an empty question here and showLocked fills in the text at once;
        // question_ is left as it was, since answer refuses input while panelLocked_ is set.
        panel_ = &layout_(world_, Question{});
        if (auto* panel = panel_.get()->getComponent<GrownUpGatePanel>()) panel->showLocked(secondsLocked());
        eng::logInfo("grown-up gate: locked for " + std::to_string(std::lround(std::ceil(secondsLocked()))) +
                     " s more");
        return;
    }
    question_ = makeQuestion(rng_);
    panel_ = &layout_(world_, question_);
    eng::logInfo("grown-up gate: " + question_.text);
}

void GrownUpGate::tick() {
    if (!isOpen() || !panelLocked_) return;
    if (lockRunning()) {
        if (auto* panel = panel_.get()->getComponent<GrownUpGatePanel>()) panel->showLocked(secondsLocked());
        return;
    }
    // The request that met the lock is carried over, so the player need not make it again.
    auto action = std::move(pending_);
    ask(std::move(action));
}

// True means that the question was put up, not that the link opened. The url is captured by copy
// because the closure runs long after this call has returned.
bool GrownUpGate::open(const std::string& url) {
    ask([this, url] { links_.open(url); });
    return true;
}

// Here the caller learns the real result, but only after a right answer: if the gate is closed or
// another request takes its place, done is not called.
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
    if (!isOpen() || panelLocked_) return;
    if (value != question_.answer()) {
        // Counted across openings: closing the gate and asking again gives no fresh tries.
        if (++wrongAnswers_ >= kWrongAnswersBeforeLock) {
            // With locks_ at 0, 1 and 2 this gives 15, 30 and 60 seconds, and 60 from then on. The
            // cap of 16 on locks_ keeps the exponent bounded. wrongAnswers_ is not reset by a
            // lock, so the next wrong answer after one locks again at once.
            const double lock = std::min(kLongestLock, kFirstLock * std::pow(2.0, locks_));
            locks_ = std::min(locks_ + 1, 16);
            lockedUntil_ = now() + lock;
            close();
            eng::logInfo("grown-up gate: too many wrong answers, locked for " +
                         std::to_string(std::lround(lock)) + " s");
            return;
        }
        eng::logInfo("grown-up gate: not this one");
        auto action = std::move(pending_);
        ask(std::move(action));
        return;
    }
    wrongAnswers_ = locks_ = 0;
    // Taken out before close, which empties pending_. The action runs last, so one that asks the
    // gate again gets a panel that close does not then remove.
    auto action = std::move(pending_);
    close();
    eng::logInfo("grown-up gate: passed");
    if (action) action();
}

void GrownUpGate::typeDigit(int digit) {
    if (!isOpen() || panelLocked_ || digit < 0 || digit > 9) return;
    typed_ += static_cast<char>('0' + digit);
    if (typed_.size() < kDigits) {
        if (eng::Object* p = panel_.get())
            if (auto* panel = p->getComponent<GrownUpGatePanel>()) panel->showTyped(typed_);
        return;
    }
    // Read in base ten, so "07" gives 7 and "00" gives 0. The second digit is never shown, as
    // answer replaces or closes the panel.
    answer(std::stoi(typed_));
}

// Drops the waiting request but leaves the wrong answers and the running lock alone, so closing
// does not shorten a lock. On a gate that is already closed it has no panel to destroy.
void GrownUpGate::close() {
    pending_ = nullptr;
    panelLocked_ = false;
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
    h.on("Digit", &GrownUpGatePanel::digit);
    h.on("Close", &GrownUpGatePanel::close);
}

void GrownUpGatePanel::digit(int digit) {
    if (GrownUpGate* g = world().service<GrownUpGate>()) g->typeDigit(digit);
}

void GrownUpGatePanel::showTyped(const std::string& typed) {
    eng::Object* d = display.get();
    auto* label = d ? d->getComponent<eng::ui::Label>() : nullptr;
    if (!label) return;
    std::string shown;
    // Untyped places show as underscores: "4" becomes "4 _ ", and the last space is cut off below.
    for (std::size_t i = 0; i < 2; ++i) shown += i < typed.size() ? std::string(1, typed[i]) + " " : "_ ";
    label->text = shown.substr(0, shown.size() - 1);
}

void GrownUpGatePanel::showLocked(double secondsLeft) {
    // Rounded up and held at 1 or more, so 0.2 seconds left reads as 1. It can therefore never
    // equal the starting -1, and the first call always gets past the check below; later ones pass
    // only when the whole second changes.
    const int seconds = std::max(1, static_cast<int>(std::ceil(secondsLeft)));
    if (seconds == secondsShown_) return;
    auto setText = [](const eng::Ref<eng::Object>& o, const std::string& text) {
        if (eng::Object* obj = o.get())
            if (auto* label = obj->getComponent<eng::ui::Label>()) label->text = text;
    };
    // Done once per panel and never undone, because the end of the lock brings a newly built
    // panel.
    if (secondsShown_ < 0) {
        // Plainly not answering: every key faded, and a tap on one does nothing.
        constexpr float kFaded = 0.35f;
        if (eng::Object* k = keys.get())
            for (eng::Object* key : k->children()) {
                if (auto* button = key->getComponent<eng::ui::Button>()) button->setInteractable(false);
                if (auto* sprite = key->getComponent<eng::ui::Sprite>()) sprite->alpha = kFaded;
                for (eng::Object* part : key->children())
                    if (auto* label = part->getComponent<eng::ui::Label>()) label->alpha = kFaded;
            }
        setText(question, "Too many wrong answers.");
        setText(display, "");
    }
    setText(hint, "Try again in " + std::to_string(seconds) + (seconds == 1 ? " second." : " seconds."));
    secondsShown_ = seconds;
}

// May replace the very panel it runs on: when the lock is over, tick goes through ask, which
// destroys this object and builds the question's.
void GrownUpGatePanel::onUpdate() {
    if (GrownUpGate* g = world().service<GrownUpGate>()) g->tick();
}

void GrownUpGatePanel::close() {
    if (GrownUpGate* g = world().service<GrownUpGate>()) g->close();
}

}  // namespace varnique
