#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/EulerAngles.h"
#include "engine/core/Log.h"
#include "engine/tween/BezierPath.h"

namespace engine {

Tween& TweenManager::rotate(Getter<glm::quat> get, Setter<glm::quat> set, glm::vec3 endDegrees,
                            float duration, RotateMode mode) {
    if (mode == RotateMode::Shortest)
        return to<glm::quat>(get, set, eulerToQuat(endDegrees), duration);
    // A full turn blends the Euler angles themselves and rebuilds the rotation from them.
    return to<glm::vec3>([get] { return get ? quatToEuler(get()) : glm::vec3(0); },
                         [set](glm::vec3 degrees) {
                             if (set) set(eulerToQuat(degrees));
                         },
                         endDegrees, duration);
}

Tween& TweenManager::path(Setter<glm::vec3> set, std::vector<glm::vec3> points, float duration,
                          int resolution) {
    auto curve = std::make_shared<BezierPath>(std::move(points), resolution);
    if (!curve->isValid())
        Log::error("a path needs a start point and three more points for each segment");
    // The tween runs the fraction of the way along the path from 0 to 1.
    return to<float>([] { return 0.0f; },
                     [curve, set](float along) {
                         if (set) set(curve->at(along));
                     },
                     1.0f, duration);
}

Sequence& TweenManager::sequence() {
    return add(std::make_shared<Sequence>());
}

Sequence& TweenManager::delayedCall(float seconds, Tween::Callback callback) {
    return sequence().appendInterval(seconds).appendCallback(std::move(callback));
}

void TweenManager::update(float dt) {
    if (updating) {
        Log::error("the tweens cannot be updated from inside their own update");
        return;
    }
    updating = true;
    // Tweens made during this update sit past `count` and wait for the next one. Each tween
    // is held while it plays, so a callback that kills it cannot free it under our feet.
    size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tween> tween = tweens[i];
        if (tween->parent || !tween->isActive()) continue;
        tween->advance(dt);
    }
    updating = false;
    // Ended tweens leave the list (and the index) only when no kill is walking it.
    fileQueued();
    if (killDepth == 0)
        std::erase_if(tweens, [this](const std::shared_ptr<Tween>& t) {
            if (!t->parent && t->isActive()) return false;
            unindex(*t);
            t->manager = nullptr;
            return true;
        });
}

void TweenManager::index(Tween& tween) const {
    if (!tween.textId.empty()) byId[tween.textId].push_back(&tween);
    if (tween.targetKey) byTarget[tween.targetKey].push_back(&tween);
    tween.indexed = true;
}

void TweenManager::retag(Tween& tween) {
    unindex(tween);
    if (tween.queued) return;
    tween.queued = true;
    queued.push_back(&tween);
}

void TweenManager::fileQueued() const {
    for (Tween* tween : queued) {
        tween->queued = false;
        if (tween->manager == this && !tween->parent && !tween->indexed && tween->isActive())
            index(*tween);
    }
    queued.clear();
}

void TweenManager::unindex(Tween& tween) const {
    if (!tween.indexed) return;
    tween.indexed = false;
    auto drop = [&tween](auto& map, auto found) {
        if (found == map.end()) return;
        std::vector<Tween*>& list = found->second;
        auto at = std::find(list.begin(), list.end(), &tween);
        if (at != list.end()) {
            *at = list.back();
            list.pop_back();
        }
        if (list.empty()) map.erase(found);
    };
    if (!tween.textId.empty()) drop(byId, byId.find(std::string_view(tween.textId)));
    if (tween.targetKey) drop(byTarget, byTarget.find(tween.targetKey));
}

template <typename Match>
int TweenManager::killWhere(Match match, bool complete) {
    // Only the tweens there were at the call: an on-complete run by the kill may start a new
    // tween with the same id, and that one lives on.
    int killed = 0;
    ++killDepth;
    size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tween> tween = tweens[i];
        if (tween->parent || !tween->isActive() || !match(*tween)) continue;
        tween->kill(complete);
        unindex(*tween);
        tween->manager = nullptr;
        ++killed;
    }
    --killDepth;
    return killed;
}

template <typename Match>
int TweenManager::killAmong(std::vector<Tween*> candidates, Match match, bool complete) {
    // In the order they were made, as a walk of the list would meet them; each is
    // checked again when its turn comes, since an earlier kill's on-complete may
    // have changed it.
    std::sort(candidates.begin(), candidates.end(),
              [](const Tween* a, const Tween* b) { return a->serial < b->serial; });
    int killed = 0;
    ++killDepth;
    for (Tween* candidate : candidates) {
        std::shared_ptr<Tween> tween = candidate->shared_from_this();
        if (tween->parent || !tween->isActive() || !match(*tween)) continue;
        tween->kill(complete);
        // A killed tween answers to no later kill: it leaves the index now.
        unindex(*tween);
        tween->manager = nullptr;
        ++killed;
    }
    --killDepth;
    return killed;
}

int TweenManager::killById(std::string_view id, bool complete) {
    fileQueued();
    auto match = [id](const Tween& t) { return t.id() == id; };
    if (id.empty()) return killWhere(match, complete);
    auto found = byId.find(id);
    if (found == byId.end()) return 0;
    return killAmong(found->second, match, complete);
}

int TweenManager::killByTarget(const void* target, bool complete) {
    if (!target) return 0;
    fileQueued();
    auto found = byTarget.find(target);
    if (found == byTarget.end()) return 0;
    return killAmong(
        found->second, [target](const Tween& t) { return t.target() == target; }, complete);
}

int TweenManager::killByTargets(const std::vector<const void*>& targets, bool complete) {
    fileQueued();
    std::vector<Tween*> candidates;
    for (const void* target : targets) {
        if (!target) continue;
        auto found = byTarget.find(target);
        if (found != byTarget.end())
            candidates.insert(candidates.end(), found->second.begin(), found->second.end());
    }
    if (candidates.empty()) return 0;
    // A target given twice must not kill (or count) its tweens twice.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    std::vector<const void*> wanted = targets;
    std::sort(wanted.begin(), wanted.end());
    return killAmong(
        std::move(candidates),
        [&wanted](const Tween& t) {
            return std::binary_search(wanted.begin(), wanted.end(), t.target());
        },
        complete);
}

int TweenManager::killAll(bool complete) {
    return killWhere([](const Tween&) { return true; }, complete);
}

bool TweenManager::isTweening(std::string_view id) const {
    auto live = [id](const Tween* t) { return !t->parent && t->isActive() && t->id() == id; };
    if (id.empty())
        return std::any_of(tweens.begin(), tweens.end(),
                           [&live](const std::shared_ptr<Tween>& t) { return live(t.get()); });
    fileQueued();
    auto found = byId.find(id);
    return found != byId.end() && std::any_of(found->second.begin(), found->second.end(), live);
}

int TweenManager::activeCount() const {
    return int(std::count_if(tweens.begin(), tweens.end(), [](const std::shared_ptr<Tween>& t) {
        return !t->parent && t->isActive();
    }));
}

}  // namespace engine
