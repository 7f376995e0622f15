#include "services/ABTestUtils.h"

namespace game {

ABTestUtils::ABTestUtils(engine::PreferenceStore& prefs, engine::Random& random) {
    if (prefs.hasKey(VariantKey)) {
        _variant = static_cast<Variant>(prefs.getInt(VariantKey));
        return;
    }
    _variant = random.range(0, 2) == 0 ? Variant::A : Variant::B;
    prefs.setInt(VariantKey, static_cast<int>(_variant));
    prefs.save();
}

}  // namespace game
