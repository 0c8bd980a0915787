#include "platform/physics/physics.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/prefetch.h"
#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/terrain_collider.h"

namespace holdout {

// One enabled collider's life in Bullet.
struct PhysicsProxy {
    Collider* collider = nullptr;
    size_t index = 0;  // in Impl::proxies
    ColliderShape shape;
    bool trigger = false;
    std::vector<float> heights;  // terrain samples in units; Bullet reads them in place
    std::unique_ptr<btCollisionShape> bulletShape;
    std::unique_ptr<btCollisionObject> object;
    Rigidbody* simulated = nullptr;  // the body this collider moves as
    Rigidbody* attached = nullptr;   // the enabled body on the collider's object
    // The simulated body's settings as last applied.
    bool kinematic = false;
    float mass = 0;
    bool useGravity = true;
    bool freezeRotation = false;
    float drag = 0;
    float angularDrag = 0;
    // The object's pose when last synced either way.
    Vec3 position;
    Quat rotation;
    // The object's pose version when SyncFromObjects last found its pose to be the one above;
    // 0, never an object's, until then.
    uint64_t poseVersion = 0;
};

namespace {

btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion ToBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }
Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quat FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// How far ahead the sync asks for the proxies, and for their colliders once the proxy is in.
constexpr size_t kProxiesAhead = 8;
constexpr size_t kCollidersAhead = 4;

// The swept sphere's radius as a share of the body's inner radius: inside the body, so the
// sweep never stops it short of a real contact.
constexpr float kSweptSphereShare = 0.8f;

// Bullet writes through the whole of its contact pools when it makes them, which at its
// default sizes costs a world a good part of a millisecond. Only pairs with a simulated body
// or a trigger come this far, seldom more than a few dozen; past the pools, contacts are
// allocated one by one.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo sizes;
    sizes.m_defaultMaxPersistentManifoldPoolSize = 256;
    sizes.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return sizes;
}

bool OnLayers(int layer, int mask) { return (static_cast<uint32_t>(mask) >> (layer & 31)) & 1u; }

PhysicsProxy& ProxyOf(const btCollisionObject* object) { return *static_cast<PhysicsProxy*>(object->getUserPointer()); }

bool IsSimulated(const btCollisionObject* object) { return !object->isStaticOrKinematicObject(); }

uint64_t KeyOf(const Collider& collider) {
    return (static_cast<uint64_t>(collider.Id().index) << 32) | collider.Id().generation;
}

using TriggerPair = std::pair<uint64_t, uint64_t>;  // lower key first

TriggerPair PairOf(const Collider& a, const Collider& b) { return std::minmax(KeyOf(a), KeyOf(b)); }

// Applies the layer rule and keeps colliders of one object apart, read live at every step so
// that a layer change counts at once.
class LayerDispatcher : public btCollisionDispatcher {
public:
    LayerDispatcher(btCollisionConfiguration* configuration, const std::array<uint32_t, 32>& collidesWith)
        : btCollisionDispatcher(configuration), collidesWith_(collidesWith) {}

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!btCollisionDispatcher::needsCollision(a, b)) return false;
        const Object& objectA = ProxyOf(a).collider->GetObject();
        const Object& objectB = ProxyOf(b).collider->GetObject();
        if (&objectA == &objectB) return false;
        return OnLayers(objectB.layer, static_cast<int>(collidesWith_[objectA.layer & 31]));
    }

private:
    const std::array<uint32_t, 32>& collidesWith_;
};

// What a collision object is, as its broadphase proxy's group: the pair filter reads it from
// the proxy alone, so that rejecting the many pairs of standing and walking kinematic
// capsules touches nothing else.
int BroadphaseGroup(const btCollisionObject& object) {
    int group = IsSimulated(&object)      ? btBroadphaseProxy::DefaultFilter
                : object.isStaticObject() ? btBroadphaseProxy::StaticFilter
                                          : btBroadphaseProxy::KinematicFilter;
    if (!object.hasContactResponse()) group |= btBroadphaseProxy::SensorTrigger;
    return group;
}

