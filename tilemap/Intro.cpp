/*
 * Runs a timed sequence from start(): a delayed sound and three tweens are started together, and
 * the rest is chained through completion callbacks. The end of the colour tween calls Fade, and
 * the end of that fade calls Done, which loads the next scene.
 */
#include "tilemap/Intro.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.hpp"
#include "platform/render/SpriteCatalog.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "tilemap/Ease.hpp"

using Delve::Ease;
using Delve::Ease3;
using Delve::EaseType;
using Delve::Vector3;

void Intro::awake() { _source = plat::Ref<plat::AudioSource>(getComponent<plat::AudioSource>()); }

float Intro::LogoScale(float screenWidth, float screenHeight, float spriteWidth,
                       float spriteHeight) {
  // The negated tests also catch NaN; a zero size would otherwise be a divisor below.
  if (!(spriteWidth > 0) || !(spriteHeight > 0)) return 2;
  // Counts how many whole sprites fit the screen, then takes off two: 200x100 on 1920x1080 gives
  // min(9, 10) - 2 = 7. On 800x600 it is min(4, 6) - 2 = 2, and anything below 3 ends as 2.
  const auto m =
      std::min(std::trunc(screenWidth / spriteWidth), std::trunc(screenHeight / spriteHeight));
  const float k = m - 2;
  return k >= 3 ? k : 2;
}

void Intro::start() {
  float s = 2;
  if (plat::Camera::main()) {
    // Without a logo or a catalogue entry these stay 0, and LogoScale then answers 2.
    float w = 0, h = 0;
    if (plat::Image* logo = Corvel.get())
      if (const auto sprite = plat::SpriteCatalog::get().find(logo->sprite)) {
        // A texture sprite knows its pixels; a drawn shape counts 100 pixels per unit.
        w = sprite->shape == plat::SpriteShape::Texture ? sprite->textureRect.w
                                                        : sprite->size.x * 100;
        h = sprite->shape == plat::SpriteShape::Texture ? sprite->textureRect.h
                                                        : sprite->size.y * 100;
      }
    const plat::Vec2 screen = plat::Camera::screenSize();
    s = LogoScale(screen.x, screen.y, w, h);
  }
  startRoutine(PlayDelayed());
  const Delve::EaseOptions bounce{EaseType::BounceOut, _timeDelay};
  Ease3::GoScaleTo(Corvel.get(), {s, s, 1}, _timeAnimation, {}, {}, bounce);
  Ease3::GoRotationTo(Corvel.get(), {0, 0, 180}, _timeAnimation, {}, {}, bounce);
  Ease3::GoColorTo(
      this, {0, 0, 0}, _timeAnimation, {}, [this] { Fade(); }, bounce);
}

plat::Routine Intro::PlayDelayed() {
  co_await plat::waitSeconds(_timeDelaySound);
  if (plat::AudioSource* source = _source.get()) source->play();
}

void Intro::Fade() {
  Ease::GoAlpha(Fore.get(), 0, 1, _timeAnimation, {}, [this] { Done(); },
                {EaseType::Linear, _timeAnimation});
}

void Intro::Done() { plat::SceneManager::get().loadSceneAsync(1); }
