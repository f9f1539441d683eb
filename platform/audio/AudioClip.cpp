/*
 * Makes playable clips from resource names, files or raw samples. load() looks in a shared cache,
 * then tries the resource's WAV file, the art set's recording and a synthesized tone, in that
 * order. fromFile() decodes a file to interleaved float samples, except that a large Ogg file
 * becomes a clip holding only its path and length, to be streamed. File faults are logged and give
 * null, which load() takes as a reason to try the next source.
 */
#include "platform/audio/AudioClip.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>

#include <vorbis/vorbisfile.h>

#include "platform/audio/AudioStream.hpp"
#include "platform/audio/SoundCatalog.hpp"
#include "platform/render/ArtMap.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/Resources.hpp"

namespace plat {

namespace {

// Put together byte by byte, so neither the alignment of p nor the byte order of the machine
// matters.
uint32_t le32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

std::string lower(std::string s) {
  // The cast is needed because tolower() is undefined for negative values, which a plain char may
  // hold.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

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
  // Chunks may come in any order and unknown ones are stepped over. The condition guarantees a
  // whole 8-byte chunk header.
  while (at + 8 <= b.size()) {
    const unsigned char* h = b.data() + at;
    size_t size = le32(h + 4);
    size_t body = at + 8;
    // Comparing with the room left avoids overflow in body + size, and the cut size keeps the
    // later reads inside the buffer.
    if (size > b.size() - body) size = b.size() - body;  // a cut-off last chunk: take what is there
    // Offsets count from the chunk header, 8 bytes before the body: the bit depth at 22 is body
    // byte 14, within the 16 required.
    if (std::memcmp(h, "fmt ", 4) == 0 && size >= 16) {
      format = le16(h + 8);
      channels = le16(h + 10);
      rate = int(le32(h + 12));
      bits = le16(h + 22);
      // The sub-format's first two bytes are body bytes 24 and 25, hence the 26.
      if (format == 0xFFFE && size >= 26) format = le16(h + 8 + 24);  // extensible: sub-format
    } else if (std::memcmp(h, "data", 4) == 0) {
      data = b.data() + body;
      dataSize = size;
    }
    // Chunks are padded to an even length: one at 12 with 5 bytes is followed by the next at 12 +
    // 8 + 5 + 1 = 26.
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
  // Rounds down to whole frames: 11 bytes of 16-bit stereo hold 5 samples, which is 2 frames, so 4
  // samples are read.
  const size_t count = dataSize / bytes / size_t(channels) * size_t(channels);
  out.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const unsigned char* p = data + i * bytes;
    float v;
    if (flt) {
      // Copying the bits is the defined way to read them as a float.
      uint32_t u = le32(p);
      std::memcpy(&v, &u, 4);
    } else if (bits == 8) {
      // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -1 and 255 about 0.992.
      v = (float(p[0]) - 128.0f) / 128.0f;
    } else if (bits == 16) {
      v = float(int16_t(le16(p))) / 32768.0f;
    } else if (bits == 24) {
      // The three bytes go to the top of the word so that the shift back down carries the sign: FF
      // FF FF becomes FFFFFF00 and then -1.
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

// Gives null for a rate or channel count it cannot hold. The clip comes back still open to
// changes, which streamFile() needs to fill in length and path.
std::shared_ptr<AudioClip> AudioClip::make(std::string name, int sampleRate, int channels,
                                           std::vector<float> samples, bool synthesized) {
  if (sampleRate <= 0 || channels < 1 || channels > 2) return nullptr;
  auto clip = std::shared_ptr<AudioClip>(new AudioClip());
  clip->synthesized_ = synthesized;
  clip->name_ = std::move(name);
  clip->rate_ = sampleRate;
  clip->channels_ = channels;
  // A trailing part of a frame is dropped: 5 stereo samples make 2 frames and the fifth is cut
  // off.
  clip->frames_ = int(samples.size() / size_t(channels));
  samples.resize(size_t(clip->frames_) * size_t(channels));
  clip->samples_ = std::move(samples);
  return clip;
}

namespace {
// Ogg Vorbis from memory, through libvorbisfile's callbacks.
struct MemoryOgg {
  const unsigned char* data;
  size_t size, at = 0;
};
// Works like fread: copies at most what is left and returns whole items, so 0 means the end.
size_t oggRead(void* out, size_t size, size_t count, void* src) {
  auto* m = static_cast<MemoryOgg*>(src);
  const size_t want = size * count, left = m->size - m->at, n = std::min(want, left);
  std::memcpy(out, m->data + m->at, n);
  m->at += n;
  return size ? n / size : 0;
}
int oggSeek(void* src, ogg_int64_t offset, int whence) {
  auto* m = static_cast<MemoryOgg*>(src);
  const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(m->at)
                                                                       : ogg_int64_t(m->size);
  const ogg_int64_t to = base + offset;
  // A refused seek leaves the position alone. Keeping it within the size is what stops the
  // subtraction in oggRead() from wrapping.
  if (to < 0 || to > ogg_int64_t(m->size)) return -1;
  m->at = size_t(to);
  return 0;
}
long oggTell(void* src) { return long(static_cast<MemoryOgg*>(src)->at); }

bool decodeOgg(const std::vector<unsigned char>& b, int& rate, int& channels,
               std::vector<float>& out, std::string& err) {
  // A file cut short or padded out is refused whole, as a streamed one is.
  const size_t tail = std::min(b.size(), AudioStream::kTailBytes);
  err = AudioStream::oggEndProblem(b.data(), b.size(), b.data() + (b.size() - tail), tail);
  if (err.empty()) {
    size_t at = 0;
    err = AudioStream::chainProblem([&](unsigned char* out, size_t n) {
      // Hands out the buffer piece by piece and gives 0 once it is used up.
      n = std::min(n, b.size() - at);
      std::memcpy(out, b.data() + at, n);
      at += n;
      return n;
    });
  }
  if (!err.empty()) return false;
  MemoryOgg m{b.data(), b.size()};
  OggVorbis_File vf;
  // There is no close callback because the bytes belong to the caller. From a successful open on,
  // each way out has to call ov_clear().
  const ov_callbacks cb{oggRead, oggSeek, nullptr, oggTell};
  if (ov_open_callbacks(&m, &vf, nullptr, 0, cb) != 0) {
    err = "not an Ogg Vorbis file";
    return false;
  }
  const vorbis_info* info = ov_info(&vf, -1);
  if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0) {
    ov_clear(&vf);
    err = "not a mono or stereo Ogg Vorbis stream";
    return false;
  }
  channels = info->channels;
  rate = int(info->rate);
  // Decoded sound is bounded like a file is: about six minutes of stereo at 48 kHz.
  const size_t maxSamples = size_t(48000) * 2 * 400;
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    // Gives frames per channel, 0 at the end and a negative number on damage.
    long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n == 0) break;
    if (n < 0) {
      ov_clear(&vf);
      err = "damaged Ogg Vorbis data";
      return false;
    }
    // Checked before the copy because pcm has only as many channel arrays as the current stream; a
    // mono one has no pcm[1]. What was decoded so far is kept.
    if (ov_info(&vf, -1)->channels != channels) break;  // a chained stream changing shape
    // The decoder gives one array per channel, while clips hold them interleaved: left, right,
    // left, right.
    for (long i = 0; i < n; ++i)
      for (int ch = 0; ch < channels; ++ch) out.push_back(pcm[ch][i]);
    if (out.size() > maxSamples) break;
  }
  ov_clear(&vf);
  if (out.empty()) {
    err = "no sound in the Ogg Vorbis stream";
    return false;
  }
  return true;
}
}  // namespace

AudioClip::Ptr AudioClip::streamFile(const std::string& path, std::string name) {
  std::string why;
  std::unique_ptr<AudioStream> probe = AudioStream::open(path, why);
  // Taken once here; the voices that play it open it again without this reading through.
  if (probe)
    if (std::string chain = AudioStream::chainProblem(path); !chain.empty()) {
      probe.reset();
      why = chain;
    }
  // A clip counts its frames in an int, so a longer stream is refused rather than cut.
  if (!probe || probe->frames() > int64_t(std::numeric_limits<int>::max())) {
    log::warn("audio: " + path + ": " + (probe ? std::string("too long") : why));
    return nullptr;
  }
  auto clip = make(std::move(name), probe->sampleRate(), probe->channels(), {}, false);
  // make() was given no samples and so set the length to 0; the real one comes from the stream.
  clip->frames_ = int(probe->frames());
  clip->streamPath_ = path;
  return clip;
}

AudioClip::Ptr AudioClip::fromFile(const std::string& path, std::string name) {
  // A long recording is streamed, never decoded whole.
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // The file kind is checked before opening, since opening a pipe could block. A large file that
  // is not Ogg goes on to the ordinary read below, with its size limit.
  if (!ec && size > kStreamFileBytes && Resources::notRegularFile(path).empty()) {
    char magic[4] = {};
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
      const size_t got = std::fread(magic, 1, 4, f);
      std::fclose(f);
      if (got == 4 && std::memcmp(magic, "OggS", 4) == 0) return streamFile(path, std::move(name));
    }
  }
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
  // The name says what the file must be; a file of another name is taken for what it holds.
  const bool oggMagic = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
  const bool oggName = lower(std::filesystem::path(path).extension().string()) == ".ogg";
  const bool wavName = lower(std::filesystem::path(path).extension().string()) == ".wav";
  bool decoded;
  // An .ogg name must hold Ogg data, and Ogg data under a .wav name goes to the WAV decoder, which
  // refuses it. Under other names the first four bytes decide.
  if (oggName && !oggMagic) {
    err = "not an Ogg Vorbis file";
    decoded = false;
  } else if (oggMagic && !wavName) {
    decoded = decodeOgg(bytes, rate, channels, samples, err);
  } else {
    decoded = decodeWav(bytes, rate, channels, samples, err);
  }
  if (!decoded) {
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
  // Without a slash rfind() gives npos, and adding 1 wraps to 0, so the whole path is the name;
  // "sound/ui/click" gives "click".
  const std::string name = path.substr(path.rfind('/') + 1);
  Ptr clip;
  const std::string file = plat::Resources::root() + "/" + path + ".wav";
  std::error_code ec;
  // Whatever stands under the name is read, so that a folder or a pipe there is reported.
  if (std::filesystem::exists(file, ec)) clip = fromFile(file, name);
  // Then the art set's recording of that sound name, then the made tone.
  if (!clip && path.rfind("sound/", 0) == 0)
    if (const ArtMap* art = ArtLibrary::get().active())
      if (const std::string* f = art->sound(path.substr(6))) clip = fromFile(art->path(*f), name);
  // Also reached when a file was there but could not be decoded. The catalog knows names without
  // the prefix: "sound/ui/click" is looked up as "ui/click".
  if (!clip && path.rfind("sound/", 0) == 0)
    if (const SoundCatalog::Tone* tone = SoundCatalog::shared().find(path.substr(6)))
      clip = SoundCatalog::synthesize(name, *tone);
  // The lock was not held while decoding, so two threads may have made the same clip; emplace()
  // keeps the first and both get that one. A null is stored too, so an absent sound is not
  // searched for again.
  std::lock_guard lock(c.mutex);
  return c.clips.emplace(path, clip).first->second;
}

}  // namespace plat
