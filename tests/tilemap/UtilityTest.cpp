/*
 * Tests the small helpers of the tile-map module: directions, keeping a screen rectangle on the
 * map, random numbers, vector and colour conversions, camera bounds and whitespace removal. Most
 * cases compare a pure function with values worked out by hand. The random helpers are the
 * exception, as they draw from one shared generator; those tests call Seed first so that their
 * results do not depend on the tests run before them.
 */
#include <gtest/gtest.h>

#include <set>

#include "tilemap/CameraExtensions.hpp"
#include "tilemap/ColorExtensions.hpp"
#include "tilemap/Colors.hpp"
#include "tilemap/Constants.hpp"
#include "tilemap/StringExtensions.hpp"
#include "tilemap/Utility.hpp"
#include "tilemap/VectorExtensions.hpp"

namespace Delve {
namespace {

using D = DirectionType;
using R = Utility::Random;

// Only the signs count, with no threshold: (-2, 0.1) is NorthWest although it points almost due
// west.
TEST(UtilityDirection, SignsGiveEightDirections) {
  const struct {
    Vector2 delta;
    DirectionType want;
  } cases[] = {
      {{0, 0}, D::None},       {{0, 2}, D::North},       {{3, 0}, D::East},
      {{0, -1}, D::South},     {{-0.5f, 0}, D::West},    {{1, 1}, D::NorthEast},
      {{1, -4}, D::SouthEast}, {{-1, -1}, D::SouthWest}, {{-2, 0.1f}, D::NorthWest},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utility::GetDirection(c.delta), c.want) << c.delta.x << "," << c.delta.y;
}

// The first argument is the step and the second the whole path. For a diagonal step the longer
// side of the path picks the axis, and the step's own sign picks the direction: (-1, 1) on path
// (-5, 2) has 5 > 2, so it goes West.
TEST(UtilityDirection, DiagonalFollowsTheLongerAxisOfThePath) {
  EXPECT_EQ(Utility::GetDirection({1, 1}, {3, 3}), D::East);  // tie: horizontal
  EXPECT_EQ(Utility::GetDirection({1, 1}, {1, 3}), D::North);
  EXPECT_EQ(Utility::GetDirection({-1, -1}, {-1, -3}), D::South);
  EXPECT_EQ(Utility::GetDirection({-1, 1}, {-5, 2}), D::West);
  // An empty path is a tie as well, 0 against 0, so the horizontal part of the step wins.
  EXPECT_EQ(Utility::GetDirection({1, -1}, {0, 0}), D::East);
  // Main directions and None pass through whatever the path.
  EXPECT_EQ(Utility::GetDirection({0, 1}, {9, 0}), D::North);
  EXPECT_EQ(Utility::GetDirection({0, 0}, {1, 9}), D::None);
}

// The arguments are the screen's low and high corners, then the map's; the result is what to add
// to the screen. For x from 10 to 12 on a map that ends at 10 it is 10 - 12 = -2, and for y from
// -1 it is 0 - (-1) = 1.
TEST(UtilityConstrainRect, ShiftsTheScreenBackInsideTheMap) {
  // Inside: no shift.
  EXPECT_EQ(Utility::ConstrainRect({1, 1}, {3, 3}, {0, 0}, {10, 10}), Vector2(0, 0));
  // 2 past the right edge, 1 below the bottom.
  EXPECT_EQ(Utility::ConstrainRect({10, -1}, {12, 1}, {0, 0}, {10, 10}), Vector2(-2, 1));
  // Past the left and top edges.
  EXPECT_EQ(Utility::ConstrainRect({-3, 8}, {1, 12}, {0, 0}, {10, 10}), Vector2(3, -2));
  // The box form uses the corners of the boxes.
  EXPECT_EQ(Utility::ConstrainRect(Bounds({11, 5, 0}, {2, 2, 2}), Bounds({5, 5, 0}, {10, 10, 2})),
            Vector2(-2, 0));
}

TEST(UtilityConstrainRect, SmallMapMayMoveInsideTheScreenButNotLeaveIt) {
  // Screen 10 wide, map 4 wide: the map may sit anywhere within the screen.
  EXPECT_EQ(Utility::ConstrainRect({0, 0}, {10, 10}, {3, 3}, {7, 7}), Vector2(0, 0));
  // The map touches the screen's low corner but does not cross it, so there is still no shift.
  EXPECT_EQ(Utility::ConstrainRect({0, 0}, {10, 10}, {0, 0}, {4, 4}), Vector2(0, 0));
  // Map past the screen's left edge by 1: the screen follows it.
  EXPECT_EQ(Utility::ConstrainRect({0, 0}, {10, 10}, {-1, 2}, {3, 6}), Vector2(-1, 0));
  // The map ends at 11 and the screen at 10, so the screen moves 11 - 10 = 1 to the right.
  EXPECT_EQ(Utility::ConstrainRect({0, 0}, {10, 10}, {7, 0}, {11, 4}), Vector2(1, 0));
}

TEST(UtilityRandom, SeedRepeatsTheSequence) {
  R::Seed(42);
  std::vector<int> a;
  for (int i = 0; i < 20; ++i) a.push_back(R::Next(1000));
  // The same seed has to restart the sequence from its first number, not carry on from the
  // twentieth.
  R::Seed(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(R::Next(1000), a[i]);
}

TEST(UtilityRandom, IntegerHelpersStayInTheirRanges) {
  R::Seed(7);
  std::set<int> next, even, odd;
  // With 4000 draws from ranges this small, every possible value is practically sure to turn up,
  // so comparing whole sets checks both that the limits are reached and that nothing lies outside
  // them.
  for (int i = 0; i < 4000; ++i) {
    next.insert(R::Next(3, 7));
    even.insert(R::NextEven(1, 10));
    odd.insert(R::NextOdd(1, 10));
    const int n = R::Next(5);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 5);
  }
  // The upper limit is left out: Next(3, 7) gives 3 to 6.
  EXPECT_EQ(next, (std::set<int>{3, 4, 5, 6}));
  EXPECT_EQ(even, (std::set<int>{0, 2, 4, 6, 8}));  // 2 * Next(0, 5)
  EXPECT_EQ(odd, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(R::Next(0), 0);
  // An empty range gives its lower limit instead of failing.
  EXPECT_EQ(R::Next(5, 5), 5);
  EXPECT_EQ(R::Next(-3, -2), -3);
}

TEST(UtilityRandom, RealsBoolsPercentsAndColours) {
  R::Seed(99);
  int trues = 0, percents = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    const double d = R::NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
    const float f = R::NextFloat(2.0f, 4.0f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 4.0f);
    ASSERT_LT(R::NextFloat(), 1.0f);
    // The chance is a fraction from 0 to 1, not a number up to 100: 0 must never succeed and 1
    // must always do so.
    ASSERT_FALSE(R::NextPercent(0));
    ASSERT_TRUE(R::NextPercent(1));
    trues += R::NextBool();
    percents += R::NextPercent(0.06);
  }
  // The limits are wide for 20000 draws: the standard error is about 0.0035 for the even chance
  // and 0.0017 for 0.06, so each margin is more than five times that.
  EXPECT_NEAR(trues / double(n), 0.5, 0.02);
  EXPECT_NEAR(percents / double(n), 0.06, 0.01);
  const Color c = R::NextColor();
  EXPECT_EQ(c.a, 1.0f);
  EXPECT_LT(c.r, 1.0f);
  // Colour channels are drawn red, green, blue.
  R::Seed(5);
  // Declarators in one declaration are evaluated from left to right, which fixes the order of the
  // draws. As arguments of a single call their order would be unspecified.
  const float r = R::NextFloat(), g = R::NextFloat(), b = R::NextFloat();
  R::Seed(5);
  EXPECT_EQ(R::NextColor(), Color(r, g, b, 1));
}

TEST(VectorExtensionsTest, ApproximatelyAndColourConversions) {
  EXPECT_TRUE(VectorExtensions::Approximately(Vector3(1, 2, 3), Vector3(1, 2, 3.000001f)));
  EXPECT_FALSE(VectorExtensions::Approximately(Vector3(1, 2, 3), Vector3(1, 2, 3.01f)));
  // The tolerance grows with the values: 0.5 is negligible beside a million, while 0.001 beside 0
  // is a real difference.
  EXPECT_TRUE(VectorExtensions::Approximately(Vector2(0, 1e6f), Vector2(0, 1e6f + 0.5f)));
  EXPECT_FALSE(VectorExtensions::Approximately(Vector2(0, 1), Vector2(0.001f, 1)));
  // Channels are clamped to 0 to 1, so -1 becomes 0 and 2 becomes 1; a vector of three gets alpha
  // 1.
  EXPECT_EQ(VectorExtensions::GetColor(Vector3(-1, 0.5f, 2)), Color(0, 0.5f, 1, 1));
  EXPECT_EQ(VectorExtensions::GetColor(Vector4{0.25f, 3, -2, 0.5f}), Color(0.25f, 1, 0, 0.5f));
  EXPECT_EQ(ColorExtensions::SetAlpha(Colors::Red, 0.25f), Color(0.5f, 0.125f, 0.125f, 0.25f));
  EXPECT_EQ(ColorExtensions::GetVector4(Colors::Disabled), (Vector4{0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(Colors::ButtonBlue, Color(159 / 255.0f, 176 / 255.0f, 1, 1));
  EXPECT_FLOAT_EQ(Constants::TimeTurn, 0.1333f);
}

TEST(CameraExtensionsTest, OrthographicBoundsFollowTheScreenShape) {
  // The height is 2 x 5 = 10 and the width 10 x 1920 / 1080, about 17.78. The camera's z of -10 is
  // dropped.
  const Bounds b = CameraExtensions::OrthographicBounds({3, 4, -10}, 5, 1920, 1080);
  EXPECT_EQ(b.center, Vector3(3, 4, 0));
  EXPECT_FLOAT_EQ(b.size.x, 10 * 1920.0f / 1080.0f);
  EXPECT_EQ(b.size.y, 10);
  EXPECT_EQ(b.size.z, 2);
  // The screen rectangle of a camera 2 past the right edge of a 10 x 10 map is pushed back.
  const Bounds screen = CameraExtensions::OrthographicBounds({11, 5, 0}, 1, 100, 100);
  // The screen box is 2 x 2 around (11, 5), so it runs from 10 to 12 in x and has to move back by
  // 2.
  EXPECT_EQ(Utility::ConstrainRect(screen, Bounds({5, 5, 0}, {10, 10, 0})), Vector2(-2, 0));
}

TEST(StringExtensionsTest, RemoveWhitespaceLeavesBareCommas) {
  EXPECT_EQ(StringExtensions::RemoveWhitespace(" 1, 2,\t3,\r\n4 ,\n\n 5\v\f"), "1,2,3,4,5");
  // No-break, em and ideographic spaces, line separator; other multi-byte text stays.
  EXPECT_EQ(StringExtensions::RemoveWhitespace("a\u00A0b\u2003c\u3000d\u2028\u00e9"), "abcd\u00e9");
  EXPECT_EQ(StringExtensions::RemoveWhitespace(""), "");
  // Broken UTF-8 bytes are kept, not dropped or read past the end.
  EXPECT_EQ(StringExtensions::RemoveWhitespace(std::string("x \xE3\x80", 4)), "x\xE3\x80");
}

}  // namespace
}  // namespace Delve
