// The particle effects over a fixed start of the random table: lifetimes, fading stages, pieces, the
// numbers each kind draws and their order; the folder table; missing images; one-shot animations.
#include <cmath>
#include <functional>
#include <memory>

#include "AnimEffect.h"
#include "DebrisEffect.h"
#include "EngineRandom.h"
#include "EnvFixture.h"
#include "FireParticles.h"
#include "GameMap.h"
#include "GameMapEffect.h"
#include "SmokeParticles.h"
#include "SparkleParticles.h"

namespace envtest {
namespace {

// Runs each particle effect and one-shot animation from its making until it reports itself
// finished, and checks the random numbers it took, its pieces, its images and its length. The
// fixture resets the random table, the folder table and the remembered images before each test, so
// exact velocities and counts can be expected. Follow does the run for the table of kinds and
// returns a Course to compare; the other tests call Think and Draw themselves. Think moves and
// ages an effect, and Draw puts it on the screen relative to the map's view.
class ParticleTest : public EnvTest {};

// What one effect did from its making to its end.
struct Course {
  // Numbers taken by the constructor alone; 0 for a kind that waits for its first Think to emit.
  int32_t drawsAtMaking = 0;
  // Read straight from the table index, so it is a true count only while an effect takes less than
  // one full table.
  int32_t drawsInAll = 0;
  int thinks = 0;             // until finished
  std::vector<int> stages;    // the think at which the first particle first showed "00001" .. "00003"
  // The most that stood at once after any think, which differs from particlesEver when some end
  // before others start.
  size_t mostParticles = 0;
  size_t particlesEver = 0;   // counted by the emitter's draws: no kind draws for anything else
  double vx = 0, vy = 0;      // the first particle's velocity
};

// Runs one effect to its end and notes its course. DRAWSPERPARTICLE turns the numbers taken into a
// count of particles, so it must be right for the kind: 12 numbers at 2 each are 6 particles.
Course Follow(const std::function<ParticleSystem*()>& make, int drawsPerParticle) {
  Course c;
  // With the index back at 0, its later value is itself the number of draws.
  ResetRandom();
  std::unique_ptr<ParticleSystem> effect(make());
  c.drawsAtMaking = gRandomIndex;
  bool following = false;  // the first particle, known by its velocity, still stands first
  std::string firstImage;
  while (!effect->finished && c.thinks < 1000) {
    effect->Think();
    ++c.thinks;
    // The first particle is noted after the first think rather than after the making, because fire
    // has none until then.
    if (c.thinks == 1 && !effect->particles.empty()) {
      c.vx = effect->particles[0].vx;
      c.vy = effect->particles[0].vy;
      firstImage = effect->particles[0].image;
      following = true;
    }
    // When the first particle ends, another may take its place at index 0. Its velocity tells them
    // apart; without this check the newcomer's image would be taken for a new stage. Once lost,
    // the first particle is not looked for again.
    following = following && !effect->particles.empty() && effect->particles[0].vx == c.vx &&
                effect->particles[0].vy == c.vy;
    if (following && effect->particles[0].image != firstImage) {
      c.stages.push_back(c.thinks);
      firstImage = effect->particles[0].image;
    }
    c.mostParticles = std::max(c.mostParticles, effect->particles.size());
  }
  c.drawsInAll = gRandomIndex;
  c.particlesEver = static_cast<size_t>(c.drawsInAll / drawsPerParticle);
  return c;
}

TEST_F(ParticleTest, EachKindsLifeStagesPiecesAndRandomDraws) {
  // The fire ball case picks its folder by index, so the table has to be filled before any effect
  // is made.
  AddGameParticleFolders();
  Skin("Data\\Images\\Anim\\rocket_parts", {0}, 4);
  struct Case {
    const char* what;
    std::function<ParticleSystem*()> make;
    int drawsPerParticle;
    Course want;
  };
  // The values of Course are given by position: draws at making, draws in all, thinks, stages,
  // most at once, ever, vx, vy. A field added in the middle would shift them.
  const std::vector<Case> cases = {
      {"ball contact sparkle", [] {
         // Five particles at two numbers each are all made by the constructor, hence 10 and 10.
         // The first flies 31 degrees off the given direction at speed 1, although the direction
         // is 10 long.
         ParticleSettings s;
         s.count = 5;
         s.directionX = 10;
         return new SparkleParticles(s);
       },
       2, Course{10, 10, 26, {5, 12, 17}, 5, 5, 0.8571673007020939, -0.5150380749100847}},
      {"fire ball trail", [] {
         // Life falls by 15 a think, so a start life of 200 lasts 14 thinks, where the usual 255
         // lasts 17. The stages come earlier for the same reason. The velocity is 10 degrees off
         // straight down, again at speed 1.
         EmitterSettings s;
         s.folderIndex = kFireballFolder;
         s.count = 1;
         s.directionY = 100;
         s.startLife = 200;
         return new FireParticles(s);
       },
       2, Course{0, 2, 14, {3, 6, 10}, 1, 1, 0.17364817766694166, 0.984807753012206}},
      {"ship dust", [] {
         EmitterSettings s;
         s.count = 5;
         s.directionX = -10;
         return new FireParticles(s);
       },
       2, Course{0, 10, 17, {7, 10, 13}, 5, 5, 0, 0}},
      {"ship sparks", [] {
         SmokeSettings s;
         s.count = 1;
         s.directionY = -1;
         return new SmokeParticles(s);
       },
       2, Course{2, 2, 17, {7, 10, 13}, 1, 1, -0.12186934340515547, -0.9925461516413211}},
      {"smoke of three", [] {
         // Three at the making, then two, then one: 6 particles and 12 numbers, 6 of them in the
         // constructor. The later ones outlive the first three, so the effect lasts 26 thinks
         // instead of 17.
         SmokeSettings s;
         s.count = 3;
         s.directionY = -1;
         return new SmokeParticles(s);
       },
       2, Course{6, 12, 26, {7, 10, 13}, 6, 6, -0.12186934340515547, -0.9925461516413211}},
      {"rocket debris", [] {
         // Debris takes one number for each of its 8 pieces. A piece keeps its image to the end,
         // so there are no stages, and the first flies straight right at speed 3.
         AnimSpawnInfo info;
         info.name = "Data\\Images\\Anim\\rocket_parts";
         return new DebrisEffect(info);
       },
       1, Course{8, 8, 26, {}, 8, 8, 3.0, 0.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Course got = Follow(c.make, c.drawsPerParticle);
    EXPECT_EQ(got.drawsAtMaking, c.want.drawsAtMaking);
    EXPECT_EQ(got.drawsInAll, c.want.drawsInAll);
    EXPECT_EQ(got.thinks, c.want.thinks);
    EXPECT_EQ(got.stages, c.want.stages);
    EXPECT_EQ(got.mostParticles, c.want.mostParticles);
    EXPECT_EQ(got.particlesEver, c.want.particlesEver);
    // A wanted velocity of 0, 0 means it is not checked, as for the ship dust.
    if (c.want.vx != 0 || c.want.vy != 0) {
      EXPECT_NEAR(got.vx, c.want.vx, 1e-9);
      EXPECT_NEAR(got.vy, c.want.vy, 1e-9);
    }
  }
}

TEST_F(ParticleTest, FireEmitsOnItsFirstThinkWithTheLayerItWasGivenAfterMaking) {
  EmitterSettings s;
  s.count = 2;
  s.directionX = 1;
  s.x = 30;
  s.y = 40;
  FireParticles fire(s);
  EXPECT_TRUE(fire.particles.empty());
  EXPECT_EQ(gRandomIndex, 0);
  fire.front = false;  // the trail's layer follows the display path
  // The particles are made in this think and not before, which is why the layer set above still
  // reaches them.
  fire.Think();
  ASSERT_EQ(fire.particles.size(), 2u);
  EXPECT_FALSE(fire.particles[0].alphaFlag);
  EXPECT_EQ(fire.particles[0].alpha, 255);  // the start life's low byte, then its life before the decay
  EXPECT_DOUBLE_EQ(fire.particles[0].life, 240.0);
  // A new particle already moves in the think that emits it, so it is one step from the emitter.
  EXPECT_DOUBLE_EQ(fire.particles[0].x, 30 + fire.particles[0].vx);
  EXPECT_EQ(fire.folder, FireParticles::kDefaultFolder);
}

TEST_F(ParticleTest, SmokeOfCountCGrowsByCTimesCMinusOneHalvesAndAZeroCountNone) {
  for (int32_t count : {0, 1, 2, 3, 4, 6}) {
    SCOPED_TRACE(count);
    ResetRandom();
    SmokeSettings s;
    s.count = count;
    s.directionY = -1;
    SmokeParticles smoke(s);
    for (int i = 0; i < 200 && !smoke.finished; ++i) smoke.Think();
    EXPECT_TRUE(smoke.finished);
    // Each round emits one fewer, and each particle takes two numbers. For a count of 4 that is 4
    // + 6 = 10 particles and 20 numbers; for 6 it is 6 + 15 = 21 and 42. Both sides are reduced by
    // the table size, as the index may go round.
    EXPECT_EQ(gRandomIndex % kRandomTableSize, (2 * (count + count * (count - 1) / 2)) % kRandomTableSize);
  }
}

TEST_F(ParticleTest, DebrisOfAFourFrameSkinFliesInEightDirectionsEachFrameTwice) {
  Skin("Data\\Images\\Objects\\breakable\\red\\parts", {0}, 4);
  AnimSpawnInfo info;
  info.x = 100;
  info.y = 50;
  info.name = "Data\\Images\\Objects\\breakable\\red\\parts";
  DebrisEffect debris(info);
  ASSERT_EQ(debris.particles.size(), 8u);
  EXPECT_FALSE(debris.front);  // alpha only on the Direct3D path
  for (size_t i = 0; i < 8; ++i) {
    const Particle& p = debris.particles[i];
    // Eight pieces share four frames: pieces 0 and 4 show frame 0, pieces 3 and 7 show frame 3.
    EXPECT_EQ(p.image, FrameName(info.name, i % 4));
    const double angle = std::atan2(p.vy, p.vx);
    // atan2 answers between -180 and 180 degrees, while the wanted angles run up to 315. For piece
    // 6 it gives -90 against 270; remainder folds the difference of -360 to 0.
    EXPECT_NEAR(std::remainder(angle - i * M_PI / 4, 2 * M_PI), 0.0, 1e-9) << i;
    const double speed = std::hypot(p.vx, p.vy);
    // The speed is 3 divided by 1, 2 or 3.
    EXPECT_TRUE(std::fabs(speed - 3.0) < 1e-9 || std::fabs(speed - 1.5) < 1e-9 || std::fabs(speed - 1.0) < 1e-9);
    EXPECT_FALSE(p.alphaFlag);
    // No think has run, so every piece is still at the point where it was made.
    EXPECT_DOUBLE_EQ(p.x, 100.0);
  }
}

TEST_F(ParticleTest, DebrisOfAMissingSkinEndsAtOnce) {
  AnimSpawnInfo info;
  info.name = "Data\\Images\\Anim\\nothing_here";
  DebrisEffect debris(info);
  // With no frames there are no pieces and no numbers taken; one think must be enough to end it,
  // or it would stay in play with nothing to show.
  debris.Think();
  EXPECT_TRUE(debris.finished);
  EXPECT_EQ(gRandomIndex, 0);
}

TEST_F(ParticleTest, TheFolderTableAddsTheMissingBackslashAndKindsFallBackToTheirOwn) {
  AddParticleFolder("Data\\Images\\Particles\\Sparkle");
  AddParticleFolder("Data\\Images\\Particles\\Blue\\");
  AddParticleFolder("");
  ASSERT_EQ(ParticleFolderCount(), 2);
  // Image names are put straight after the folder, so one without its closing backslash would give
  // a wrong path. The second folder shows that a backslash already there is not doubled.
  EXPECT_EQ(*ParticleFolder(0), "Data\\Images\\Particles\\Sparkle\\");
  EXPECT_EQ(*ParticleFolder(1), "Data\\Images\\Particles\\Blue\\");
  EXPECT_EQ(ParticleFolder(2), nullptr);
  EXPECT_EQ(ParticleFolder(-1), nullptr);
  struct Case {
    int32_t index;
    std::string folder;
  };
  // An index past the end and a negative one both give the kind's own folder, so a wrong index
  // still yields a usable path.
  for (const Case& c : {Case{1, "Data\\Images\\Particles\\Blue\\"}, Case{-1, SparkleParticles::kDefaultFolder},
                        Case{7, SparkleParticles::kDefaultFolder}}) {
    ParticleSettings s;
    s.folderIndex = c.index;
    s.count = 1;
    SparkleParticles sparkle(s);
    EXPECT_EQ(sparkle.folder, c.folder);
    EXPECT_EQ(sparkle.particles[0].image, c.folder + "00000.rgb");
  }
}

TEST_F(ParticleTest, TheGameRegistersItsFourFoldersWithTheFireBallTrailAsTheFourth) {
  AddGameParticleFolders();
  // The indices are places in the table, so the order in which the game adds its folders decides
  // what each constant means.
  ASSERT_EQ(ParticleFolderCount(), 4);
  EXPECT_EQ(*ParticleFolder(kSparkleFolder), "Data\\Images\\Particles\\Sparkle\\");
  EXPECT_EQ(*ParticleFolder(kFire1Folder), "Data\\Images\\Particles\\Fire1\\");
  EXPECT_EQ(*ParticleFolder(kSmoke1Folder), "Data\\Images\\Particles\\Smoke1\\");
  EXPECT_EQ(*ParticleFolder(kFireballFolder), "Data\\Images\\Particles\\Fireball\\");
}

TEST_F(ParticleTest, ParticlesDrawCentredOnTheirScreenPositionAndAMissingImageIsAskedForOnce) {
  GameMap map("", false);
  map.view.left = 10;
  map.view.top = 20;
  ui.images["Data\\Images\\Particles\\Sparkle\\00000.rgb"] = {{7, 5}, true};
  ParticleSettings s;
  s.x = 110;
  s.y = 220;
  s.count = 5;
  SparkleParticles sparkle(s);  // a zero direction: the particles stay where they are
  for (int frame = 0; frame < 10; ++frame) sparkle.Draw(&map);
  ASSERT_EQ(ui.drawn.size(), 50u);
  // The view's corner is taken off first, 110 - 10 = 100 and 220 - 20 = 200, then half the 7 x 5
  // image, rounded down to 3 and 2.
  EXPECT_EQ(ui.drawn[0].x, 100 - 3);
  EXPECT_EQ(ui.drawn[0].y, 200 - 2);
  EXPECT_EQ(ui.asked["Data\\Images\\Particles\\Sparkle\\00000.rgb"], 1);
  // Faded to an image the data lacks: asked for once, and never drawn.
  for (int i = 0; i < 6; ++i) sparkle.Think();
  ui.drawn.clear();
  for (int frame = 0; frame < 10; ++frame) sparkle.Draw(&map);
  EXPECT_TRUE(ui.drawn.empty());
  EXPECT_EQ(ui.asked["Data\\Images\\Particles\\Sparkle\\00001.rgb"], 1);
  // A second effect of the same images asks nothing more.
  SparkleParticles again(s);
  for (int i = 0; i < 6; ++i) again.Think();
  again.Draw(&map);
  // That an image is missing is remembered for all effects, not for each, so the count stays at 1
  // until the images are forgotten.
  EXPECT_EQ(ui.asked["Data\\Images\\Particles\\Sparkle\\00001.rgb"], 1);
}

class AnimEffectTest : public EnvTest {};

TEST_F(AnimEffectTest, PlaysItsFirstSequenceOnceFadingAtEachNewFrameAndEndsOnTheWrap) {
  Skin("Data\\Images\\Anim\\rocket_expl", {0}, 3, 1);
  AnimSpawnInfo info;
  info.x = 50;
  info.y = 80;
  info.name = "Data\\Images\\Anim\\rocket_expl";
  AnimEffect effect(info);
  effect.fadeStep = 5;
  std::vector<uint8_t> alphas;
  int thinks = 0;
  while (!effect.finished && thinks < 100) {
    effect.Think();
    ++thinks;
    alphas.push_back(effect.anim.alpha);
  }
  EXPECT_EQ(thinks, 6);  // three frames of two steps each
  // New frames come at thinks 2, 4 and 6, and each takes 5 off the alpha. The return to the first
  // frame at think 6 counts as a new frame too, hence the last 240.
  EXPECT_EQ(alphas, (std::vector<uint8_t>{255, 250, 250, 245, 245, 240}));
  GameMap map("", false);
  map.view.left = 20;
  effect.Draw(&map);
  ASSERT_EQ(ui.drawn.size(), 1u);
  // Drawn at 50 - 20 = 30 on the screen, less half of the 10 pixel image.
  EXPECT_EQ(ui.drawn[0].x, 30 - 5);
  EXPECT_EQ(ui.drawn[0].y, 80 - 5);
}

TEST_F(AnimEffectTest, TheFadeStopsShortOfZero) {
  Skin("Data\\Images\\Anim\\Shine", {0}, 60);
  AnimSpawnInfo info;
  info.name = "Data\\Images\\Anim\\Shine";
  AnimEffect effect(info);
  // The alpha goes 255, 155, 55 and then stays: another 100 would take it below zero, which a byte
  // would turn into a nearly solid 211. The many frames give it ample chances to go wrong.
  effect.fadeStep = 100;
  while (!effect.finished) effect.Think();
  EXPECT_EQ(effect.anim.alpha, 55);
}

// An effect that could never come round again would pile up for the whole level.
TEST_F(AnimEffectTest, ASkinThatCannotRunThroughEndsAtTheFirstThinkAndLeavesTheList) {
  struct Case {
    const char* what;
    std::vector<uint32_t> starts;
    uint32_t frames;
    int thinks;
  };
  int n = 0;
  // The last case is a skin that does work: frames 2 and 3 take a think each, so it ends after
  // two. The others have no second frame to go to in sequence 0 and must end at the first.
  for (const Case& c : {Case{"missing", {}, 0, 1}, Case{"one frame", {0}, 1, 1},
                        Case{"sequence 0 holds one frame", {0, 1}, 4, 1},
                        Case{"sequence 0 starts at 2", {2}, 4, 2}}) {
    SCOPED_TRACE(c.what);
    // A path of its own for each case, so that no skin kept from an earlier case is used again.
    const std::string path = "Data\\Images\\Anim\\case" + std::to_string(n++);
    if (c.frames > 0) Skin(path, c.starts, c.frames);
    AnimSpawnInfo info;
    info.name = path;
    GameMapEffectLists lists;
    lists.Add(new AnimEffect(info));
    int thinks = 0;
    // The effect is expected in the front list. If it were put elsewhere the loop would not run,
    // and a count of 0 thinks would fail the check below.
    while (!lists.Front().empty() && thinks < 100) {
      lists.Think();
      ++thinks;
    }
    EXPECT_EQ(thinks, c.thinks);
  }
}

}  // namespace
}  // namespace envtest
