/*
 * Places the equipped heroes for a battle, turns touches into aim angles and fires each hero's
 * missiles on a timer. BattleStart resets the shared state and starts the routines; each dash ends
 * in DashComplete, which records the shooting points that aiming needs. fixedUpdate sets
 * AutoShootFlag and, on a touch, the manual angles and touchPos; HeroShoot reads these at each
 * shot to choose between the touched point and an enemy. Angles are taken between screen points,
 * while the missiles get world positions.
 */
#include "battle/TouchScreen.hpp"

#include <algorithm>
#include <cmath>

#include "battle/BattleLobbyView.hpp"
#include "battle/BattleUi.hpp"
#include "battle/DragHandler.hpp"
#include "battle/HeroCalls.hpp"
#include "battle/InputHelper.hpp"
#include "battle/LevelGenerator.hpp"
#include "core/BattleRules.hpp"
#include "core/GameData.hpp"
#include "core/SaveKeys.hpp"
#include "enemies/EnemyScript.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Assert.hpp"
#include "platform/core/Format.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics2d/Physics2D.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/HeightOrder.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/World.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Text.hpp"

namespace {

GameData& data() { return GameData::getInstance(); }

// World to screen through the main camera (the identity when the scene has none).
plat::Vec3 toScreen(plat::Vec3 world) {
  plat::Camera* cam = plat::Camera::main();
  return cam ? cam->worldToScreenPoint(world) : world;
}
plat::Vec3 toWorld(plat::Vec3 screen) {
  plat::Camera* cam = plat::Camera::main();
  return cam ? cam->screenToWorldPoint(screen) : screen;
}

plat::GameObject* child(plat::GameObject* obj, std::string_view name) {
  plat::Transform* t = obj ? obj->transform().find(name) : nullptr;
  return t ? &t->gameObject() : nullptr;
}

using BattleUi::setText;

}  // namespace

void TouchScreen::describe(plat::Describe<TouchScreen>& d) {
  d.field("aimer", &TouchScreen::aimer)
      .field("wall", &TouchScreen::wall)
      .field("tHeroCharacter", &TouchScreen::tHeroCharacter)
      .field("HeroPosition", &TouchScreen::HeroPosition)
      .field("tslot", &TouchScreen::tslot)
      .field("StageText", &TouchScreen::StageText)
      .field("testTimer", &TouchScreen::testTimer)
      .field("Skillsection", &TouchScreen::Skillsection)
      .field("SceneController", &TouchScreen::SceneController)
      .method("over", &TouchScreen::over)
      .method("DashComplete_0", &TouchScreen::DashComplete_0)
      .method("DashComplete_1", &TouchScreen::DashComplete_1)
      .method("DashComplete_2", &TouchScreen::DashComplete_2)
      .method("DashComplete_3", &TouchScreen::DashComplete_3)
      .method("DashComplete_4", &TouchScreen::DashComplete_4)
      .method("DashComplete_5", &TouchScreen::DashComplete_5)
      .method("DashComplete_6", &TouchScreen::DashComplete_6)
      .method("DashComplete_7", &TouchScreen::DashComplete_7)
      .method("DashComplete_8", &TouchScreen::DashComplete_8)
      .method("DashComplete_9", &TouchScreen::DashComplete_9)
      .method("PositonBossAimer", &TouchScreen::PositonBossAimer)
      .routine("SecTimer", &TouchScreen::SecTimer)
      .routine("ticker", &TouchScreen::ticker);
}

// ---- rules ---------------------------------------------------------------------------------

int32_t TouchScreen::heroIn(int slot) {
  const auto& equip = data().equip_Hero;
  if (slot < 0 || slot >= int(equip.size())) return -1;
  const int32_t h = equip[size_t(slot)];
  return h >= 0 && h < 10 ? h : -1;
}

float TouchScreen::battleSpeed() { return LevelGenerator::clampedBattleSpeed(); }

