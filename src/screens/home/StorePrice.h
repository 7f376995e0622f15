#pragma once

#include <string>

namespace game {

// The price text a paying button shows: the store catalogue's, or the given
// text while the store is not there or does not know the product.
class StorePrice {
public:
    static std::string textOf(const std::string& productName, const std::string& fallback);
};

}  // namespace game
