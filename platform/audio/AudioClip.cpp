#include "platform/audio/AudioClip.hpp"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/audio/SoundCatalog.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/Resources.hpp"

namespace plat {

namespace {

uint32_t le32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

// Decodes a RIFF/WAVE file; empty `err` on success.
bool decodeWav(const std::vector<unsigned char>& b, int& rate, int& channels,
               std::vector<float>& out, std::string& err) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
      std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    err = "not a RIFF/WAVE file";
    return false;
  }
  int format = 0, bits = 0;
  channels = 0;
  rate = 0;
  const unsigned char* data = nullptr;
  size_t dataSize = 0;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const unsigned char* h = b.data() + at;
    size_t size = le32(h + 4);
    size_t body = at + 8;
    if (size > b.size() - body) size = b.size() - body;  // a cut-off last chunk: take what is there
    if (std::memcmp(h, "fmt ", 4) == 0 && size >= 16) {
      format = le16(h + 8);
      channels = le16(h + 10);
      rate = int(le32(h + 12));
      bits = le16(h + 22);
      if (format == 0xFFFE && size >= 26) format = le16(h + 8 + 24);  // extensible: sub-format
    } else if (std::memcmp(h, "data", 4) == 0) {
      data = b.data() + body;
      dataSize = size;
    }
    at = body + size + (size & 1);
  }
  if (!channels || !rate) {
    err = "no format chunk";
    return false;
  }
  if (!data) {
    err = "no data chunk";
    return false;
  }
  if (channels < 1 || channels > 2 || rate < 1000 || rate > 384000) {
    err = "unsupported layout (" + std::to_string(channels) + " channels at " +
          std::to_string(rate) + " Hz)";
    return false;
  }
  const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool flt = format == 3 && bits == 32;
  if (!pcm && !flt) {
    err = "unsupported sample format " + std::to_string(format) + "/" + std::to_string(bits);
    return false;
  }
  const size_t bytes = size_t(bits / 8);
  const size_t count = dataSize / bytes / size_t(channels) * size_t(channels);
  out.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const unsigned char* p = data + i * bytes;
    float v;
    if (flt) {
      uint32_t u = le32(p);
      std::memcpy(&v, &u, 4);
    } else if (bits == 8) {
      v = (float(p[0]) - 128.0f) / 128.0f;
    } else if (bits == 16) {
      v = float(int16_t(le16(p))) / 32768.0f;
    } else if (bits == 24) {
      int32_t s = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8;
      v = float(s) / 8388608.0f;
    } else {
      v = float(int32_t(le32(p))) / 2147483648.0f;
    }
    out[i] = v;
  }
  return true;
}

struct Cache {
  std::mutex mutex;
  std::map<std::string, AudioClip::Ptr, std::less<>> clips;  // null entries: known to be absent
};
Cache& cache() {
  static Cache c;
  return c;
}

}  // namespace

bool AudioClip::isSafePath(std::string_view p) {
  return p.size() <= 200 && Resources::isSafePath(p);
}

AudioClip::Ptr AudioClip::fromSamples(std::string name, int sampleRate, int channels,
                                      std::vector<float> samples) {
  return make(std::move(name), sampleRate, channels, std::move(samples), false);
}

std::shared_ptr<AudioClip> AudioClip::make(std::string name, int sampleRate, int channels,
                                           std::vector<float> samples, bool synthesized) {
  if (sampleRate <= 0 || channels < 1 || channels > 2) return nullptr;
  auto clip = std::shared_ptr<AudioClip>(new AudioClip());
  clip->synthesized_ = synthesized;
  clip->name_ = std::move(name);
  clip->rate_ = sampleRate;
  clip->channels_ = channels;
  clip->frames_ = int(samples.size() / size_t(channels));
  samples.resize(size_t(clip->frames_) * size_t(channels));
  clip->samples_ = std::move(samples);
  return clip;
}

AudioClip::Ptr AudioClip::fromFile(const std::string& path, std::string name) {
  std::string error;
  const auto data = Resources::readFile(path, error, kMaxFileBytes);
  if (!data) {
    log::warn("audio: " + path + ": " + error);
    return nullptr;
  }
  const std::vector<unsigned char> bytes(data->begin(), data->end());
  int rate = 0, channels = 0;
  std::vector<float> samples;
  std::string err;
  if (!decodeWav(bytes, rate, channels, samples, err)) {
    log::warn("audio: " + path + ": " + err);
    return nullptr;
  }
  return fromSamples(std::move(name), rate, channels, std::move(samples));
}

AudioClip::Ptr AudioClip::load(std::string_view resourcePath) {
  if (!isSafePath(resourcePath)) {
    log::warn("audio: refused resource path \"" + std::string(resourcePath) + "\"");
    return nullptr;
  }
  Cache& c = cache();
  {
    std::lock_guard lock(c.mutex);
    if (auto it = c.clips.find(resourcePath); it != c.clips.end()) return it->second;
  }
  const std::string path(resourcePath);
  const std::string name = path.substr(path.rfind('/') + 1);
  Ptr clip;
  const std::string file = plat::Resources::root() + "/" + path + ".wav";
  std::error_code ec;
  // Whatever stands under the name is read, so that a folder or a pipe there is reported.
  if (std::filesystem::exists(file, ec)) clip = fromFile(file, name);
  if (!clip && path.rfind("sound/", 0) == 0)
    if (const SoundCatalog::Tone* tone = SoundCatalog::shared().find(path.substr(6)))
      clip = SoundCatalog::synthesize(name, *tone);
  std::lock_guard lock(c.mutex);
  return c.clips.emplace(path, clip).first->second;
}

}  // namespace plat