// Pairs worth a contact test: a simulated body against anything, or a trigger against
// something that moves. Static colliders never test against each other.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const int a = proxy0->m_collisionFilterGroup, b = proxy1->m_collisionFilterGroup;
        if ((a | b) & btBroadphaseProxy::DefaultFilter) return true;
        const bool trigger = (a | b) & btBroadphaseProxy::SensorTrigger;
        return trigger && !((a & b) & btBroadphaseProxy::StaticFilter);
    }
};

bool Admits(const btCollisionObject* object, int layerMask, const btCollisionObject* ignore) {
    if (object == ignore) return false;
    const PhysicsProxy& proxy = ProxyOf(object);
    return !proxy.trigger && OnLayers(proxy.collider->GetObject().layer, layerMask);
}

class RayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayCallback(const btVector3& from, const btVector3& to, int layerMask)
        : ClosestRayResultCallback(from, to), layerMask_(layerMask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Admits(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask_, nullptr);
    }

private:
    int layerMask_;
};

class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btVector3& from, const btVector3& to, int layerMask, const btCollisionObject* ignore)
        : ClosestConvexResultCallback(from, to), layerMask_(layerMask), ignore_(ignore) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Admits(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask_, ignore_);
    }

private:
    int layerMask_;
    const btCollisionObject* ignore_;
};

RayHit HitOf(const btCollisionObject* object, const btVector3& point, const btVector3& normal, float distance) {
    PhysicsProxy& proxy = ProxyOf(object);
    return {FromBullet(point),
            Normalized(FromBullet(normal)),
            distance,
            Ref<Collider>(proxy.collider),
            ObjectRef(&proxy.collider->GetObject()),
            Ref<Rigidbody>(proxy.attached)};
}

}  // namespace

struct Physics::Impl {
    explicit Impl(World& w) : world(w) {
        collidesWith.fill(~0u);
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
        dynamics.setForceUpdateAllAabbs(false);
        dynamics.setGravity({0, -9.81f, 0});
    }
    ~Impl() {
        for (auto& proxy : proxies) {
            Unlink(*proxy);
            proxy->collider->proxy_ = nullptr;
            if (proxy->simulated) proxy->simulated->proxy_ = nullptr;
        }
    }

    void Unlink(PhysicsProxy& proxy);
    void Rebuild(PhysicsProxy& proxy);
    void ApplyBodySettings(PhysicsProxy& proxy);
    // aabbNow: casts must see the new pose before the next step, which would update it anyway.
    void PlaceAtObject(PhysicsProxy& proxy, bool aabbNow = true);
    void SyncFromObjects(bool beforeStep = false);
    void WriteBodiesToObjects();
    void RaiseTriggerEntries();
    std::optional<RayHit> Sweep(const btConvexShape& shape, Quat rotation, Vec3 origin, Vec3 direction, float length,
                                int layerMask, const Collider* ignore);

    World& world;
    std::array<uint32_t, 32> collidesWith{};  // bit b of entry a: layers a and b collide
    btDefaultCollisionConfiguration configuration{PoolSizes()};
    LayerDispatcher dispatcher{&configuration, collidesWith};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter pairFilter;
    std::vector<std::unique_ptr<PhysicsProxy>> proxies;
    std::set<TriggerPair> touching;  // trigger pairs inside each other after the last step
    // Colliders came since the last sync. They are built then, not when enabled, so that
    // fields set just after AddComponent count.
    bool syncPending = false;
};

namespace {

btTransform ShapePose(const PhysicsProxy& proxy) {
    const Object& object = proxy.collider->GetObject();
    if (proxy.shape.kind == ColliderShape::Kind::Terrain) {
        return btTransform(btQuaternion::getIdentity(), ToBullet(object.Position() + proxy.shape.offset));
    }
    Quat rotation = object.Rotation();
    return btTransform(ToBullet(rotation), ToBullet(object.Position() + rotation * proxy.shape.offset));
}

// The radius of the largest sphere that fits in the shape, about its centre.
float InnerRadius(const ColliderShape& shape) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box: return std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
        case ColliderShape::Kind::Sphere:
        case ColliderShape::Kind::Capsule: return shape.radius;
        case ColliderShape::Kind::Terrain: break;
    }
    return 0;
}

