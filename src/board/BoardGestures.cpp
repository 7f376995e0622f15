#include "board/BoardGestures.h"

namespace game {

void BoardGestures::subscribe(engine::GestureType type, engine::GestureSource::Handler handler) {
    int& token = tokens[indexOf(type)];
    if (token != 0 || !source) return;
    token = source->subscribe(type, std::move(handler));
}

void BoardGestures::unsubscribe(engine::GestureType type) {
    int& token = tokens[indexOf(type)];
    if (token == 0) return;
    if (source) source->unsubscribe(token);
    token = 0;
}

bool BoardGestures::isSubscribed(engine::GestureType type) const {
    return tokens[indexOf(type)] != 0;
}

void BoardGestures::unsubscribeAll() {
    for (int i = 0; i < static_cast<int>(tokens.size()); ++i)
        unsubscribe(static_cast<engine::GestureType>(i));
}

}  // namespace game
