#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/EngineServices.h"

namespace engine {
class Node;
}

namespace game {

class PopWindow;

// The store's review prompt, as an in-game dialog: "Enjoying Tricube?" with
// four answers. Like a store's own prompt it keeps its own pace: it shows
// again only a while after it last showed.
//
// Layout below "content": "rate btn", "feedback btn", "later btn" and
// "never btn".
class ReviewPrompt {
public:
    enum class Answer { Refuse = 0, Postpone = 1, Feedback = 2, Rate = 3 };
    using AnswerHandler = std::function<void(Answer)>;

    // When the prompt last showed (a stored stamp).
    static constexpr const char* LastShownKey = "rating_prompt_shown";

    ReviewPrompt(engine::Node& root, const engine::EngineServices& services,
                 std::int64_t againAfterSeconds);

    // The prompt's own rule: never shown, or last shown long enough ago.
    bool canShow() const;
    // Shows the dialog; the first answer hides it and goes to onAnswer.
    void Show(AnswerHandler onAnswer);
    bool isShowing() const;

private:
    PopWindow* pop = nullptr;
    engine::EngineServices services;
    std::int64_t againAfterSeconds;
};

}  // namespace game
