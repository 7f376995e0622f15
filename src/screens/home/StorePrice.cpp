#include "screens/home/StorePrice.h"

#include "services/StorePackage.h"

namespace game {

std::string StorePrice::textOf(const std::string& productName, const std::string& fallback) {
    if (StorePackage* store = StorePackage::Instance.linked())
        if (const StoreProduct* product = store->findProduct(productName))
            if (!product->priceText.empty()) return product->priceText;
    return fallback;
}

}  // namespace game
