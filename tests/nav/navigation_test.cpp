/*
 * Agents are sent across a mesh built from a ground with a box in the middle, and the checks read
 * where their objects stand, how fast they move and which way they face. The usual order is to
 * build the mesh, place an object, add its agent, set a destination and then run frames, since
 * walking happens only while the world's frames run. One fixture holds a single brisk agent for
 * measuring, and a second scene holds eight agents so that two equal worlds can be run side by
 * side. The last test turns the order round and builds the mesh after the agents exist.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation.h"

namespace holdout::test {
namespace {

// The loops below count time in these frames: 30 are half a second, 60 a second.
constexpr float kFrame = 1.0f / 60;

// Positions on the mesh stand up to one cell height above the ground: compare across the ground.
Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

// Sums the legs between neighbouring corners. An empty path or a single point has no leg and gives
// 0.
float PathLength(const std::vector<Vec3>& path) {
    float length = 0;
    for (size_t i = 1; i < path.size(); ++i) length += Distance(path[i - 1], path[i]);
    return length;
}

struct AgentOnGround : ::testing::Test {
    World world;
    Navigation& navigation = world.Add<Navigation>();
    NavMeshAgent* agent = nullptr;

    void SetUp() override {
        NavMeshBuildSettings settings;
        settings.cellSize = 0.1f;
        settings.cellHeight = 0.1f;
        // A fatal failure here keeps the test body from running, so no test meets the agent while
        // it is still null.
        ASSERT_TRUE(navigation.Build(GroundWithBox(), settings));
        Object* walker = world.CreateObject("walker");
        walker->SetPosition({-6, 0, 0});
        agent = walker->AddComponent<NavMeshAgent>();
        agent->speed = 2;
        // From rest to a speed of 2 takes 2 / 100 = 0.02 s, little more than a frame, so walking
        // time is close to path length over speed.
        agent->acceleration = 100;
        // In degrees a second: about 1667 a frame, more than any turn needs, so facing keeps up
        // with the way walked.
        agent->angularSpeed = 100000;
        // Detour brakes within two radii of the goal: a small radius keeps braking short.
        agent->radius = 0.25f;
    }
    Vec3 Position() const { return agent->GetObject().Position(); }
};

TEST_F(AgentOnGround, WalksAroundTheBoxAtItsSpeedAndFacesItsWay) {
    const Vec3 goal{6, 0, 0};
    std::vector<Vec3> path = navigation.FindPath(Position(), goal);
    float pathLength = PathLength(path);
    ASSERT_GE(path.size(), 3u) << "the straight line is blocked by the box";
    // The straight line is 12 long. Rounding two corners about 1.5 out from the centre makes
    // roughly 4.74 + 3 + 4.74 = 12.5, so 12.2 tells a real detour from a line through the box.
    EXPECT_GT(pathLength, 12.2f);

    agent->SetDestination(goal);
    float seconds = 0;
    float fastest = 0;
    int framesFacingAway = 0;
    // The walk should take a little over 6 seconds; the cap of 20 ends the loop for an agent that
    // never arrives, and the time check below then fails.
    while (Distance(Flat(Position()), goal) > 0.15f && seconds < 20) {
        Vec3 before = Position();
        world.Frame(kFrame);
        seconds += kFrame;
        Vec3 now = Position();
        fastest = std::max(fastest, Distance(Flat(before), Flat(now)) / kFrame);
        // Both axes must be within 1.3 at once to be in the box: passing it at x = 0, z = 1.5 is
        // fine.
        ASSERT_FALSE(std::fabs(now.x) < 1.3f && std::fabs(now.z) < 1.3f) << "in the box at " << now.x << ", " << now.z;
        Vec3 heading = Normalized(Vec3{agent->velocity.x, 0, agent->velocity.z});
        // Near standstill the velocity has no useful direction, so only frames faster than 1
        // count. A dot product of 0.95 allows about 18 degrees between facing and moving.
        if (Length(agent->velocity) > 1 && Dot(agent->GetObject().Forward(), heading) < 0.95f) ++framesFacingAway;
    }
    float expected = pathLength / agent->speed;
    // The loop ends up to 0.15 short of the goal, which saves about 0.08 s of some 6.2, so
    // slightly under the ideal time is right. The wider upper margin leaves room for starting and
    // braking.
    EXPECT_GT(seconds, expected * 0.97f);
    EXPECT_LT(seconds, expected * 1.08f);
    EXPECT_LE(fastest, agent->speed * 1.02f);
    EXPECT_EQ(framesFacingAway, 0);
    EXPECT_NEAR(Position().y, 0, 0.2f);

    for (int i = 0; i < 60; ++i) world.Frame(kFrame);  // standing at the goal
    EXPECT_LT(Distance(Flat(Position()), goal), 0.15f);
    EXPECT_LT(agent->remainingDistance, 0.15f);
}

TEST_F(AgentOnGround, DisabledItStopsAndLeavesItsObjectThenResumesFromThere) {
    agent->SetDestination({6, 0, 6});
    for (int i = 0; i < 30; ++i) world.Frame(kFrame);
    Vec3 walked = Position();
    // Half a second at speed 2 covers at most 1 unit, so half of that proves it set out.
    EXPECT_GT(Distance(walked, {-6, 0, 0}), 0.5f);

    agent->SetEnabled(false);
    // Checked before another frame runs: disabling itself must clear the velocity.
    EXPECT_EQ(Length(agent->velocity), 0);
    for (int i = 0; i < 30; ++i) world.Frame(kFrame);
    // Exact equality, because a disabled agent must not write to its object at all, not even to
    // put it back on the mesh.
    EXPECT_EQ(Position(), walked);

    // Moved by someone else while off: it comes back where its object now is.
    agent->GetObject().SetPosition({-6, 0, -6});
    agent->SetEnabled(true);
    for (int i = 0; i < 30; ++i) world.Frame(kFrame);
    // The walk to (6, 0, 6) was never finished, so an agent that kept its old destination would
    // have left this spot by now.
    EXPECT_LT(Distance(Flat(Position()), {-6, 0, -6}), 0.05f) << "no destination after re-enabling";
    agent->SetDestination({-6, 0, 6});
    for (int i = 0; i < 30; ++i) world.Frame(kFrame);
    EXPECT_NEAR(Position().x, -6, 0.1f);
    EXPECT_GT(Position().z, -6 + 0.5f);
}

TEST_F(AgentOnGround, SpeedChangesTakeEffectAtOnceAndPauseFreezesTheCrowd) {
    agent->SetDestination({-6, 0, 8});
    for (int i = 0; i < 30; ++i) world.Frame(kFrame);
    // The field is written with no call to announce it, so the agent has to pick the new value up
    // as frames run.
    agent->speed = 0.5f;
    for (int i = 0; i < 30; ++i) world.Frame(kFrame);
    Vec3 before = Position();
    world.Frame(kFrame);
    // One frame's step is only about 0.008 units; dividing by the frame time turns it back into
    // units a second.
    EXPECT_NEAR(Distance(Flat(before), Flat(Position())) / kFrame, 0.5f, 0.05f);

    // Frames still arrive at time scale 0 but carry no game time, so the position must stay
    // exactly the same.
    world.SetTimeScale(0);
    before = Position();
    for (int i = 0; i < 10; ++i) world.Frame(kFrame);
    EXPECT_EQ(Position(), before);
}

TEST_F(AgentOnGround, GoneAgentsGiveBackTheirPlaceInTheCrowd) {
    // More agents come and go than the crowd can hold, so places that were not returned would run
    // out before the loop ends. Even rounds destroy an enabled agent and odd rounds a disabled
    // one, which covers both ways of leaving.
    for (int i = 0; i < Navigation::kCrowdCapacity + 10; ++i) {
        Object* fallen = world.CreateObject("fallen");
        fallen->SetPosition({4, 0, 4});
        fallen->AddComponent<NavMeshAgent>()->SetEnabled(i % 2 == 0);
        world.Destroy(fallen);
    }
    agent->SetDestination({-6, 0, 6});
    for (int i = 0; i < 30; ++i) world.Frame(kFrame);
    EXPECT_GT(Position().z, 0.5f);
    EXPECT_EQ(world.GetLog().CountAtLeast(LogLevel::Warning), 0);
}

TEST_F(AgentOnGround, AnAgentPlacedOffTheMeshStartsOnTheNearestPolygonAndWalks) {
    struct Case {
        Vec3 placed, onMesh;
    };
    // The ground ends at 10 and the mesh half a radius inside it; the box stands at the origin.
    const Case cases[] = {
        {{14, 0, 2}, {9.5f, 0, 2}}, {{-40, 5, -3}, {-9.5f, 0, -3}}, {{1.2f, 0, 0.3f}, {1.5f, 0, 0.3f}}};
    // The cases start beyond the edge, far away and 5 up, and in the margin beside the box. The
    // last needs a shift of only 0.3, from x = 1.2 to 1.5.
    for (const Case& c : cases) {
        Object* lost = world.CreateObject("lost");
        lost->SetPosition(c.placed);
        auto* walker = lost->AddComponent<NavMeshAgent>();
        // One frame without a destination is enough to bring the object onto the mesh.
        world.Frame(kFrame);
        EXPECT_LT(Distance(Flat(lost->Position()), c.onMesh), 0.35f) << c.placed.x << ", " << c.placed.z;
        EXPECT_NEAR(lost->Position().y, 0, 0.2f);
        walker->SetDestination({0, 0, 8});
        for (int i = 0; i < 30; ++i) world.Frame(kFrame);
        EXPECT_GT(Length(walker->velocity), 1) << c.placed.x << ", " << c.placed.z;
        // Removed so that the next case does not have to share the crowd with this walker.
        world.Destroy(lost);
    }
}

// Eight agents from round the box to one point beyond it, where they meet and crowd.
struct Crowd {
    World world;
    std::vector<NavMeshAgent*> agents;
    Crowd() {
        // EXPECT rather than ASSERT, since googletest's fatal assertions cannot be used in a
        // constructor.
        EXPECT_TRUE(world.Add<Navigation>().Build(GroundWithBox(), {}));
        for (int i = 0; i < 8; ++i) {
            Object* walker = world.CreateObject("walker");
            // Two rows of four, at z = -3 and z = 3. Agent 5, for example, has i % 4 = 1 and i / 4
            // = 1 and stands at (-6.4, 0, 3).
            walker->SetPosition({-7.0f + (i % 4) * 0.6f, 0, -3.0f + (i / 4) * 6});
            agents.push_back(walker->AddComponent<NavMeshAgent>());
        }
    }
    void Head(Vec3 goal) {
        for (NavMeshAgent* agent : agents) agent->SetDestination(goal);
    }
};

TEST(Navigation, TheSameDestinationGivenAgainAndAgainWalksAsGivenOnceAndANewOneTurnsAtOnce) {
    Crowd once, again;
    const Vec3 goal{6, 0, 0}, next{-6, 0, 8};
    once.Head(goal);
    // Both walks stop short of their destinations: an agent that has arrived is asked anew.
    for (int frame = 0; frame < 180; ++frame) {
        // Frame 90 is a multiple of 6, so both crowds get the new destination before the same
        // frame; any other switching frame would set them apart by itself.
        if (frame % 6 == 0) again.Head(frame < 90 ? goal : next);  // as the enemies re-path, every 0.1 s
        if (frame == 90) once.Head(next);
        once.world.Frame(kFrame);
        again.world.Frame(kFrame);
        for (size_t i = 0; i < once.agents.size(); ++i) {
            // Exact equality over 180 frames: asking again for the same place must not disturb the
            // walk even slightly, and equal worlds must step equally.
            ASSERT_EQ(once.agents[i]->GetObject().Position(), again.agents[i]->GetObject().Position())
                << "agent " << i << ", frame " << frame;
        }
    }
    for (NavMeshAgent* agent : again.agents) {
        Vec3 way = Normalized(Flat(next - agent->GetObject().Position()));
        // 0.7 allows about 45 degrees off the straight way, room for neighbours pushing in the
        // crowd.
        EXPECT_GT(Dot(Normalized(Flat(agent->velocity)), way), 0.7f) << "heading for the next destination";
    }
}

// From the way it faced, by at most its angular speed a frame, in the world's axes whether
// its object stands alone or under a turned parent.
TEST(Navigation, AnAgentTurnsTowardItsWayAtItsAngularSpeed) {
    struct Case {
        const char* name;
        bool parented;
    };
    for (Case c : {Case{"alone", false}, Case{"under a turned parent", true}}) {
        SCOPED_TRACE(c.name);
        World world;
        Navigation& navigation = world.Add<Navigation>();
        NavMeshBuildSettings settings;
        settings.cellSize = 0.1f;
        settings.cellHeight = 0.1f;
        ASSERT_TRUE(navigation.Build(GroundWithBox(), settings));
        Object* parent = c.parented ? world.CreateObject("parent") : nullptr;
        if (parent) {
            parent->SetPosition({1, 0, 2});
            parent->SetRotation(Quat::AngleAxis(90, Vec3::Up()));
        }
        // With a null parent the object stands alone. Position and rotation are then set in world
        // space, so both cases begin with the same pose.
        Object* walker = world.CreateObject("walker", parent);
        walker->SetPosition({-6, 0, -6});
        walker->SetRotation(Quat::AngleAxis(90, Vec3::Up()));  // facing +x, a quarter turn from its way
        NavMeshAgent* agent = walker->AddComponent<NavMeshAgent>();
        agent->speed = 2;
        agent->acceleration = 100;
        agent->angularSpeed = 90;
        agent->radius = 0.25f;
        agent->SetDestination({-6, 0, 6});
        Quat before = walker->Rotation();
        int turningFrames = 0;
        for (int frame = 0; frame < 120; ++frame) {
            world.Frame(kFrame);
            const float turned = Angle(before, walker->Rotation());
            before = walker->Rotation();
            // 90 degrees a second is 1.5 a frame; the extra 0.01 is for rounding.
            EXPECT_LE(turned, agent->angularSpeed * kFrame + 0.01f) << "frame " << frame;
            if (turned > 0.5f) ++turningFrames;
        }
        EXPECT_NEAR(turningFrames, 60, 2);  // a quarter turn at 90 degrees a second
        EXPECT_GT(Dot(walker->Forward(), Vec3{0, 0, 1}), 0.999f);
        EXPECT_NEAR(walker->Position().x, -6, 0.2f);
        // Two seconds at speed 2 make 4 units. Asking for 3 shows that it walks on while it turns.
        EXPECT_GT(walker->Position().z, -6 + 2 * 1.5f);
    }
}

TEST(Navigation, WithoutAMeshAgentsStandStillAndOneWarningSaysWhy) {
    World world;
    Navigation& navigation = world.Add<Navigation>();
    // Nothing has described a mesh to this world, so there is nothing to build, and path queries
    // come back empty instead of failing.
    EXPECT_FALSE(navigation.Rebuild());
    EXPECT_FALSE(navigation.HasMesh());
    EXPECT_TRUE(navigation.FindPath({0, 0, 0}, {1, 0, 1}).empty());
    std::vector<NavMeshAgent*> agents;
    const Vec3 starts[] = {{4, 0, 4}, {4, 0, -4}};
    for (Vec3 start : starts) {
        Object* walker = world.CreateObject("walker");
        walker->SetPosition(start);
        agents.push_back(walker->AddComponent<NavMeshAgent>());
        // Given while there is no mesh; the end of the test relies on the agent keeping it.
        agents.back()->SetDestination({-4, 0, 0});
    }
    for (int i = 0; i < 30; ++i) world.Frame(kFrame);
    // Two agents over 30 frames share a single warning, so it is neither repeated for each agent
    // nor for each frame.
    EXPECT_EQ(world.GetLog().CountAtLeast(LogLevel::Warning), 1);
    // The warning has to be the last line logged for this to find it.
    EXPECT_NE(world.GetLog().Lines().back().text.find("NavMeshSettings"), std::string::npos);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(agents[i]->GetObject().Position(), starts[i]);

    // A mesh built later picks up the agents that are already there, with their destinations.
    ASSERT_TRUE(navigation.Build(GroundWithBox(), {}));
    for (int i = 0; i < 30; ++i) world.Frame(kFrame);
    for (int i = 0; i < 2; ++i) EXPECT_LT(agents[i]->GetObject().Position().x, starts[i].x - 0.5f);
}

}  // namespace
}  // namespace holdout::test
