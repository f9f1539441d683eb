#pragma once
// The audio host on the boot scene's object "music": the first one keeps its object for the
// whole process and starts the game by loading "MainMenu"; a later one (the boot scene loaded
// again) removes its own object. Every sound of the game plays from a source on this object.
#include <cstddef>
#include <deque>

#include "platform/audio/AudioClip.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace plat {
class AudioSource;
}

class musicScript : public plat::Component {
  PLAT_COMPONENT(musicScript)

 public:
  static void describe(plat::Describe<musicScript>& d) {
    d.routine("recycle", &musicScript::recycle);
  }

  // The scene the boot scene hands over to.
  static constexpr const char* kFirstScene = "MainMenu";
  // Every 0.1 s of game time, more than this many one-shot sources lose their 15 oldest.
  static constexpr size_t kMaxOneShots = 30;
  static constexpr size_t kTrimCount = 15;

  // Whether a musicScript has started in this process.
  static bool loaded();
  // The audio host for a game started straight in a later scene (a measuring battle): the
  // object "music", kept for the whole process and trimming its one-shot sources like the
  // boot scene's, but loading no scene. Call before the first scene loads; once a host
  // exists this returns it.
  static musicScript& hostWithoutBoot();

  void start() override;

  // A source that plays `clip` (none without a clip). A looping request plays again and returns
  // the first source on this object or below whose clip has that name; otherwise a new source
  // on this object plays it, and a one-shot one joins `asgroups`.
  plat::AudioSource* PlayAudioClip(plat::AudioClip::Ptr clip, bool isloop);

  // The one-shot sources made so far, oldest first.
  std::deque<plat::Ref<plat::AudioSource>> asgroups;

 private:
  plat::Routine recycle();
  bool withoutBoot_ = false;
};
