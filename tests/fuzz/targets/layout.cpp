// Interface layouts (resources/layouts/*.json) built into a canvas, laid out
// and listed for drawing, as a screen does when it opens. Includes resolve in
// the source tree's resources.
#include <string>

#include "engine/core/Node.h"
#include "engine/res/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/UiDrawList.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzTargets.h"

namespace fuzz {

int layout(const std::uint8_t* data, std::size_t size) {
    quietLog();
    static const bool rooted = [] {
        engine::Resources::setRoot(std::string(TRICUBE_SOURCE_DIR) + "/resources");
        return true;
    }();
    (void)rooted;
    engine::Node root("canvas");
    root.addComponent<engine::Canvas>(glm::vec2(1080, 1920));
    engine::LayoutLoader::loadFromText(text(data, size), "layouts/fuzz.json", root);
    // Best fit measures every run; a text of n characters is n half-sizes wide.
    engine::UiDrawOptions options;
    options.measureText = [](const std::vector<engine::TextRun>& runs, const std::string&) {
        glm::vec2 extent(0.0f);
        for (const engine::TextRun& run : runs) {
            extent.x += 0.5f * run.size * static_cast<float>(run.text.size());
            extent.y = std::max(extent.y, run.size);
        }
        return extent;
    };
    engine::buildDrawList(root, options);
    return 0;
}

}  // namespace fuzz

TRICUBE_FUZZ_TARGET(fuzz::layout)
