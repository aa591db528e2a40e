// The painters of artgen, one per part of the data set; each writes its files through the writer.
#pragma once

#include <string>

#include "ArtWriter.h"

void PaintEngineArt(ArtWriter& out);    // loading clock, self-test picture, test card
void PaintWidgets(ArtWriter& out);      // buttons, fields, arrows, check boxes, cursor, message box
void PaintScreens(ArtWriter& out);      // backgrounds, logos, side panel, menus, banners, rail
void PaintShipAndBalls(ArtWriter& out); // balls, ship body, fronts, wheels, guns
void PaintBlocks(ArtWriter& out);       // every block class with its damage looks, and their debris
void PaintBonuses(ArtWriter& out);      // falling bonuses, rockets, shots, modifier icons
void PaintEffects(ArtWriter& out);      // animations and particles
void PaintEnvironments(ArtWriter& out); // space, underwater, desert
void PaintPacks(ArtWriter& out, const std::string& levels);  // level icons (from the scripts in LEVELS), pack buttons

// Pictures that others are drawn over without the key colour: a picture that stands on one of
// them at a fixed place paints the part it covers first, so its corners match what lies around it.
ArtCanvas MenuBackdrop(bool withTitle);  // the field behind the menus (600 x 600)
ArtCanvas SideStrip();                   // the steel strip right of the field (200 x 600)
ArtCanvas ModifiersPanel();              // the modifier icons' panel (175 x 46), at (13, 364) on the strip
