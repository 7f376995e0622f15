#pragma once

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/render/PictureSheets.h"
#include "app/render/TextureCache.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureArray.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/UiDrawList.h"

namespace game {

// Draws the interface's draw list with the GL interface batch: converts the
// canvas (origin at the centre, y up) to the batch's (top-left, y down), loads
// textures by path once, writes texts and clips scroll views.
class UiDrawer {
public:
    // Textures come from the scene renderer's cache.
    bool init(TextureCache& textures);
    // Into the GL viewport at viewportLow (its bottom-left corner in drawable
    // pixels) of viewportPixels: for the clip rectangles and crisp text.
    void draw(const engine::UiDrawList& list, glm::ivec2 viewportLow, glm::ivec2 viewportPixels);
    // Measures text runs in canvas units, for best-fit labels.
    glm::vec2 measure(const std::vector<engine::TextRun>& runs);
    void endFrame() { text.endFrame(); }
    // Loads a texture now rather than at its first use.
    void preload(const std::string& path) { texture(path); }
    // Images cut from the picture sheets are drawn from the pictures' small
    // atlas, never from a whole sheet.
    void usePictures(const PictureSheets* sheets) { pictures = sheets; }

private:
    const engine::Texture* texture(const std::string& path) {
        return textures ? textures->get(path) : nullptr;
    }
    void drawImage(const engine::UiDrawCommand& c, glm::vec2 canvas);
    void drawPanel(const engine::UiDrawCommand& c, glm::vec2 canvas);
    void drawText(const engine::UiDrawCommand& c, glm::vec2 canvas);
    void applyClip(const std::optional<engine::UiRect>& clip, glm::vec2 canvas, glm::ivec2 low,
                   glm::ivec2 pixels);

    engine::UiRenderer ui;
    engine::TextRenderer text;
    TextureCache* textures = nullptr;
    const PictureSheets* pictures = nullptr;
    std::optional<engine::UiRect> currentClip;
    bool ready = false;
};

}  // namespace game