std::string TouchScreen::caption(int32_t battleMode, int32_t currentLevel, int32_t bossLevel) {
  if (battleMode == BattleModes::Stage) {
    return "STAGE " + BattleRules::levelText(currentLevel);
  }
  if (battleMode == BattleModes::Boss) return "BOSS STAGE " + std::to_string(bossLevel);
  return "";
}

bool TouchScreen::bossAimerX(int32_t level, float& x) {
  // Levels 250 to 480 reuse the rows for 10 to 240: 370 becomes 130 and gives 0.1. The ranges from
  // 490 to 660 return before the multiple-of-ten test, the rows only after it, so 15 gives false
  // and leaves x unchanged.
  if (level >= 250 && level <= 480) return bossAimerX(level - 240, x);
  if (level >= 490 && level <= 620) return x = -1.5f, true;
  if (level >= 630 && level <= 660) return x = 0.5f, true;
  struct Row {
    int32_t a, b;
    float x;
  };
  static constexpr Row rows[] = {{10, 20, 2},       {30, 40, 1.5f},    {50, 80, 0.2f},
                                 {90, 100, 5},      {110, 120, -0.4f}, {130, 140, 0.1f},
                                 {150, 160, -0.6f}, {170, 180, 4.5f},  {190, 200, 4},
                                 {210, 220, 6},     {230, 240, 5}};
  if (level % 10 != 0) return false;
  for (const Row& r : rows)
    if (level >= r.a && level <= r.b) return x = r.x, true;
  return false;
}

float TouchScreen::angleTo(plat::Vec3 from, plat::Vec3 to) {
  // The factor turns radians into degrees, so from (0, 0) to (0, 5) gives 90 and to (-5, 0) gives
  // 180.
  return std::atan2(to.y - from.y, to.x - from.x) * 57.29578f;
}

// ---- battle start and continue -------------------------------------------------------------

void TouchScreen::setBattleSpeed() { plat::time().timeScale = battleSpeed(); }

void TouchScreen::moveAimer(plat::Vec3 p) {
  if (plat::GameObject* a = aimer.get()) a->transform().setPosition({p.x, p.y, 0});
}

void TouchScreen::HeroPositionInit(int32_t h) {
  PLAT_ASSERT(h >= 0 && h < 10, "a hero number 0..9");
  // Here h serves as hero number and as slot. Hero_CheckFunction overwrites the entry for each
  // filled slot, but an empty slot keeps this figure, so ask heroIn before using HeroCharacter.
  HeroCharacter[size_t(h)] = tHeroCharacter[size_t(h)];
  plat::GameObject* fig = tHeroCharacter[size_t(h)].get();
  plat::GameObject* place = HeroPosition[size_t(h)].get();
  if (!fig || !place) return;
  plat::tween::kill(fig->transform());  // a dash of the last battle must not go on
  const plat::Vec3 p = place->transform().position();
  fig->transform().setPosition({p.x - 6, p.y, 0});
}

void TouchScreen::Hero_CheckFunction(int32_t s, int32_t) {
  const int32_t h = heroIn(s);
  if (h < 0) return;
  PLAT_ASSERT(s < 10, "a formation slot 0..9 with a hero");
  tmissile_name[size_t(s)] = "Missile_0" + std::to_string(h);
  HeroCharacter[size_t(s)] = tHeroCharacter[size_t(h)];
  plat::GameObject* fig = HeroCharacter[size_t(s)].get();
  plat::GameObject* place = HeroPosition[size_t(s)].get();
  if (!fig || !place) return;
  HeroCalls::Anim_Init(fig);
  const plat::Vec3 p = place->transform().position();
  fig->transform().setPosition({p.x - 4, p.y, 0});
  // The order comes from the height at the start of the dash and still holds at its end, because
  // the dash keeps y. The shadow goes one below, behind its own figure.
  const int order = plat::heightOrder(fig->transform().position().y);
  if (plat::GameObject* img = child(fig, "image"))
    if (auto* r = img->getComponent<plat::Renderer>()) r->sortingOrder = order;
  if (plat::GameObject* shadow = child(fig, "shadow"))
    if (auto* r = shadow->getComponent<plat::Renderer>()) r->sortingOrder = order - 1;
  if (s > 6) return;  // reserve places: placed, no dash
  // The dash ends 1.5 s later, so the callback goes through a Ref and skips DashComplete when that
  // yields null, instead of relying on a raw this.
  plat::Ref<TouchScreen> self(this);
  plat::tween::move(fig->transform(), p, 1.5f).setEase(plat::Ease::Linear).onComplete([self, s] {
    if (TouchScreen* t = self.get()) t->DashComplete(s);
  });
}

