#pragma once
// Directions, camera-rectangle clamping and the module's one random generator.
#include <cstdint>
#include <random>

#include "tilemap/Bounds.hpp"
#include "tilemap/DirectionType.hpp"

namespace Delve {

class Utility {
 public:
  // Direction by the signs of delta's coordinates; (0, 0) is None.
  static DirectionType GetDirection(Vector2 delta);
  // As above, but a diagonal becomes the main direction along which the whole path moves most
  // (ties go to the horizontal one).
  static DirectionType GetDirection(Vector2 delta, Vector2 pathDelta);

  // The shift that brings the screen rectangle inside the map rectangle. A map smaller than the
  // screen may sit anywhere inside the screen, but not leave it.
  static Vector2 ConstrainRect(Vector2 minScreen, Vector2 maxScreen, Vector2 minMap,
                               Vector2 maxMap);
  static Vector2 ConstrainRect(Bounds screen, Bounds map);

  // A coordinate as a tile: truncated toward zero; far-off values (and NaN) give the lowest
  // integer, which lies outside every map.
  static int32_t Truncate(float v);
  // Rounded to the nearest whole number, halves to the even neighbour.
  static float RoundEven(float v);

  // The module's one generator: time-seeded in play (through the platform's generator), seeded by
  // the test harness, and seedable directly by tests and benchmarks.
  class Random {
   public:
    static void Seed(uint64_t seed);
    static void SeedFromClock();

    static int32_t Next(int32_t max);               // 0 .. max-1
    static int32_t Next(int32_t min, int32_t max);  // min .. max-1 (min when max <= min)
    static int32_t NextEven(int32_t min, int32_t max);
    static int32_t NextOdd(int32_t min, int32_t max);
    static double NextDouble();  // [0, 1)
    static double NextDouble(double max);
    static double NextDouble(double min, double max);
    static float NextFloat();
    static float NextFloat(float max);
    static float NextFloat(float min, float max);
    static bool NextBool();
    static bool NextPercent(double target);  // target is a fraction: 0.06 for 6 %
    static Color NextColor();

   private:
    static std::mt19937_64& Engine();
  };
};

}  // namespace Delve
