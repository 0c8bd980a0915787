#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/component_index.h"
#include "platform/core/log.h"
#include "platform/core/message.h"
#include "platform/core/object.h"
#include "platform/core/object_index.h"
#include "platform/core/random.h"
#include "platform/core/routine.h"
#include "platform/core/system.h"
#include "platform/core/template.h"

namespace holdout {

// Where scenes come from: the content loader in the program, anything in tests.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual const std::vector<std::string>& SceneNames() const = 0;  // build order
    // Builds the scene's objects, unwoken, as roots of world. False if there is no such scene.
    virtual bool BuildScene(World& world, const std::string& name) = 0;
};

// One world: the active scene's objects, objects kept across loads, time, the services.
class World {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // The stall rule: one frame stands for at most kMaxDeltaTime seconds. A longer real step
    // (a stall) is cut to it, and physics catches up at most that much scaled time a frame, so
    // no frame runs more than kMaxDeltaTime / kFixedDeltaTime + 1 physics steps, at any time
    // scale (above 1, physics runs slower than game time rather than spiral).
    static constexpr float kMaxDeltaTime = 0.1f;

    explicit World(uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- the frame loop -------------------------------------------------------------------
    // Runs one frame whose real duration was realDeltaSeconds: the frame start, then
    // 1. Start, 2. FixedUpdate and physics steps, 3. Update, 4. routines, delayed calls and
    // delayed destroys that are due, 5. agents then animation, 6. the GUI pass then render,
    // 7. destroys then a scene load.
    void Frame(float realDeltaSeconds);

    float DeltaTime() const { return deltaTime_; }  // scaled; the fixed step inside FixedUpdate
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float FixedDeltaTime() const { return kFixedDeltaTime; }
    double Time() const { return time_; }  // scaled seconds since the world began
    double UnscaledTime() const { return unscaledTime_; }
    uint64_t FrameCount() const { return frameCount_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // --- objects ----------------------------------------------------------------------------
    // A new active object, woken at once.
    Object* CreateObject(std::string name, Object* parent = nullptr);
    // For builders: an object that is not woken until Wake() runs on its root.
    Object* CreateDormantObject(std::string name, Object* parent = nullptr);
    // Awake and OnEnable over built trees, parents first. Every object of the trees counts as
    // active before the first Awake, so look-ups from Awake find the whole scene.
    void Wake(Object& root) { WakeRoots({&root}); }

    Object* Instantiate(const TemplateRef& source, Vec3 position, Quat rotation);
    Object* Instantiate(const TemplateRef& source);  // at the template's own pose

    // References test absent at once; memory goes at the end of the frame.
    void Destroy(Object* object, float delaySeconds = 0);
    void Destroy(Component* component, float delaySeconds = 0);
    void KeepAcrossLoads(Object* object);

    // Look-ups by index, not by walking the scene; "first" is in creation order.
    Object* Find(std::string_view name) const;        // the first active object by name
    Object* FindWithTag(std::string_view tag) const;  // the first active object by tag
    std::vector<Object*> FindAllWithTag(std::string_view tag) const;
    // The first active and enabled component of type T (or of a type derived from T).
    template <class T>
    T* FindFirst() const {
        return componentIndex_.First<T>();
    }
    template <class T>
    std::vector<T*> FindAll() const {
        return componentIndex_.All<T>();
    }
    std::vector<Object*> RootObjects() const;
    // Every live object, in creation order.
    std::vector<Object*> AllObjects() const;
    Object* Resolve(SlotId id) const;
    Component* ResolveComponent(SlotId id) const;

    // --- messages, scenes ---------------------------------------------------------------------
    // To every component of object with a receiver of that name; returns how many got it.
    int SendMessage(Object& object, std::string_view name, MessageArg arg = {});

    void SetSceneSource(SceneSource* source) { sceneSource_ = source; }
    // Both take effect at the end of the frame.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    const std::string& SceneName() const { return sceneName_; }
    // Loads at once, outside a frame (program start, tests).
    bool LoadSceneNow(const std::string& name);

    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // --- services ----------------------------------------------------------------------------
    Log& GetLog() { return log_; }
    Random& GetRandom() { return random_; }
    // The system of type S, added at set-up. Asking for one that was not added is a
    // programmer's error: the program stops with a message naming the system.
    template <class S>
    S& Get();
    template <class S>
    S* Find() const;  // null when S was not added
    // At set-up; adding a second system of one type stops the program likewise.
    template <class S>
    S& Add(std::unique_ptr<S> system);
    template <class S>
    S& Add() {
        return Add(std::make_unique<S>(*this));
    }

    // --- used by Component -----------------------------------------------------------------------
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutines(const Component& owner);
    void Invoke(Component& owner, std::string_view operation, float delaySeconds);
    void CancelInvoke(const Component& owner, std::string_view operation);

private:
    friend class Object;
    friend class Component;
    struct ObjectSlot;
    struct ComponentSlot;
    struct RunningRoutine;
    struct DelayedCall;
    struct DelayedDestroy;

    Object* NewObject(std::string name, Object* parent);
    void RegisterComponent(Component& component);
    void WakeRoots(const std::vector<Object*>& roots);
    void RefreshActive(Object& object, bool parentActive);
    void SetActiveInHierarchy(Object& object, bool active);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void DestroyTree(Object& object);
    void DestroyComponentNow(Component& component);
    void StopRoutinesOf(const Object& object);
    void SkipUpdates(Component& component);
    void RunStarts();
    void RunPhysics();
    void RunUpdates();
    void RunRoutines();
    void RunDelayedCalls();
    void PrefetchOwner(const std::vector<DelayedCall>& due, size_t i) const;
    void RunDelayedDestroys();
    void RunGui();
    void ReleaseDestroyed();
    void RunSceneLoad();
    void ClearScene();
    System* FindSystem(std::type_index type) const;
    void AddSystem(const std::type_info& type, std::unique_ptr<System> system);
    [[noreturn]] static void MissingSystem(const std::type_info& type);
    template <class... Args>
    void RunSystems(void (System::*hook)(Args...), Args... args);

    Log log_;  // first: outlives everything that may write to it while going away
    Random random_;

    std::vector<ObjectSlot> objectSlots_;
    std::vector<uint32_t> freeObjectSlots_;
    std::vector<ComponentSlot> componentSlots_;
    std::vector<uint32_t> freeComponentSlots_;
    std::vector<Object*> objects_;  // creation order
    uint64_t nextObjectSequence_ = 1;
    ObjectIndex objectIndex_;
    ComponentIndex componentIndex_;
    // Creation order, only the types that override the hook.
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> updaters_;
    std::vector<Component*> guiDrawers_;
    bool updatersSkipped_ = false;  // one in updaters_ skips its updates: dropped at the frame's end
    std::vector<Component*> pendingStart_;
    bool startsPending_ = false;                   // one joined pendingStart_, or one there became live
    std::vector<Object*> destroyedObjects_;        // released at the end of the frame
    std::vector<Component*> destroyedComponents_;  // single components, likewise

    std::vector<RunningRoutine> routines_;
    uint64_t nextRoutineId_ = 1;
    std::vector<DelayedCall> delayedCalls_;  // a heap, the next due on top (DelayedCall::Later)
    std::vector<DelayedCall> dueCalls_;      // this frame's, kept to spare allocations
    uint64_t nextCallSequence_ = 0;
    std::vector<DelayedDestroy> delayedDestroys_;

    std::vector<std::pair<std::type_index, std::unique_ptr<System>>> systems_;

    SceneSource* sceneSource_ = nullptr;
    std::string sceneName_;
    std::string pendingScene_;
    bool sceneLoadPending_ = false;
    bool quitRequested_ = false;

    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    double time_ = 0;
    double unscaledTime_ = 0;
    double physicsAccumulator_ = 0;
    uint64_t frameCount_ = 0;
};

template <class S>
S* World::Find() const {
    return static_cast<S*>(FindSystem(std::type_index(typeid(S))));
}

template <class S>
S& World::Add(std::unique_ptr<S> system) {
    S& raw = *system;
    AddSystem(typeid(S), std::move(system));
    return raw;
}

template <class S>
S& World::Get() {
    if (S* existing = Find<S>()) return *existing;
    MissingSystem(typeid(S));
}

}  // namespace holdout
