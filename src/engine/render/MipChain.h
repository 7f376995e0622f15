#pragma once

#include "engine/render/Bitmap.h"

namespace engine {

// Mip levels made on the CPU, one from the one above, so that a texture's
// smaller copies cost the driver no blit pipeline and no second copy of the
// picture. Each texel is the bilinear sample at the centre of its footprint,
// with 8-bit weights and rounding, as Mesa's software driver blits them when
// it makes mip levels itself: the same picture comes out either way.
class MipChain {
public:
    // The next level: half the size (at least 1) in each direction.
    static Bitmap halve(const Bitmap& level);
    // How many levels a picture of this size has, itself included, down to 1 x 1.
    static int levelCount(int width, int height);
};

}  // namespace engine
