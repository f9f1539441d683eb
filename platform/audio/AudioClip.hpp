#pragma once
// Sound data: float samples at the clip's own rate, mono or stereo. Clips are loaded by resource
// path ("sound/hit1"): a .wav file under the assets folder when there is one, else the art set's
// recording the art mapping names for it (assets/art/art.json), else a short tone that the sound
// catalog (assets/sound/catalog.json) describes for that name, else nothing.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class AudioClip {
 public:
  using Ptr = std::shared_ptr<const AudioClip>;

  // Null when the path names no sound (or is not a plain relative path); never throws. Results
  // are cached for the process.
  static Ptr load(std::string_view resourcePath);
  // A .wav file (PCM 8/16/24/32-bit or 32-bit float, any rate, mono or stereo) or an Ogg
  // Vorbis file (mono or stereo); null with a
  // warning when the file is missing or malformed.
  static Ptr fromFile(const std::string& path, std::string name);
  // Sound files above this size are refused (about six minutes of CD-quality stereo).
  static constexpr size_t kMaxFileBytes = 64u << 20;
  // An Ogg Vorbis file larger than this (a music track) is streamed: the clip knows its format
  // and length only, and each voice playing it reads it as it plays (AudioStream).
  static constexpr size_t kStreamFileBytes = 512u << 10;
  static Ptr streamFile(const std::string& path, std::string name);
  bool streamed() const { return !streamPath_.empty(); }
  const std::string& streamPath() const { return streamPath_; }
  // Interleaved samples.
  static Ptr fromSamples(std::string name, int sampleRate, int channels,
                         std::vector<float> samples);
  // True for relative paths of plain names: no "..", no absolute or drive paths, no control
  // characters.
  static bool isSafePath(std::string_view resourcePath);

  const std::string& name() const { return name_; }
  int sampleRate() const { return rate_; }
  int channels() const { return channels_; }
  int frames() const { return frames_; }
  float length() const { return rate_ > 0 ? float(frames_) / float(rate_) : 0; }
  bool synthesized() const { return synthesized_; }
  const std::vector<float>& samples() const { return samples_; }
  // Sample of one channel (a mono clip answers the same for both); not for a streamed clip.
  float at(int frame, int channel) const {
    return samples_[size_t(frame) * size_t(channels_) + size_t(channels_ > 1 ? channel : 0)];
  }

 private:
  friend class SoundCatalog;
  AudioClip() = default;
  static std::shared_ptr<AudioClip> make(std::string name, int sampleRate, int channels,
                                         std::vector<float> samples, bool synthesized);
  std::string name_;
  int rate_ = 48000;
  int channels_ = 1;
  int frames_ = 0;
  bool synthesized_ = false;
  std::vector<float> samples_;
  std::string streamPath_;
};

}  // namespace plat