std::unique_ptr<btCollisionShape> MakeShape(PhysicsProxy& proxy) {
    const ColliderShape& s = proxy.shape;
    switch (s.kind) {
        case ColliderShape::Kind::Box: return std::make_unique<btBoxShape>(ToBullet(s.halfExtents));
        case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(s.radius);
        case ColliderShape::Kind::Capsule: return std::make_unique<btCapsuleShape>(s.radius, s.height - 2 * s.radius);
        case ColliderShape::Kind::Terrain: {
            const auto& terrain = static_cast<const TerrainCollider&>(*proxy.collider);
            int n = s.samples;
            float top = s.halfExtents.y * 2;
            proxy.heights.resize(static_cast<size_t>(n) * n);
            for (int row = 0; row < n; ++row) {
                for (int column = 0; column < n; ++column) {
                    proxy.heights[static_cast<size_t>(row) * n + column] = terrain.Sample(column, row) * top;
                }
            }
            auto shape = std::make_unique<btHeightfieldTerrainShape>(n, n, proxy.heights.data(), 0.0f, top, 1, false);
            shape->setLocalScaling({s.halfExtents.x * 2 / (n - 1), 1, s.halfExtents.z * 2 / (n - 1)});
            return shape;
        }
    }
    return nullptr;
}

}  // namespace

void Physics::Impl::Unlink(PhysicsProxy& proxy) {
    if (!proxy.object) return;
    if (auto* body = btRigidBody::upcast(proxy.object.get())) {
        dynamics.removeRigidBody(body);
    } else {
        dynamics.removeCollisionObject(proxy.object.get());
    }
    proxy.object.reset();
}