void TouchScreen::Hero_CheckFunction2(int32_t s, int32_t) {
  if (heroIn(s) >= 0) HeroCalls::Anim_Init2(HeroCharacter[size_t(s)].get());
}

void TouchScreen::BattleStart(int32_t, int32_t) {
  GameData& gd = data();
  setBattleSpeed();
  // All figures must be parked before the first dash starts. With hero 7 in slot 0, a single
  // merged loop would start his dash at pass 0, then kill it and park him again at pass 7.
  for (int h = 0; h < 10; ++h) HeroPositionInit(h);
  for (int s = 0; s < 10; ++s) Hero_CheckFunction(s, 0);
  if (plat::GameObject* a = aimer.get()) a->setActive(true);
  moveAimer({3.2f, 0, 0});
  touchPos = {};
  // Restarting keeps exactly one loop per slot, one ticker and one clock, even if this
  // object was not switched off since the last battle.
  stopRoutine("HeroShoot");
  if (!gd.test_Disable_Missile)
    for (int s = 0; s < 7; ++s)
      if (heroIn(s) >= 0) startRoutine("HeroShoot", HeroShoot(s));
  // Cleared before SecTimer starts: with an old result still set, it would book play time and end
  // after its first second.
  gd.isWin = gd.isFail = gd.isPause = false;
  stopRoutine("ticker");
  startRoutine("ticker");
  // Both limits are kept as screen points because HandleOn_TouchDown compares them with raw touch
  // coordinates. If a marker is not found, the previous value stays.
  if (plat::GameObject* o = plat::find("WallLimitpos"))
    WallLimitpos = toScreen(o->transform().position());
  if (plat::GameObject* o = plat::find("WallLimitposY"))
    WallLimitposY = toScreen(o->transform().position());
  ttimer = 0;
  if (gd.currentLevel % 10 == 0 && gd.BattleMode == BattleModes::Stage) {
    // The origin is the fallback for levels the table does not cover: 670 has no row, so the aimer
    // stays at (0, 0) instead of (3.2, 0).
    moveAimer({0, 0, 0});
    PositonBossAimer();
  }
  if (gd.BattleMode == BattleModes::Boss) PositonBossAimer();
  setText(StageText, caption(gd.BattleMode, gd.currentLevel, gd.Boss_currentLevel));
  gd.crazyExp.fill(0);
  gd.crazyMode.fill(false);
  if (plat::GameObject* w = wall.get()) w->sendMessage("initHP_ATK", {}, plat::Send::DontRequire);
  if (plat::GameObject* b = Skillsection.get())
    b->sendMessage("Skill_Start", {}, plat::Send::DontRequire);
  tempTouchTimer = 0;
  gd.Auto_NextFlag = false;
  setText(testTimer, "");
  stopRoutine("SecTimer");
  startRoutine("SecTimer");
  // The lobby controller lies outside the battle canvas; unset here, it is found by its name.
  plat::GameObject* lobby =
      SceneController ? SceneController.get() : plat::find(BattleLobbyView::kObjectName);
  if (BattleLobbyView* view = lobby ? lobby->getComponent<BattleLobbyView>() : nullptr)
    view->GameTutorialPop();
}

// A continue leaves the figures, the aimer and ttimer as they are. HeroShoot is not started again,
// since its loops do not end on a lost battle and a second start would give a slot two.
void TouchScreen::BattleStart2(int32_t, int32_t) {
  GameData& gd = data();
  setBattleSpeed();
  for (int s = 0; s < 7; ++s) Hero_CheckFunction2(s, 0);
  gd.isWin = gd.isFail = gd.isPause = false;
  if (plat::GameObject* w = wall.get()) w->sendMessage("initHP_ATK2", {}, plat::Send::DontRequire);
  if (plat::GameObject* b = Skillsection.get())
    b->sendMessage("Skill_Start2", {}, plat::Send::DontRequire);
}

