#pragma once

// The game's tweens and sequences, advanced once a frame. One manager serves the game and
// is passed to whoever animates; tweens reach their targets only through callbacks.
//
//   engine::TweenManager tweens;
//   tweens.to<glm::vec3>([&] { return node.position; }, [&](glm::vec3 p) { node.position = p; },
//                        slot, 0.25f)
//       .setEase(engine::EaseType::OutSine).setId("move").setTarget(&node)
//       .onComplete([&] { landed(node); });
//   auto& seq = tweens.sequence().setId("hint sequence");
//   seq.appendInterval(6).appendCallback([&] { showHint(); });
//   tweens.update(clock.deltaTime());    // once per frame
//   tweens.killById("move");             // stops every top-level tween with that id
//
// A tween made during an update (from a callback) first moves in the next update. A
// reference returned here stays valid until the end of the update in which the tween ends
// (or, killed outside an update, until the next update); keep handle() to look at it
// later. Killing by id, by target or all reaches the tweens and sequences the manager
// runs itself, not tweens inside a sequence. The manager keeps its tweens indexed by
// id and by target, so a kill costs what it kills, not what runs.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/PunchTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ValueTween.h"

namespace engine {

// Shortest: the rotation turns the short way to the end orientation. FullTurn: it turns
// through the Euler angles in between, so 0 to 360 degrees about z is one whole spin.
enum class RotateMode { Shortest, FullTurn };

class TweenManager {
public:
    template <typename T>
    using Getter = std::type_identity_t<std::function<T()>>;
    template <typename T>
    using Setter = std::type_identity_t<std::function<void(T)>>;

    // Moves a float, vec2, vec3, vec4 (colour) or quat to `end`.
    template <typename T>
    Tween& to(Getter<T> get, Setter<T> set, T end, float duration) {
        return add(std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration));
    }
    // Moves from `start` to `end` whatever the value is when the tween starts.
    template <typename T>
    Tween& fromTo(Setter<T> set, T start, T end, float duration) {
        auto tween = std::make_shared<ValueTween<T>>(nullptr, std::move(set), end, duration);
        tween->setStartValue(start);
        return add(std::move(tween));
    }
    // Turns a rotation to the orientation of Euler angles in degrees (z, then x, then y).
    Tween& rotate(Getter<glm::quat> get, Setter<glm::quat> set, glm::vec3 endDegrees,
                  float duration, RotateMode mode = RotateMode::Shortest);
    // Knocks a float, vec2 or vec3 by `amount` and sways it back to its start value.
    template <typename T>
    Tween& punch(Getter<T> get, Setter<T> set, T amount, float duration, int vibrato = 10,
                 float elasticity = 1) {
        return add(std::make_shared<PunchTween<T>>(std::move(get), std::move(set), amount, duration,
                                                   vibrato, elasticity));
    }
    // Moves a point along cubic Bézier segments: start, then control 1, control 2 and end of
    // each segment; at an even speed measured over `resolution` pieces per segment.
    Tween& path(Setter<glm::vec3> set, std::vector<glm::vec3> points, float duration,
                int resolution = 10);
    // An empty sequence to build on.
    Sequence& sequence();
    // Runs `callback` after `seconds` (a sequence of a pause and the callback).
    Sequence& delayedCall(float seconds, Tween::Callback callback);

    // Advances every active tween and sequence by dt seconds, in the order they were made.
    void update(float dt);

    // Each returns how many tweens it killed; complete: see Tween::kill.
    int killById(std::string_view id, bool complete = false);
    int killByTarget(const void* target, bool complete = false);
    // The tweens of every target given, in the order they were made (as one
    // killByTarget after another would, when no kill starts new tweens).
    int killByTargets(const std::vector<const void*>& targets, bool complete = false);
    int killAll(bool complete = false);
    bool isTweening(std::string_view id) const;
    int activeCount() const;

private:
    friend class Tween;
    friend class Sequence;

    // Ids hash as text and are looked up by string_view without a copy.
    struct IdHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    using IdIndex = std::unordered_map<std::string, std::vector<Tween*>, IdHash, std::equal_to<>>;
    using TargetIndex = std::unordered_map<const void*, std::vector<Tween*>>;

    template <typename T>
    T& add(std::shared_ptr<T> tween) {
        T& made = *tween;
        made.manager = this;
        made.serial = ++madeCount;
        tweens.push_back(std::move(tween));
        return made;
    }
    // A tween's entries under its id and target; an empty id is not indexed
    // (killById("") walks the list). A tween whose id or target is about to
    // change leaves the index and waits to be filed again under the new ones.
    void index(Tween& tween) const;
    void unindex(Tween& tween) const;
    void retag(Tween& tween);
    // Files the waiting tweens still run by this manager on their own.
    void fileQueued() const;
    template <typename Match>
    int killWhere(Match match, bool complete);
    // Kills the candidates (in the order they were made) that still match.
    template <typename Match>
    int killAmong(std::vector<Tween*> candidates, Match match, bool complete);

    std::vector<std::shared_ptr<Tween>> tweens;
    // The index is a cache of the list: a const question may bring it up to date.
    mutable IdIndex byId;
    mutable TargetIndex byTarget;
    mutable std::vector<Tween*> queued;
    std::uint64_t madeCount = 0;
    bool updating = false;
    int killDepth = 0;
};

}  // namespace engine
