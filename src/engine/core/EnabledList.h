#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

// The components of one kind that are active in the hierarchy now, for the
// few kinds a frame visits every time (particle systems, world sprites), so
// that no frame walks the whole world with a cast per node to find them. A
// component joins in onEnable and leaves in onDisable, onDestroy and its
// destructor. Main thread only.
template <typename T>
class EnabledList {
public:
    static void join(T* component) {
        auto& all = list();
        if (std::find(all.begin(), all.end(), component) == all.end()) all.push_back(component);
    }
    static void leave(T* component) { std::erase(list(), component); }

    // Those under root (root's own included), in the order a walk of the tree
    // from root, parents before children, meets their nodes.
    static std::vector<T*> under(const Node& root) {
        std::vector<T*> found;
        for (T* component : list()) {
            const Node* node = component->node();
            if (node && (node == &root || node->isDescendantOf(&root))) found.push_back(component);
        }
        std::stable_sort(found.begin(), found.end(), [](const T* a, const T* b) {
            return Node::inWalkOrder(*a->node(), *b->node());
        });
        return found;
    }

private:
    static std::vector<T*>& list() {
        static std::vector<T*> all;
        return all;
    }
};

}  // namespace engine
