#include "engine/render/MipChain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

// A lerp of 8-bit values with an 8-bit weight (of 256), rounded.
inline int lerp8(int from, int to, int weight) {
    return from + (((to - from) * weight + 128) >> 8);
}

// Where each texel of a row (or column) of the smaller level samples the larger
// one: the first of the two source texels and the weight of the second.
struct Tap {
    int first;
    int weight;
};

std::vector<Tap> tapsFor(int smaller, int larger) {
    std::vector<Tap> taps(static_cast<size_t>(smaller));
    for (int i = 0; i < smaller; ++i) {
        float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(smaller);
        float s = u * static_cast<float>(larger) - 0.5f;
        float whole = std::floor(s);
        taps[i].first = static_cast<int>(whole);
        taps[i].weight = static_cast<int>(std::lround((s - whole) * 256.0f));
    }
    return taps;
}

}  // namespace

int MipChain::levelCount(int width, int height) {
    int levels = 1;
    while (width > 1 || height > 1) {
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        ++levels;
    }
    return levels;
}

Bitmap MipChain::halve(const Bitmap& level) {
    const int sw = level.width(), sh = level.height();
    const int dw = std::max(1, sw / 2), dh = std::max(1, sh / 2);
    Bitmap half(dw, dh);
    if (sw <= 0 || sh <= 0) return half;
    const uint8_t* src = level.data();
    uint8_t* dst = half.data();
    if (sw == 2 * dw && sh == 2 * dh) {
        // Exact halves: every texel is the rounded blend of a 2 x 2 block, each
        // weight a half (what the general taps give, without their look-ups).
        const size_t row = static_cast<size_t>(sw) * 4;
        for (int y = 0; y < dh; ++y) {
            const uint8_t* top = src + static_cast<size_t>(2 * y) * row;
            const uint8_t* bottom = top + row;
            uint8_t* out = dst + static_cast<size_t>(y) * dw * 4;
            for (int x = 0; x < dw; ++x, top += 8, bottom += 8, out += 4)
                for (int k = 0; k < 4; ++k) {
                    int upper = lerp8(top[k], top[k + 4], 128);
                    int lower = lerp8(bottom[k], bottom[k + 4], 128);
                    out[k] = static_cast<uint8_t>(lerp8(upper, lower, 128));
                }
        }
        return half;
    }
    const std::vector<Tap> across = tapsFor(dw, sw), down = tapsFor(dh, sh);
    auto texel = [&](int x, int y) {
        x = std::clamp(x, 0, sw - 1);
        y = std::clamp(y, 0, sh - 1);
        return src + (static_cast<size_t>(y) * sw + x) * 4;
    };
    for (int y = 0; y < dh; ++y) {
        const Tap& v = down[y];
        for (int x = 0; x < dw; ++x) {
            const Tap& h = across[x];
            const uint8_t* a = texel(h.first, v.first);
            const uint8_t* b = texel(h.first + 1, v.first);
            const uint8_t* c = texel(h.first, v.first + 1);
            const uint8_t* d = texel(h.first + 1, v.first + 1);
            uint8_t* out = dst + (static_cast<size_t>(y) * dw + x) * 4;
            for (int k = 0; k < 4; ++k) {
                int top = lerp8(a[k], b[k], h.weight);
                int bottom = lerp8(c[k], d[k], h.weight);
                out[k] = static_cast<uint8_t>(lerp8(top, bottom, v.weight));
            }
        }
    }
    return half;
}

}  // namespace engine
