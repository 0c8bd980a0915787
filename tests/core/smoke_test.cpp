/*
 * Checks that an added component is updated once in each frame, and that a message sent by name
 * reaches its receiver, with the integer 3 arriving as a float.
 */
#include <gtest/gtest.h>
#include "platform/core/world.h"
using namespace holdout;
struct Counter : Component {
  static constexpr const char* kTypeName = "Counter";
  int updates = 0; float hit = 0;
  void Update() override { ++updates; }
  void Hit(float v) { hit = v; }
  static void Describe(TypeBuilder<Counter>& t) { t.Field("updates", &Counter::updates, FieldRole::Working).Receiver("Hit", &Counter::Hit); }
};
TEST(Smoke, Runs) {
  World w;
  Object* o = w.CreateObject("a");
  auto* c = o->AddComponent<Counter>();
  w.Frame(0.016f); w.Frame(0.016f);
  EXPECT_EQ(c->updates, 2);
  w.SendMessage(*o, "Hit", 3);
  EXPECT_EQ(c->hit, 3.0f);
}
