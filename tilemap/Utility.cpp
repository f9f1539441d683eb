/*
 * Helpers for directions, for keeping a view on the map, for random numbers and for rounding. The
 * random functions draw from one shared engine, nearly all of them by way of NextDouble, so an
 * added or removed draw changes the values that later callers get from the same seed. The geometry
 * and rounding functions keep no state.
 */
#include "tilemap/Utility.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "platform/context/Context.hpp"
#include "platform/core/Random.hpp"

namespace Delve {

// Only the signs count, so (0.001, 5) is already NorthEast. The diagonals must be tested first
// because the later tests look at a single axis.
DirectionType Utility::GetDirection(Vector2 delta) {
  const int sx = (delta.x > 0) - (delta.x < 0);
  const int sy = (delta.y > 0) - (delta.y < 0);
  if (sx > 0 && sy > 0) return DirectionType::NorthEast;
  if (sx > 0 && sy < 0) return DirectionType::SouthEast;
  if (sx < 0 && sy < 0) return DirectionType::SouthWest;
  if (sx < 0 && sy > 0) return DirectionType::NorthWest;
  if (sy > 0) return DirectionType::North;
  if (sx > 0) return DirectionType::East;
  if (sy < 0) return DirectionType::South;
  if (sx < 0) return DirectionType::West;
  return DirectionType::None;
}

// Turns a diagonal into a straight direction: pathDelta picks the axis and delta the way along it.
// Delta (1, -1) with pathDelta (2, 5) gives South; a tie goes to East or West. The early return
// relies on the enum placing the diagonals from NorthEast upwards, after the others.
DirectionType Utility::GetDirection(Vector2 delta, Vector2 pathDelta) {
  const DirectionType d = GetDirection(delta);
  if (d < DirectionType::NorthEast) return d;
  if (std::fabs(pathDelta.y) > std::fabs(pathDelta.x))
    return delta.y > 0 ? DirectionType::North : DirectionType::South;
  return delta.x > 0 ? DirectionType::East : DirectionType::West;
}

namespace {
// One axis of ConstrainRect.
float ConstrainAxis(float minScreen, float maxScreen, float minMap, float maxMap) {
  // A view larger than the map by d gets d of extra room on each side. For a view of length 10 and
  // a map from 2 to 8, d is 4 and the limits become -2 and 12, so a view at -5 to 5 shifts by 3 to
  // -2 to 8 and still shows the whole map.
  const float d = (maxScreen - minScreen) - (maxMap - minMap);
  if (d > 0) {
    minMap -= d;
    maxMap += d;
  }
  float shift = 0;
  if (minScreen < minMap) shift = minMap - minScreen;
  if (maxScreen > maxMap) shift -= maxScreen - maxMap;
  return shift;
}
}  // namespace

Vector2 Utility::ConstrainRect(Vector2 minScreen, Vector2 maxScreen, Vector2 minMap,
                               Vector2 maxMap) {
  return {ConstrainAxis(minScreen.x, maxScreen.x, minMap.x, maxMap.x),
          ConstrainAxis(minScreen.y, maxScreen.y, minMap.y, maxMap.y)};
}

Vector2 Utility::ConstrainRect(Bounds screen, Bounds map) {
  const Vector3 smin = screen.min(), smax = screen.max(), mmin = map.min(), mmax = map.max();
  return ConstrainRect({smin.x, smin.y}, {smax.x, smax.y}, {mmin.x, mmin.y}, {mmax.x, mmax.y});
}

namespace {
// The module's generator lives in the process context. It is seeded from the platform's generator,
// which is clock-seeded in play and seeded by the test harness, so every harness starts the module
// on a known sequence.
struct ModuleRandom {
  std::mt19937_64 engine{plat::random().engine()()};
};
}  // namespace

std::mt19937_64& Utility::Random::Engine() { return plat::ctx().single<ModuleRandom>().engine; }

// Restarts the sequence for every user of the shared engine, not just the caller.
void Utility::Random::Seed(uint64_t seed) { Engine().seed(seed); }

void Utility::Random::SeedFromClock() {
  Seed(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

double Utility::Random::NextDouble() {
  // 53 random bits: every value in [0, 1) is a multiple of 2^-53, and 1 is never reached.
  return static_cast<double>(Engine()() >> 11) * (1.0 / 9007199254740992.0);
}

int32_t Utility::Random::Next(int32_t max) { return Next(0, max); }

// `max` is excluded: Next(3, 6) with a draw of 0.9 gives 3 + 2 = 5. An empty range returns `min`
// without advancing the engine. The range is 64 bits wide because max - min can overflow int32_t.
int32_t Utility::Random::Next(int32_t min, int32_t max) {
  if (max <= min) return min;
  const int64_t range = int64_t(max) - int64_t(min);
  const auto pick = static_cast<int64_t>(NextDouble() * static_cast<double>(range));
  return static_cast<int32_t>(int64_t(min) + pick);
}

// Draws among the halves and doubles the result: NextEven(2, 8) picks 1 to 3 and returns 2, 4 or
// 6.
int32_t Utility::Random::NextEven(int32_t min, int32_t max) { return 2 * Next(min / 2, max / 2); }

int32_t Utility::Random::NextOdd(int32_t min, int32_t max) { return Next(min, max) + 1; }

double Utility::Random::NextDouble(double max) { return NextDouble() * max; }

double Utility::Random::NextDouble(double min, double max) {
  return min + (max - min) * NextDouble();
}

float Utility::Random::NextFloat() {
  // Rounding to float could reach 1; keep the range half-open like the double form.
  return std::min(static_cast<float>(NextDouble()), std::nextafter(1.0f, 0.0f));
}

float Utility::Random::NextFloat(float max) { return static_cast<float>(NextDouble(max)); }

float Utility::Random::NextFloat(float min, float max) {
  return static_cast<float>(NextDouble(min, max));
}

bool Utility::Random::NextBool() { return NextDouble() > 0.5; }

// `target` is a fraction, not a number out of 100: 0.25 is true a quarter of the time, 0 never and
// 1 always.
bool Utility::Random::NextPercent(double target) { return NextDouble() < target; }

Color Utility::Random::NextColor() {
  const auto r = static_cast<float>(NextDouble());
  const auto g = static_cast<float>(NextDouble());
  const auto b = static_cast<float>(NextDouble());
  return {r, g, b, 1};
}

int32_t Utility::Truncate(float v) {
  // The limit is the largest float below 2^31. Values at or beyond it in either direction give the
  // minimum, as does NaN, for which the negated comparison holds; casting an out-of-range float
  // would be undefined.
  if (!(std::fabs(v) < 2147483520.0f)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
float Utility::RoundEven(float v) { return std::nearbyint(v); }

}  // namespace Delve
