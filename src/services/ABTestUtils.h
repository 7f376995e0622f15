#pragma once

#include "engine/core/InstanceClaim.h"
#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"

namespace game {

// The installation's lasting test variant: drawn once, A or B with equal
// chance, and kept in the preference store for every later start. C exists
// but is never drawn; no game rule reads the variant yet.
class ABTestUtils {
public:
    enum class Variant { A = 0, B = 1, C = 2 };
    static constexpr const char* VariantKey = "variant_name";

    static inline ABTestUtils* Instance = nullptr;

    // The start: reads the stored variant, or draws one and saves it at once.
    ABTestUtils(engine::PreferenceStore& prefs, engine::Random& random);

    Variant variant() const { return _variant; }

private:
    Variant _variant = Variant::A;
    engine::InstanceClaim<ABTestUtils> handle{Instance, this};
};

}  // namespace game
