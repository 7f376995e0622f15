#pragma once

namespace engine {

// A GL sampler object: how a texture unit filters and wraps, whatever the
// texture's own settings say. One texture can so serve two users, such as the
// interface (with its mip levels) and the backdrop (its full-size picture only).
class Sampler {
public:
    Sampler() = default;
    ~Sampler();
    Sampler(const Sampler&) = delete;
    Sampler& operator=(const Sampler&) = delete;

    // Linear filtering of level 0 only, clamped at the edges: as a texture made
    // without mip levels samples.
    static void makeLevelZero(Sampler& sampler);
    bool valid() const { return sampler != 0; }
    void bind(int unit) const;
    static void unbind(int unit);

private:
    unsigned sampler = 0;
};

}  // namespace engine
