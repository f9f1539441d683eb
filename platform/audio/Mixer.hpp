#pragma once
// The mixer of one world: every playing voice of every audio source, resampled for its pitch,
// weighed by volume and, for spatial sources, by the linear roll-off between the source's
// minimum and maximum distance from the listener, and mixed into float stereo at 48 kHz.
//
// A device pulls `mix` on its own clock. Without one (headless, tests) the frame's audio step
// (frame loop step 16) moves every voice on by the frame's real time, so clips still end and
// `isPlaying` still turns false. Sound follows real time: the game's time scale does not touch it.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Math.hpp"
#include "platform/scene/Ref.hpp"

namespace plat {

class World;
class AudioSource;
class AudioListener;
class AudioRecorder;
class AudioStream;

// One play as the mixer took it up, with the source's settings at that moment.
struct PlayRecord {
  std::string clip;
  float pitch = 1;
  float volume = 1;
  Vec3 position;
  float spatialBlend = 0;
  bool loop = false;
  bool oneShot = false;  // playOneShot or playClipAtPoint
  uint64_t frame = 0;
  Handle source;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void played(const PlayRecord&) {}
  // True when a device calls Mixer::mix on its own clock.
  virtual bool pullsSamples() const { return false; }
};

class Mixer {
 public:
  static constexpr int kSampleRate = 48000;

  explicit Mixer(World& world);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;
  static Mixer& get();  // the current world's mixer

  // Interleaved stereo; safe to call from a device thread.
  void mix(float* out, int frames);
  void setBackend(AudioBackend* backend);
  // Starts (or returns) the recorder kept by this mixer; it stays the backend until
  // setBackend replaces it.
  AudioRecorder& recorder();

  void setMasterVolume(float v);
  float masterVolume() const;
  // Holds every voice where it is (the whole game's sound, not one source).
  void setPaused(bool paused);
  bool paused() const;
  Vec3 listenerPosition() const;
  int activeVoices() const;
  // 1 up to `minDistance`, falling in a straight line to 0 at `maxDistance`.
  static float rolloff(float distance, float minDistance, float maxDistance);

  // Used by AudioSource and AudioListener.
  uint32_t startVoice(AudioSource& source, AudioClip::Ptr clip, bool oneShot, float volumeScale);
  void stopVoice(uint32_t id);
  // The voice's object is destroyed once the voice has played out.
  void destroyWhenDone(uint32_t id);
  void stopSource(Handle source);
  void pauseVoice(uint32_t id, bool paused);
  // Moves the voice's loudness from `from` (below 0: where it is now) to `to` in a straight
  // line over `seconds` of sound; with `pauseAtEnd` the voice then pauses (a track faded out
  // by a cross-fade; it counts as not playing from the start of that fade). Pausing or
  // un-pausing a voice ends its fade at full loudness.
  void fadeVoice(uint32_t id, float from, float to, float seconds, bool pauseAtEnd);
  float voiceFade(uint32_t id) const;
  // The decoded samples a streamed voice holds now, in bytes (0 for other voices).
  size_t voiceStreamBytes(uint32_t id) const;
  bool voicePlaying(uint32_t id) const;
  bool voiceExists(uint32_t id) const;
  float voiceTime(uint32_t id) const;
  void setVoiceTime(uint32_t id, float seconds);
  void addListener(AudioListener& l);
  void removeListener(AudioListener& l);

 private:
  struct Voice {
    uint32_t id = 0;
    Handle source;
    AudioClip::Ptr clip;
    std::shared_ptr<AudioStream> stream;  // a streamed clip's reader, this voice's own
    float fade = 1, fadeTo = 1, fadeStep = 0;  // loudness and its change per output frame
    bool pauseAtFadeEnd = false;
    double pos = 0;   // in clip frames
    double step = 1;  // clip frames per output frame
    float gainL = 0, gainR = 0;
    float volumeScale = 1;
    bool loop = false, paused = false, done = false, oneShot = false, fresh = true;
    bool ownsObject = false;
  };
  void frameStep();
  void refresh(Voice& v, const AudioSource& s, Vec3 listener) const;
  Vec3 listenerLocked() const;
  Voice* voice(uint32_t id);
  const Voice* voice(uint32_t id) const;
  static void advance(Voice& v, double frames);
  static void stepFade(Voice& v, double frames);

  World& world_;
  int system_ = 0;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::vector<Handle> listeners_;
  AudioBackend* backend_ = nullptr;
  std::unique_ptr<AudioRecorder> recorder_;
  uint32_t nextId_ = 1;
  float master_ = 1;
  bool paused_ = false;
  double carry_ = 0;
};

}  // namespace plat
