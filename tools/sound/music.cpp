#include <algorithm>
#include <array>
#include <string>

#include "clips.hpp"
#include "dsp.hpp"
#include "voices.hpp"

namespace sound {
namespace {

using Chord = std::array<int, 3>;  // MIDI notes of a triad, root first

struct Song {
    std::string path;
    float bpm;
    std::vector<Chord> bars;  // one chord a bar, 4/4
    int lead;                 // 0 marimba, 1 bell
    bool busy;                // backbeat and fuller drums
    unsigned seed;
};

// Rhythms of one bar of melody: (beat, length in beats, step in the chord tones above the last).
struct Step {
    float beat, len;
    int move;
};
const std::vector<std::vector<Step>> kMotifs = {
    {{0, 1, 0}, {1, 0.5f, 1}, {1.5f, 0.5f, 1}, {2, 1.5f, -1}},
    {{0, 0.5f, 1}, {0.5f, 0.5f, 1}, {1, 1, -1}, {2.5f, 0.5f, -1}, {3, 1, 2}},
    {{0, 1.5f, 0}, {1.5f, 0.5f, -1}, {2, 0.5f, -1}, {2.5f, 1.5f, 1}},
    {{0, 2, 0}, {2, 2, -1}},
};

// Reverb of a few combs and all-passes, run over two periods so its tail wraps around the loop.
void reverb(std::vector<float>& s, float wet, unsigned offset) {
    const std::size_t n = s.size();
    const std::size_t combLen[] = {1557 + offset, 1617 + offset, 1491 + offset, 1422 + offset};
    const std::size_t apLen[] = {225, 556};
    std::vector<std::vector<float>> comb(4), ap(2);
    for (std::size_t i = 0; i < 4; ++i) comb[i].assign(combLen[i], 0.0f);
    for (std::size_t i = 0; i < 2; ++i) ap[i].assign(apLen[i], 0.0f);
    std::size_t ci[4] = {}, ai[2] = {};
    float damp[4] = {};
    std::vector<float> out(n);
    for (std::size_t k = 0; k < 2 * n; ++k) {
        const float x = s[k % n];
        float sum = 0.0f;
        for (std::size_t i = 0; i < 4; ++i) {
            const float y = comb[i][ci[i]];
            damp[i] = y * 0.6f + damp[i] * 0.4f;
            comb[i][ci[i]] = x + damp[i] * 0.8f;
            ci[i] = (ci[i] + 1) % combLen[i];
            sum += y;
        }
        float y = sum * 0.25f;
        for (std::size_t i = 0; i < 2; ++i) {
            const float b = ap[i][ai[i]];
            ap[i][ai[i]] = y + b * 0.5f;
            y = b - y * 0.5f;
            ai[i] = (ai[i] + 1) % apLen[i];
        }
        if (k >= n) out[k - n] = x + wet * y;
    }
    s = std::move(out);
}

Clip render(const Song& song) {
    const long beat = std::lround(kRate * 60.0 / song.bpm);
    const long bar = 4 * beat;
    const auto total = static_cast<std::size_t>(bar * static_cast<long>(song.bars.size()));
    Clip c = makeClip(song.path, total, 2, true);
    const float beatSec = 60.0f / song.bpm;
    auto when = [&](int b, float beats) {
        return b * bar + static_cast<long>(beats * static_cast<float>(beat));
    };
    Noise pick(song.seed);

    int tone = 3;  // index into the chord tones from the octave below the melody's home
    for (int b = 0; b < static_cast<int>(song.bars.size()); ++b) {
        const Chord& ch = song.bars[static_cast<std::size_t>(b)];
        std::vector<int> tones;
        for (int oct = 0; oct < 3; ++oct)
            for (int t : ch) tones.push_back(t + 12 * oct);
        std::sort(tones.begin(), tones.end());

        // bass: root on one, fifth on three
        mixInto(c, softBass(static_cast<float>(ch[0] - 24), beatSec * 1.8f), when(b, 0), 0.55f, 0.0f);
        mixInto(c, softBass(static_cast<float>(ch[0] - 24 + 7), beatSec * 1.5f), when(b, 2), 0.42f, 0.0f);
        if (song.busy)
            mixInto(c, softBass(static_cast<float>(ch[0] - 24), beatSec * 0.45f), when(b, 3.5f), 0.3f, 0.0f);

        // plucked broken chord in eighths, a little to the left
        const int order[] = {0, 1, 2, 1, 3, 1, 2, 1};
        for (int e = 0; e < 8; ++e) {
            const int note = tones[static_cast<std::size_t>(order[e])] - 12;
            mixInto(c, pluck(static_cast<float>(note), beatSec * 1.2f, static_cast<unsigned>(b * 8 + e)),
                    when(b, 0.5f * static_cast<float>(e)), e % 2 ? 0.16f : 0.22f, -0.45f);
        }

        // melody: motifs in four-bar phrases, the last bar of each phrase resting on the root
        const int phrasePos = b % 4;
        const bool cadence = phrasePos == 3;
        const auto& motif = kMotifs[static_cast<std::size_t>(
            cadence ? 3 : (b / 4 % 2 == 0 ? phrasePos : (phrasePos + 1) % 3))];
        for (const auto& st : motif) {
            tone = std::clamp(tone + st.move, 2, 7);
            int note = tones[static_cast<std::size_t>(tone)];
            if (cadence && &st == &motif.back())
                note = ch[0] + 12 * ((70 - ch[0] + 11) / 12);  // the root, from 70 up
            const float len = beatSec * (st.len + 0.6f);
            auto voice =
                song.lead == 0 ? marimba(static_cast<float>(note), len) : bell(static_cast<float>(note), len);
            mixInto(c, voice, when(b, st.beat), song.lead == 0 ? 0.5f : 0.32f, 0.2f);
        }
        // now and then a high echo of the melody's last note, far to the right
        if (pick.next() > 0.3f)
            mixInto(c, bell(static_cast<float>(tones[static_cast<std::size_t>(tone)] + 12), beatSec * 1.5f),
                    when(b, 3.5f), 0.07f, 0.7f);

        // soft drums
        mixInto(c, kick(), when(b, 0), 0.5f, 0.0f);
        if (song.busy) {
            mixInto(c, kick(), when(b, 2), 0.38f, 0.0f);
            mixInto(c, snap(static_cast<unsigned>(b)), when(b, 1), 0.12f, 0.1f);
            mixInto(c, snap(static_cast<unsigned>(b) + 50u), when(b, 3), 0.12f, 0.1f);
        } else {
            mixInto(c, kick(), when(b, 2.5f), 0.28f, 0.0f);
        }
        for (int e = 0; e < 8; ++e)
            mixInto(c, shaker(static_cast<unsigned>(b * 8 + e)), when(b, 0.5f * static_cast<float>(e)),
                    e % 2 ? 0.1f : 0.05f, 0.5f);
    }
    reverb(c.channels[0], 0.3f, 0);
    reverb(c.channels[1], 0.3f, 23);
    return c;
}

// Triads by name, in the octave from middle C, named as a musician writes them.
// NOLINTBEGIN(readability-identifier-naming)
constexpr Chord C{60, 64, 67}, Dm{62, 65, 69}, Em{64, 67, 71}, F{65, 69, 72}, G{67, 71, 74}, Am{69, 72, 76},
    Bb{58, 62, 65}, Gm{67, 70, 74}, D{62, 66, 69}, Bm{59, 62, 66}, A7{57, 61, 64};
// NOLINTEND(readability-identifier-naming)

}  // namespace

std::vector<Clip> music() {
    return {
        render({"Sounds/music_menu",
                100.0f,
                {C, Am, F, G, C, Am, Dm, G, F, G, Em, Am, Dm, G, C, C},
                0,
                false,
                3u}),
        render({"Sounds/music_game",
                108.0f,
                {F, Dm, Bb, C, F, Dm, Gm, C, Bb, C, Am, Dm, Gm, C, F, F},
                0,
                true,
                5u}),
        render({"Sounds/music_end", 112.0f, {G, Em, C, D, G, Bm, C, D, Em, C, A7, D}, 1, true, 9u}),
    };
}

}  // namespace sound
