/*
 * Plays stereo float sound by letting SDL pull it: SDL's audio thread runs the callback, which
 * asks the current source to fill the buffer. The mutex guards the source against being replaced
 * in the middle of a fill. Without a device, open() returns false and nothing is pulled.
 */
#include "platform/backend/sdl/SdlAudio.hpp"

#include <cstring>
#include <string>

#include "platform/core/Log.hpp"

namespace plat::sdl {

SdlAudio::~SdlAudio() { close(); }

bool SdlAudio::open(int rate, int bufferFrames) {
  close();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::info(std::string("audio: no sound device (") + SDL_GetError() + "), playing silent");
    return false;
  }
  ownsSubsystem_ = true;
  SDL_AudioSpec want{}, have{};
  want.freq = rate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = Uint16(bufferFrames);
  want.callback = &SdlAudio::callback;
  want.userdata = this;
  // SDL converts to whatever the device plays: the source always mixes at `rate`.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    log::info(std::string("audio: cannot open a sound device (") + SDL_GetError() +
              "), playing silent");
    close();
    return false;
  }
  rate_ = rate;
  // SDL opens devices paused; the callback starts with this call.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::close() {
  // The device goes before the subsystem it belongs to. Cleared fields make repeated calls
  // harmless.
  if (device_) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  if (ownsSubsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
  }
}

void SdlAudio::setSource(Source s) {
  std::lock_guard lock(mutex_);
  source_ = std::move(s);
}

void SdlAudio::callback(void* self, Uint8* stream, int len) {
  auto* a = static_cast<SdlAudio*>(self);
  // A frame is two floats, 8 bytes: 4096 bytes make 512 frames.
  int frames = len / int(2 * sizeof(float));
  // Without a source the buffer plays as silence.
  std::memset(stream, 0, size_t(len));
  std::lock_guard lock(a->mutex_);
  if (a->source_) a->source_(reinterpret_cast<float*>(stream), frames);
  a->pulled_ += frames;
}

}  // namespace plat::sdl
