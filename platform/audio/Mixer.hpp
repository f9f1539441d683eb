#pragma once
// The mixer of one world: every playing voice of every audio source, resampled for its pitch,
// weighed by volume and, for spatial sources, by the linear roll-off between the source's
// minimum and maximum distance from the listener, and mixed into float stereo at 48 kHz.
//
// A device pulls `mix` on its own clock. Without one (headless, tests) the frame's audio step
// (frame loop step 16) moves every voice on by the frame's real time, so clips still end and
// `isPlaying` still turns false. Sound follows real time: the game's time scale does not touch it.
//
// The game's mix (`useMix`) adds what a player hears as balance: each sound name at its level,
// a cap on the copies of one effect heard at once (the oldest fades out for the newest), copies
// started in the same frame staggered and quieter so that they never add up in phase, and on
// the master bus headroom and a look-ahead limiter that holds every sample under the ceiling.
// Without it the voices are summed and clamped at full scale.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/SoundMix.hpp"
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
  // The levels, copy cap and master bus of `mix` from now on.
  void useMix(const SoundMix& mix);
  // The lowest gain the limiter applied since the last call (1: it did nothing).
  float takeLimiterLow();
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
  // Keeps the voice sounding, falling to `level` over `seconds` of sound, while it counts as
  // paused (not playing) until it is resumed, paused or stopped.
  void holdVoice(uint32_t id, float level, float seconds);
  // Goes on from where a paused or held voice is, rising to full loudness over `seconds`.
  void resumeVoice(uint32_t id, float seconds);
  // Neither paused nor played out: a voice fading to its pause or held still sounds.
  bool voiceSounding(uint32_t id) const;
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
    double loopStart = 0, loopEnd = 0;  // clip frames; 0 for the end: the end of the clip
    float gainL = 0, gainR = 0;
    float volumeScale = 1;
    float level = 1;  // the sound name's level, and a same-frame copy's fall
    int64_t delay = 0;  // output frames of silence before it sounds (a staggered copy)
    uint64_t startFrame = 0;
    bool loop = false, paused = false, done = false, oneShot = false, fresh = true;
    bool ownsObject = false;
    bool held = false;    // sounding on while counting as paused
    bool stolen = false;  // fading out for a newer copy of its clip
  };
  // The master bus's limiter: the signal is delayed by the look-ahead, and the gain at each
  // sample is the mean, over the look-ahead, of the lowest gain needed in the look-ahead after
  // it, so it has come down smoothly by the time a peak passes and never lets one over.
  struct Limiter {
    int look = 0;
    float ceiling = 1, release = 0, gain = 1, low = 1;
    int64_t n = 0;
    double sum = 0;
    std::vector<float> delayed;   // 2 × look, interleaved
    std::vector<float> averaged;  // the last `look` lowest gains
    std::vector<std::pair<int64_t, float>> lows;  // the lowest needed gains ahead, a ring
    size_t head = 0, count = 0;
    void setUp(int lookFrames, float ceilingGain, float releaseSeconds);
    void process(float* out, int frames, float headroom);
  };
  void frameStep();
  void refresh(Voice& v, const AudioSource& s, Vec3 listener) const;
  Vec3 listenerLocked() const;
  Voice* voice(uint32_t id);
  const Voice* voice(uint32_t id) const;
  static void advance(Voice& v, double frames);
  static void stepFade(Voice& v, double frames);
  static double loopEndOf(const Voice& v) { return v.loopEnd > 0 ? v.loopEnd : v.clip->frames(); }
  // A new one-shot voice among the copies of its clip that already sound.
  void placeCopy(Voice& v);

  World& world_;
  int system_ = 0;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::vector<Handle> listeners_;
  AudioBackend* backend_ = nullptr;
  std::unique_ptr<AudioRecorder> recorder_;
  uint32_t nextId_ = 1;
  float master_ = 1;
  float headroom_ = 1;
  Limiter limiter_;
  SoundMix::Copies copies_;
  std::map<std::string, float, std::less<>> levels_;  // gains by clip name
  bool paused_ = false;
  double carry_ = 0;
};

}  // namespace plat
