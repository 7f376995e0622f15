#include "board/Tray.h"

#include <algorithm>
#include <exception>

#include "board/AjustList.h"
#include "board/CubeDesp.h"
#include "board/GameManager.h"
#include "board/LevelHandOvers.h"
#include "board/ObjectPool.h"
#include "board/PictureColours.h"
#include "board/PlayScreen.h"
#include "board/ShapeTightening.h"
#include "board/SlotDesp.h"
#include "board/TrayCounts.h"
#include "data/ApplicationModel.h"
#include "data/ComfortSettings.h"
#include "data/MusicController.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "services/AdManager.h"

namespace game {

namespace {

// A cube flies into the tray in 0.25 s and slides between slots at 10 units a second.
constexpr float FlyTime = 0.25f;
constexpr float SlideSpeed = 10.0f;
// Three merging cubes are gone in 0.4 s; their effect shows 1 s more. Inside
// those 0.4 s they slide together, squash, and pop at PopAt, when the sparks
// burst and the pop sounds (the combo's chime is timed to ring with it).
constexpr float ShrinkTime = 0.4f;
constexpr float MergeEffectTime = 1.0f;
constexpr float SlideTogetherTime = 0.14f;
constexpr float SquashTime = 0.1f;
constexpr float PopAt = 0.28f;
// How far each outer cube closes in on the middle one: the gaps close up.
constexpr float MeetShare = 0.55f;
const char* const MoveId = "move";

bool contains(const std::vector<CubeDesp*>& list, const CubeDesp* cube) {
    return std::find(list.begin(), list.end(), cube) != list.end();
}

void eraseFirst(std::vector<CubeDesp*>& list, const CubeDesp* cube) {
    auto found = std::find(list.begin(), list.end(), cube);
    if (found != list.end()) list.erase(found);
}

engine::Node* poolNode() {
    return ObjectPool::Instance->node();
}

void playBursts(engine::Node& node) {
    std::vector<engine::ParticleSystem*> systems;
    node.getComponentsInChildren(systems);
    for (engine::ParticleSystem* system : systems)
        system->play();
}

// The merge's sparks in a picture's colour: its own, lighter, deeper and a
// little white, so the burst reads as the picture flying apart.
void colourBursts(engine::Node& node, glm::vec4 main) {
    std::vector<engine::ParticleSystem*> systems;
    node.getComponentsInChildren(systems);
    glm::vec3 rgb(main);
    for (engine::ParticleSystem* system : systems)
        system->settings.colours = {
            glm::vec4(rgb, 1), glm::vec4(glm::mix(rgb, glm::vec3(1), 0.45f), 1),
            glm::vec4(rgb * 0.75f, 1), glm::vec4(rgb, 1), glm::vec4(1, 1, 1, 1)};
}

void stopBursts(engine::Node& node) {
    std::vector<engine::ParticleSystem*> systems;
    node.getComponentsInChildren(systems);
    for (engine::ParticleSystem* system : systems)
        system->stop();
}

}  // namespace

Tray::Tray(GameManager& board, ShapeTightening& tightening)
    : board(board), ctx(board.context()), tightening(tightening) {}

// --- into the tray ------------------------------------------------------------

bool Tray::addCubeLogic(CubeDesp* cube) {
    if (!addToDataAndMergeData_data(cube)) return false;
    InsertToSlots_view(cube);

    // Undoing the third of a triple would break a merge already under way.
    bool canUndo = true;
    if (board.thisAddCanTriggerMerge(cube)) {
        // Butterfly pictures are on the fifth sheet.
        if (cube->isButterfly)
            ButterflyFlights::Instance->Fly(cube->node()->position(), cube->posInTexture, 5);
        canUndo = board.cubesInSlots.size() != 3;
    }
    PlayScreen::Instance->SetUndoState(canUndo);

    if (!board.checkState(cube)) tightening.checkMove(cube);
    return true;
}

bool Tray::addToDataAndMergeData_data(CubeDesp* cube) {
    SlotDesp* freeSlot = nullptr;
    for (SlotDesp* slot : board.waitZoneSlots) {
        if (!slot->CurrCubeHolder()) {
            freeSlot = slot;
            break;
        }
    }
    // Every slot is held while a completed triple still lands or merges.
    if (!freeSlot) {
        engine::Log::debug(
            "tap refused: every tray slot is held by a cube still landing or merging");
        return false;
    }
    freeSlot->CurrCubeHolder(cube);
    eraseFirst(board.allCubes, cube);

    // Slots of a complete triple are let go; the layout that follows gives
    // every slot its cube again.
    std::vector<int> seen;
    for (SlotDesp* slot : board.waitZoneSlots) {
        CubeDesp* held = slot->CurrCubeHolder();
        if (!held || std::find(seen.begin(), seen.end(), held->cubeType) != seen.end()) continue;
        int type = held->cubeType;
        seen.push_back(type);
        if (board.cubeCountInSlots(type) < 3) continue;
        for (SlotDesp* same : board.waitZoneSlots)
            if (same->CurrCubeHolder() && same->CurrCubeHolder()->cubeType == type)
                same->CurrCubeHolder(nullptr);
    }
    return true;
}

void Tray::InsertToSlots_view(CubeDesp* cube) {
    AjustList::Insert(board.cubesInSlots, cube);

    // The cube joins the first unfinished group of its type, or starts one.
    auto group = std::find_if(board.pairs.begin(), board.pairs.end(), [cube](const auto& g) {
        return g.size() <= 2 && !g.empty() && g.front()->cubeType == cube->cubeType;
    });
    if (group != board.pairs.end())
        group->push_back(cube);
    else
        board.pairs.push_back({cube});

    cube->isFlying = true;
    ajustCubesInSlots();

    std::vector<int> types;
    for (CubeDesp* held : board.cubesInSlots)
        if (std::find(types.begin(), types.end(), held->cubeType) == types.end())
            types.push_back(held->cubeType);
    PlayScreen::Instance->SetHintState(types.size() < 6);
}

void Tray::ajustCubesInSlots() {
    for (SlotDesp* slot : board.waitZoneSlots)
        slot->CurrCubeHolder(nullptr);
    int shown = std::min(static_cast<int>(board.cubesInSlots.size()),
                         static_cast<int>(board.waitZoneSlots.size()));
    for (int i = 0; i < shown; ++i)
        board.waitZoneSlots[i]->CurrCubeHolder(board.cubesInSlots[i]);

    // The latest layout wins: every flight and slide starts again from here.
    engine::TweenManager& tweens = *ctx.tweens;
    tweens.killById(MoveId);
    for (int i = 0; i < shown; ++i) {
        CubeDesp* cube = board.cubesInSlots[i];
        if (cube->isMerging) continue;
        engine::Node& node = *cube->node();
        glm::vec3 target = board.waitZoneSlots[i]->HolderPosition();
        float duration = glm::distance(node.position(), target) / SlideSpeed;
        if (cube->isFlying) {
            engine::scaleTo(tweens, node, 1.0f, FlyTime)
                .setEase(engine::EaseType::OutSine)
                .setId(MoveId);
            engine::localRotateTo(tweens, node, {0, 0, 0}, FlyTime)
                .setEase(engine::EaseType::OutSine)
                .setId(MoveId);
            duration = FlyTime;
        }
        engine::moveTo(tweens, node, target, duration)
            .setEase(engine::EaseType::OutSine)
            .setId(MoveId)
            .onComplete([this, cube, i] { OnMoveComplete(cube, i); });
    }
}

void Tray::OnMoveComplete(CubeDesp* moveCube, int) {
    // The cube sits in the middle of its slot and turns with it.
    engine::Node& node = *moveCube->node();
    ctx.tweens->killByTarget(&node);
    node.setLocalScale(1.0f);
    node.setLocalRotation(glm::quat(1, 0, 0, 0));
    node.setLocalPosition(glm::vec3(0));
    moveCube->isFlying = false;
    moveCube->isAjusting = false;
    Merge(moveCube);
}

// --- the merge --------------------------------------------------------------

void Tray::Merge(CubeDesp* cube) {
    try {
        auto group = std::find_if(board.pairs.begin(), board.pairs.end(), [cube](const auto& g) {
            return g.size() == 3 && contains(g, cube);
        });
        if (group == board.pairs.end()) return;
        // The merge waits for the last of the three to land.
        for (CubeDesp* member : *group)
            if (member->isFlying || member->isAjusting || member->isMerging) return;

        std::vector<CubeDesp*> three = *group;
        std::sort(three.begin(), three.end(), [](CubeDesp* a, CubeDesp* b) {
            return a->node()->position().x < b->node()->position().x;
        });
        PlayScreen::Instance->CalcuCombo();

        glm::vec3 sum(0);
        for (int order = 1; order <= 3; ++order) {
            CubeDesp* member = three[order - 1];
            eraseFirst(board.cubesInSlots, member);
            member->isFlying = false;
            member->isAjusting = false;
            member->isMerging = true;
            glm::vec3 position = member->node()->position();
            PlayScreen::Instance->flyStar(position, order);
            sum += position;
        }

        // Sparks of the picture's own colour burst where the three meet; with
        // reduced motion the effect stays dark (its timing is kept all the same).
        engine::Node* effect = getMergeEff();
        if (effect) {
            effect->setPosition(sum / 3.0f);
            effect->setActive(true);
            if (!ComfortSettings::reducedMotion()) {
                colourBursts(*effect, PictureColours::of(cube->textureId, cube->posInTexture));
                playBursts(*effect);
            }
        }

        MusicController::PlayMusicByName("merge click", 1, 1);
        engine::TweenManager& tweens = *ctx.tweens;
        auto& merge = tweens.sequence().setTarget(board.cubesParent);
        glm::vec3 meet = three[1]->node()->position();
        for (CubeDesp* member : three)
            merge.insert(0, mergeAni_Eff(member, meet));
        merge.insertCallback(PopAt, [] { MusicController::PlayMusicByName("merge pop", 1, 1); });
        board.pairs.erase(group);

        // When the three are gone the others close up and the win check runs.
        merge.appendCallback([this] {
            ajustCubesInSlots();
            board.checkSuccess();
            if (!board.success && board.canShowInter &&
                AdManager::Instance->IsInterReady("mute", "default")) {
                board.ShowInterAD("in_game");
                board.countDownInterAd();
            }
        });
        merge.appendInterval(MergeEffectTime);
        merge.appendCallback([effect] {
            if (!effect) return;
            stopBursts(*effect);
            effect->setActive(false);
        });

        ApplicationModel::MakeVibrate(HapticKind::MediumImpact);
        for (CubeDesp* hinted : board.currHintings)
            hinted->SetUnselect();
        board.autoHint();
    } catch (const std::exception& error) {
        engine::Log::debug(error.what());
    }
}

engine::Node* Tray::getMergeEff() {
    for (engine::Node* effect : board.megeEffs)
        if (!effect->activeSelf()) return effect;
    if (!board.megeEffPref) return nullptr;
    engine::Node* effect = board.node()->adopt(board.megeEffPref());
    effect->setActive(false);
    board.megeEffs.push_back(effect);
    return effect;
}

engine::Sequence& Tray::mergeAni_Eff(CubeDesp* cube, glm::vec3 meet) {
    engine::TweenManager& tweens = *ctx.tweens;
    engine::Node& node = *cube->node();
    tweens.killByTarget(&node);
    cube->SetUnselect();
    node.setLocalPosition(glm::vec3(0));
    node.setLocalScale(1.0f);
    auto& shrink = tweens.sequence();
    if (ComfortSettings::reducedMotion()) {
        // Gone at once, without the slide or the squash; parked at the usual time.
        shrink.append(engine::scaleTo(tweens, node, 0.0f, ComfortSettings::ReducedMotionSeconds)
                          .setEase(engine::EaseType::Linear));
        shrink.appendInterval(ShrinkTime - ComfortSettings::ReducedMotionSeconds);
    } else {
        glm::vec3 from = node.position();
        glm::vec3 to = from + (meet - from) * MeetShare;
        shrink.insert(
            0,
            engine::moveTo(tweens, node, to, SlideTogetherTime).setEase(engine::EaseType::InQuad));
        // Squashed flat as they hit, then a stretch up, then the pop.
        shrink.insert(SlideTogetherTime - 0.02f,
                      engine::scaleTo(tweens, node, glm::vec3(1.28f, 0.7f, 1.28f), SquashTime)
                          .setEase(engine::EaseType::OutQuad));
        shrink.insert(SlideTogetherTime + SquashTime - 0.02f,
                      engine::scaleTo(tweens, node, glm::vec3(0.9f, 1.25f, 0.9f),
                                      PopAt - SlideTogetherTime - SquashTime + 0.02f)
                          .setEase(engine::EaseType::OutQuad));
        shrink.insert(PopAt, engine::scaleTo(tweens, node, 0.0f, ShrinkTime - PopAt)
                                 .setEase(engine::EaseType::InBack));
        shrink.insert(PopAt, engine::localRotateBy(tweens, node, {0, 0, -120}, ShrinkTime - PopAt)
                                 .setEase(engine::EaseType::Linear));
    }
    shrink.onComplete([cube] { cube->Destroy(poolNode()); });
    return shrink;
}

std::unique_ptr<engine::Node> Tray::makeMergeEff() {
    // A ring of sparks that bursts out as the three cubes pop and drifts down;
    // each merge paints it in its picture's colours.
    static std::uint64_t seed = 1;
    const engine::ParticleBurst burst{.count = 60,
                                      .speed = {2.5f, 6.0f},
                                      .life = {0.5f, 1.0f},
                                      .size = {0.7f, 0.1f},
                                      .gravity = -3.0f,
                                      .drag = 2.5f,
                                      .delay = PopAt,
                                      .colours = {{1.0f, 0.86f, 0.35f, 1}},
                                      .radius = 0.35f};
    auto effect = std::make_unique<engine::Node>("merge eff");
    effect->addComponent<engine::ParticleSystem>(burst, seed++);
    return effect;
}

void Tray::releaseTray() {
    // Cubes still merging hang under their slots without being held.
    engine::Node* pool = poolNode();
    for (SlotDesp* slot : board.waitZoneSlots) {
        std::vector<CubeDesp*> cubes;
        for (int i = 0; i < slot->node()->childCount(); ++i)
            if (auto* cube = slot->node()->child(i)->getComponent<CubeDesp>())
                cubes.push_back(cube);
        for (CubeDesp* cube : cubes)
            cube->Destroy(pool);
    }
    if (ctx.tweens) ctx.tweens->killById(MoveId);
    for (engine::Node* effect : board.megeEffs) {
        stopBursts(*effect);
        effect->setActive(false);
    }
    if (board.successEff) {
        stopBursts(*board.successEff);
        board.successEff->setActive(false);
    }
}

}  // namespace game
