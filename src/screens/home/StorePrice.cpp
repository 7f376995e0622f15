#include "screens/home/StorePrice.h"

#include "services/StorePackage.h"

namespace game {

std::string StorePrice::textOf(const std::string& productName, const std::string& fallback) {
    std::string price = StorePackage::Instance->priceText(productName);
    return price.empty() ? fallback : price;
}

}  // namespace game