void Physics::Impl::Rebuild(PhysicsProxy& proxy) {
    Unlink(proxy);
    Collider& collider = *proxy.collider;
    proxy.shape = collider.Shape();
    proxy.trigger = collider.isTrigger;
    proxy.bulletShape = MakeShape(proxy);
    btTransform pose = ShapePose(proxy);
    int flags = 0;
    if (Rigidbody* body = proxy.simulated) {
        proxy.kinematic = body->isKinematic;
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, proxy.bulletShape.get());
        info.m_startWorldTransform = pose;
        proxy.object = std::make_unique<btRigidBody>(info);
        // A kinematic body sleeps once its object has stood still a while, and wakes when moved.
        if (proxy.kinematic) flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        proxy.object = std::make_unique<btCollisionObject>();
        proxy.object->setCollisionShape(proxy.bulletShape.get());
        proxy.object->setWorldTransform(pose);
        bool mover = dynamic_cast<CharacterController*>(&collider) != nullptr;
        flags = mover ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        // A static collider counts as asleep, as Bullet's own static bodies do, so that bodies
        // asleep on it skip their contact tests with it.
        proxy.object->setActivationState(mover ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    }
    if (proxy.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    proxy.object->setCollisionFlags(flags);
    proxy.object->setUserPointer(&proxy);
    auto all = static_cast<int>(btBroadphaseProxy::AllFilter);
    int group = BroadphaseGroup(*proxy.object);
    if (auto* body = btRigidBody::upcast(proxy.object.get())) {
        if (!proxy.kinematic) ApplyBodySettings(proxy);
        dynamics.addRigidBody(body, group, all);
    } else {
        dynamics.addCollisionObject(proxy.object.get(), group, all);
    }
    proxy.position = collider.GetObject().Position();
    proxy.rotation = collider.GetObject().Rotation();
}

void Physics::Impl::ApplyBodySettings(PhysicsProxy& proxy) {
    const Rigidbody& settings = *proxy.simulated;
    auto* body = btRigidBody::upcast(proxy.object.get());
    proxy.mass = std::max(settings.mass, 1e-3f);
    proxy.useGravity = settings.useGravity;
    proxy.freezeRotation = settings.freezeRotation;
    proxy.drag = std::clamp(settings.drag, 0.0f, 1.0f);
    proxy.angularDrag = std::clamp(settings.angularDrag, 0.0f, 1.0f);
    btVector3 inertia(0, 0, 0);
    proxy.bulletShape->calculateLocalInertia(proxy.mass, inertia);
    body->setMassProps(proxy.mass, inertia);
    body->updateInertiaTensor();
    body->setDamping(proxy.drag, proxy.angularDrag);
    // A terrain's triangles have no thickness, so a body that moves further in one step than
    // its own inner radius could pass right through them (a crate dropped from 15 units does).
    // Past that speed Bullet sweeps a sphere inside the body along its path and stops it at the
    // first contact.
    float inner = InnerRadius(proxy.shape);
    body->setCcdMotionThreshold(inner);
    body->setCcdSweptSphereRadius(inner * kSweptSphereShare);
    body->setAngularFactor(proxy.freezeRotation ? 0 : 1);
    if (proxy.freezeRotation) body->setAngularVelocity({0, 0, 0});
    if (proxy.useGravity) {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(dynamics.getGravity());
    } else {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity({0, 0, 0});
    }
    body->activate(true);
}

void Physics::Impl::PlaceAtObject(PhysicsProxy& proxy, bool aabbNow) {
    btTransform pose = ShapePose(proxy);
    proxy.object->setWorldTransform(pose);
    auto* body = btRigidBody::upcast(proxy.object.get());
    if (body) {
        if (!proxy.kinematic) body->setInterpolationWorldTransform(pose);
        body->activate(true);
    }
    // The step updates the box of every awake body itself.
    if (aabbNow || !body) dynamics.updateSingleAabb(proxy.object.get());
    proxy.position = proxy.collider->GetObject().Position();
    proxy.rotation = proxy.collider->GetObject().Rotation();
}

void Physics::Impl::SyncFromObjects(bool beforeStep) {
    syncPending = false;
    for (size_t i = 0; i < proxies.size(); ++i) {
        // Each proxy and its collider are seldom still in the cache since the last step.
        if (i + kProxiesAhead < proxies.size()) Prefetch(proxies[i + kProxiesAhead].get());
        if (i + kCollidersAhead < proxies.size()) Prefetch(proxies[i + kCollidersAhead]->collider);
        PhysicsProxy& proxy = *proxies[i];
        const Collider& collider = *proxy.collider;
        bool kinematic = proxy.simulated && proxy.simulated->isKinematic;
        if (!proxy.object || collider.Shape() != proxy.shape || collider.isTrigger != proxy.trigger ||
            kinematic != proxy.kinematic) {
            Rebuild(proxy);
            continue;
        }
        if (const Rigidbody* settings = proxy.simulated; settings && !kinematic) {
            if (settings->mass != proxy.mass || settings->useGravity != proxy.useGravity ||
                settings->freezeRotation != proxy.freezeRotation || settings->drag != proxy.drag ||
                settings->angularDrag != proxy.angularDrag) {
                ApplyBodySettings(proxy);
            }
        }
        const Object& object = collider.GetObject();
        const uint64_t version = object.PoseVersion();
        if (version == proxy.poseVersion) continue;  // not moved since
        if (object.Position() != proxy.position || object.Rotation() != proxy.rotation) {
            PlaceAtObject(proxy, !beforeStep);
        }
        // A pose unequal to itself (NaN) is placed again at every sync, as it always was.
        if (object.Position() == proxy.position && object.Rotation() == proxy.rotation) proxy.poseVersion = version;
    }
}

void Physics::Impl::WriteBodiesToObjects() {
    for (auto& owned : proxies) {
        PhysicsProxy& proxy = *owned;
        if (!proxy.simulated || proxy.kinematic || !proxy.object->isActive()) continue;
        const btTransform& pose = proxy.object->getWorldTransform();
        Quat rotation = FromBullet(pose.getRotation());
        Object& object = proxy.collider->GetObject();
        object.SetRotation(rotation);
        object.SetPosition(FromBullet(pose.getOrigin()) - rotation * proxy.shape.offset);
        proxy.position = object.Position();
        proxy.rotation = object.Rotation();
    }
}

void Physics::Impl::RaiseTriggerEntries() {
    std::set<TriggerPair> now;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entries;  // (trigger, other)
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0) continue;
        const PhysicsProxy& a = ProxyOf(manifold->getBody0());
        const PhysicsProxy& b = ProxyOf(manifold->getBody1());
        if (!a.trigger && !b.trigger) continue;
        TriggerPair pair = PairOf(*a.collider, *b.collider);
        bool wasInside = touching.contains(pair);
        bool inside = wasInside;
        // Entering takes a real overlap; staying only a contact, so a graze does not flicker.
        for (int c = 0; c < manifold->getNumContacts() && !inside; ++c) {
            inside = manifold->getContactPoint(c).getDistance() <= 0;
        }
        if (!inside || !now.insert(pair).second || wasInside) continue;
        if (a.trigger) entries.emplace_back(a.collider, b.collider);
        if (b.trigger) entries.emplace_back(b.collider, a.collider);
    }
    touching = std::move(now);
    for (auto& [trigger, other] : entries) {
        Collider* triggerCollider = trigger.Get();
        if (!triggerCollider || !other) continue;
        Object& object = triggerCollider->GetObject();
        std::vector<Ref<Component>> receivers;
        for (const auto& component : object.Components()) receivers.emplace_back(component.get());
        for (const Ref<Component>& receiver : receivers) {
            Component* component = receiver.Get();
            Collider* otherCollider = other.Get();
            if (!otherCollider) break;
            if (component && component->IsActiveAndEnabled()) component->OnTriggerEnter(*otherCollider);
        }
    }
}

