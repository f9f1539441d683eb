/*
 * Shows a damage number that holds still, then takes its size, rises and fades before it goes back
 * to the pool. InitSet writes and places the text, spread may shift it, and PushOpjectPool then
 * takes that place as the start of the rise, so a later move is overwritten by the next rising
 * step. startRise picks the timing from the values InitSet stored, and riseStep carries out one
 * step, driven by the pool's timer or by waitfireover2.
 */
#include "enemies/EnemyHurtText.hpp"

#include <algorithm>
#include <charconv>

#include "combat/pool/ObjectPool.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/scene/GameObject.hpp"

namespace {
constexpr const char* kCriticalOpen = "<color=#ffff33>";
constexpr const char* kCriticalClose = "</color>";
}  // namespace

void EnemyHurtText::describe(plat::Describe<EnemyHurtText>& d) {
  d.field("poolItemname", &EnemyHurtText::poolItemname)
      .field("spreadX", &EnemyHurtText::spreadX)
      .field("spreadY", &EnemyHurtText::spreadY)
      .field("spreadWindow", &EnemyHurtText::spreadWindow)
      .field("spreadRows", &EnemyHurtText::spreadRows)
      .field("fadeTo", &EnemyHurtText::fadeTo)
      .method("PushOpjectPool", &EnemyHurtText::PushOpjectPool)
      .routine("waitfireover2", &EnemyHurtText::waitfireover2);
}

std::string EnemyHurtText::numberText(int32_t num, bool critical) {
  std::string s;
  writeNumberText(num, critical, s);
  return s;
}

// Large numbers are cut to one decimal, not rounded: 1999 gives 1.9K and 1250000 gives 1.2M.
// Numbers below 1000, negative ones included, are written in full.
void EnemyHurtText::writeNumberText(int32_t num, bool critical, std::string& out) {
  out.clear();
  if (critical) out += kCriticalOpen;
  auto append = [&out](int32_t v) {
    // Room for the longest int32_t, the 11 characters of -2147483648, so the conversion cannot run
    // out of space.
    char digits[12];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
  };
  auto shortForm = [&](int32_t unit, char suffix) {
    append(num / unit);
    out += '.';
    append((num % unit - num % (unit / 10)) / (unit / 10));
    out += suffix;
  };
  if (num >= 1000000)
    shortForm(1000000, 'M');
  else if (num >= 1000)
    shortForm(1000, 'K');
  else
    append(num);
  if (critical) out += kCriticalClose;
}

void EnemyHurtText::InitSet(plat::Vec3 pos, int32_t num, float xlength, float EnemyHeight,
                            bool canmove, int32_t tbossType, bool tcriFlag) {
  bossType = tbossType;
  criFlag = tcriFlag;
  if (auto* mesh = getComponent<plat::TextMesh>()) writeNumberText(num, tcriFlag, mesh->text);
  const float y = pos.y + EnemyHeight * 0.25f;
  float x = tbossType == 0 ? pos.x - 0.2f : pos.x - xlength * 0.25f;
  // For pos.x 0 and xlength 1.2 this gives 0.2 for type 0 and -0.1 for the others, where the line
  // above gives -0.2 and -0.3.
  if (!canmove) x = tbossType == 0 ? pos.x + xlength / 6.0f : pos.x - xlength / 12.0f;
  transform().setPosition({x, y, 0});
}

void EnemyHurtText::spread(int32_t row) {
  if (row <= 0) return;
  const plat::Vec3 p = transform().position();
  // Odd rows go to one side and even rows to the other: row 3 moves by +spreadX and 3 x spreadY,
  // row 4 by -spreadX and 4 x spreadY.
  const float side = row % 2 == 1 ? 1.0f : -1.0f;
  transform().setPosition({p.x + side * spreadX, p.y + float(row) * spreadY, p.z});
}

void EnemyHurtText::setAlpha(float a) {
  if (auto* mesh = getComponent<plat::TextMesh>(); mesh && mesh->color.a != a) mesh->color.a = a;
}

void EnemyHurtText::PushOpjectPool() {
  const plat::Vec3 p = transform().position();
  tX = p.x;
  tY = p.y;
  startRise();
  Tamsel::ObjectPool::ObjectPool::Steps(*this, kStepSeconds, rise_.steps,
                                        [](plat::Component& c, int step) {
                                          static_cast<EnemyHurtText&>(c).riseStep(step);
                                        });
}

void EnemyHurtText::startRise() {
  const bool boss = bossType != 0;
  rise_.steps = boss ? 20 : 10;
  rise_.still = boss ? 10 : 5;  // steps up to this one change nothing
  rise_.scale = boss ? (criFlag ? 2.5f : 2.0f) : (criFlag ? 2.1f : 1.5f);
  rise_.rise = boss ? 0.03f : 0.06f;
  setAlpha(1);
}

void EnemyHurtText::riseStep(int step) {
  if (step > rise_.still) {
    // The size is set once; the number only rises after that.
    const float s = rise_.scale;
    if (transform().localScale() != plat::Vec3{s, s, s}) transform().setLocalScale({s, s, s});
    transform().setPosition({tX, tY + float(step - rise_.still) * rise_.rise, 0});
    // Reaches 1 at the last step, where the alpha equals fadeTo: with 10 steps and 5 of them
    // still, step 6 gives 0.25 and step 9 gives 1, by when the text has risen 4 x 0.06 = 0.24.
    const float k = float(step - rise_.still) / float(std::max(1, rise_.steps - 1 - rise_.still));
    setAlpha(1 + (fadeTo - 1) * k);
  }
  if (step == rise_.steps - 1) Tamsel::ObjectPool::ObjectPool::Return(poolItemname, gameObject());
}

// The same steps as a routine, rising from tX and tY as they are already stored.
plat::Routine EnemyHurtText::waitfireover2() {
  startRise();
  for (int step = 0; step < rise_.steps; ++step) {
    co_await plat::waitSeconds(kStepSeconds);
    riseStep(step);
  }
}
