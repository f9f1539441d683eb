#pragma once
// The SDL2 audio device, pulling interleaved stereo float samples from the game's mixer on the
// audio thread. Without a sound device (CI machines, containers) the game runs silent.
#include <SDL.h>

#include <functional>
#include <mutex>

namespace plat::sdl {

class SdlAudio {
 public:
  // Fills `frames` stereo frames (2 × frames floats) at `rate()` samples per second.
  using Source = std::function<void(float* out, int frames)>;

  SdlAudio() = default;
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the default device; false (logged, not fatal) when there is none.
  bool open(int rate = 48000, int bufferFrames = 1024);
  void close();
  bool isOpen() const { return device_ != 0; }
  int rate() const { return rate_; }
  // The source may be changed at any time; an empty source plays silence.
  void setSource(Source s);
  // Frames pulled so far (tests).
  long long framesPulled() const { return pulled_; }

 private:
  static void callback(void* self, Uint8* stream, int len);
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 48000;
  bool ownsSubsystem_ = false;
  std::mutex mutex_;
  Source source_;
  long long pulled_ = 0;
};

}  // namespace plat::sdl
