// Hit tests answer from the mask taken when a picture loads: the same before any draw, at 16 and 32 bits and on the 3D path.
#include "EngineDdraw.h"
#include "ObjectFixture.h"

namespace objtest {
namespace {

struct DisplayCase {
  int32_t bits;
  bool d3d;
};

class HitMaskTest : public ObjectTest, public ::testing::WithParamInterface<DisplayCase> {
 protected:
  int32_t DisplayBits() const override { return GetParam().bits; }
  bool DisplayD3D() const override { return GetParam().d3d; }
};

TEST_P(HitMaskTest, AFrontsKeyedPixelsMissAndItsPaintedPixelsHitBeforeAnyDraw) {
  ASSERT_EQ(UiServices().DisplayUsesD3D(), GetParam().d3d);
  // A front whose top corners are cut away: a step of keyed pixels 10 wide and 6 high.
  images->Image("Data\\Objects\\Ship\\front_notch\\00000.rgb", 40, 20, [](int32_t x, int32_t y) {
    return (x < 10 || x >= 30) && y < 6 ? kKeyColour : 0x808080u;
  });
  folder->Write("Data\\Objects\\Ship\\front_notch\\anim", [] {
    const std::vector<uint8_t> b = EncodeAnimFile({}, {}, 1);
    return std::string(b.begin(), b.end());
  }());
  Ship* ship = MakeShip(300);
  ship->frontAnim->Bind("Data\\Objects\\Ship\\front_notch");
  // The picture's top-left corner is at (280, 510).
  EXPECT_FALSE(map->HitTest(282, 512, ship));
  EXPECT_TRUE(map->HitTest(292, 512, ship));
  EXPECT_TRUE(map->HitTest(282, 518, ship));
  EXPECT_FALSE(map->HitTest(312, 512, ship));
  EXPECT_FALSE(map->HitTest(321, 518, ship));  // outside the picture
  // A ball coming down on the notch falls past the front's corner and rests on its step.
  ship->magnet = true;
  Ball* ball = MakeBall(284, 480, 0, 100);
  for (int i = 0; i < 10 && ball->IsMoving(); ++i) Step();
  EXPECT_EQ(ship->HeldBall(), ball);
  EXPECT_GT(ball->y, 500);  // a solid front would have held it on its top row, y 510
}

INSTANTIATE_TEST_SUITE_P(Displays, HitMaskTest,
                         ::testing::Values(DisplayCase{16, false}, DisplayCase{32, false}, DisplayCase{32, true}),
                         [](const ::testing::TestParamInfo<DisplayCase>& info) {
                           return std::to_string(info.param.bits) + (info.param.d3d ? "bitsD3D" : "bits");
                         });

}  // namespace
}  // namespace objtest
