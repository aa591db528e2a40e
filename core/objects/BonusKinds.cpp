// What each bonus kind does when caught: the shared announcement, then its effect in its order.
#include "BonusKinds.h"

#include <initializer_list>

#include "Ball.h"
#include "PlayContext.h"
#include "Ship.h"

namespace {

// The modifier flags: 0 slow, 1 fast, 2 fire, 3 multi, 4 heavy, 5 guns, 6 small
// ship, 7 big ship, 8 magnet, 9 blaster.
void Set(int32_t n) { Play().SetModifier(n); }
// Clears the flags in the order they are listed, so ShipDefault's list drops 8 first and 7 last.
void Clear(std::initializer_list<int32_t> flags) {
  for (int32_t n : flags) Play().ClearModifier(n);
}

// The ship's magnet off without touching its catch counters.
void MagnetOff(Ship* ship) {
  // A missing ship is skipped here, so callers can go on to clear flag 8 whether or not there is a
  // ship.
  if (ship) ship->magnet = false;
}

}  // namespace

// Magnet (8), guns (5) and blaster (9) exclude one another: each of these three catches switches
// the other two off, on the ship and in the flags, before switching its own on. A new weapon kind
// must join that scheme in all three.
void ShipMagnet::OnCaught(Ship* ship) {
  Announce("fx00008.wav", 2, 31, 100);
  if (ship) ship->SetGuns(false);
  Clear({5});
  if (ship) ship->SetBlaster(false);
  Clear({9});
  if (ship) ship->SetMagnet(true);
  Set(8);
}

// Sets no flag of its own; it only clears the five ship flags. The ball flags 0 to 4 stay as they
// were, since BallDefault handles those.
void ShipDefault::OnCaught(Ship* ship) {
  Announce("fx00009.wav", 3, 32, 100);
  MagnetOff(ship);
  if (ship) {
    ship->SetGuns(false);
    ship->SetBlaster(false);
    ship->SetFrontSize(Ship::kNormalFront);
  }
  Clear({8, 5, 9, 6, 7});
}

// Size flags 6 and 7 exclude each other, but magnet, guns and blaster are left alone, so a big
// ship keeps its weapon.
void ShipBig::OnCaught(Ship* ship) {
  Announce("fx00010.wav", 4, 33, 100);
  if (ship) ship->SetFrontSize(Ship::kBigFront);
  Clear({6});
  Set(7);
}

void ShipSmall::OnCaught(Ship* ship) {
  Announce("fx00011.wav", 5, 34, 200);
  if (ship) ship->SetFrontSize(Ship::kSmallFront);
  Clear({7});
  Set(6);
}

void ShipGun::OnCaught(Ship* ship) {
  Announce("fx00003.wav", 6, 35, 100);
  MagnetOff(ship);
  Clear({8});
  if (ship) ship->SetBlaster(false);
  Clear({9});
  if (ship) ship->SetGuns(true);
  Set(5);
}

void BallTriple::OnCaught(Ship*) {
  Announce("fx00014.wav", 7, 36, 100);
  Play().SplitBalls();
}

void BallDefault::OnCaught(Ship*) {
  Announce("fx00015.wav", 8, 37, 100);
  Play().ResetBalls();
  Clear({0, 1, 2, 3, 4});
}

// Flags 0 and 1 form a pair of their own: BallFast and BallSlow each clear the other's flag and
// leave 2, 3 and 4 alone, so a fire ball can also be fast.
void BallFast::OnCaught(Ship*) {
  Announce("fx00005.wav", 9, 38, 300);
  Clear({0});
  Set(1);
  Play().SpeedUpBalls();
}

void BallSlow::OnCaught(Ship*) {
  Announce("fx00004.wav", 10, 39, 100);
  Set(0);
  Clear({1});
  Play().SlowBalls();
}

// Fire, multi and heavy (2, 3, 4) replace one another; each of the three catches sets its own flag
// and clears the other two.
void BallFire::OnCaught(Ship*) {
  Announce("fx00012.wav", 11, 40, 100);
  Set(2);
  Clear({3, 4});
  Play().SetFireBalls();
}

void BallMulti::OnCaught(Ship*) {
  Announce("fx00001.wav", 12, 41, 100);
  Set(3);
  Clear({2, 4});
  Play().SetMultiBalls();
}

void BallHeavy::OnCaught(Ship*) {
  Announce("fx00002.wav", 13, 42, 100);
  Set(4);
  Clear({2, 3});
  Play().SetHeavyBalls();
}

void Points100::OnCaught(Ship*) { Announce("fx00016.wav", 14, 43, 100); }

void Points500::OnCaught(Ship*) { Announce("fx00017.wav", 15, 44, 500); }

// Shares pop-up 43 with Points100, which also scores 100, so a change to that text shows in both.
void AddBlocks::OnCaught(Ship*) {
  Announce("fx00006.wav", 18, 43, 100);
  Play().AddRandomBlocks(5);
}

void LevelEnd::OnCaught(Ship*) {
  Announce("fx00007.wav", 19, 47, 100);
  Play().StartLevelEndCountdown();
}

void Blaster::OnCaught(Ship* ship) {
  Announce("fx00013.wav", 20, 48, 100);
  MagnetOff(ship);
  Clear({8});
  if (ship) ship->SetGuns(false);
  Clear({5});
  if (ship) ship->SetBlaster(true);
  Set(9);
}

void Protection::OnCaught(Ship*) {
  Announce("fx00017.wav", 21, 49, 100);
  Play().BuildProtectionRow();
}

void Spy::OnCaught(Ship*) {
  Announce("fx00018.wav", 22, 50, 200);
  Play().StartSpy();
}

void MoveBlocks::OnCaught(Ship*) {
  Announce("fx00019.wav", 23, 51, 100);
  Play().MoveBlocks();
}
