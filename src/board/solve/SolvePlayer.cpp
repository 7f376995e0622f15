#include "board/solve/SolvePlayer.h"

#include "board/solve/GreedyPlayer.h"
#include "board/solve/HumanPlayer.h"
#include "board/solve/LookaheadPlayer.h"
#include "board/solve/RandomPlayer.h"

namespace game {

std::optional<Strategy> strategyNamed(std::string_view name) {
    for (Strategy strategy : allStrategies())
        if (strategyName(strategy) == name) return strategy;
    return std::nullopt;
}

const std::vector<Strategy>& allStrategies() {
    static const std::vector<Strategy> all{Strategy::Random, Strategy::Greedy, Strategy::Lookahead,
                                           Strategy::Human};
    return all;
}

std::unique_ptr<SolvePlayer> SolvePlayer::make(Strategy strategy, std::uint64_t seed) {
    switch (strategy) {
        case Strategy::Random:
            return std::make_unique<RandomPlayer>(seed);
        case Strategy::Greedy:
            return std::make_unique<GreedyPlayer>();
        case Strategy::Lookahead:
            return std::make_unique<LookaheadPlayer>();
        case Strategy::Human:
            return std::make_unique<HumanPlayer>(seed);
    }
    return nullptr;
}

}  // namespace game
