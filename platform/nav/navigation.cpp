#include "platform/nav/navigation.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/prefetch.h"
#include "platform/core/printable.h"
#include "platform/nav/nav_mesh_agent.h"

namespace holdout {
namespace {

// How far off the mesh a destination or path end may lie and still be found (half sizes).
constexpr float kPlacementHalfExtents[3] = {2, 4, 2};
// An agent joining off the mesh is put on the nearest polygon found in boxes this many times
// wider, each four times the last, before it gives up and stands.
constexpr float kMaxJoinSearchScale = 64;
constexpr int kQueryNodes = 2048;
constexpr int kMaxPathPolygons = 256;
// Detour slows agents down as they close in and never quite arrives: this close counts.
constexpr float kArrivalTolerance = 0.1f;
// Slower than this an agent keeps the way it faces.
constexpr float kMinTurningSpeed = 0.05f;
constexpr float kNeighbourRangeInRadii = 3;
// Agents steer round each other's future paths only this close to their destination, where
// they meet and must spread; farther out separation keeps them apart, at a fraction of the cost.
constexpr float kAvoidanceDistance = 8;
// Among many agents each one's memory is seldom in the cache when its turn comes: the agents
// are asked for this far ahead, and the crowd's record of each once the agent's own is in.
constexpr size_t kAgentsAhead = 8;
constexpr size_t kCrowdAgentsAhead = 4;

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

struct Point {
    float xyz[3];
    explicit Point(Vec3 v) : xyz{v.x, v.y, v.z} {}
};
Vec3 ToVec3(const float* xyz) { return {xyz[0], xyz[1], xyz[2]}; }

dtCrowdAgentParams CrowdParams(float speed, float acceleration, float radius, float height, bool avoiding) {
    dtCrowdAgentParams params{};
    // std::max with the limit first also turns NaN into the limit.
    params.radius = std::max(0.05f, radius);
    params.height = std::max(0.1f, height);
    params.maxAcceleration = std::max(0.0f, acceleration);
    params.maxSpeed = std::max(0.0f, speed);
    // Neighbours within a few radii are the ones a walker can bump into; a wider search
    // grows with the crowd's density and dominates a packed crowd's cost.
    params.collisionQueryRange = params.radius * kNeighbourRangeInRadii;
    params.pathOptimizationRange = params.radius * 30;
    params.separationWeight = 2;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_SEPARATION | (avoiding ? DT_CROWD_OBSTACLE_AVOIDANCE : 0);
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = 0;
    return params;
}

// The turn about y that faces +z along direction (horizontal, unit length), by half-angle
// identities rather than trigonometry: an agent turns every frame it walks.
Quat YawFacing(Vec3 direction) {
    float halfCos = std::sqrt(std::max(0.0f, (1 + direction.z) * 0.5f));
    float halfSin = std::copysign(std::sqrt(std::max(0.0f, (1 - direction.z) * 0.5f)), direction.x);
    return {0, halfSin, 0, halfCos};
}

// The largest turn of one frame, its cosine and sine taken once for every agent that turns
// as fast as the one before it.
class TurnStep {
public:
    void Set(float radians) {
        if (radians == radians_) return;
        radians_ = radians;
        cos_ = std::cos(radians);
        sin_ = std::sin(radians);
    }
    // From facing towards wanted (both horizontal, unit length), turning by at most the step.
    Vec3 Turn(Vec3 facing, Vec3 wanted) const {
        if (Dot(facing, wanted) >= cos_) return wanted;
        float sinStep = std::copysign(sin_, facing.z * wanted.x - facing.x * wanted.z);
        return {facing.x * cos_ + facing.z * sinStep, 0, facing.z * cos_ - facing.x * sinStep};
    }

private:
    float radians_ = 0, cos_ = 1, sin_ = 0;
};

// Along the agent's next corners, then straight on to its target when they do not reach it.
float RemainingDistance(const dtCrowdAgent& agent) {
    float distance = 0;
    const float* from = agent.npos;
    for (int i = 0; i < agent.ncorners; ++i) {
        distance += dtVdist(from, &agent.cornerVerts[i * 3]);
        from = &agent.cornerVerts[i * 3];
    }
    bool reachesEnd = agent.ncorners > 0 && (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END);
    if (!reachesEnd) distance += dtVdist(from, agent.targetPos);
    return distance;
}

bool IsHeading(const dtCrowdAgent& agent) {
    return agent.targetState == DT_CROWDAGENT_TARGET_VALID || agent.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

struct Navigation::Runtime {
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    dtQueryFilter filter;
    TurnStep turnStep;

    // Absent when the data does not load (it always should: it is ours).
    static std::unique_ptr<Runtime> Load(const NavMeshData& data, float agentRadius) {
        auto runtime = std::make_unique<Runtime>();
        runtime->mesh.reset(dtAllocNavMesh());
        // Detour links tiles in place, so every world gets its own copy of the shared data.
        int size = static_cast<int>(data.tile.size());
        auto* tile = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
        if (!runtime->mesh || !tile) {
            dtFree(tile);
            return nullptr;
        }
        std::memcpy(tile, data.tile.data(), data.tile.size());
        if (dtStatusFailed(runtime->mesh->init(tile, size, DT_TILE_FREE_DATA))) {
            dtFree(tile);
            return nullptr;
        }
        runtime->query.reset(dtAllocNavMeshQuery());
        if (!runtime->query || dtStatusFailed(runtime->query->init(runtime->mesh.get(), kQueryNodes))) return nullptr;
        runtime->crowd.reset(dtAllocCrowd());
        float crowdRadius = std::max(agentRadius, 0.5f);
        if (!runtime->crowd || !runtime->crowd->init(kCrowdCapacity, crowdRadius, runtime->mesh.get())) return nullptr;
        // The cheap avoidance setting: a crowd of a thousand stays within a frame's budget.
        dtObstacleAvoidanceParams avoidance = *runtime->crowd->getObstacleAvoidanceParams(0);
        avoidance.velBias = 0.5f;
        avoidance.adaptiveDivs = 5;
        avoidance.adaptiveRings = 2;
        avoidance.adaptiveDepth = 1;
        runtime->crowd->setObstacleAvoidanceParams(0, &avoidance);
        return runtime;
    }

    dtPolyRef NearestPolygon(Vec3 point, float* onMesh, float scale = 1) const {
        dtPolyRef ref = 0;
        Point p(point);
        const float extents[3] = {kPlacementHalfExtents[0] * scale, kPlacementHalfExtents[1] * scale,
                                  kPlacementHalfExtents[2] * scale};
        query->findNearestPoly(p.xyz, extents, &filter, &ref, onMesh);
        return ref;
    }

    // The nearest polygon in ever wider boxes around point, up to kMaxJoinSearchScale.
    dtPolyRef NearestPolygonFarAway(Vec3 point, float* onMesh) const {
        for (float scale = 1; scale <= kMaxJoinSearchScale; scale *= 4) {
            if (dtPolyRef ref = NearestPolygon(point, onMesh, scale)) return ref;
        }
        return 0;
    }
};

Navigation::Navigation(World& world) : world_(world) { Rebuild(); }

Navigation::~Navigation() = default;

bool Navigation::HasMesh() const { return runtime_ != nullptr; }

bool Navigation::Rebuild() {
    const NavMeshSettings* settings = world_.FindFirst<NavMeshSettings>();
    if (!settings) {
        DropMesh();
        return false;
    }
    DropMesh();
    return Use(BuildNavMeshCached(CollectStaticGeometry(world_), *settings, diskCache_, world_.SceneName()),
               settings->agentRadius);
}

bool Navigation::Build(const TriangleSoup& geometry, const NavMeshBuildSettings& settings) {
    DropMesh();
    return Use(BuildNavMeshCached(geometry, settings), settings.agentRadius);
}

bool Navigation::Use(const CachedNavMeshBuild& built, float agentRadius) {
    if (!built.diskProblem.empty()) world_.GetLog().Info("navigation mesh cache: " + built.diskProblem);
    if (!built.result.mesh) {
        world_.GetLog().Error("navigation mesh not built: " + built.result.error);
        return false;
    }
    runtime_ = Runtime::Load(*built.result.mesh, agentRadius);
    if (!runtime_) {
        world_.GetLog().Error("navigation mesh not built: Detour could not load it (out of memory?)");
        return false;
    }
    lastBuildWasCacheHit_ = built.cacheHit;
    // The same line for a mesh read back from the disk cache, so that what a run logs does
    // not depend on what an earlier run left there.
    if (!built.cacheHit) {
        world_.GetLog().Info("navigation mesh built: " + std::to_string(built.result.mesh->polygonCount) + " polygons");
    }
    for (NavMeshAgent* agent : agents_) JoinCrowd(*agent);
    return true;
}

void Navigation::DropMesh() {
    for (NavMeshAgent* agent : agents_) agent->crowdIndex_ = -1;
    runtime_.reset();
}

void Navigation::SceneUnloaded() {
    DropMesh();
    warnedNoMesh_ = false;
    warnedCrowdFull_ = false;
}

void Navigation::SceneLoaded() { Rebuild(); }

std::vector<Vec3> Navigation::FindPath(Vec3 from, Vec3 to) {
    if (!runtime_) return {};
    float start[3], end[3];
    dtPolyRef startRef = runtime_->NearestPolygon(from, start);
    dtPolyRef endRef = runtime_->NearestPolygon(to, end);
    if (!startRef || !endRef) return {};
    dtPolyRef polygons[kMaxPathPolygons];
    int polygonCount = 0;
    runtime_->query->findPath(startRef, endRef, start, end, &runtime_->filter, polygons, &polygonCount,
                              kMaxPathPolygons);
    if (polygonCount == 0) return {};
    if (polygons[polygonCount - 1] != endRef) {
        float reachable[3];
        runtime_->query->closestPointOnPoly(polygons[polygonCount - 1], end, reachable, nullptr);
        dtVcopy(end, reachable);
    }
    float corners[kMaxPathPolygons * 3];
    int cornerCount = 0;
    runtime_->query->findStraightPath(start, end, polygons, polygonCount, corners, nullptr, nullptr, &cornerCount,
                                      kMaxPathPolygons);
    std::vector<Vec3> path;
    for (int i = 0; i < cornerCount; ++i) path.push_back(ToVec3(&corners[i * 3]));
    return path;
}

void Navigation::AddAgent(NavMeshAgent& agent) {
    agent.listIndex_ = agents_.size();
    agents_.push_back(&agent);
    if (runtime_) JoinCrowd(agent);
}

void Navigation::RemoveAgent(NavMeshAgent& agent) {
    assert(agent.listIndex_ < agents_.size() && agents_[agent.listIndex_] == &agent);
    if (runtime_ && agent.crowdIndex_ >= 0) runtime_->crowd->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    agents_[agent.listIndex_] = agents_.back();
    agents_[agent.listIndex_]->listIndex_ = agent.listIndex_;
    agents_.pop_back();
    agent.velocity = {};
    agent.remainingDistance = 0;
    agent.hasDestination_ = false;
    agent.destinationPending_ = false;
}

void Navigation::JoinCrowd(NavMeshAgent& agent) {
    Point position(agent.GetObject().Position());
    // Placed off the mesh (a spawn point in a wall, a fall through a gap): the nearest polygon.
    float onMesh[3];
    if (runtime_->NearestPolygonFarAway(ToVec3(position.xyz), onMesh)) dtVcopy(position.xyz, onMesh);
    NavMeshAgent::CrowdParams wanted = agent.WantedParams();
    wanted.avoiding = false;
    dtCrowdAgentParams params = CrowdParams(wanted.speed, wanted.acceleration, wanted.radius, wanted.height, false);
    int index = runtime_->crowd->addAgent(position.xyz, &params);
    if (index < 0) {
        if (warnedCrowdFull_) return;
        warnedCrowdFull_ = true;
        world_.GetLog().Warning("NavMeshAgent on '" + Printable(agent.GetObject().name) + "': the crowd is full (" +
                                std::to_string(kCrowdCapacity) + " agents), so it stands still");
        return;
    }
    agent.crowdIndex_ = index;
    agent.applied_ = wanted;
    agent.destinationPending_ = agent.hasDestination_;
}

void Navigation::PrepareAgent(NavMeshAgent& agent) {
    if (agent.crowdIndex_ < 0) return;
    dtCrowd& crowd = *runtime_->crowd;
    NavMeshAgent::CrowdParams wanted = agent.WantedParams();
    const float* at = crowd.getAgent(agent.crowdIndex_)->npos;
    const float dx = at[0] - agent.destination.x, dz = at[2] - agent.destination.z;
    wanted.avoiding = agent.hasDestination_ && dx * dx + dz * dz < kAvoidanceDistance * kAvoidanceDistance;
    if (wanted != agent.applied_) {
        dtCrowdAgentParams params = CrowdParams(wanted.speed, wanted.acceleration, wanted.radius, wanted.height,
                                                wanted.avoiding);
        crowd.updateAgentParameters(agent.crowdIndex_, &params);
        agent.applied_ = wanted;
    }
    if (!agent.destinationPending_) return;
    agent.destinationPending_ = false;
    // The walk to the same point goes on: asking again would only plan the same path anew
    // (Detour plans again by itself when a path breaks).
    if (IsHeading(*crowd.getAgent(agent.crowdIndex_)) && agent.destination == agent.requested_) return;
    float target[3];
    if (dtPolyRef ref = runtime_->NearestPolygon(agent.destination, target)) {
        crowd.requestMoveTarget(agent.crowdIndex_, ref, target);
        agent.requested_ = agent.destination;
    } else {
        crowd.resetMoveTarget(agent.crowdIndex_);  // nowhere near the mesh: stand
        agent.remainingDistance = 0;
    }
}

void Navigation::MoveObject(NavMeshAgent& agent, float dt) {
    if (agent.crowdIndex_ < 0) return;
    const dtCrowdAgent& crowdAgent = *runtime_->crowd->getAgent(agent.crowdIndex_);
    Object& object = agent.GetObject();
    agent.velocity = ToVec3(crowdAgent.vel);
    Vec3 heading{agent.velocity.x, 0, agent.velocity.z};
    float speed = Length(heading);
    const bool turning = speed > kMinTurningSpeed;
    // Read before the move, which leaves the rotation as it is: the pose is then composed
    // once, after both changes.
    const Vec3 forward = turning ? object.Forward() : Vec3{};
    object.SetPosition(ToVec3(crowdAgent.npos));
    if (turning) {
        Vec3 wanted = heading / speed;
        Vec3 facing = Normalized(Vec3{forward.x, 0, forward.z});
        if (facing == Vec3{}) facing = wanted;  // looking straight up or down: face the way at once
        TurnStep& step = runtime_->turnStep;
        step.Set(std::min(std::max(0.0f, agent.angularSpeed) * dt, 180.0f) * kDegreesToRadians);
        object.SetRotation(YawFacing(Normalized(step.Turn(facing, wanted))));
    }
    if (!IsHeading(crowdAgent)) return;
    agent.remainingDistance = RemainingDistance(crowdAgent);
    bool pathReachesEnd = crowdAgent.targetState == DT_CROWDAGENT_TARGET_VALID && crowdAgent.ncorners > 0 &&
                          (crowdAgent.cornerFlags[crowdAgent.ncorners - 1] & DT_STRAIGHTPATH_END);
    if (pathReachesEnd && agent.remainingDistance <= std::max(agent.stoppingDistance, kArrivalTolerance)) {
        runtime_->crowd->resetMoveTarget(agent.crowdIndex_);
    }
}

void Navigation::AgentStep(float dt) {
    // Checked here, not when an agent joins: a scene's agents wake before its mesh is built.
    if (!runtime_ && !agents_.empty() && !warnedNoMesh_) {
        warnedNoMesh_ = true;
        world_.GetLog().Warning("NavMeshAgent on '" + Printable(agents_.front()->GetObject().name) +
                                "': the scene has no navigation mesh (it needs a NavMeshSettings component), "
                                "so its agents stand still");
    }
    if (!runtime_ || agents_.empty() || dt <= 0) return;
    for (size_t i = 0; i < agents_.size(); ++i) {
        PrefetchAhead(agents_, i, kAgentsAhead);
        PrepareAgent(*agents_[i]);
    }
    runtime_->crowd->update(dt, nullptr);
    for (size_t i = 0; i < agents_.size(); ++i) {
        PrefetchAgent(i);
        MoveObject(*agents_[i], dt);
    }
}

void Navigation::PrefetchAgent(size_t i) const {
    PrefetchAhead(agents_, i, kAgentsAhead);
    if (i + kCrowdAgentsAhead >= agents_.size()) return;
    const NavMeshAgent& next = *agents_[i + kCrowdAgentsAhead];
    if (next.crowdIndex_ < 0) return;
    const dtCrowdAgent& crowdAgent = *runtime_->crowd->getAgent(next.crowdIndex_);
    Prefetch(crowdAgent.npos);
    Prefetch(crowdAgent.cornerVerts);
    Prefetch(&crowdAgent.targetState);
}

}  // namespace holdout
