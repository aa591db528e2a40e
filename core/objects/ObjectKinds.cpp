// The game's built-in object kinds: their script names and the factories behind them.
#include "ObjectKinds.h"

#include "GameMapObject.h"
#include "AccBlock.h"
#include "Ball.h"
#include "BallGen.h"
#include "Blast.h"
#include "BonusKinds.h"
#include "BrakeBlock.h"
#include "Breakable.h"
#include "Bullet.h"
#include "ButtonBlock.h"
#include "ButtonLockBlock.h"
#include "DefaultBallBlock.h"
#include "Explosive.h"
#include "HeavyBallBlock.h"
#include "IronBlock.h"
#include "Key.h"
#include "MultiBallBlock.h"
#include "OverBonus.h"
#include "Rocket.h"
#include "ShadowBlock.h"
#include "Ship.h"
#include "UMBlock.h"

namespace {
// Fills the shared table that leads from a script name to the function that makes that kind of
// object. Make gives every class a plain function of the same signature, which is what the table
// stores. Registration has to run before a name is looked up, or the built-in kinds will not be
// found.
template <class T>
GameMapObject* Make(GameMap* map) {
  // The new object is handed out as a raw pointer, so whoever calls the factory has to see to its
  // deletion. T needs a constructor that takes the map.
  return new T(map);
}
}  // namespace

void RegisterObjectKinds() {
  // Must stay a reference: entries added to a copy would be lost on return.
  ClassFactoryMap& kinds = GetClassFactoryMap();
  // Assigning by name replaces an existing entry, so running this twice is harmless, but a
  // repeated name silently keeps only the last class.
  kinds["breakable"] = &Make<Breakable>;
  kinds["acc_block"] = &Make<AccBlock>;
  kinds["brake_block"] = &Make<BrakeBlock>;
  kinds["shadow_block"] = &Make<ShadowBlock>;
  kinds["expl_block"] = &Make<Explosive>;
  kinds["multiball_block"] = &Make<MultiBallBlock>;
  kinds["defaultball_block"] = &Make<DefaultBallBlock>;
  kinds["heavyball_block"] = &Make<HeavyBallBlock>;
  kinds["um_block"] = &Make<UMBlock>;
  kinds["ballgen_block"] = &Make<BallGen>;
  kinds["iron_block"] = &Make<IronBlock>;
  kinds["ball"] = &Make<Ball>;
  kinds["ship"] = &Make<Ship>;
  kinds["ship_magnet"] = &Make<ShipMagnet>;
  kinds["ship_default"] = &Make<ShipDefault>;
  kinds["ship_big"] = &Make<ShipBig>;
  kinds["ship_small"] = &Make<ShipSmall>;
  kinds["ship_gun"] = &Make<ShipGun>;
  kinds["ball_triple"] = &Make<BallTriple>;
  kinds["ball_default"] = &Make<BallDefault>;
  kinds["ball_fast"] = &Make<BallFast>;
  kinds["ball_slow"] = &Make<BallSlow>;
  kinds["ball_fire"] = &Make<BallFire>;
  kinds["ball_multi"] = &Make<BallMulti>;
  kinds["ball_heavy"] = &Make<BallHeavy>;
  kinds["bullet"] = &Make<Bullet>;
  kinds["blast"] = &Make<Blast>;
  // The script name is the text "100", not a number; a class name cannot start with a digit, hence
  // Points100.
  kinds["100"] = &Make<Points100>;
  kinds["500"] = &Make<Points500>;
  // Breakable compares its held bonus with this exact name to protect the ball that freed it, so
  // the two must change together.
  kinds["rocket"] = &Make<Rocket>;
  kinds["add_blocks"] = &Make<AddBlocks>;
  kinds["level_end"] = &Make<LevelEnd>;
  kinds["blaster"] = &Make<Blaster>;
  kinds["protection"] = &Make<Protection>;
  kinds["spy"] = &Make<Spy>;
  kinds["move_blocks"] = &Make<MoveBlocks>;
  kinds["key"] = &Make<Key>;
  // Three names share one class. The factory receives only the map, so the object cannot learn
  // from it which name was asked for.
  kinds["ring"] = &Make<OverBonus>;
  kinds["weight"] = &Make<OverBonus>;
  kinds["bomb"] = &Make<OverBonus>;
  kinds["button"] = &Make<ButtonBlock>;
  kinds["button_lock"] = &Make<ButtonLockBlock>;
}