std::optional<RayHit> Physics::Impl::Sweep(const btConvexShape& shape, Quat rotation, Vec3 origin, Vec3 direction,
                                           float length, int layerMask, const Collider* ignore) {
    direction = Normalized(direction);
    if (direction == Vec3{} || !(length > 0)) return std::nullopt;
    if (syncPending) SyncFromObjects();
    btTransform from(ToBullet(rotation), ToBullet(origin));
    btTransform to(ToBullet(rotation), ToBullet(origin + direction * length));
    const btCollisionObject* ignored = ignore && ignore->proxy_ ? ignore->proxy_->object.get() : nullptr;
    SweepCallback callback(from.getOrigin(), to.getOrigin(), layerMask, ignored);
    dynamics.convexSweepTest(&shape, from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    return HitOf(callback.m_hitCollisionObject, callback.m_hitPointWorld, callback.m_hitNormalWorld,
                 callback.m_closestHitFraction * length);
}

Physics::Physics(World& world) : impl_(std::make_unique<Impl>(world)) {}

Physics::~Physics() = default;

std::optional<RayHit> Physics::Raycast(Vec3 origin, Vec3 direction, float length, int layerMask) const {
    direction = Normalized(direction);
    if (direction == Vec3{} || !(length > 0)) return std::nullopt;
    if (impl_->syncPending) impl_->SyncFromObjects();
    btVector3 from = ToBullet(origin), to = ToBullet(origin + direction * length);
    RayCallback callback(from, to, layerMask);
    impl_->dynamics.rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    return HitOf(callback.m_collisionObject, callback.m_hitPointWorld, callback.m_hitNormalWorld,
                 callback.m_closestHitFraction * length);
}

std::optional<RayHit> Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, float length,
                                          int layerMask) const {
    btSphereShape sphere(std::max(radius, 1e-4f));
    return impl_->Sweep(sphere, Quat::Identity(), origin, direction, length, layerMask, nullptr);
}

std::optional<RayHit> Physics::CapsuleCast(Vec3 bottom, Vec3 top, float radius, Vec3 direction, float length,
                                           int layerMask, const Collider* ignore) const {
    Vec3 axis = top - bottom;
    float segment = Length(axis);
    btQuaternion turn = btQuaternion::getIdentity();
    if (segment > 1e-6f) turn = shortestArcQuat(btVector3(0, 1, 0), ToBullet(axis / segment));
    btCapsuleShape capsule(std::max(radius, 1e-4f), segment);
    return impl_->Sweep(capsule, FromBullet(turn), (bottom + top) * 0.5f, direction, length, layerMask, ignore);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        impl_->world.GetLog().Warning("IgnoreLayerCollision: layers are 0-31, got " + std::to_string(a) + " and " +
                                      std::to_string(b));
        return;
    }
    auto set = [ignore](uint32_t& bits, int layer) {
        uint32_t bit = 1u << layer;
        bits = ignore ? bits & ~bit : bits | bit;
    };
    set(impl_->collidesWith[a], b);
    set(impl_->collidesWith[b], a);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) const { return !OnLayers(b, LayersCollidingWith(a)); }

