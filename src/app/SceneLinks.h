#pragma once

#include <functional>
#include <string>
#include <vector>

namespace game {

// Every handle by which one part of the game reaches another (the `Instance`
// of each screen, manager and service), as the whole scene must have them
// once it has started. A link left unset would make its callers do nothing
// without a word; the scene checks them all as it starts and stops there,
// naming what is missing.
class SceneLinks {
public:
    struct Link {
        std::string name;
        // The handle as it is now (none when unset), and a way to put it back.
        std::function<void*()> get;
        std::function<void(void*)> set;
    };

    static const std::vector<Link>& all();
    // The names of the links that are unset now, in the table's order.
    static std::vector<std::string> missing();
    // Throws std::logic_error naming every missing link; logs them first.
    static void check();
};

}  // namespace game
