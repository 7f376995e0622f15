#pragma once

#include "engine/core/Link.h"

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class Node;
class RoutineScheduler;
}  // namespace engine

namespace game {

class CubeDesp;

// Where the pool puts new copies.
enum class InitType { Root = 0, Sibling = 1, Child = 2, Custom = 3 };

// Makes cube objects ahead of time and hands them out. Cubes that the board
// parks (CubeDesp::Destroy) are free again, so level after level reuses the
// same objects and the pool only grows when one level needs more cubes.
class ObjectPool : public engine::Component {
public:
    // Builds one copy of the cube template (a node carrying a CubeDesp).
    using Template = std::function<std::unique_ptr<engine::Node>()>;

    // The single pool: nullptr when one already exists (the new one goes).
    static ObjectPool* install(engine::Node& node, engine::RoutineScheduler* routines,
                               engine::Node* sceneRoot, Template pooledObject);
    static inline engine::Link<ObjectPool> Instance{"ObjectPool"};

    ObjectPool(engine::RoutineScheduler* routines, engine::Node* sceneRoot, Template pooledObject);
    ~ObjectPool() override;

    Template pooledObject;
    engine::Node* parentTransform = nullptr;
    int pooledAmount = 10;
    bool willGrow = true;
    InitType initType = InitType::Child;
    std::vector<CubeDesp*> pooledObjectLst;
    bool inited = false;

    CubeDesp* GetPooledObject();
    // What count calls of GetPooledObject would hand out, in one pass over the
    // pool; fewer when the pool cannot grow enough.
    std::vector<CubeDesp*> GetPooledObjects(int count);
    CubeDesp* initOneMore();
    // Waits one frame, then makes the copies made ahead of time.
    void StartInit();
    // The start-up work itself, run by StartInit's routine.
    void makeAhead();

private:
    engine::Routine initAfterOneFrame();

    engine::RoutineScheduler* routines;
    engine::Node* sceneRoot;
};

}  // namespace game
