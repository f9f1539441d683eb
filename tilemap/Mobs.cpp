/*
 * Runs an endless show as a chain in which each stage starts the next: Begin, Continue0,
 * Continue1, Animate, Finish and Begin again. Fades hand over through their completion callbacks,
 * while Animate is a routine that spaces its cues with waits.
 */
#include "tilemap/Mobs.hpp"

#include "platform/scene/Transform.hpp"
#include "tilemap/Constants.hpp"
#include "tilemap/Ease.hpp"

using Delve::Ease;

void Mobs::awake() { _groupMob = plat::Ref<plat::CanvasGroup>(getComponent<plat::CanvasGroup>()); }

void Mobs::start() {
  // Both alphas start at zero so that nothing is visible before the first fade.
  if (plat::CanvasGroup* group = _groupMob.get()) group->alpha = 0;
  SetTextAlpha(0);
  Begin();
}

void Mobs::SetTextAlpha(float a) {
  if (plat::CanvasGroup* text = GroupText.get()) text->alpha = a;
}

void Mobs::Begin() {
  // Both fades last one second, and only the caption's carries the callback, so the chain advances
  // once.
  Ease::GoAlpha(this, 0, 1, 1.0f, {});
  Ease::Go(
      this, 0, 1, 1.0f, [this](float a) { SetTextAlpha(a); }, [this] { Continue0(); });
}

void Mobs::Continue0() {
  Ease::Go(
      this, 1, 0, 1.0f, [this](float a) { SetTextAlpha(a); }, [this] { Continue1(); });
}

void Mobs::Continue1() { startRoutine(Animate()); }

plat::Routine Mobs::Animate() {
  auto each = [this](auto&& f) {
    for (auto& ref : Controllers)
      if (plat::Animator* a = ref.get()) f(*a);
  };
  co_await plat::waitSeconds(5);
  each([](plat::Animator& a) { a.setBool(Delve::Constants::AnimatorWalk, true); });
  co_await plat::waitSeconds(1);
  each([](plat::Animator& a) {
    const Delve::Vector3 s = a.transform().localScale();
    // Negating x mirrors the figure relative to its present facing and keeps its size.
    a.transform().setLocalScale({-s.x, s.y, s.z});
  });
  co_await plat::waitSeconds(1);
  each([](plat::Animator& a) { a.setBool(Delve::Constants::AnimatorWalk, false); });
  for (int i = 0; i < 3; ++i) {
    // The wait comes first, so the first attack follows one second after walking stops.
    co_await plat::waitSeconds(1);
    each([](plat::Animator& a) { a.setTrigger(Delve::Constants::AnimatorAttack); });
  }
  co_await plat::waitSeconds(5);
  Ease::Go(
      this, 0, 1, 1.0f, [this](float a) { SetTextAlpha(a); }, [this] { Finish(); });
}

void Mobs::Finish() {
  stopAllRoutines();
  Ease::GoAlpha(this, 1, 0, 1.0f, {});
  Ease::Go(
      this, 1, 0, 1.0f, [this](float a) { SetTextAlpha(a); }, [this] { Begin(); });
}
