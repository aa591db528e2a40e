// The key: its catch, its costly miss, and its id from the class definition.
#include "Key.h"

#include "PlayContext.h"
#include "PlayField.h"
#include "SettingsFile.h"

void Key::OnCaught(Ship*) {
  Announce("fx00008.wav", 24, 52, 200);
  Play().RevealShadowBlocks(keyId);
}

void Key::OnMissed() {
  Play().ShowCaption(MessageText(25));
  Play().ShowPopupText(MessageText(53));
  Play().AddScore(-600);
  Play().RevealShadowBlocks(keyId);
}

void Key::LoadProperties(SettingsFile& file) { keyId = file.GetInt("id", -1); }
