/*
 * Loads one layout file into a canvas, draws it over the backdrop and writes the pixels to a PNG.
 * The arguments are read first, then the window is opened, since the textures and drawers need its
 * graphics context, and one frame is drawn: backdrop, interface, read back. The result is 2 for
 * bad arguments, 1 when a later step fails and 0 once the picture is written.
 */
#include "app/LayoutShot.h"

#include <cstdio>

#include "app/render/Backdrop.h"
#include "app/render/UiDrawer.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Png.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScreenAutoFix.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/UiDrawList.h"

namespace game {

int runLayoutShot(const std::vector<std::string>& args) {
    std::string layout, output;
    glm::ivec2 size(540, 960);
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--screenshot" && i + 1 < args.size()) {
            output = args[++i];
        } else if (args[i] == "--size" && i + 1 < args.size()) {
            auto parsed = engine::parseWindowSize(args[++i]);
            if (!parsed) {
                std::fprintf(stderr, "--size wants WIDTHxHEIGHT, got %s\n", args[i].c_str());
                return 2;
            }
            size = *parsed;
        } else if (layout.empty()) {
            // The first word not taken as an option is the layout path; a second one is refused as
            // unknown.
            layout = args[i];
        } else {
            std::fprintf(stderr, "unknown argument: %s\n", args[i].c_str());
            return 2;
        }
    }
    if (layout.empty() || output.empty()) {
        std::fprintf(
            stderr, "usage: tricube layout layouts/NAME.json --screenshot FILE.png [--size WxH]\n");
        return 2;
    }
    engine::WindowOptions options;
    options.width = size.x;
    options.height = size.y;
    options.resizable = false;
    // A high-density drawable would be larger than the window, and the PNG would then not have the
    // size asked for.
    options.highDpi = false;
    options.vsync = false;
    auto window = engine::Window::open(options);
    if (!window) return 1;

    engine::Node root("ui");
    auto* canvas = root.addComponent<engine::Canvas>(glm::vec2(window->size()));
    root.addComponent<engine::CanvasScreenAutoFix>(*canvas);
    if (!engine::LayoutLoader::load(layout, root)) return 1;

    TextureCache textures;
    Backdrop backdrop;
    UiDrawer drawer;
    if (!backdrop.init(textures) || !drawer.init(textures)) return 1;
    window->beginFrame();
    backdrop.draw(window->drawableSize());
    engine::UiDrawOptions drawOptions;
    // Text is measured by the drawer that also draws it, so the measured widths fit the glyphs.
    // The lambda refers to drawer, so drawOptions must not outlive it.
    drawOptions.measureText = [&](const std::vector<engine::TextRun>& runs, const std::string&) {
        return drawer.measure(runs);
    };
    drawer.draw(engine::buildDrawList(root, drawOptions), {0, 0}, window->drawableSize());
    if (!engine::savePng(window->readPixels(), output)) {
        std::fprintf(stderr, "could not write %s\n", output.c_str());
        return 1;
    }
    return 0;
}

}  // namespace game