void TouchScreen::DashComplete(int32_t s) {
  PLAT_ASSERT(s >= 0 && s < 10, "a formation slot 0..9");
  plat::GameObject* fig = HeroCharacter[size_t(s)].get();
  HeroCalls::Anim_dash(fig, false);
  // Measured only now because the figure was moving until here; later shots reuse the stored
  // point. Its screen version is the start of every aim angle, so both have to be set together.
  if (plat::GameObject* from = child(fig, "arrowpos")) {
    arrowPos[size_t(s)] = from->transform().position();
    arrowPosW[size_t(s)] = toScreen(arrowPos[size_t(s)]);
  }
  ManualShootAngle[size_t(s)] = angleTo(arrowPosW[size_t(s)], {0, 0, 0});
}

void TouchScreen::PositonBossAimer() {
  const GameData& gd = data();
  if (gd.BattleMode == BattleModes::Boss) return moveAimer({8.5f, 0.5f, 0});
  if (gd.BattleMode != BattleModes::Stage) return;
  float x = 0;
  if (bossAimerX(gd.currentLevel, x)) moveAimer({x, 0, 0});
}

// ---- aiming --------------------------------------------------------------------------------

void TouchScreen::fixedUpdate() {
  GameData& gd = data();
  // A touch resets the count, so a held finger keeps it between 0 and 1 and automatic aim stays
  // off. After release, the first two steps keep the manual aim and the third switches back.
  // Counting comes before the pause test, so it goes on during a pause.
  if (++tempTouchTimer >= 3) {
    gd.AutoShootFlag = true;
    tempTouchTimer = 0;
  }
  // A paused battle takes no aim; nor does a finger on a button or panel of the screens.
  if (gd.isPause) return;
  const plat::EventSystem* ui = plat::EventSystem::current();
  for (const plat::Touch& t : InputHelper::GetTouches()) {
    if (t.fingerId != 0) continue;  // only finger 0 aims or holds off automatic aim
    if (ui && ui->isPointerOverUi(t.position)) break;
    gd.AutoShootFlag = false;
    tempTouchTimer = 0;
    // Finger 0 holds off automatic aim in whatever phase it is, but only Began and Moved set a new
    // aim; a resting finger keeps the last one.
    if (t.phase != plat::TouchPhase::Began && t.phase != plat::TouchPhase::Moved) break;
    const plat::Vec3 w = toWorld({t.position.x, t.position.y, 0});
    if (plat::Physics2D::get().overlapPoint({w.x, w.y}))
      HandleOn_TouchDown(t.position.x, t.position.y);
    break;
  }
}

void TouchScreen::HandleOn_TouchDown(float x, float y) {
  // Keeps the heroes from aiming left of the wall limit: with the limit at 300, a touch at 120
  // aims at 300 and the same y. The raw x is still needed for the test at the end.
  const float xs = std::max(x, WallLimitpos.x);
  for (int s = 0; s < 10; ++s)
    if (heroIn(s) >= 0) ManualShootAngle[size_t(s)] = angleTo(arrowPosW[size_t(s)], {xs, y, 0});
  touchPos = toWorld({xs, y, 0});
  touchPos.z = 0;
  // While a skill is dragged, touchPos stays within that slot's limits: with a maximum x of 8, 9
  // becomes 8. The angles above are already set and are not limited.
  for (int s = 0; s < 7; ++s) {
    plat::GameObject* slot = tslot[size_t(s)].get();
    DragHandler* drag = slot ? slot->getComponent<DragHandler>() : nullptr;
    if (heroIn(s) < 0 || !drag || !drag->BeingDragged) continue;
    touchPos.x = std::min(std::max(touchPos.x, drag->limitposMinX), drag->limitposMaxX);
    touchPos.y = std::min(std::max(touchPos.y, drag->limitposMinY), drag->limitposMaxY);
  }
  // Both tests use the raw touch and both must hold, so a touch left of the wall but higher up
  // still moves the aimer. The angles and touchPos have changed either way, so the heroes shoot
  // there.
  if (x < WallLimitpos.x && y < WallLimitposY.y) return;  // the hero zone keeps the aimer
  moveAimer(touchPos);
}

