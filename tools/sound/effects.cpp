#include "clips.hpp"
#include "dsp.hpp"
#include "voices.hpp"

namespace sound {
namespace {

// Fractions of a sample are dropped: 0.045 s is 1984.5 samples and gives 1984.
long at(float seconds) {
    return static_cast<long>(seconds * kRate);
}

std::size_t lasting(float seconds) {
    return static_cast<std::size_t>(seconds * kRate);
}

Clip buttonClick() {
    Clip c = makeClip("Sounds/button_click", lasting(0.16f), 1, false);
    mixInto(c, bubblePop(380.0f, 1150.0f, 0.075f), at(0.002f), 1.0f);
    mixInto(c, bubblePop(700.0f, 1500.0f, 0.05f), at(0.045f), 0.35f);
    return c;
}

Clip popup() {
    Clip c = makeClip("Sounds/popup", lasting(1.1f), 1, false);
    mixInto(c, bubblePop(420.0f, 1300.0f, 0.22f), at(0.002f), 0.25f);
    const float notes[] = {79, 84, 88, 91};
    for (int i = 0; i < 4; ++i)
        mixInto(c, bell(notes[i], 0.8f), at(0.02f + 0.075f * static_cast<float>(i)),
                0.5f + 0.1f * static_cast<float>(i));
    soften(c, 7000.0f);
    return c;
}

Clip levelSuccess() {
    Clip c = makeClip("Sounds/level_success", lasting(2.2f), 1, false);
    const float arp[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i)
        mixInto(c, marimba(arp[i], 0.6f), at(0.01f + 0.11f * static_cast<float>(i)), 0.8f);
    for (float n : {84.0f, 88.0f, 91.0f, 96.0f}) mixInto(c, bell(n, 1.5f), at(0.62f), 0.32f);
    mixInto(c, marimba(60, 1.2f, 0.6f), at(0.62f), 0.5f);
    for (int i = 0; i < 6; ++i)
        mixInto(c, shaker(static_cast<unsigned>(i)), at(0.62f + 0.06f * static_cast<float>(i)),
                0.25f / static_cast<float>(1 + i));
    return c;
}

Clip levelFailed() {
    // a soft, falling "aww" in a major key: sad enough to tell, never a fright
    Clip c = makeClip("Sounds/level_failed", lasting(1.8f), 1, false);
    const float fall[] = {72, 69, 65};
    for (int i = 0; i < 3; ++i)
        mixInto(c, marimba(fall[i], 0.7f, 0.5f), at(0.01f + 0.24f * static_cast<float>(i)), 0.8f);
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
    // a rising run of soft chimes in the middle of a child's hearing, nothing shrill on top
    Clip c = makeClip("Sounds/shine", lasting(1.5f), 1, false);
    const float penta[] = {0, 2, 4, 7, 9};
    for (int i = 0; i < 12; ++i) {
        const float note = 79.0f + 12.0f * static_cast<float>(i / 5) + penta[i % 5];
        const float k = static_cast<float>(i);
        mixInto(c, chime(note, 0.6f), at(0.005f + 0.05f * k), 0.6f * (1.0f - 0.04f * k));
    }
    soften(c, 6000.0f);
    return c;
}

Clip tada() {
    // "ta-da": a quick lead-in chord, then the whole bright chord held, a sparkle running over it
    Clip c = makeClip("Sounds/tada", lasting(2.1f), 1, false);
    for (float n : {67.0f, 71.0f, 74.0f}) mixInto(c, marimba(n, 0.25f, 0.7f), at(0.01f), 0.45f);
    const float chord[] = {60, 64, 67, 72, 76};
    for (float n : chord) {
        mixInto(c, marimba(n, 1.6f, 0.6f), at(0.2f), 0.42f);
        mixInto(c, pluck(n + 12.0f, 1.7f, static_cast<unsigned>(n)), at(0.21f), 0.22f);
    }
    mixInto(c, softBass(48.0f, 1.7f), at(0.2f), 0.5f);
    const float penta[] = {0, 4, 7, 12, 16, 19};
    for (int i = 0; i < 6; ++i)
        mixInto(c, chime(79.0f + penta[i], 0.7f), at(0.32f + 0.06f * static_cast<float>(i)), 0.18f);
    soften(c, 6500.0f);
    return c;
}

Clip cameraClick() {
    // a toy camera: the shutter's two quick snaps, then a bright little bell that says "kept"
    Clip c = makeClip("Sounds/camera_click", lasting(0.7f), 1, false);
    mixInto(c, snap(3), at(0.002f), 1.0f);
    mixInto(c, snap(9), at(0.07f), 0.7f);
    mixInto(c, bubblePop(900.0f, 1700.0f, 0.04f), at(0.004f), 0.35f);
    mixInto(c, bell(88, 0.5f), at(0.16f), 0.3f);
    soften(c, 8000.0f);
    return c;
}

Clip stepDone() {
    // a washing step done: a quick happy "ding-ding" up a fifth, short enough for four in a row
    Clip c = makeClip("Sounds/step_done", lasting(0.9f), 1, false);
    mixInto(c, marimba(76, 0.5f, 0.8f), at(0.005f), 0.7f);
    mixInto(c, marimba(83, 0.6f, 0.8f), at(0.11f), 0.8f);
    mixInto(c, chime(88, 0.6f), at(0.11f), 0.25f);
    soften(c, 6500.0f);
    return c;
}

Clip washDone() {
    // the whole wash done: a skipping run up to a held bright chord, sparkles over it
    Clip c = makeClip("Sounds/wash_done", lasting(1.8f), 1, false);
    const float run[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i)
        mixInto(c, marimba(run[i], 0.35f, 0.8f), at(0.01f + 0.09f * static_cast<float>(i)), 0.6f);
    for (float n : {72.0f, 76.0f, 79.0f, 84.0f}) mixInto(c, marimba(n, 1.3f, 0.6f), at(0.38f), 0.38f);
    mixInto(c, softBass(48.0f, 1.3f), at(0.38f), 0.45f);
    const float penta[] = {0, 2, 4, 7, 9, 12};
    for (int i = 0; i < 6; ++i)
        mixInto(c, chime(84.0f + penta[i], 0.6f), at(0.45f + 0.05f * static_cast<float>(i)), 0.16f);
    soften(c, 6500.0f);
    return c;
}

}  // namespace

std::vector<Clip> effects() {
    return {buttonClick(), popup(),       levelSuccess(), levelFailed(), shine(),
            tada(),        cameraClick(), stepDone(),     washDone()};
}

}  // namespace sound
