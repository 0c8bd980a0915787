#pragma once

#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/nav/nav_mesh_cache.h"
#include "platform/nav/nav_mesh_settings.h"
#include "platform/physics/static_geometry.h"

namespace holdout {

class NavMeshAgent;

// The scene's navigation mesh and the crowd that walks every enabled NavMeshAgent over it.
// The mesh is built when a scene has loaded, from its static colliders and the settings of
// its NavMeshSettings component, or read back from the disk cache when one is given; a scene
// without that component has no mesh, and its agents stand still. Agents stand on the mesh,
// which lies up to one cellHeight above the ground; one that joins off the mesh starts on the
// nearest polygon, up to 128 units away.
class Navigation : public System {
public:
    static constexpr int kCrowdCapacity = 1024;  // agents walking at once

    explicit Navigation(World& world);  // builds for the scene already loaded, if any
    ~Navigation() override;

    // Scenes' meshes from now on are kept there between runs, under the scene's name.
    void SetDiskCache(NavMeshDiskCache cache) { diskCache_ = std::move(cache); }
    // Builds again from the scene as it is now. False when it has no mesh afterwards.
    bool Rebuild();
    // Builds from the given triangles (tools and tests). False, with a logged reason, on failure.
    bool Build(const TriangleSoup& geometry, const NavMeshBuildSettings& settings);
    bool HasMesh() const;
    // Whether the last successful build reused a mesh built before.
    bool LastBuildWasCacheHit() const { return lastBuildWasCacheHit_; }

    // The corners of the shortest walk from the mesh near `from` towards `to`, both ends
    // included; it ends at the reachable point nearest `to`. Empty when either end is off the
    // mesh.
    std::vector<Vec3> FindPath(Vec3 from, Vec3 to);

    void SceneUnloaded() override;
    void SceneLoaded() override;
    // The crowd moves here: after Update, routines and delayed calls, where the game gives
    // destinations and speeds, so they take effect in the same frame; before the animation
    // update, which then sees where the agents went.
    void AgentStep(float dt) override;

private:
    friend class NavMeshAgent;
    struct Runtime;

    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void JoinCrowd(NavMeshAgent& agent);
    void PrepareAgent(NavMeshAgent& agent);
    void MoveObject(NavMeshAgent& agent, float dt);
    // Asks for the memory of the agents some steps after the i-th, and of their crowd records.
    void PrefetchAgent(size_t i) const;
    void DropMesh();
    bool Use(const CachedNavMeshBuild& built, float agentRadius);

    World& world_;
    std::unique_ptr<Runtime> runtime_;   // absent while there is no mesh
    std::vector<NavMeshAgent*> agents_;  // enabled agents, in or out of the crowd
    NavMeshDiskCache diskCache_;
    bool lastBuildWasCacheHit_ = false;
    bool warnedNoMesh_ = false;     // once per scene
    bool warnedCrowdFull_ = false;  // likewise
};

}  // namespace holdout
