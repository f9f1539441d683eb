#pragma once
// The module's splash: the logo zooms and turns with a bounce while the background turns black
// and a sound plays; then a full-screen cover fades in and the scene with build index 1 loads.
// Timeline: logo tweens 0.5..1.5 s, sound at 0.8 s, cover 2.5..3.5 s, next scene at 3.5 s.
#include "platform/audio/AudioSource.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Image.hpp"

class Intro : public plat::Component {
  PLAT_COMPONENT_NAMED(Intro, "Intro")
 public:
  static void describe(plat::Describe<Intro>& d) {
    d.field("Corvel", &Intro::Corvel).field("Fore", &Intro::Fore);
  }

  plat::Ref<plat::Image> Corvel;    // the logo
  plat::Ref<plat::Component> Fore;  // on the full-screen cover that fades in at the end

  static constexpr float _timeAnimation = 1.0f, _timeDelay = 0.5f, _timeDelaySound = 0.8f;

  void awake() override;
  void start() override;

  // The logo's scale for a sprite of the given pixels on a screen of the given pixels.
  static float LogoScale(float screenWidth, float screenHeight, float spriteWidth,
                         float spriteHeight);
  plat::Routine PlayDelayed();
  void Fade();
  void Done();

 private:
  plat::Ref<plat::AudioSource> _source;
};