void TouchScreen::over() {}

// ---- timed routines ------------------------------------------------------------------------

plat::Routine TouchScreen::HeroShoot(int32_t s) {
  GameData& gd = data();
  const size_t i = size_t(s);
  for (;;) {
    const int32_t h = heroIn(s);
    // Worked out anew before each shot, so a changed attack time counts from the next wait. An
    // attack time of 1.0 gives 0.5 in crazy mode, 0.9 in speed mode or under a touch, and
    // otherwise 1.0; the halving and the cut do not add up.
    float t = h >= 0 ? gd.TotalHeroAtkTime[size_t(h)] : 1.0f;
    if (h >= 0 && gd.crazyMode[size_t(h)])
      t *= 0.5f;
    else if (gd.test_SpeedMode || !gd.AutoShootFlag)
      t -= 0.1f;
    co_await plat::waitSeconds(t);
    if (heroIn(s) < 0) continue;  // the slot was emptied meanwhile
    std::vector<plat::GameObject*> enemies = plat::findAllWithTag("enemy");
    // Without an enemy nothing is fired, not even at a touched point.
    if (enemies.empty()) continue;
    const int32_t r = plat::random().rangeInclusive(0, int32_t(enemies.size()) - 1);
    // Levels divisible by ten spread the shots at random over the enemies, whatever the battle
    // mode; on other levels every hero takes the first one found.
    plat::GameObject* target = gd.currentLevel % 10 == 0 ? enemies[size_t(r)] : enemies[0];
    HeroTargetObject[i] = target;
    plat::Vec3 aim = target->transform().position();
    auto* enemy = target->getComponent<EnemyScript>();
    if (enemy && enemy->bossType == BossType::NearBoss)
      if (plat::GameObject* tp = child(target, "targetpos")) aim = tp->transform().position();
    aim.z = 0;
    plat::GameObject* fig = HeroCharacter[i].get();
    // Read after the wait, so a touch that came during it already decides this shot.
    if (gd.AutoShootFlag) {
      HeroShootAngle[i] = angleTo(arrowPosW[i], toScreen(aim));
      HeroCalls::MissleName(fig, tmissile_name[i], arrowPos[i], aim, HeroShootAngle[i], s);
    } else {
      HeroCalls::MissleName(fig, tmissile_name[i], arrowPos[i], touchPos, ManualShootAngle[i], s);
    }
    HeroCalls::Anim_attack(fig, true);
  }
}

plat::Routine TouchScreen::ticker() {
  for (;;) {
    co_await plat::waitSeconds(1);
    data().timeelaspe += 1;
  }
}

plat::Routine TouchScreen::SecTimer() {
  GameData& gd = data();
  for (;;) {
    co_await plat::waitSeconds(1);
    ttimer += 1;
    if (gd.test_SpeedMode) setText(testTimer, "");
    if (gd.BattleMode == BattleModes::Survival) {
      setText(StageText,
              plat::fmt::twoDigits(ttimer / 60) + ":" + plat::fmt::twoDigits(ttimer % 60));
      gd.SurvivalTime_Try = ttimer;
    }
    if (gd.isWin || gd.isFail) {
      // Play time is booked in whole minutes, at least one: 59 s and 119 s count 1, 120 s counts
      // 2. The co_return below makes this happen once per run; otherwise each further second would
      // add again.
      gd.PlayTime = GameData::addSaturated(gd.PlayTime, ttimer >= 60 ? ttimer / 60 : 1);
      gd.PlayTime = std::min(gd.PlayTime, gd.MaxPlayTime);
      plat::prefs().setInt(SaveKeys::PlayTime, gd.PlayTime);
      plat::prefs().flush();
      co_return;
    }
  }
}
