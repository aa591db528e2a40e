// The engine's own pictures: the loading clock's thirteen frames, the self-test bitmap, the test card.
#include <cstdio>

#include "ArtPainters.h"
#include "ClockPainter.h"

void PaintEngineArt(ArtWriter& out) {
  for (int i = 0; i < artclock::kFrameCount; ++i) {
    char name[40];
    std::snprintf(name, sizeof(name), "Images\\Anim\\Clock\\%05d.rgb", i);
    const artclock::Picture p = artclock::ClockFrame(i);
    out.SavePixels(name, p.pixels, p.width, p.height);
  }
  out.SaveBytes("img.bmp", artclock::EncodeBitmap(artclock::TestPicture()));
  const artclock::Picture card = artclock::TestCard();
  out.SavePixels("Images\\testcard.rgb", card.pixels, card.width, card.height);
}
