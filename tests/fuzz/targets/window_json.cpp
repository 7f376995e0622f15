// window.json, the window's size, place and full-screen switch kept beside the
// player's file between runs. A placement read is one a window can take, and
// it writes back as it was read.
#include <string>

#include "app/WindowPlacement.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzTargets.h"

namespace fuzz {

int windowJson(const std::uint8_t* data, std::size_t size) {
    quietLog();
    auto placement = game::WindowPlacement::fromJson(std::string(text(data, size)));
    if (!placement) return 0;
    require(placement->size.x >= 120 && placement->size.x <= 16384 && placement->size.y >= 120 &&
                placement->size.y <= 16384,
            "a window read back has a size a screen can show");
    auto again = game::WindowPlacement::fromJson(placement->toJson());
    require(again && again->size == placement->size && again->position == placement->position &&
                again->fullscreen == placement->fullscreen,
            "a placement writes back as it was read");
    return 0;
}

}  // namespace fuzz

TRICUBE_FUZZ_TARGET(fuzz::windowJson)