int Physics::LayersCollidingWith(int layer) const { return static_cast<int>(impl_->collidesWith[layer & 31]); }

void Physics::SetGravity(Vec3 gravity) { impl_->dynamics.setGravity(ToBullet(gravity)); }

Vec3 Physics::Gravity() const { return FromBullet(impl_->dynamics.getGravity()); }

void Physics::AddCollider(Collider& collider) {
    if (collider.proxy_) return;
    auto proxy = std::make_unique<PhysicsProxy>();
    proxy->collider = &collider;
    proxy->index = impl_->proxies.size();
    collider.proxy_ = proxy.get();
    impl_->proxies.push_back(std::move(proxy));
    impl_->syncPending = true;
    RefreshBodies(collider.GetObject());
}

void Physics::RemoveCollider(Collider& collider) {
    PhysicsProxy* proxy = collider.proxy_;
    if (!proxy) return;
    impl_->Unlink(*proxy);
    if (proxy->simulated) proxy->simulated->proxy_ = nullptr;
    uint64_t key = KeyOf(collider);
    std::erase_if(impl_->touching, [key](const TriggerPair& p) { return p.first == key || p.second == key; });
    auto& proxies = impl_->proxies;
    size_t index = proxy->index;
    collider.proxy_ = nullptr;
    std::swap(proxies[index], proxies.back());
    proxies[index]->index = index;
    proxies.pop_back();
    RefreshBodies(collider.GetObject());
}

void Physics::RefreshBodies(Object& object) {
    Rigidbody* body = object.GetComponent<Rigidbody>();
    if (body) body->proxy_ = nullptr;
    if (body && !body->IsActiveAndEnabled()) body = nullptr;
    bool taken = false;
    for (Collider* collider : object.GetComponents<Collider>()) {
        PhysicsProxy* proxy = collider->proxy_;
        if (!proxy) continue;
        bool canMove = body && !taken && !dynamic_cast<CharacterController*>(collider) &&
                       collider->Shape().kind != ColliderShape::Kind::Terrain;
        Rigidbody* simulated = canMove ? body : nullptr;
        taken = taken || canMove;
        proxy->attached = body;
        if (simulated != proxy->simulated) {
            proxy->simulated = simulated;
            if (proxy->object) impl_->Rebuild(*proxy);
        }
        if (simulated) body->proxy_ = proxy;
    }
}

void Physics::SyncPose(Collider& collider) {
    if (collider.proxy_ && collider.proxy_->object) impl_->PlaceAtObject(*collider.proxy_);
}

void Physics::ApplyForce(Rigidbody& body, Vec3 force, std::optional<Vec3> atWorldPosition) {
    if (impl_->syncPending) impl_->SyncFromObjects();
    if (!body.proxy_ || body.proxy_->kinematic) return;
    auto* rigid = btRigidBody::upcast(body.proxy_->object.get());
    rigid->activate(true);
    if (atWorldPosition) {
        rigid->applyForce(ToBullet(force), ToBullet(*atWorldPosition) - rigid->getCenterOfMassPosition());
    } else {
        rigid->applyCentralForce(ToBullet(force));
    }
}

BodyVelocity Physics::VelocityOf(const Rigidbody& body) const {
    if (!body.proxy_ || !body.proxy_->object) return {};
    auto* rigid = btRigidBody::upcast(body.proxy_->object.get());
    return {FromBullet(rigid->getLinearVelocity()), FromBullet(rigid->getAngularVelocity())};
}

void Physics::SetBodyVelocity(Rigidbody& body, Vec3 velocity) {
    if (impl_->syncPending) impl_->SyncFromObjects();
    if (!body.proxy_ || body.proxy_->kinematic) return;
    auto* rigid = btRigidBody::upcast(body.proxy_->object.get());
    rigid->setLinearVelocity(ToBullet(velocity));
    rigid->activate(true);
}

void Physics::PhysicsStep(float dt) {
    impl_->SyncFromObjects(true);
    impl_->dynamics.stepSimulation(dt, 0);
    impl_->WriteBodiesToObjects();
    impl_->RaiseTriggerEntries();
}

}  // namespace holdout
