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
