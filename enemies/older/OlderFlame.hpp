#pragma once
// The older families' flames: a pooled effect that, once played, looks every scan period for the
// castle's hit area in a rectangle around itself and sends it "hurt" {damage, x, y}; it returns
// itself to its pool item when its life ends (which also ends the scanning). The members differ
// only in the rule below: their pool item, period, rectangle, the x they report and whether one
// hit ends the scanning.
//
// A flame is lent for one `play`; a later `play` starts fresh routines with the new damage.
#include <string_view>

#include "core/GameManager.hpp"
#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

struct FlameRule {
  std::string_view poolItem;
  float period;
  plat::Vec2 from, to;  // the scanned rectangle's corners, relative to the flame
  float hurtDx;         // x sent in "hurt", relative to the flame
  bool oneHit;          // a scan that found the wall ends the scanning
};

class OlderFlame : public plat::Component {
  PLAT_COMPONENT(OlderFlame)
 public:
  static void describe(plat::Describe<OlderFlame>& d);

  float bullet_life_time = 2;
  float damage = 0;
  // None when sound effects are off; weak, so a trimmed source reads as none.
  GameManager::Sound tfiremusic;

  // Starts the sound and the routines "burning" and "waitfireover". `ttimer` is not used.
  void play(int32_t ttimer, float tdamage);
  // Stops the sound at once and goes home.
  void die();

  plat::Routine burning();
  plat::Routine waitfireover();

  virtual const FlameRule& rule() const = 0;
  // How long a played flame stays out.
  virtual float life() const { return bullet_life_time; }

 private:
  void stopSound();
};

// The three members that keep a running timer and their own life `fireovertime`.
class TimedFlame : public OlderFlame {
  PLAT_COMPONENT(TimedFlame)
 public:
  static void describe(plat::Describe<TimedFlame>& d);

  float bullet_elapsed_time = 0;
  float fireovertime = 2;

  // Adds the frame's delta time and returns the running time.
  float Get_timer();
  void Set_timer();
  float life() const override { return fireovertime; }
};
