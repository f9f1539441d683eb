#pragma once
// A sound player on an object: one clip at a time, looping or not, with volume, pitch and, when
// spatial, linear roll-off with distance from the listener; plus overlapping one-shots.
//
//   auto& src = obj.addComponent<plat::AudioSource>();
//   src.setClip(plat::AudioClip::load("sound/hit1"));
//   src.pitch = 3;
//   src.play();
//
// Settings are plain fields; the mixer takes them up every frame. Switching the object off stops
// the sound; `playOnAwake` starts the clip whenever the source is switched on.
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {

class AudioSource : public Component {
  PLAT_COMPONENT(AudioSource)
 public:
  static void describe(Describe<AudioSource>& d);

  bool loop = false;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback rate: 2 plays an octave up in half the time; 0 holds
  bool playOnAwake = true;
  bool mute = false;
  float minDistance = 1;    // full volume up to here
  float maxDistance = 500;  // silent from here
  float spatialBlend = 0;   // 0: heard the same everywhere; 1: fully by distance
  // A loop turns back at `loopEnd` seconds (0: the end of the clip) to `loopStart`.
  float loopStart = 0;
  float loopEnd = 0;

  const AudioClip::Ptr& clip() const;
  void setClip(AudioClip::Ptr clip);
  // Loads by resource path ("sound/bgmenu"); false (and no clip) when there is no such sound.
  bool setClipPath(std::string_view path);
  // "" without a clip.
  std::string clipName() const;

  // Starts the clip from its beginning (a paused source too). Refused with a warning while the
  // source is switched off.
  void play();
  void pause();
  void unPause();
  // Plays from the start, rising from silence over `seconds`.
  void playFadingIn(float seconds);
  // Falls to silence over `seconds`, then pauses; it counts as not playing from now on
  // (pause and unPause end a fade).
  void fadeOutAndPause(float seconds);
  // Keeps sounding, falling to `level` over `seconds`, while it counts as paused (not playing)
  // until it is played, resumed, paused or stopped: a quiet bed under what comes next.
  void holdAt(float level, float seconds);
  // Goes on from where it was paused or held (from the start when it has not played), rising
  // to full loudness over `seconds`.
  void resumeFadingIn(float seconds);
  // Playing, held, or fading out to a pause: anything but paused, stopped or played out.
  bool isSounding() const;
  void stop();  // the one-shots too
  // The mixer's voice of the last play (0: none), for asking the mixer about it.
  uint32_t voice() const { return voice_.id; }
  bool isPlaying() const;
  // Seconds into the clip.
  float time() const;
  void setTime(float seconds);
  // Overlapping play of another clip, with this source's settings times `volumeScale`.
  void playOneShot(AudioClip::Ptr clip, float volumeScale = 1);
  // A temporary object "One shot audio" at `position` that plays the clip once, fully spatial,
  // and is destroyed once the clip has played out. Null (and nothing made) without a clip.
  static AudioSource* playClipAtPoint(AudioClip::Ptr clip, Vec3 position, float volume = 1);

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  // Copies of a source (instantiate) start silent.
  struct VoiceId {
    uint32_t id = 0;
    VoiceId() = default;
    VoiceId(const VoiceId&) {}
    VoiceId& operator=(const VoiceId&) { return *this; }
  };
  void resolveClip() const;

  std::string clipPath_;  // scene field "clip"
  mutable std::string loadedPath_;
  mutable AudioClip::Ptr clip_;
  VoiceId voice_;
};

}  // namespace plat
