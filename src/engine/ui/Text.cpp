#include "engine/ui/Text.h"

namespace engine {

std::vector<TextRun> Text::runs() const {
    auto parsed = parseRichText(shownText(), glm::vec4(glm::vec3(color), 1.0f), fontSize);
    for (auto& run : parsed)
        run.color.a *= color.a;
    return parsed;
}

}  // namespace engine
