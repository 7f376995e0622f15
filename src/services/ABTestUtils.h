#pragma once

#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "services/MonoBehaviourSingleton.h"

namespace game {

// The installation's lasting test variant: drawn once, A or B with equal
// chance, and kept in the preference store for every later start. C exists
// but is never drawn; no game rule reads the variant yet. One lives in the
// scene for the whole run (Instance() finds it). It is never made on demand:
// it needs the player's store and its own generator, which only the screens'
// owner hands out, and it draws as it is made rather than in the base's
// once-a-process steps, so a process that builds the game again (the tests,
// the simulator) gets its variant again.
class ABTestUtils : public MonoBehaviourSingleton<ABTestUtils> {
public:
    enum class Variant { A = 0, B = 1, C = 2 };
    static constexpr const char* VariantKey = "variant_name";

    // The start: reads the stored variant, or draws one and saves it at once.
    ABTestUtils(engine::PreferenceStore& prefs, engine::Random& random);

    Variant variant() const { return _variant; }

private:
    Variant _variant = Variant::A;
};

}  // namespace game
