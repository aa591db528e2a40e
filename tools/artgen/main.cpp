// artgen DATAFOLDER [LEVELS]: draws every picture and skin of the game's data set under DATAFOLDER;
// the level icons show the levels of the pack scripts under LEVELS.
#include <cstdio>

#include "ArtPainters.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: artgen DATAFOLDER [LEVELS]\n");
    return 2;
  }
  ArtWriter out(argv[1]);
  PaintEngineArt(out);
  PaintWidgets(out);
  PaintScreens(out);
  PaintShipAndBalls(out);
  PaintBlocks(out);
  PaintBonuses(out);
  PaintEffects(out);
  PaintEnvironments(out);
  PaintPacks(out, argc == 3 ? argv[2] : "");
  if (!out.Ok()) return 1;
  std::printf("artgen: %d files\n", out.Written());
  return 0;
}
