// A plain two-dimensional vector of doubles.
#include "Vector2D.h"

#include <algorithm>
#include <cmath>

// Measures, turns and scales vectors; the zero vector is handled apart wherever a length is a
// divisor.
double Vector2D::Length() const { return std::sqrt(x * x + y * y); }

void Vector2D::Rotate(double angle, bool reverse) {
  const double c = std::cos(angle), s = std::sin(angle);
  // Both results come from the old x and y before either is stored.
  const double nx = reverse ? x * c + y * s : x * c - y * s;
  const double ny = reverse ? y * c - x * s : x * s + y * c;
  x = nx;
  y = ny;
}

void Vector2D::SetLength(double length) {
  const double current = Length();
  if (current > 0.0) {
    const double f = length / current;
    x *= f;
    y *= f;
  }
}

double Vector2D::AngleBetween(const Vector2D& other) const {
  const double a = Length(), b = other.Length();
  if (a == 0.0 || b == 0.0) return 0.0;
  // Rounding can push the quotient slightly beyond 1, where acos yields NaN.
  return std::acos(std::clamp(Dot(other) / (a * b), -1.0, 1.0));
}
