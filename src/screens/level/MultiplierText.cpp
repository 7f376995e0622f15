#include "screens/level/MultiplierText.h"

namespace game {

std::string MultiplierText::of(int multiplier) {
    // Built and moved in whole: g++ 12 warns falsely on a short literal joined
    // or assigned in place.
    std::string text = std::to_string(multiplier);
    text.insert(text.begin(), 'x');
    return text;
}

}  // namespace game
