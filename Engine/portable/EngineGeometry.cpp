// Point and rectangle operations.
#include "EngineGeometry.h"

#include <cmath>

// Provides the arithmetic on points and rectangles: building, comparing, measuring, overlap tests
// and projection onto a line. The functions are pure, keep no state and can be called in any
// order. Results are whole coordinates, so the ones computed in double drop their fraction at the
// end.
POINT MakePoint(int32_t x, int32_t y) { return POINT{x, y}; }

POINT OffsetPoint(POINT p, int32_t dx, int32_t dy) { return POINT{p.x + dx, p.y + dy}; }

// The sum is truncated, not the vector: 3 with -0.5 gives 2.5 and so 2.
POINT AddVector(POINT p, double vx, double vy) {
  return POINT{static_cast<int32_t>(p.x + vx), static_cast<int32_t>(p.y + vy)};
}

bool PointsEqual(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }
bool PointsDiffer(POINT a, POINT b) { return !PointsEqual(a, b); }

int32_t Distance(POINT a, POINT b) {
  // Parked objects sit at about 2^30, so the squares need 64 bits (and more than int32 as a sum).
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  // Points at -2^30 and 2^30 on one axis are 2^31 apart, one more than int32 holds, so the result
  // is capped at INT32_MAX.
  const double d = std::sqrt(dx * dx + dy * dy);
  return d >= 2147483647.0 ? INT32_MAX : static_cast<int32_t>(d);
}

int32_t RectWidth(const RECT& r) { return r.right - r.left; }
int32_t RectHeight(const RECT& r) { return r.bottom - r.top; }

RECT SetRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) { return RECT{left, top, right, bottom}; }

// An odd size loses one: width 5 gives hw = 2 and a rectangle 4 wide.
RECT RectAround(POINT centre, uint32_t width, uint32_t height) {
  const int32_t hw = static_cast<int32_t>(width / 2);
  const int32_t hh = static_cast<int32_t>(height / 2);
  return RECT{centre.x - hw, centre.y - hh, centre.x + hw, centre.y + hh};
}

bool IsRectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

bool EqualRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool PointInRect(POINT p, const RECT& r) { return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom; }

bool RectsOverlap(const RECT& a, const RECT& b) {
  // Only two identical empty rectangles are ruled out here; another empty one still counts when a
  // corner touches.
  if (IsRectEmpty(a) && IsRectEmpty(b) && EqualRect(a, b)) return false;
  const POINT ca[4] = {{a.left, a.top}, {a.right, a.top}, {a.left, a.bottom}, {a.right, a.bottom}};
  const POINT cb[4] = {{b.left, b.top}, {b.right, b.top}, {b.left, b.bottom}, {b.right, b.bottom}};
  for (int i = 0; i < 4; ++i) {
    if (PointInRect(ca[i], b) || PointInRect(cb[i], a)) return true;
  }
  // The cross has no corner inside the other: a = (0, 4, 10, 6) and b = (4, 0, 6, 10) meet only in
  // the middle. The next line is the same test with the roles swapped.
  if (b.left >= a.left && a.right >= b.right && a.top >= b.top && a.bottom <= b.bottom) return true;
  if (b.left <= a.left && b.right >= a.right && b.top >= a.top && b.bottom <= a.bottom) return true;
  return false;
}

POINT ProjectOnLine(POINT p, POINT start, POINT end) {
  const int32_t dx = end.x - start.x;
  const int32_t dy = end.y - start.y;
  // A vertical line has no slope to divide by; when both points coincide, that point is the
  // answer.
  if (dx == 0) return POINT{end.x, dy == 0 ? end.y : p.y};
  if (dy == 0) return POINT{p.x, end.y};
  const double m = static_cast<double>(dy) / dx;
  const double c = end.y - end.x * m;
  // For the line (0, 0) to (10, 10) and the point (0, 10), m = 1 and c = 0, so x = 100 / 20 = 5
  // and y = 5. The foot is not limited to the stretch between start and end.
  const double x = (p.x * static_cast<double>(dx) + (p.y - c) * dy) / (dx + dy * m);
  const double y = m * x + c;
  return POINT{static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

// One factor, the literal over 180, so that DegToRad(180) is the literal exactly.
double DegToRad(int32_t degrees) { return degrees * (3.14159265359 / 180.0); }
