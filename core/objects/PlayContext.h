// The in-game screen as the map objects see it: the few operations they call, behind one seam.
#pragma once

#include <cstdint>
#include <string>

class Ball;
class Block;
class Ship;

// The ball, the blocks, the ship, the bonuses, the rockets and the shots call the
// in-game screen only through this. The in-game screen implements it and installs
// itself; tests install a recording stand-in. With nothing installed (the map tool,
// the editor, a map loaded before play) the defaults below apply: nothing is shown,
// scored or counted, there is no ship and the default ball speed is 8.0.
//
// Every operation is virtual with a harmless default, so an operation added here
// later never breaks an implementer that does not need it yet.
class PlayContext {
 public:
  virtual ~PlayContext() = default;

  // Texts: the side-panel caption, and the pop-up rising over the ship.
  virtual void ShowCaption(const std::string& text) {}
  virtual void ShowPopupText(const std::string& text) {}

  // Score and lives.
  virtual void AddScore(int32_t points) {}
  // A block that BALL broke, after the ball's blocksBroken went up by one.
  virtual void AddBlockScore(Ball* ball, Block* block) {}
  // One life less; true when that ended the game.
  virtual bool LoseLife() { return false; }

  // The ten modifier flags: 0 slow, 1 fast, 2 fire, 3 multi, 4 heavy, 5 guns,
  // 6 small ship, 7 big ship, 8 magnet, 9 blaster. N outside 0..9 is ignored.
  virtual void SetModifier(int32_t n) {}
  virtual void ClearModifier(int32_t n) {}
  virtual bool HasModifier(int32_t n) { return false; }

  // Counted once per step by every block that holds up the level's end.
  virtual void CountBlock(Block* block) {}
  // Every active ball, once per step at the end of its think. A ball may come more
  // than once in a step (a new ball placed on the ship from inside a rocket's think
  // thinks again and again until it lands): it counts once.
  virtual void RegisterBall(Ball* ball) {}
  // The pixel steps of one ball in this step; the speed label shows the highest.
  virtual void UpdateMaxLabel(int32_t steps) {}

  // A console line run by the screen's own console: objects create other objects
  // only through "objcreate <class> <x> <y>".
  virtual void ExecCommand(const std::string& line) {}

  // The ship of the current map, or null: before it is made, after a reset of the
  // game, once its map is freed or it was deleted from the console. Never a
  // deleted ship; callers ask again rather than keep the pointer.
  virtual Ship* GetShip() { return nullptr; }
  // The speed new balls start with, in pixels per step (6.0, 8.0 or 10.0).
  virtual double DefaultBallSpeed() { return 8.0; }
  // 0 idle, 1 waiting, 2 playing, 3 level complete, 4 pause menu, 5 help, 6 game over.
  virtual int32_t State() { return 0; }
  // The ship follows the cursor: the in-game screen is current and its console
  // is neither sliding nor shown (the state is the ship's own test).
  virtual bool ShipMayFollowCursor() { return false; }
  // The spy view is in its visible phase: blocks show the bonus they hold.
  virtual bool SpyBlink() { return false; }

  // What the bonuses and rockets trigger.
  virtual void NewBallOnShip() {}
  virtual void SplitBalls() {}
  virtual void ResetBalls() {}
  virtual void SpeedUpBalls() {}
  virtual void SlowBalls() {}
  virtual void SetFireBalls() {}
  virtual void SetMultiBalls() {}
  virtual void SetHeavyBalls() {}
  virtual void AddRandomBlocks(int32_t n) {}
  virtual void StartLevelEndCountdown() {}
  virtual void BuildProtectionRow() {}
  virtual void StartSpy() {}
  virtual void MoveBlocks() {}
  // Only key id 0 reveals anything; the screen decides.
  virtual void RevealShadowBlocks(int32_t keyId) {}
};

// The context in force: the installed one, or the do-nothing defaults.
PlayContext& Play();
// Installs CONTEXT (null restores the defaults); returns the one it replaced.
PlayContext* InstallPlayContext(PlayContext* context);
