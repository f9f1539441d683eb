#pragma once
// One tween of one value of a QuailTween: which value, the curve that drives it over the game
// clock, how the curve value is applied, and a limit on it. Scene files give an item as an
// object of these fields (the enumerations by number); fields left out keep their values below.
#include "platform/scene/FieldTraits.hpp"

// The value an item moves (0 to 21). The local-position kinds move nothing.
enum class QUAILTWEEN_VALUE {
  POSTION,
  POSTION_X,
  POSTION_Y,
  POSTION_Z,
  LOCALPOSTION,
  LOCALPOSTION_X,
  LOCALPOSTION_Y,
  LOCALPOSTION_Z,
  LOCALROTATION,
  LOCALROTATION_X,
  LOCALROTATION_Y,
  LOCALROTATION_Z,
  LOCALSCALE,
  LOCALSCALE_X,
  LOCALSCALE_Y,
  LOCALSCALE_Z,
  COLOR_R,
  COLOR_G,
  COLOR_B,
  COLOR_A,
  COLOR_RGB,
  COLOR_RGBA
};
// The curve (0 to 10).
enum class QUAILTWEEN_OPM {
  NON,
  REPEAT,
  PINGPONG,
  SMOOTHSTEP,
  SMOOTHSTEP_PINGPONG,
  SMOOTHDUMP,
  SMOOTHDUMP_PINGPONG,
  SIN,
  COS,
  TAN,
  RANDOM
};
// How the curve value is applied (0 to 4).
enum class QUAILTWEEN_OUT { OVERRIDE, ADD, SUB, ADDxWEITGH, SUBxWEITGH };
// The limit on the curve value (0 to 3).
enum class QUAILTWEEN_FILTER { NON, MIN, MAX, MINMAX };

struct TweenItem {
  bool enabled = true;
  QUAILTWEEN_VALUE valueType = QUAILTWEEN_VALUE::LOCALSCALE;
  QUAILTWEEN_OPM opmMode = QUAILTWEEN_OPM::NON;
  QUAILTWEEN_OUT outMode = QUAILTWEEN_OUT::ADD;
  float outWeight = 1;
  float va = 0;
  float vb = 1;
  float speed = 1;
  float vt = 0;
  float _smoothDumpVelocity = 0;
  float _smoothDumpMaxSpeed = 1;
  QUAILTWEEN_FILTER filterMode = QUAILTWEEN_FILTER::NON;
  float filterMin = 0;
  float filterMax = 1;
};

template <>
struct plat::FieldTraits<TweenItem> {
  static constexpr const char* name() { return "TweenItem"; }
  static std::string read(TweenItem& v, const Json& j, RefResolver* r);
  static Json write(const TweenItem& v, RefResolver* r);
};
