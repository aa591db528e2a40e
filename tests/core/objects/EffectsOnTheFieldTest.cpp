// The effects the play objects leave: each is a real particle system or animation on the map's lists.
#include "AnimEffect.h"
#include "BonusFixture.h"
#include "DebrisEffect.h"
#include "FireParticles.h"
#include "GameMapEffect.h"
#include "ParticleFolders.h"
#include "SmokeParticles.h"
#include "SparkleParticles.h"

namespace bonustest {
namespace {

// Checks what ObjectEffects really puts on a map: for each call, the concrete class of the effect,
// its folder and its settings. The particle folders are refilled on top of the base fixture's
// set-up and emptied before its tear-down. Only() takes the effect from whichever of the map's two
// lists holds it, and a dynamic_cast then proves its class. Since Only() expects one effect across
// both lists, a test that makes several needs a new map for each.
class EffectsOnTheField : public BonusTest {
 protected:
  void SetUp() override {
    BonusTest::SetUp();
    ClearParticleFolders();
    AddGameParticleFolders();
  }
  void TearDown() override {
    ClearParticleFolders();
    BonusTest::TearDown();
  }
  // The one effect on the map's lists.
  GameMapEffect* Only() {
    const auto& front = map->Effects().Front();
    const auto& back = map->Effects().Back();
    // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value.
    // After a wrong count the lookup goes on, and with both lists empty it gives null, which the
    // callers' ASSERT_NE stops on.
    EXPECT_EQ(front.size() + back.size(), 1u);
    return front.empty() ? (back.empty() ? nullptr : back[0]) : front[0];
  }
};

TEST_F(EffectsOnTheField, TheFireBallTrailIsOneParticleOfTheFireballFolderAgainstTheBallsWay) {
  ObjectEffects::FireTrail(map.get(), 50, 60, 0.0, 100.0);
  auto* trail = dynamic_cast<FireParticles*>(Only());
  ASSERT_NE(trail, nullptr);
  EXPECT_EQ(trail->folder, "Data\\Images\\Particles\\Fireball\\");
  EXPECT_EQ(trail->settings.count, 1);
  EXPECT_EQ(trail->settings.startLife, 200);
  EXPECT_FALSE(trail->front);  // blended only on the Direct3D path
  trail->Think();
  // An ASSERT, so that the index below is not reached with an empty list.
  ASSERT_EQ(trail->particles.size(), 1u);
  EXPECT_GT(trail->particles[0].vy, 0.0);
}

TEST_F(EffectsOnTheField, EachEffectIsItsKindWithItsSettings) {
  // The debris and flash cases name these two folders, so the skins are written before either case
  // runs.
  Skin("Data\\Images\\Anim\\rocket_parts", {0}, 3, 8, 8);
  Skin("Data\\Images\\Anim\\one_contact", {0}, 2, 8, 8);
  struct Case {
    const char* what;
    std::function<void()> make;
    // Returns void so that the checks can use ASSERT_NE; a failed one leaves only its own lambda,
    // and the loop goes on to the next case.
    std::function<void(GameMapEffect*)> check;
  };
  // The make lambdas capture the fixture, not the map, so map.get() is read when the loop calls
  // them and gives that round's map.
  const std::vector<Case> cases = {
      {"sparkle", [this] { ObjectEffects::Sparkle(map.get(), 10, 20, -10, 0); },
       [](GameMapEffect* e) {
         auto* s = dynamic_cast<SparkleParticles*>(e);
         ASSERT_NE(s, nullptr);
         EXPECT_EQ(s->particles.size(), 5u);
         EXPECT_EQ(s->folder, "Data\\Images\\Particles\\Sparkle\\");
       }},
      {"dust", [this] { ObjectEffects::Dust(map.get(), 10, 20, 10); },
       [](GameMapEffect* e) {
         auto* f = dynamic_cast<FireParticles*>(e);
         ASSERT_NE(f, nullptr);
         EXPECT_EQ(f->settings.count, 5);
         EXPECT_EQ(f->settings.startLife, 255);
         EXPECT_EQ(f->folder, "Data\\Images\\Particles\\Fire1\\");
       }},
      {"spark", [this] { ObjectEffects::Spark(map.get(), 10, 20); },
       [](GameMapEffect* e) {
         auto* s = dynamic_cast<SmokeParticles*>(e);
         ASSERT_NE(s, nullptr);
         EXPECT_EQ(s->particles.size(), 1u);
         EXPECT_EQ(s->folder, "Data\\Images\\Particles\\Smoke1\\");
       }},
      {"debris", [this] { ObjectEffects::Debris(map.get(), 10, 20, "Data\\Images\\Anim\\rocket_parts"); },
       [](GameMapEffect* e) {
         auto* d = dynamic_cast<DebrisEffect*>(e);
         ASSERT_NE(d, nullptr);
         EXPECT_EQ(d->particles.size(), 6u);
       }},
      {"flash", [this] { ObjectEffects::Flash(map.get(), 10, 20, "Data\\Images\\Anim\\one_contact", 5, 1); },
       [](GameMapEffect* e) {
         auto* a = dynamic_cast<AnimEffect*>(e);
         ASSERT_NE(a, nullptr);
         EXPECT_EQ(a->fadeStep, 5);
         EXPECT_EQ(a->anim.interval, 1u);
         EXPECT_EQ(a->x, 10);
         EXPECT_EQ(a->y, 20);
       }},
  };
  // A fresh map per effect: the ship goes with the first.
  play.ship = ship = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Replacing the map destroys the previous one, so the play context is pointed at the new one
    // before the effect is made.
    map = std::make_unique<GameMap>("", false);
    play.map = map.get();
    c.make();
    c.check(Only());
  }
}

TEST_F(EffectsOnTheField, WithoutAMapNothingIsLeftBehind) {
  ObjectEffects::Sparkle(nullptr, 1, 2, 1, 0);
  ObjectEffects::Flash(nullptr, 1, 2, "Data\\Images\\Anim\\one_contact");
  EXPECT_EQ(effects.made.size(), 2u);  // announced, and freed (the sanitizers check)
}

}  // namespace
}  // namespace bonustest
