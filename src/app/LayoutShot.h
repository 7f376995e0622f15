#pragma once

#include <string>
#include <vector>

namespace game {

// "tricube layout PATH --screenshot FILE.png [--size WxH]": draws one interface
// layout over the background, offscreen, and saves the picture, so screens can
// be looked at while they are built.
int runLayoutShot(const std::vector<std::string>& args);

}  // namespace game
