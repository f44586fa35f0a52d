#include "clips.hpp"
#include "dsp.hpp"
#include "voices.hpp"

namespace sound {
namespace {

long at(float seconds) {
    return static_cast<long>(seconds * kRate);
}

Clip buttonClick() {
    Clip c = makeClip("Sounds/button_click", at(0.16f), 1, false);
    mixInto(c, bubblePop(380.0f, 1150.0f, 0.075f), at(0.002f), 1.0f);
    mixInto(c, bubblePop(700.0f, 1500.0f, 0.05f), at(0.045f), 0.35f);
    return c;
}

Clip popup() {
    Clip c = makeClip("Sounds/popup", at(1.1f), 1, false);
    mixInto(c, bubblePop(420.0f, 1300.0f, 0.22f), at(0.002f), 0.25f);
    const float notes[] = {79, 84, 88, 91};
    for (int i = 0; i < 4; ++i) mixInto(c, bell(notes[i], 0.8f), at(0.02f + 0.075f * i), 0.5f + 0.1f * i);
    return c;
}

Clip levelSuccess() {
    Clip c = makeClip("Sounds/level_success", at(2.2f), 1, false);
    const float arp[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) mixInto(c, marimba(arp[i], 0.6f), at(0.01f + 0.11f * i), 0.8f);
    for (float n : {84.0f, 88.0f, 91.0f, 96.0f}) mixInto(c, bell(n, 1.5f), at(0.62f), 0.32f);
    mixInto(c, marimba(60, 1.2f, 0.6f), at(0.62f), 0.5f);
    for (int i = 0; i < 6; ++i)
        mixInto(c, shaker(static_cast<unsigned>(i)), at(0.62f + 0.06f * i), 0.25f / (1 + i));
    return c;
}

Clip levelFailed() {
    // a soft, falling "aww" in a major key: sad enough to tell, never a fright
    Clip c = makeClip("Sounds/level_failed", at(1.8f), 1, false);
    const float fall[] = {72, 69, 65};
    for (int i = 0; i < 3; ++i) mixInto(c, marimba(fall[i], 0.7f, 0.5f), at(0.01f + 0.24f * i), 0.8f);
    auto last = silence(1.05f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < last.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float hz =
            noteHz(64.0f - 1.0f * std::fmin(1.0f, t / 0.8f)) * (1.0f + 0.006f * std::sin(kTwoPi * 5.0f * t));
        phase += kTwoPi * hz / kRate;
        last[i] = (std::sin(phase) + 0.2f * std::sin(2.0f * phase)) * envWindow(t, 1.05f, 0.04f, 0.6f);
    }
    mixInto(c, last, at(0.73f), 0.55f);
    return c;
}

Clip shine() {
    Clip c = makeClip("Sounds/shine", at(1.5f), 1, false);
    const int penta[] = {0, 2, 4, 7, 9};
    for (int i = 0; i < 16; ++i) {
        const float note = 84.0f + 12.0f * (i / 5) + penta[i % 5];
        mixInto(c, bell(note, 0.55f), at(0.005f + 0.04f * i), 0.6f * (1.0f - 0.03f * i));
    }
    for (int i = 0; i < 10; ++i)
        mixInto(c, shaker(40u + static_cast<unsigned>(i)), at(0.05f + 0.07f * i), 0.15f);
    return c;
}

}  // namespace

std::vector<Clip> effects() {
    return {buttonClick(), popup(), levelSuccess(), levelFailed(), shine()};
}

}  // namespace sound
