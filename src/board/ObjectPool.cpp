#include "board/ObjectPool.h"

#include "board/CubeDesp.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/routine/RoutineScheduler.h"

namespace game {

namespace {
const glm::vec3 ParkedPosition{-9999, 0, 0};
}

ObjectPool* ObjectPool::install(engine::Node& node, engine::RoutineScheduler* routines,
                                engine::Node* sceneRoot, Template pooledObject) {
    if (Instance.linked()) return nullptr;
    Instance = node.addComponent<ObjectPool>(routines, sceneRoot, std::move(pooledObject));
    return Instance.linked();
}

ObjectPool::ObjectPool(engine::RoutineScheduler* routines, engine::Node* sceneRoot,
                       Template pooledObject)
    : pooledObject(std::move(pooledObject)), routines(routines), sceneRoot(sceneRoot) {}

ObjectPool::~ObjectPool() {
    if (Instance == this) Instance = nullptr;
}

CubeDesp* ObjectPool::GetPooledObject() {
    for (CubeDesp* cube : pooledObjectLst) {
        if (cube->isUsing) continue;
        cube->isUsing = true;
        cube->node()->setPosition(ParkedPosition);
        cube->node()->setLocalScale(1.0f);
        return cube;
    }
    if (!willGrow) return nullptr;
    CubeDesp* cube = initOneMore();
    if (!cube) return nullptr;
    cube->node()->setPosition(ParkedPosition);
    cube->node()->setLocalScale(1.0f);
    pooledObjectLst.push_back(cube);
    cube->isUsing = true;
    return cube;
}

std::vector<CubeDesp*> ObjectPool::GetPooledObjects(int count) {
    std::vector<CubeDesp*> handed;
    handed.reserve(count > 0 ? static_cast<size_t>(count) : 0);
    for (CubeDesp* cube : pooledObjectLst) {
        if (static_cast<int>(handed.size()) >= count) return handed;
        if (cube->isUsing) continue;
        cube->isUsing = true;
        cube->node()->setPosition(ParkedPosition);
        cube->node()->setLocalScale(1.0f);
        handed.push_back(cube);
    }
    // Every cube of the list is in use now: the rest are new ones, as
    // GetPooledObject would make them.
    while (static_cast<int>(handed.size()) < count && willGrow) {
        CubeDesp* cube = initOneMore();
        if (!cube) break;
        cube->node()->setPosition(ParkedPosition);
        cube->node()->setLocalScale(1.0f);
        pooledObjectLst.push_back(cube);
        cube->isUsing = true;
        handed.push_back(cube);
    }
    return handed;
}

CubeDesp* ObjectPool::initOneMore() {
    engine::Node* parent = nullptr;
    switch (initType) {
        case InitType::Root:
            parent = sceneRoot;
            break;
        case InitType::Sibling:
            parent = node()->parent() ? node()->parent() : sceneRoot;
            break;
        case InitType::Child:
            parent = node();
            break;
        case InitType::Custom:
            if (!parentTransform) {
                engine::Log::error("missing parenttransform within custom init type !!!");
                return nullptr;
            }
            parent = parentTransform;
            break;
        default:
            engine::Log::error("whatttttttt !!!");
            return nullptr;
    }
    if (!parent || !pooledObject) return nullptr;
    std::unique_ptr<engine::Node> copy = pooledObject();
    if (!copy) return nullptr;
    engine::Node* placed = parent->adopt(std::move(copy));
    return placed->getComponent<CubeDesp>();
}

void ObjectPool::StartInit() {
    if (routines) routines->start(initAfterOneFrame(), node());
}

engine::Routine ObjectPool::initAfterOneFrame() {
    co_await engine::NextFrame();
    makeAhead();
}

void ObjectPool::makeAhead() {
    for (int i = 0; i < pooledAmount; ++i) {
        CubeDesp* cube = initOneMore();
        if (!cube) continue;
        cube->node()->setPosition(ParkedPosition);
        pooledObjectLst.push_back(cube);
    }
    inited = true;
}

}  // namespace game
