#include "engine/ui/UiDrawList.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IconTable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedPanel.h"
#include "engine/ui/ScrollView.h"

namespace engine {

namespace {

UiRect boundsOf(const std::array<glm::vec2, 4>& corners) {
    UiRect r{corners[0], corners[0]};
    for (auto& p : corners) {
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}

// Shrinks a rect around its centre to the picture's width / height.
UiRect fitAspect(UiRect rect, float aspect) {
    if (aspect <= 0.0f || rect.height() <= 0.0f) return rect;
    glm::vec2 size = rect.size();
    glm::vec2 centre = rect.center();
    if (size.x / size.y > aspect)
        size.x = size.y * aspect;
    else
        size.y = size.x / aspect;
    return {centre - size * 0.5f, centre + size * 0.5f};
}

glm::vec4 faded(glm::vec4 color, float alpha) {
    color.a *= alpha;
    return color;
}

class Builder {
public:
    Builder(UiDrawList& out, const UiDrawOptions& options) : out(out), options(options) {}

    void walk(const Node& node, const glm::mat3& parentToCanvas, glm::vec2 parentSize, float alpha,
              std::optional<UiRect> clip) {
        if (!node.activeSelf()) return;
        auto placement = RectTransform::place(node, parentSize);
        glm::mat3 toCanvas = parentToCanvas * placement.toParent;
        // A held button shrinks around its pivot, with everything on it.
        if (auto* button = node.getComponent<Button>(); button && button->visualScale() != 1.0f) {
            float s = button->visualScale();
            toCanvas = toCanvas * glm::mat3(s, 0, 0, 0, s, 0, 0, 0, 1);
        }
        if (auto* group = node.getComponent<CanvasGroup>()) alpha *= group->alpha;

        UiRect local = RectTransform::localRectFor(node, placement.size);
        if (auto* panel = node.getComponent<RoundedPanel>())
            addPanel(node, *panel, toCanvas, local, alpha, clip);
        if (auto* image = node.getComponent<Image>())
            addImage(node, *image, toCanvas, local, alpha, clip);
        if (auto* text = node.getComponent<Text>())
            addText(node, *text, toCanvas, local, alpha, clip);

        if (node.getComponent<ScrollView>()) {
            UiRect viewport = boundsOf(RectTransform::cornersFor(toCanvas, local));
            clip = clip ? clip->intersect(viewport) : viewport;
        }
        for (int i = 0; i < node.childCount(); ++i)
            walk(*node.child(i), toCanvas, placement.size, alpha, clip);
    }

private:
    // Fills in what every command has; false when it cannot be seen.
    bool start(UiDrawCommand& cmd, UiDrawKind kind, const Node& node, const glm::mat3& toCanvas,
               const UiRect& local, glm::vec4 color, float alpha,
               const std::optional<UiRect>& clip) {
        cmd.kind = kind;
        cmd.node = &node;
        cmd.corners = RectTransform::cornersFor(toCanvas, local);
        cmd.localSize = local.size();
        cmd.color = faded(color, alpha);
        cmd.clip = clip;
        if (cmd.color.a <= 0.0f) return false;
        if (clip && !clip->overlaps(boundsOf(cmd.corners))) return false;
        return true;
    }

    void addPanel(const Node& node, const RoundedPanel& panel, const glm::mat3& toCanvas,
                  const UiRect& local, float alpha, const std::optional<UiRect>& clip) {
        UiDrawCommand cmd;
        if (!start(cmd, UiDrawKind::Panel, node, toCanvas, local, panel.color, alpha, clip)) return;
        cmd.panel = {panel.cornerRadius,
                     panel.borderWidth,
                     faded(panel.borderColor, alpha),
                     faded(panel.shadowColor, alpha),
                     panel.shadowOffset,
                     panel.shadowBlur};
        out.commands.push_back(std::move(cmd));
    }

    void addImage(const Node& node, const Image& image, const glm::mat3& toCanvas, UiRect local,
                  float alpha, const std::optional<UiRect>& clip) {
        if (image.fillMethod != FillMethod::None && image.fillAmount <= 0.0f) return;
        UiDrawCommand::ImagePart part;
        float aspect = image.aspect;
        if (!image.icon.empty()) {
            auto cell = IconTable::cellOf(image.icon);
            if (!cell) return;
            part.atlas = std::string(IconTable::AtlasPath);
            part.cell = *cell;
            // Icon cells are square.
            if (aspect <= 0.0f) aspect = 1.0f;
        } else if (!image.atlas.empty()) {
            part.atlas = image.atlas;
            part.cell = image.cell;
        } else {
            part.texture = image.texture;
        }
        part.fillMethod = image.fillMethod;
        part.fillAmount = std::clamp(image.fillAmount, 0.0f, 1.0f);
        part.fillOrigin = image.fillOrigin;
        part.fillClockwise = image.fillClockwise;
        if (image.preserveAspect) local = fitAspect(local, aspect);

        UiDrawCommand cmd;
        if (!start(cmd, UiDrawKind::Image, node, toCanvas, local, image.color, alpha, clip)) return;
        cmd.image = std::move(part);
        out.commands.push_back(std::move(cmd));
    }

    void addText(const Node& node, const Text& text, const glm::mat3& toCanvas, const UiRect& local,
                 float alpha, const std::optional<UiRect>& clip) {
        UiDrawCommand cmd;
        if (!start(cmd, UiDrawKind::Text, node, toCanvas, local, text.color, alpha, clip)) return;
        auto& part = cmd.text;
        part.runs = text.runs();
        if (plainText(part.runs).empty()) return;
        for (auto& run : part.runs)
            run.color.a *= alpha;
        part.font = text.font;
        part.alignment = text.alignment;
        part.bestFit = text.bestFit;
        part.minFontSize = text.minFontSize;
        part.outline = text.outline;
        part.outlineColor = faded(text.outlineColor, text.color.a * alpha);
        part.outlineWidth = text.outlineWidth;
        part.shadow = text.shadow;
        part.shadowColor = faded(text.shadowColor, text.color.a * alpha);
        part.shadowOffset = text.shadowOffset;
        if (text.bestFit && options.measureText) part.fontScale = bestFitScale(text, part, local);
        if (options.textScale != 1.0f) part.fontScale = grownScale(part, local);
        out.commands.push_back(std::move(cmd));
    }

    // The largest shrink (not below the minimum size) at which the text fits.
    float bestFitScale(const Text& text, const UiDrawCommand::TextPart& part,
                       const UiRect& box) const {
        glm::vec2 measured = options.measureText(part.runs, part.font);
        float scale = 1.0f;
        if (measured.x > box.width() && measured.x > 0.0f)
            scale = std::min(scale, box.width() / measured.x);
        if (measured.y > box.height() && measured.y > 0.0f)
            scale = std::min(scale, box.height() / measured.y);
        float lowest = text.fontSize > 0.0f ? text.minFontSize / text.fontSize : 1.0f;
        return std::clamp(scale, std::min(lowest, 1.0f), 1.0f);
    }

    // The larger text's scale, cut to what fits the box, not below the scale
    // the text has without it.
    float grownScale(const UiDrawCommand::TextPart& part, const UiRect& box) const {
        float base = part.fontScale;
        float grown = base * options.textScale;
        if (!options.measureText) return grown;
        // A little air is kept round a grown text, so neighbours do not touch.
        glm::vec2 measured = options.measureText(part.runs, part.font) * grown / 0.9f;
        float fit = 1.0f;
        if (measured.x > box.width() && measured.x > 0.0f)
            fit = std::min(fit, box.width() / measured.x);
        if (measured.y > box.height() && measured.y > 0.0f)
            fit = std::min(fit, box.height() / measured.y);
        return std::max(base, grown * fit);
    }

    UiDrawList& out;
    const UiDrawOptions& options;
};

}  // namespace

UiDrawList buildDrawList(Node& canvasRoot, const UiDrawOptions& options) {
    UiDrawList list;
    list.canvasSize = RectTransform::sizeOf(canvasRoot);
    if (!canvasRoot.activeInHierarchy()) return list;
    const Node* parent = canvasRoot.parent();
    glm::mat3 parentToCanvas = parent ? RectTransform::canvasMatrixOf(*parent) : glm::mat3(1.0f);
    glm::vec2 parentSize = parent ? RectTransform::sizeOf(*parent) : Canvas::ReferenceSize;
    Builder(list, options).walk(canvasRoot, parentToCanvas, parentSize, 1.0f, std::nullopt);
    return list;
}

std::vector<const UiDrawCommand*> fullCanvasFills(const UiDrawList& list) {
    std::vector<const UiDrawCommand*> fills;
    const glm::vec2 half = list.canvasSize * 0.5f;
    constexpr float Slack = 1.0f;
    for (const UiDrawCommand& c : list.commands) {
        if (c.kind != UiDrawKind::Image || !c.image.texture.empty() || !c.image.atlas.empty() ||
            c.color.a <= 0.0f || c.clip)
            continue;
        glm::vec2 low = c.corners[0], high = c.corners[0];
        for (const glm::vec2& corner : c.corners) {
            low = glm::min(low, corner);
            high = glm::max(high, corner);
        }
        if (low.x <= -half.x + Slack && low.y <= -half.y + Slack && high.x >= half.x - Slack &&
            high.y >= half.y - Slack)
            fills.push_back(&c);
    }
    return fills;
}

}  // namespace engine
