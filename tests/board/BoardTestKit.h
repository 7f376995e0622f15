#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/Animator.h"
#include "board/BoardCamera.h"
#include "board/BoardPhysics.h"
#include "board/FrameRoutines.h"
#include "board/LevelSource.h"

namespace boardtest {

// Keeps every sequence it is given; a test finishes them by hand.
class RecordingAnimator : public game::Animator {
public:
    void play(game::TweenSequence sequence) override { live.push_back(std::move(sequence)); }
    void kill(std::string_view id) override {
        std::erase_if(live, [&](auto& s) { return s.id == id; });
        killedIds.emplace_back(id);
    }
    void killTarget(const void* target) override {
        std::erase_if(live, [&](auto& s) {
            for (auto& step : s.steps)
                if (step.target == target) return true;
            return false;
        });
    }
    // Runs every tween of the sequence to its end, then its completion.
    void finish(size_t index) {
        game::TweenSequence s = std::move(live[index]);
        live.erase(live.begin() + static_cast<long>(index));
        for (auto& step : s.steps) {
            if (step.begin) step.begin();
            if (step.apply) step.apply(1.0f);
        }
        if (s.onComplete) s.onComplete();
    }
    // Position of the first live sequence with this id, or -1.
    int indexOf(std::string_view id) const {
        for (size_t i = 0; i < live.size(); ++i)
            if (live[i].id == id) return static_cast<int>(i);
        return -1;
    }
    const game::TweenSequence* find(std::string_view id) const {
        for (auto& s : live)
            if (s.id == id) return &s;
        return nullptr;
    }

    std::vector<game::TweenSequence> live;
    std::vector<std::string> killedIds;
};

// Routines run by hand, one tick a frame.
class StepRoutines : public game::FrameRoutines {
public:
    Handle start(std::function<bool()> step) override {
        if (!step()) return next++;
        running[next] = std::move(step);
        return next++;
    }
    void stop(Handle handle) override { running.erase(handle); }
    void tick() {
        auto current = running;
        for (auto& [handle, step] : current)
            if (running.count(handle) && !step()) running.erase(handle);
    }
    size_t count() const { return running.size(); }

private:
    std::map<Handle, std::function<bool()>> running;
    Handle next = 1;
};

// Every ray hits the node set by the test, or nothing.
class FixedHit : public game::RayCaster {
public:
    bool raycast(const glm::vec3&, const glm::vec3&, float, int layerMask,
                 game::RayHit& hit) override {
        lastMask = layerMask;
        if (!node) return false;
        hit.node = node;
        return true;
    }
    engine::Node* node = nullptr;
    int lastMask = 0;
};

// A small catalogue kept in memory.
class MemoryLevels : public game::LevelSource {
public:
    const game::LevelRecord* getLevelById(int level) override {
        for (auto& lv : levels)
            if (lv.level == level) return &lv;
        return nullptr;
    }
    const std::vector<std::string>* getCubeTypes(const std::string& setId) override {
        for (auto& [id, types] : sets)
            if (id == setId) return &types;
        return nullptr;
    }
    const std::vector<std::string>* getCubeTypesExcept(const std::vector<std::string>& excluded,
                                                       std::string& setId) override {
        for (auto& [id, types] : sets) {
            if (std::find(excluded.begin(), excluded.end(), id) != excluded.end()) continue;
            setId = id;
            return &types;
        }
        setId.clear();
        return nullptr;
    }

    std::vector<game::LevelRecord> levels;
    std::vector<std::pair<std::string, std::vector<std::string>>> sets;
};

// n pictures of one sheet: "sheet_1" ... "sheet_n".
inline std::vector<std::string> sheetPictures(int sheet, int n, int firstCell = 1) {
    std::vector<std::string> pictures;
    for (int i = 0; i < n; ++i)
        pictures.push_back(std::to_string(sheet) + "_" + std::to_string(firstCell + i));
    return pictures;
}

}  // namespace boardtest
