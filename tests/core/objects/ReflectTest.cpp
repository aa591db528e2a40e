// The rebound rule: mirror, the 5-degree rule, the head-on tie, a receding ball, and the vector operations under it.
#include <gtest/gtest.h>

#include <cmath>

#include "Ball.h"
#include "Vector2D.h"

namespace {

constexpr double kPi = 3.14159265359;
double Deg(double d) { return d * kPi / 180.0; }
// The ball's contour point J of twelve, radius 10, as the ball builds it.
Vector2D Point(int j) {
  // The ball is made without a map, which is enough for its contour. The point is returned by
  // value, so it outlives the local ball.
  Ball ball(nullptr);
  return ball.contour[static_cast<size_t>(j)];
}

TEST(Vector2D, RotateSetLengthAndAngle) {
  Vector2D v(100, 0);
  v.Rotate(Deg(90), false);  // clockwise on the screen: right becomes down
  EXPECT_NEAR(v.x, 0, 1e-6);
  EXPECT_NEAR(v.y, 100, 1e-6);
  v.Rotate(Deg(90), true);
  EXPECT_NEAR(v.x, 100, 1e-6);
  EXPECT_NEAR(v.y, 0, 1e-6);
  Vector2D zero;
  // A zero vector has no direction to stretch, so SetLength must leave it at zero and AngleBetween
  // must give 0 instead of a NaN.
  zero.SetLength(100);
  EXPECT_EQ(zero.x, 0.0);
  EXPECT_EQ(zero.y, 0.0);
  EXPECT_EQ(zero.AngleBetween(v), 0.0);
  EXPECT_NEAR(Vector2D(1, 0).AngleBetween(Vector2D(-1, 0)), kPi, 1e-9);
  // The argument of Scaled is the wanted length, not a factor: (3, 4) has length 5 and comes back
  // with length 10, where a factor would give 50.
  EXPECT_NEAR(Vector2D(3, 4).Scaled(10).Length(), 10, 1e-12);
}

TEST(BallContour, TwelvePointsWithTheAxisPointsExactlyOnTheirAxes) {
  Ball ball(nullptr);
  ASSERT_EQ(ball.contour.size(), 12u);
  // The axis points are compared exactly. A cosine of 90 degrees computed in floating point is a
  // tiny non-zero number, so plain trigonometry would not pass here.
  EXPECT_EQ(ball.contour[0].x, 10.0);
  EXPECT_EQ(ball.contour[0].y, 0.0);
  EXPECT_EQ(ball.contour[3].x, 0.0);  // straight down
  EXPECT_EQ(ball.contour[3].y, 10.0);
  EXPECT_EQ(ball.contour[6].y, 0.0);  // left
  EXPECT_EQ(ball.contour[9].x, 0.0);  // straight up
  EXPECT_EQ(ball.contour[9].y, -10.0);
  EXPECT_NEAR(ball.contour[1].x, 8.660254, 1e-6);
  // A new radius replaces the twelve points; it must not append a second set.
  ball.SetContourRadius(5.0);
  EXPECT_EQ(ball.contour.size(), 12u);
  EXPECT_EQ(ball.contour[0].x, 5.0);
}

struct ReflectCase {
  const char* what;
  Vector2D in;
  int point;
  Vector2D out;
};

TEST(BallReflect, Table) {
  // Angles in this table are measured from the vertical, so the sine is the x part and the cosine
  // the y part, each scaled to length 100.
  const double s3 = std::sin(Deg(3)) * 100, c3 = std::cos(Deg(3)) * 100;
  const double s13 = std::sin(Deg(13)) * 100, c13 = std::cos(Deg(13)) * 100;
  const double s88 = std::sin(Deg(88)) * 100, c88 = std::cos(Deg(88)) * 100;
  const ReflectCase cases[] = {
      {"45 degrees into the top wall: the mirror", {-70.710678, -70.710678}, 9, {-70.710678, 70.710678}},
      {"3 degrees off vertical leaves 13 degrees off: the 5-degree rule", {s3, -c3}, 9, {s13, c13}},
      {"a grazing 88 degrees is mirrored", {s88, -c88}, 9, {s88, c88}},
      {"head-on into the right wall: 170 degrees, the tie taken the clockwise way", {100, 0}, 0, {-98.480775, 17.364818}},
      {"head-on into the top wall: down and to the right", {0, -100}, 9, {17.364818, 98.480775}},
      {"head-on into the left wall", {-100, 0}, 6, {98.480775, -17.364818}},
      {"a ball already moving away from the top wall goes on", {17.364818, 98.480775}, 9, {17.364818, 98.480775}},
      {"one leaving the left wall goes on, at length 100", {70, 10}, 6, {98.994949, 14.142136}},
  };
  for (const ReflectCase& c : cases) {
    // Two cases traced: 3 degrees off the normal would mirror to 3 degrees and gets 10 more,
    // giving 13; head-on is 0 degrees off and leaves at 10, which is the 170-degree turn.
    const Vector2D out = Ball::ReflectAt(c.in, Point(c.point));
    EXPECT_NEAR(out.x, c.out.x, 1e-4) << c.what;
    EXPECT_NEAR(out.y, c.out.y, 1e-4) << c.what;
    // The length has a tighter tolerance than the parts because the expected parts are rounded to
    // six decimals. The input (70, 10) is about 70.71 long, so a receding ball is rescaled as
    // well.
    EXPECT_NEAR(out.Length(), 100.0, 1e-9) << c.what;
  }
}

}  // namespace
