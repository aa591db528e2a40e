// Points and rectangles of the screen and the playfield, and the operations on them.
#pragma once

#include <cstdint>

// A point; a rectangle whose right and bottom are coordinates, not sizes.
struct POINT {
  int32_t x = 0;
  int32_t y = 0;
};
struct RECT {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};
// A width and a height.
struct SIZE {
  int32_t cx = 0;
  int32_t cy = 0;
};

POINT MakePoint(int32_t x, int32_t y);
POINT OffsetPoint(POINT p, int32_t dx, int32_t dy);
POINT AddVector(POINT p, double vx, double vy);  // each coordinate truncated toward zero
bool PointsEqual(POINT a, POINT b);
bool PointsDiffer(POINT a, POINT b);

// The Euclidean distance truncated to int32 (computed wide enough never to overflow).
int32_t Distance(POINT a, POINT b);

int32_t RectWidth(const RECT& r);
int32_t RectHeight(const RECT& r);
RECT SetRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
// (cx - w/2, cy - h/2, cx + w/2, cy + h/2), the halves rounded down.
RECT RectAround(POINT centre, uint32_t width, uint32_t height);
bool IsRectEmpty(const RECT& r);  // right <= left or bottom <= top
bool EqualRect(const RECT& a, const RECT& b);

// All four edges belong to the rectangle.
bool PointInRect(POINT p, const RECT& r);
// Corners inside one another, or a cross; rectangles touching along an edge overlap.
bool RectsOverlap(const RECT& a, const RECT& b);

// The foot of the perpendicular from P to the line through START and END.
POINT ProjectOnLine(POINT p, POINT start, POINT end);

// degrees * 3.14159265359 / 180, with that literal (demos depend on it).
double DegToRad(int32_t degrees);
