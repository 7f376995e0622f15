#pragma once

#include <string>
#include <vector>

#include "engine/audio/SoundPlayer.h"

namespace game::testing {

// Keeps every sound asked for.
class RecordingSoundPlayer : public engine::SoundPlayer {
public:
    std::vector<std::string> played;

protected:
    void output(const std::string& name, float, float) override { played.push_back(name); }
};

}  // namespace game::testing
