#pragma once

// The IMA ADPCM code, one step of it: what a 4-bit code does to the decoder's predicted sample and
// to its place on the table of step sizes. The game's WAV reader decodes with it and the sound
// tool's encoder searches with it, so the two cannot drift apart. Standard library only.

#include <algorithm>

namespace eng::ima {

// The quantiser's step sizes and how each code moves along them.
inline constexpr int kSteps[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
inline constexpr int kIndexMoves[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
inline constexpr int kLastIndex = 88;

struct State {
    int predictor = 0, index = 0;
    // What the decoder holds after one code.
    constexpr State after(int code) const {
        const int step = kSteps[index];
        int diff = step >> 3;
        if (code & 4) diff += step;
        if (code & 2) diff += step >> 1;
        if (code & 1) diff += step >> 2;
        return {std::clamp(predictor + ((code & 8) ? -diff : diff), -32768, 32767),
                std::clamp(index + kIndexMoves[code & 7], 0, kLastIndex)};
    }
};

}  // namespace eng::ima
