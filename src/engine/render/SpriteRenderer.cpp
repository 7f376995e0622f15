/*
 * Registers a sprite in the EnabledList for its type when enabled and takes it out on disable,
 * destroy or destruction, so that activeUnder does not return a dead pointer.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/EnabledList.h"

namespace engine {

SpriteRenderer::~SpriteRenderer() {
    EnabledList<SpriteRenderer>::leave(this);
}

std::vector<SpriteRenderer*> SpriteRenderer::activeUnder(const Node& root) {
    return EnabledList<SpriteRenderer>::under(root);
}

void SpriteRenderer::onEnable() {
    EnabledList<SpriteRenderer>::join(this);
}

void SpriteRenderer::onDisable() {
    EnabledList<SpriteRenderer>::leave(this);
}

void SpriteRenderer::onDestroy() {
    EnabledList<SpriteRenderer>::leave(this);
}

}  // namespace engine
