// A plain two-dimensional vector of doubles, for ball directions, rebounds and the aiming path.
#pragma once

struct Vector2D {
  double x = 0.0;
  double y = 0.0;

  Vector2D() = default;
  Vector2D(double vx, double vy) : x(vx), y(vy) {}

  double Length() const;
  // Turns by ANGLE radians; with REVERSE false, (x cos a - y sin a, x sin a + y cos a),
  // which on the screen (y grows downwards) turns clockwise; with it true, the turn by -a.
  void Rotate(double angle, bool reverse);
  // Scales to LENGTH; a zero vector stays zero.
  void SetLength(double length);
  // The unsigned angle to OTHER in [0, pi]; 0 when either has no length.
  double AngleBetween(const Vector2D& other) const;
  double Dot(const Vector2D& other) const { return x * other.x + y * other.y; }

  Vector2D Scaled(double length) const {
    Vector2D v = *this;
    v.SetLength(length);
    return v;
  }
  Vector2D Rotated(double angle, bool reverse) const {
    Vector2D v = *this;
    v.Rotate(angle, reverse);
    return v;
  }
  Vector2D operator-() const { return {-x, -y}; }
};
