#include "engine/render/BlendedPass.h"

#include <glad/gl.h>

namespace engine {

BlendedPass::BlendedPass(bool depthTested, Alpha alpha) {
    if (depthTested) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    if (alpha == Alpha::Gather)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
}

BlendedPass::~BlendedPass() {
    glDepthMask(GL_TRUE);
}

}  // namespace engine
