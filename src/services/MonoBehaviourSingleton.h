#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace game {

// Where single-instance components live: the scene they are looked for in and
// made in, and the frame number their trace lines carry. Whoever asks for an
// instance that may be made on demand sets it. The game sets neither: its one
// singleton, ABTestUtils, is built by the screens with its inputs, finds
// itself as it joins the scene and writes no trace lines.
struct SingletonScene {
    static inline engine::Node* root = nullptr;
    static inline const engine::FrameClock* clock = nullptr;
};

// Base of scene components of which one instance per type exists for the
// whole run. The first component of type T made becomes the instance; a later
// one warns and removes itself. Asking for Instance when none exists finds one
// in the scene or makes a scene object "__" + type name + " (Singleton)".
// After the instance was destroyed, Instance answers none for good.
template <typename T>
class MonoBehaviourSingleton : public engine::Component {
public:
    static inline T* _instance = nullptr;
    static inline bool IsAwakened = false;
    static inline bool IsStarted = false;
    static inline bool IsDestroyed = false;

    // Whether this object writes its trace lines; set before it joins the scene.
    explicit MonoBehaviourSingleton(bool printTrace = false) : PrintTrace(printTrace) {}
    bool PrintTrace = false;

    static T* Instance() {
        if (_instance) return _instance;
        if (IsDestroyed) return nullptr;
        T* found = FindExistingInstance();
        if (!found) found = CreateNewInstance();
        _instance = found;
        return found;
    }

    static T* FindExistingInstance() {
        if (!SingletonScene::root) return nullptr;
        std::vector<T*> all;
        SingletonScene::root->getComponentsInChildren(all);
        return all.empty() ? nullptr : all.front();
    }

    // A type that needs its inputs to be made is only ever found.
    static T* CreateNewInstance() {
        if constexpr (!std::is_default_constructible_v<T>) {
            return nullptr;
        } else {
            if (!SingletonScene::root) return nullptr;
            engine::Node* holder =
                SingletonScene::root->createChild("__" + typeName() + " (Singleton)");
            return holder->addComponent<T>();
        }
    }

    // The engine's creation step: call once the component is on its node.
    void awake() {
        if (!_instance) _instance = static_cast<T*>(this);
        if (_instance != this) {
            PrintWarn("Found a duplicated instance of a Singleton with type " + typeName() +
                      " in the scene object " + node()->name());
            NotifyInstanceRepeated();
            return;
        }
        if (IsAwakened) return;
        PrintLog("Created Singleton with type " + typeName() + " in the scene object " +
                 node()->name());
        SingletonAwakened();
        IsAwakened = true;
    }

    // The engine's start step: the first frame the component runs.
    void start() {
        if (IsStarted) return;
        PrintLog("Start Singleton with type " + typeName() + " in the scene object " +
                 node()->name());
        SingletonStarted();
        IsStarted = true;
    }

    void onEnable() override {
        if (!awoken) {
            awoken = true;
            awake();
        }
    }

    void onDestroy() override {
        if (_instance != this) return;
        IsDestroyed = true;
        _instance = nullptr;
        PrintLog("Destroy Singleton with type " + typeName() + " in the scene object " +
                 node()->name());
        SingletonDestroyed();
    }

    void PrintLog(const std::string& text) { Print(PrintTrace, text); }
    void PrintWarn(const std::string& text) { Print(PrintTrace, text); }
    void PrintError(const std::string& text) { Print(PrintTrace, text); }
    void Print(bool doPrint, const std::string& text) {
        if (!doPrint) return;
        std::string upper = typeName();
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        std::int64_t frame = SingletonScene::clock ? SingletonScene::clock->frameCount() : 0;
        engine::Log::info("<b>[" + std::to_string(frame) + "][" + upper + "] " + text + " </b>");
    }

    // The type's own name, without its namespace ("ABTestUtils").
    static std::string typeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
        auto colon = name.rfind("::");
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }

    // For tests: forget everything known about type T.
    static void resetForTests() {
        _instance = nullptr;
        IsAwakened = IsStarted = IsDestroyed = false;
    }

protected:
    virtual void SingletonAwakened() {}
    virtual void SingletonStarted() {}
    virtual void SingletonDestroyed() {}
    // A duplicate removes itself (it is gone once addComponent returns).
    virtual void NotifyInstanceRepeated() { node()->removeComponent(this); }

private:
    bool awoken = false;
};

}  // namespace game
