/*
 * Creates a GL sampler object on first request and binds it to texture units, where it overrides
 * the texture's own settings until unbind puts name 0 there.
 */
#include "engine/render/Sampler.h"

#include <glad/gl.h>

namespace engine {

Sampler::~Sampler() {
    if (sampler) glDeleteSamplers(1, &sampler);
}

void Sampler::makeLevelZero(Sampler& made) {
    // A repeated call reuses the existing object and sets its parameters again.
    if (!made.sampler) glGenSamplers(1, &made.sampler);
    glSamplerParameteri(made.sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(made.sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(made.sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(made.sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Sampler::bind(int unit) const {
    glBindSampler(static_cast<GLuint>(unit), sampler);
}

void Sampler::unbind(int unit) {
    glBindSampler(static_cast<GLuint>(unit), 0);
}

}  // namespace engine
