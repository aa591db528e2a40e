// A block that takes hits through its damage states and breaks, freeing the bonus it holds.
#include "Breakable.h"

#include "Ball.h"
#include "EngineRandom.h"
#include "GameMap.h"
#include "GameRecordIo.h"
#include "GameSkin.h"
#include "ObjectEffects.h"
#include "PlayContext.h"
#include "PlayField.h"
#include "SettingsFile.h"

// Counts hits against the sequences of the block's skin: each hit shows the next damage state, and
// the block breaks when none is left. Ball contacts go through TakeHit, while bullets go straight
// to Break, which frees the held bonus, throws debris, scores and recycles the block. The held
// bonus is stored as a class name, from which Load makes a short-lived sample to learn the picture
// drawn in the spy view. PreloadSkin puts the manager's preload flag back afterwards, so other
// skins load as before.
void PreloadSkin(const std::string& path) {
  if (path.empty() || !gSkinManager) return;
  const bool was = gSkinManager->preload;
  gSkinManager->preload = true;
  gSkinManager->GetSkin(path);
  gSkinManager->preload = was;
}

Breakable::Breakable(GameMap* owner) : Block(owner) {}

bool Breakable::Think() {
  if (!visible) return false;
  const bool advanced = anim->Advance();
  if (mirrorMoving) MirrorStep();
  JiggleTick();
  // Blocks of a protection row are left out of this count, just as Break gives no score for them.
  if (!protectionRow) Play().CountBlock(this);
  if (!heldBonus.empty()) {
    // Ten thinks raise the counter from 0 to 10 and the eleventh flashes and restarts it, so a
    // block with a bonus shines once in 11 thinks.
    if (shineTicks == 10) {
      shineTicks = 0;
      const int32_t sx = x + RandomBetween(-20, 20);
      const int32_t sy = y + RandomBetween(-10, 10);
      ObjectEffects::Flash(map, sx, sy, "Data\\Images\\Anim\\Shine");
    } else if (shineTicks < 10) {
      ++shineTicks;
    } else {
      shineTicks = 0;
    }
  }
  return advanced;
}

void Breakable::Save(EngineStream& stream) {
  Block::Save(stream);
  WriteU32(stream, static_cast<uint32_t>(hits));
  WriteString(stream, heldBonus);
}

// Reads in the order Save writes: block data, hits, bonus name. Each read stands before "&& ok",
// so it still runs after an earlier failure.
bool Breakable::Load(EngineStream& stream) {
  bool ok = Block::Load(stream);
  ok = ReadI32(stream, hits) && ok;
  ok = ReadStoredString(stream, heldBonus) && ok;
  CacheBonusImage();
  return ok;
}

// The picture name is emptied first, so an empty or unknown bonus name leaves no old picture
// behind and DrawOnScreen draws nothing extra.
void Breakable::CacheBonusImage() {
  bonusImage.clear();
  if (heldBonus.empty() || !gClassRegistry) return;
  GameMapObject* sample = gClassRegistry->Create(map, heldBonus);
  if (!sample) return;
  GameAnim* look = sample->GetAnim();
  bonusImage = look->GetFrameName();
  bonusImageKeyed = look->useKeyColor;
  bonusImageWidth = look->frameWidth;
  bonusImageHeight = look->frameHeight;
  // The look was obtained from the sample, so its values are copied out before the sample is
  // deleted.
  delete sample;
}

void Breakable::DrawOnScreen() {
  Block::DrawOnScreen();
  if (!visible || !map || bonusImage.empty() || heldBonus.empty() || !Play().SpyBlink()) return;
  // Half the picture's size is taken off to centre it on the block: a picture 40 wide starts 20
  // pixels to the left.
  UiServices().DrawSprite(map->MapToScreenX(x) - bonusImageWidth / 2, map->MapToScreenY(y) - bonusImageHeight / 2,
                          bonusImage, bonusImageKeyed, false, 255);
}

void Breakable::LoadProperties(SettingsFile& file) {
  Block::LoadProperties(file);
  breakSound = file.GetString("break_snd", "");
  parts = file.GetString("parts", "");
  PreloadSkin(parts);
}

// With three sequences, hits 1 and 2 show sequences 1 and 2, and hit 3 finds no sequence 3 and
// breaks the block. A fire or heavy ball breaks it on any hit.
void Breakable::TakeHit(Ball* ball) {
  ++hits;
  if (hits >= 0 && static_cast<uint32_t>(hits) < anim->GetSequenceCount()) {
    anim->SetSequence(static_cast<uint32_t>(hits));
    // An explosion hits with no ball: the damage state advances, but no contact sound plays.
    if (!ball) return;
    if (ball->fire || ball->heavy)
      Break(ball);
    else
      PlayObjectSound(contactSound);
    return;
  }
  Break(ball);
}

void Breakable::OnBallContact(Ball* ball, int32_t, int32_t) { TakeHit(ball); }

void Breakable::OnBulletHit() {
  Break(nullptr);
  PlayObjectSound(bulletSound);
}

void Breakable::ReleaseHeldBonus(Ball* ball) {
  if (heldBonus.empty()) return;
  // For a rocket at 120, 80 the command reads "objcreate rocket 120 80".
  Play().ExecCommand("objcreate " + heldBonus + " " + std::to_string(x) + " " + std::to_string(y));
  // The rocket a ball freed must not explode on that same ball at once.
  if (ball && heldBonus == "rocket") ball->ignoreRockets = true;
}

void Breakable::ScoreBreak(Ball* ball) {
  if (ball) {
    ++ball->blocksBroken;
    Play().AddBlockScore(ball, this);
  } else {
    Play().AddScore(50);
  }
}

void Breakable::Break(Ball* ball) {
  ReleaseHeldBonus(ball);
  if (!parts.empty()) ObjectEffects::Debris(map, x, y, parts);
  if (!protectionRow) ScoreBreak(ball);
  // Members are still read after this call, here and in OnBulletHit, so recycling must not free
  // the block at once.
  if (map) map->RecycleObject(this);
  PlayObjectSound(breakSound);
}
