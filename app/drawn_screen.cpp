/*
 * Turns the runner's commands into finger events on the world's input queue, and reads the drawn
 * game back as pictures or a list of touchable objects. Targets go through resolve(), which yields
 * a point in the engine's bottom-up screen space, and then through finger(). press(), release()
 * and drag() share one finger, whose state and last position are kept between commands, and play
 * frames so that the game reacts. touch(), dump() and resize() play none.
 */
#include "app/drawn_screen.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "app/game_services.hpp"
#include "app/session.hpp"
#include "engine/core/input.hpp"
#include "engine/core/png.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/services.hpp"
#include "engine/ui/touch_dispatch.hpp"

namespace varnique::app {

namespace {

constexpr int kRunnerFinger = 0;

// The tail has to start at a path component: "b/c" matches "a/b/c" but not "a/bb/c".
bool endsWithPath(const std::string& path, const std::string& tail) {
    if (path == tail) return true;
    return path.size() > tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0 &&
           path[path.size() - tail.size() - 1] == '/';
}

void finger(Session& s, eng::InputEvent::Type type, int id, eng::Vec2 p) {
    s.world().input().push({type, id, p});
    s.inputGiven();
}

// Empty when both pictures are the same; else how many pixels differ and where (from the top-left).
std::string differences(const eng::Image& a, const eng::Image& b) {
    if (a.width != b.width || a.height != b.height || a.channels != b.channels ||
        a.data.size() != b.data.size())
        return "the sizes differ";
    long count = 0;
    // The box starts inside out, so the first differing pixel sets all four edges.
    int x0 = a.width, y0 = a.height, x1 = -1, y1 = -1;
    const std::size_t c = std::size_t(std::max(a.channels, 1));
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            std::size_t at = (std::size_t(y) * std::size_t(a.width) + std::size_t(x)) * c;
            if (std::memcmp(&a.data[at], &b.data[at], c) == 0) continue;
            ++count;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    // Rows are stored bottom first, so the box is flipped for the message: in a picture 720 high,
    // stored rows 700 to 710 are reported as 9 to 19.
    if (count == 0) return {};
    return std::to_string(count) + " pixels between " + std::to_string(x0) + "," +
           std::to_string(a.height - 1 - y1) + " and " + std::to_string(x1) + "," +
           std::to_string(a.height - 1 - y0);
}

}  // namespace

// Splits "@a/b:0.5,0.2" into the path "a/b" and the fractions 0.5 and 0.2. Without a colon the
// fractions keep the values `out` came with. On false, `out` may already be partly filled.
bool parsePathTarget(const std::string& word, PathTarget& out) {
    if (word.size() < 2 || word[0] != '@') return false;
    std::size_t colon = word.find(':');
    out.path = word.substr(1, colon == std::string::npos ? std::string::npos : colon - 1);
    if (out.path.empty()) return false;
    if (colon == std::string::npos) return true;
    const std::string point = word.substr(colon + 1);
    std::size_t comma = point.find(',');
    if (comma == std::string::npos) return false;
    const std::string x = point.substr(0, comma), y = point.substr(comma + 1);
    char* end = nullptr;
    out.fx = std::strtof(x.c_str(), &end);
    if (x.empty() || *end != '\0') return false;
    out.fy = std::strtof(y.c_str(), &end);
    if (y.empty() || *end != '\0') return false;
    // Written as what must hold, so that a "nan", which strtof accepts, is refused too.
    return out.fx >= 0 && out.fx <= 1 && out.fy >= 0 && out.fy <= 1;
}

bool DrawnScreen::resolve(Session& s, const std::string& target, eng::Vec2& out, std::string& error) {
    eng::World& w = s.world();
    if (!target.empty() && target[0] == '@') {
        PathTarget aim;
        parsePathTarget(target, aim);
        // The first match in the order of the listing wins when several paths share the ending.
        // With fy 0.2, a target at y 100 and 50 high is touched at y 140, ten below its top edge.
        for (const auto& t : eng::ui::touchTargets(w)) {
            if (endsWithPath(t.path, aim.path)) {
                // Fractions run from the top-left; the engine's screen runs from the bottom-left.
                out = {t.screen.x + t.screen.w * aim.fx, t.screen.y + t.screen.h * (1 - aim.fy)};
                return true;
            }
        }
        error = "nothing to touch matches " + target + " (dump lists what can be touched)";
        return false;
    }
    std::size_t space = target.find(' ');
    // Checked when the script was read; strtof never throws, whatever it is handed.
    float x = std::strtof(target.substr(0, space).c_str(), nullptr);
    float y = std::strtof(target.substr(space + 1).c_str(), nullptr);
    // On a screen 720 high, "100 200" becomes x 100, y 520.
    out = {x, static_cast<float>(w.screenHeight()) - y};
    return true;
}

Outcome DrawnScreen::press(Session& s, const std::string& target) {
    eng::Vec2 p;
    std::string error;
    if (!resolve(s, target, p, error)) return Outcome::failed(error);
    // A finger still held is lifted where it last was, so that the game sees an up between two
    // downs.
    if (pressing_) finger(s, eng::InputEvent::Type::FingerUp, kRunnerFinger, pressedAt_);
    finger(s, eng::InputEvent::Type::FingerDown, kRunnerFinger, p);
    pressedAt_ = p;
    pressing_ = true;
    // The frame lets the game take in the touch before the next command, and shows whether it made
    // the game quit.
    s.runFrames(1);
    return s.gameQuit() ? Outcome::end() : Outcome::next();
}

// With no finger held no event is sent, but the frame is still played.
Outcome DrawnScreen::release(Session& s) {
    if (pressing_) finger(s, eng::InputEvent::Type::FingerUp, kRunnerFinger, pressedAt_);
    pressing_ = false;
    s.runFrames(1);
    return s.gameQuit() ? Outcome::end() : Outcome::next();
}

// Down and up fall in separate frames. After a failed press, or one that ended the game, no
// release follows.
Outcome DrawnScreen::tap(Session& s, const std::string& target) {
    Outcome o = press(s, target);
    if (o.kind != Outcome::Kind::Next) return o;
    return release(s);
}

Outcome DrawnScreen::drag(Session& s, const std::string& from, const std::string& to, double seconds) {
    eng::Vec2 a, b;
    std::string error;
    // Both ends are resolved before the finger goes down: an unknown destination fails with
    // nothing pressed, and the end point stays put even if the press moves its object.
    if (!resolve(s, from, a, error) || !resolve(s, to, b, error)) return Outcome::failed(error);
    Outcome o = press(s, from);
    if (o.kind != Outcome::Kind::Next) return o;
    // Half a second gives 30 moves at 60 frames a second; a time that rounds to zero still gives
    // one, which lands on the end point.
    long frames = std::max(1L, std::lround(seconds * Session::kFramesPerSecond));
    for (long i = 1; i <= frames && !s.gameQuit(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        pressedAt_ = a + (b - a) * t;
        finger(s, eng::InputEvent::Type::FingerMove, kRunnerFinger, pressedAt_);
        s.runFrames(1);
    }
    return release(s);
}

// Only queues the event, so touches of several fingers can fall in the same frame. The finger held
// by press() is not tracked here, and even an up needs a target that resolves.
Outcome DrawnScreen::touch(Session& s, int fingerId, TouchAction action, const std::string& target) {
    eng::Vec2 p;
    std::string error;
    if (!resolve(s, target, p, error)) return Outcome::failed(error);
    using T = eng::InputEvent::Type;
    finger(s,
           action == TouchAction::Down   ? T::FingerDown
           : action == TouchAction::Move ? T::FingerMove
                                         : T::FingerUp,
           fingerId, p);
    return Outcome::next();
}

Outcome DrawnScreen::shot(Session& s, const std::string& name) {
    std::error_code ec;
    std::filesystem::create_directories(shotsDir_, ec);
    std::string path = (std::filesystem::path(shotsDir_) / (name + ".png")).string();
    if (ec) return Outcome::refused("the screenshot could not be written to " + path + ": " + ec.message());
    std::optional<eng::Image> partial;
    // The partial drawing has to come first: once the whole frame is drawn anew, traces of a
    // missed change would be gone. A mismatch fails before any file is written.
    if (services_.checksPartialDrawing()) partial = services_.drawNow(s.world(), eng::ui::DrawArea::Changed);
    eng::Image img = services_.drawNow(s.world());
    if (partial)
        if (std::string differs = differences(*partial, img); !differs.empty())
            return Outcome::failed("the screen " + name +
                                   " drawn where it changed differs from it drawn whole: " + differs);
    std::vector<std::uint8_t> png = eng::encodePng(img);
    // Stands when the encoder returns nothing, since the write that would replace it is then
    // skipped.
    std::string why = "the frame could not be encoded";
    if (png.empty() || !eng::writeFileAtomically(path, png, &why))
        return Outcome::refused("the screenshot could not be written to " + path + ": " + why);
    std::fprintf(stderr, "varnique: screenshot %s\n", path.c_str());
    return Outcome::next();
}

Outcome DrawnScreen::dump(Session& s, const std::string& name) {
    int h = s.world().screenHeight();
    if (!name.empty()) std::printf("== %s\n", name.c_str());
    for (const auto& t : eng::ui::touchTargets(s.world())) {
        // The same convention as positions in scripts: pixels from the top-left.
        std::printf("%s %d %d %d %d\n", t.path.c_str(), static_cast<int>(std::lround(t.screen.x)),
                    static_cast<int>(std::lround(static_cast<float>(h) - t.screen.y - t.screen.h)),
                    static_cast<int>(std::lround(t.screen.w)), static_cast<int>(std::lround(t.screen.h)));
    }
    // Flushed so that a reader on a pipe gets the listing now, not when the buffer fills.
    std::fflush(stdout);
    return Outcome::next();
}

// Later pixel targets are measured from the top of the new height.
Outcome DrawnScreen::resize(Session& s, int width, int height) {
    services_.resize(s.world(), width, height);
    return Outcome::next();
}

}  // namespace varnique::app
