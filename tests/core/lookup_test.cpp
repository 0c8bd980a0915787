// Look-ups by name, tag and component type: indexed, so they must follow every change that
// would have changed a walk over the scene, and answer in creation order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/world.h"

namespace holdout::test {
namespace {

using ::testing::ElementsAre;

class Role : public Component {
public:
    virtual int Kind() const = 0;
};
class Walker : public Role {
public:
    int Kind() const override { return 1; }
};
class Flyer : public Role {
public:
    int Kind() const override { return 2; }
};
// An interface beside Component, reached by a cross-cast.
class Noisy {
public:
    virtual ~Noisy() = default;
};
class Siren : public Component, public Noisy {};
class Plain : public Component {};

TEST(LookUps, ByNameAndTagFollowActivationRenamesAndCreationOrder) {
    World world;
    Object* root = world.CreateObject("root");
    root->SetTag("Player");
    Object* mid = world.CreateObject("mid", root);
    Object* leaf = world.CreateObject("leaf", mid);
    leaf->SetTag("Player");
    EXPECT_EQ(world.Find("leaf"), leaf);
    EXPECT_EQ(world.FindWithTag("Player"), root);
    EXPECT_THAT(world.FindAllWithTag("Player"), ElementsAre(root, leaf));

    root->SetActive(false);  // inactive objects are not found
    EXPECT_EQ(world.Find("leaf"), nullptr);
    EXPECT_EQ(world.FindWithTag("Player"), nullptr);
    leaf->SetName("twig");  // renamed while inactive
    root->SetActive(true);
    EXPECT_EQ(world.Find("leaf"), nullptr);
    EXPECT_EQ(world.Find("twig"), leaf);
    EXPECT_THAT(world.FindAllWithTag("Player"), ElementsAre(root, leaf));  // creation order, not activation

    Object* second = world.CreateObject("twig");
    leaf->SetName("leaf");  // renamed while active
    EXPECT_EQ(world.Find("twig"), second);
    EXPECT_EQ(world.Find("leaf"), leaf);
    root->SetTag("Untagged");
    EXPECT_THAT(world.FindAllWithTag("Player"), ElementsAre(leaf));

    world.Destroy(leaf);  // absent at once, before its memory goes
    EXPECT_EQ(world.Find("leaf"), nullptr);
    EXPECT_TRUE(world.FindAllWithTag("Player").empty());
    world.Frame(0.01f);
    EXPECT_EQ(world.Find("mid"), mid);
}

TEST(LookUps, ByTypeAnswerForBasesInCreationOrder) {
    World world;
    Walker* walker = world.CreateObject("a")->AddComponent<Walker>();
    Flyer* flyer = world.CreateObject("b")->AddComponent<Flyer>();
    Walker* later = world.CreateObject("c")->AddComponent<Walker>();
    world.CreateObject("d")->AddComponent<Plain>();
    EXPECT_EQ(world.FindFirst<Role>(), walker);
    EXPECT_EQ(world.FindFirst<Flyer>(), flyer);
    EXPECT_THAT(world.FindAll<Role>(), ElementsAre(walker, flyer, later));

    walker->SetEnabled(false);
    EXPECT_EQ(world.FindFirst<Role>(), flyer);
    EXPECT_EQ(world.FindFirst<Walker>(), later);
    walker->SetEnabled(true);  // back in its place: creation order, not enable order
    EXPECT_THAT(world.FindAll<Role>(), ElementsAre(walker, flyer, later));
    flyer->GetObject().SetActive(false);
    EXPECT_THAT(world.FindAll<Role>(), ElementsAre(walker, later));

    world.Destroy(&walker->GetObject());
    world.Destroy(later);
    world.Frame(0.01f);
    EXPECT_EQ(world.FindFirst<Walker>(), nullptr);
    EXPECT_EQ(world.FindFirst<Role>(), nullptr);
}

TEST(LookUps, OnAnObjectAndItsFamily) {
    World world;
    Object* root = world.CreateObject("root");
    Object* mid = world.CreateObject("mid", root);
    Object* leaf = world.CreateObject("leaf", mid);
    Walker* onMid = mid->AddComponent<Walker>();
    EXPECT_EQ(leaf->GetComponentInParent<Role>(), onMid);
    EXPECT_EQ(root->GetComponentInChildren<Role>(), onMid);
    EXPECT_EQ(root->GetComponent<Role>(), nullptr);
}

TEST(LookUps, ATypeFirstSeenAfterItsLastComponentWentIsStillFound) {
    World world;
    world.Destroy(world.CreateObject("gone")->AddComponent<Siren>());
    world.Frame(0.01f);
    // Noisy is asked for while no Siren exists to be tested against it.
    EXPECT_EQ(world.FindFirst<Noisy>(), nullptr);
    Siren* siren = world.CreateObject("siren")->AddComponent<Siren>();
    EXPECT_EQ(world.FindFirst<Noisy>(), siren);
    EXPECT_EQ(world.FindAll<Noisy>().size(), 1u);
    EXPECT_EQ(world.FindFirst<Plain>(), nullptr);
}

TEST(LookUps, WorldsKeepTheirOwnIndexes) {
    World one, two;
    Walker* walker = one.CreateObject("w")->AddComponent<Walker>();
    EXPECT_EQ(one.FindFirst<Role>(), walker);
    EXPECT_EQ(two.FindFirst<Role>(), nullptr);
    Flyer* flyer = two.CreateObject("f")->AddComponent<Flyer>();
    EXPECT_EQ(two.FindFirst<Role>(), flyer);
    EXPECT_EQ(one.Find("f"), nullptr);
}

}  // namespace
}  // namespace holdout::test
