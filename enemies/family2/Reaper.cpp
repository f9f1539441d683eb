/*
 * A one-second ticker drives the fading: UnvisibleTimer() counts the seconds and calls unvisible()
 * and revisible() at fixed counts. Both switch alpha, canAttack and the tag together, and
 * initOther() restarts the ticker for each life.
 */
#include "enemies/family2/Reaper.hpp"

#include "platform/render/SpriteRenderer.hpp"
#include "platform/tween/Tween.hpp"

void Reaper::describe(plat::Describe<Reaper>& d) {
  d.base<EnemyBase2>().routine("UnvisibleTimer", &Reaper::UnvisibleTimer);
}

void Reaper::initOther() {
  EnemyBase2::initOther();
  detectDis = 10;
  sp = imageRenderer();
  // A Reaper that went back to the pool while invisible comes back seen and able to attack.
  if (!canAttack) {
    fadeTo(1, 0);
    canAttack = true;
  }
  // Two tickers running at once would count double and reach 8 after about 4 s.
  stopRoutine("UnvisibleTimer");
  startRoutine("UnvisibleTimer");
}

void Reaper::AniEvent_OnAttack_Func() {
  EnemyBase2::AniEvent_OnAttack_Func();
  fireShell(transform().position() + plat::Vec3{-0.3f, 0.5f, 0});
}

plat::Routine Reaper::UnvisibleTimer() {
  for (;;) {
    co_await plat::waitSeconds(1);
    reaper_invisible_cnt += 1;
    if (reaper_invisible_cnt == 8) unvisible();
    if (reaper_invisible_cnt == 15) revisible();
    // The count wraps on reaching 21, so each full cycle has 7 s hidden (8 to 15) and 14 s seen.
    if (reaper_invisible_cnt > 20) reaper_invisible_cnt = 0;
  }
}

void Reaper::fadeTo(float alpha, float seconds) {
  for (plat::SpriteRenderer* r : {sp.get(), hpbarRenderer()}) {
    if (!r) continue;
    // An earlier fade still running would keep writing alpha against the new one.
    plat::tween::kill(*r);
    if (seconds > 0)
      plat::tween::fade(*r, alpha, seconds);
    else
      r->setAlpha(alpha);
  }
}

void Reaper::unvisible() {
  fadeTo(0, 1);
  cEnemy = nullptr;
  canAttack = false;
  gameObject().setTag("Untagged");
}

void Reaper::revisible() {
  fadeTo(1, 1);
  canAttack = true;
  gameObject().setTag("enemy");
  startPos1 = transform().position();
}
