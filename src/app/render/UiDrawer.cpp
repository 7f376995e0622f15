#include "app/render/UiDrawer.h"

#include <glad/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/render/Png.h"
#include "engine/render/SheetCell.h"
#include "engine/res/Resources.h"

namespace game {

namespace {

glm::vec2 toBatch(glm::vec2 p, glm::vec2 canvas) {
    return {p.x + canvas.x * 0.5f, canvas.y * 0.5f - p.y};
}

// The runs at the size they are drawn.
std::vector<engine::TextRun> scaledRuns(const std::vector<engine::TextRun>& runs, float scale) {
    std::vector<engine::TextRun> scaled = runs;
    for (auto& run : scaled)
        run.size *= scale;
    return scaled;
}

engine::HAlign horizontalOf(engine::TextAlignment a) {
    switch (static_cast<int>(a) % 3) {
        case 0:
            return engine::HAlign::Left;
        case 1:
            return engine::HAlign::Centre;
        default:
            return engine::HAlign::Right;
    }
}

engine::VAlign verticalOf(engine::TextAlignment a) {
    switch (static_cast<int>(a) / 3) {
        case 0:
            return engine::VAlign::Top;
        case 1:
            return engine::VAlign::Middle;
        default:
            return engine::VAlign::Bottom;
    }
}

}  // namespace

bool UiDrawer::init(TextureCache& cache) {
    textures = &cache;
    if (!ui.init()) return false;
    auto font = engine::Resources::pathOf("fonts/ui.ttf");
    if (!text.open(font) && !text.open(engine::TextRenderer::findDefaultFont())) {
        engine::Log::error("no interface font could be opened");
        return false;
    }
    ready = true;
    return true;
}

glm::vec2 UiDrawer::measure(const std::vector<engine::TextRun>& runs) {
    return text.measure(runs, engine::TextStyle{});
}

void UiDrawer::applyClip(const std::optional<engine::UiRect>& clip, glm::vec2 canvas,
                         glm::ivec2 low, glm::ivec2 pixels) {
    bool same = clip.has_value() == currentClip.has_value() &&
                (!clip || (clip->min == currentClip->min && clip->max == currentClip->max));
    if (same) return;
    ui.end();
    currentClip = clip;
    if (clip) {
        glm::vec2 scale = glm::vec2(pixels) / canvas;
        // GL's scissor counts from the drawable's bottom-left in pixels, not
        // from the viewport's; the canvas has y up too.
        glm::vec2 from = (clip->min + canvas * 0.5f) * scale + glm::vec2(low);
        glm::vec2 to = (clip->max + canvas * 0.5f) * scale + glm::vec2(low);
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<int>(std::floor(from.x)), static_cast<int>(std::floor(from.y)),
                  static_cast<int>(std::ceil(to.x - from.x)),
                  static_cast<int>(std::ceil(to.y - from.y)));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    ui.begin(canvas);
}

void UiDrawer::draw(const engine::UiDrawList& list, glm::ivec2 viewportLow,
                    glm::ivec2 viewportPixels) {
    if (!ready) return;
    glm::vec2 canvas = list.canvasSize;
    text.setRasterScale(static_cast<float>(viewportPixels.y) / canvas.y);
    currentClip.reset();
    glDisable(GL_SCISSOR_TEST);
    ui.begin(canvas);
    for (const auto& c : list.commands) {
        applyClip(c.clip, canvas, viewportLow, viewportPixels);
        switch (c.kind) {
            case engine::UiDrawKind::Image:
                drawImage(c, canvas);
                break;
            case engine::UiDrawKind::Panel:
                drawPanel(c, canvas);
                break;
            case engine::UiDrawKind::Text:
                drawText(c, canvas);
                break;
        }
    }
    ui.end();
    glDisable(GL_SCISSOR_TEST);
}

void UiDrawer::drawImage(const engine::UiDrawCommand& c, glm::vec2 canvas) {
    engine::UiImage image;
    glm::vec2 bl = c.corners[0], br = c.corners[1], tl = c.corners[3];
    glm::vec2 across = br - bl, up = tl - bl;
    image.size = {glm::length(across), glm::length(up)};
    image.position = toBatch((c.corners[0] + c.corners[2]) * 0.5f, canvas);
    image.rotation = glm::degrees(std::atan2(across.y, across.x));
    image.colour = c.color;
    if (!c.image.atlas.empty()) {
        int sheet = pictures ? pictures->sheetOf(c.image.atlas) : 0;
        if (sheet > 0) {
            // A picture the atlas lacks is not drawn rather than drawn blank.
            image.texture = pictures->cellTexture(sheet, c.image.cell, image.uvRect);
            if (!image.texture) return;
        } else {
            image.texture = texture(c.image.atlas);
            if (c.image.cell >= 1) image.uvRect = engine::SheetCell::rect(c.image.cell);
        }
    } else if (!c.image.texture.empty()) {
        image.texture = texture(c.image.texture);
    }
    switch (c.image.fillMethod) {
        case engine::FillMethod::None:
            break;
        case engine::FillMethod::Horizontal:
            image.fill = engine::UiFill::Horizontal;
            break;
        case engine::FillMethod::Vertical:
            image.fill = engine::UiFill::Vertical;
            image.fillFromTop = c.image.fillOrigin == 1;
            break;
        case engine::FillMethod::Radial360:
            image.fill = engine::UiFill::Radial;
            break;
    }
    image.fillAmount = c.image.fillAmount;
    ui.drawImage(image);
}

void UiDrawer::drawPanel(const engine::UiDrawCommand& c, glm::vec2 canvas) {
    // A turned panel (the victory dial's needle) is drawn turned, not as its bounds.
    glm::vec2 bl = c.corners[0], br = c.corners[1], tl = c.corners[3];
    glm::vec2 across = br - bl, up = tl - bl;
    glm::vec2 size{glm::length(across), glm::length(up)};
    float scale = c.localSize.x > 0 ? size.x / c.localSize.x : 1.0f;
    engine::UiRoundedRect rect;
    rect.position = toBatch((c.corners[0] + c.corners[2]) * 0.5f, canvas) - size * 0.5f;
    rect.size = size;
    rect.rotation = glm::degrees(std::atan2(across.y, across.x));
    rect.radius = std::min(c.panel.cornerRadius * scale, std::min(rect.size.x, rect.size.y) * 0.5f);
    rect.colour = c.color;
    rect.borderWidth = c.panel.borderWidth * scale;
    rect.borderColour = c.panel.borderColor;
    rect.borderColour.a *= c.color.a;
    rect.shadowBlur = c.panel.shadowBlur * scale;
    rect.shadowOffset = glm::vec2(c.panel.shadowOffset.x, -c.panel.shadowOffset.y) * scale;
    rect.shadowColour = c.panel.shadowColor;
    rect.shadowColour.a *= c.color.a;
    ui.drawRoundedRect(rect);
}

void UiDrawer::drawText(const engine::UiDrawCommand& c, glm::vec2 canvas) {
    glm::vec2 low = c.corners[0], high = c.corners[0];
    for (auto& p : c.corners)
        low = glm::min(low, p), high = glm::max(high, p);
    float scale = c.localSize.y > 0 ? (high.y - low.y) / c.localSize.y : 1.0f;
    engine::TextStyle style;
    style.horizontal = horizontalOf(c.text.alignment);
    style.vertical = verticalOf(c.text.alignment);
    style.richText = true;
    float runScale = c.text.fontScale * scale;
    if (!c.text.runs.empty()) style.size = c.text.runs.front().size * runScale;
    if (c.text.outline) {
        style.outline = c.text.outlineWidth * scale;
        style.outlineColour = c.text.outlineColor;
    }
    std::vector<engine::TextRun> runs = scaledRuns(c.text.runs, runScale);
    glm::vec2 boxPos = toBatch({low.x, high.y}, canvas);
    glm::vec2 boxSize = high - low;
    if (c.text.shadow) {
        engine::TextStyle shadowStyle = style;
        shadowStyle.outline = 0;
        std::vector<engine::TextRun> shaded = runs;
        for (auto& run : shaded)
            run.color = c.text.shadowColor;
        glm::vec2 offset(c.text.shadowOffset.x * scale, -c.text.shadowOffset.y * scale);
        text.draw(ui, shaded, boxPos + offset, boxSize, shadowStyle);
    }
    text.draw(ui, runs, boxPos, boxSize, style);
}

}  // namespace game
