#include "screens/common/StarState.h"

#include "engine/core/Node.h"
#include "engine/ui/LayoutLoader.h"

namespace game {

engine::Node* StarState::take(std::vector<engine::Node*>& pool, const char* templatePath,
                              engine::Node& parent, const char* name) {
    for (engine::Node* star : pool) {
        auto* state = star->getComponent<StarState>();
        if (state && !state->isUsing) {
            state->isUsing = true;
            star->setActive(false);
            return star;
        }
    }
    engine::Node* star = engine::LayoutLoader::load(templatePath, parent);
    if (!star) star = parent.createChild(name);
    star->addComponent<StarState>()->isUsing = true;
    star->setActive(false);
    pool.push_back(star);
    return star;
}

}  // namespace game
