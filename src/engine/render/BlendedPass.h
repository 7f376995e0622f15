#pragma once

namespace engine {

// The GL state for drawing see-through pictures (interface, flat quads, sparks)
// for as long as it lives: blended over what is there already, with no depth
// writes and no face culling. Depth writes come back on when it ends.
class BlendedPass {
public:
    // What the blend does to the framebuffer's alpha: gather coverage as the
    // colour does, or keep it as it is.
    enum class Alpha { Gather, Keep };

    // depthTested: hidden behind what was drawn before (the cubes).
    BlendedPass(bool depthTested, Alpha alpha);
    ~BlendedPass();
    BlendedPass(const BlendedPass&) = delete;
    BlendedPass& operator=(const BlendedPass&) = delete;
};

}  // namespace engine
