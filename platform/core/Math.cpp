#include "platform/core/Math.hpp"
#include "platform/core/SmoothDamp.hpp"

#include <bit>
#include <cstdint>
#include <cstring>

namespace plat {

namespace {
// The cosine and sine of an angle in degrees; an angle of (positive) zero, which most are in a
// flat game, skips the library calls for the very values they give.
void cosSin(float deg, float& c, float& s) {
  if (std::bit_cast<uint32_t>(deg) == 0) {
    c = 1;
    s = 0;
    return;
  }
  c = std::cos(deg * kDeg2Rad);
  s = std::sin(deg * kDeg2Rad);
}
}  // namespace

Mat3 Mat3::euler(Vec3 deg) {
  if (std::bit_cast<uint32_t>(deg.x) == 0 && std::bit_cast<uint32_t>(deg.y) == 0 &&
      std::isfinite(deg.z)) {
    // About z alone, as a 2D game turns things: the product below with two identities, which
    // leaves every entry as it is (a -0 becomes 0, as the sums there make it).
    Mat3 r;
    if (std::bit_cast<uint32_t>(deg.z) == 0) return r;
    float c, s;
    cosSin(deg.z, c, s);
    r.m[0][0] = c + 0.0f; r.m[0][1] = -s + 0.0f; r.m[1][0] = s + 0.0f; r.m[1][1] = c + 0.0f;
    return r;
  }
  float cx, sx, cy, sy, cz, sz;
  cosSin(deg.x, cx, sx);
  cosSin(deg.y, cy, sy);
  cosSin(deg.z, cz, sz);
  Mat3 rx, ry, rz;
  rx.m[1][1] = cx; rx.m[1][2] = -sx; rx.m[2][1] = sx; rx.m[2][2] = cx;
  ry.m[0][0] = cy; ry.m[0][2] = sy; ry.m[2][0] = -sy; ry.m[2][2] = cy;
  rz.m[0][0] = cz; rz.m[0][1] = -sz; rz.m[1][0] = sz; rz.m[1][1] = cz;
  return ry * (rx * rz);
}

Mat3 Mat3::inverse() const {
  const auto& a = m;
  float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
              a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
              a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  Mat3 r;
  if (std::fabs(det) < 1e-12f) {
    for (auto& row : r.m) std::memset(row, 0, sizeof row);
    return r;
  }
  float inv = 1.0f / det;
  r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
  r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
  r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
  r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
  r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
  r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
  r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
  r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
  r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
  return r;
}

bool Color::parseHex(const char* text, Color& out) {
  if (!text || text[0] != '#') return false;
  size_t n = std::strlen(text + 1);
  if (n != 6 && n != 8) return false;
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < n / 2; ++i) {
    unsigned byte = 0;
    for (int k = 0; k < 2; ++k) {
      char c = text[1 + i * 2 + k];
      unsigned d;
      if (c >= '0' && c <= '9') d = unsigned(c - '0');
      else if (c >= 'a' && c <= 'f') d = unsigned(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') d = unsigned(c - 'A' + 10);
      else return false;
      byte = byte * 16 + d;
    }
    v[i] = byte;
  }
  out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
  return true;
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  if (!(deltaTime > 0)) return current;
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vec3 change = current - target;
  const Vec3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * decay;
  Vec3 out = target + (change + temp) * decay;
  // Never past the target.
  if (Vec3::dot(target - current, out - target) > 0) {
    out = target;
    velocity = (out - target) / deltaTime;
  }
  return out;
}

}  // namespace plat

namespace plat {

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float dt) {
  // The critically damped spring of a smoothing camera, with its exponential decay taken from
  // the usual rational approximation.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * smoothTime;
  const float change = std::clamp(current - target, -maxChange, maxChange);
  const float goal = target;
  target = current - change;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Never past the goal: stop on it (at rest, also for a step of 0 seconds).
  if ((goal - current > 0) == (out > goal)) {
    out = goal;
    velocity = 0;
  }
  return out;
}

}  // namespace plat
