#pragma once
#include <vector>

#include "clip.hpp"

namespace sound {

// Runs gen(i) for i over two periods of n samples and keeps the second, so that the
// filters inside gen enter the loop in the state they leave it.
template <class Gen>
std::vector<float> circular(std::size_t n, Gen gen) {
    std::vector<float> out(n);
    for (std::size_t i = 0; i < 2 * n; ++i) {
        const float v = gen(i % n);
        if (i >= n) out[i - n] = v;
    }
    return out;
}

std::vector<Clip> effects();
std::vector<Clip> loops();
std::vector<Clip> music();

}  // namespace sound
