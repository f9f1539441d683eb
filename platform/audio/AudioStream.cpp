#include "platform/audio/AudioStream.hpp"

#include <sys/stat.h>
#include <vorbis/vorbisfile.h>

#include "platform/resources/Resources.hpp"

namespace plat {

struct AudioStream::Decoder {
  OggVorbis_File vf{};
  bool open = false;
  ~Decoder() {
    if (open) ov_clear(&vf);  // closes the file too
  }
};

std::unique_ptr<AudioStream> AudioStream::open(const std::string& path, std::string& why) {
  // Never a pipe or a device: a regular file only.
  if (std::string odd = Resources::notRegularFile(path); !odd.empty()) {
    why = odd;
    return nullptr;
  }
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    why = "cannot be opened";
    return nullptr;
  }
  std::unique_ptr<AudioStream> s(new AudioStream());
  s->decoder_ = std::make_unique<Decoder>();
  if (ov_open_callbacks(f, &s->decoder_->vf, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
    std::fclose(f);
    why = "not an Ogg Vorbis file";
    return nullptr;
  }
  s->decoder_->open = true;
  const vorbis_info* info = ov_info(&s->decoder_->vf, -1);
  const ogg_int64_t total = ov_pcm_total(&s->decoder_->vf, -1);
  if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0 || total <= 0) {
    why = "not a mono or stereo Ogg Vorbis stream of known length";
    return nullptr;
  }
  s->rate_ = int(info->rate);
  s->channels_ = info->channels;
  s->frames_ = total;
  s->window_.reserve(size_t(kWindowFrames) * size_t(s->channels_));
  return s;
}

AudioStream::~AudioStream() = default;

bool AudioStream::fill(int64_t frame) {
  if (frame < 0 || frame >= frames_) return false;
  OggVorbis_File& vf = decoder_->vf;
  if (frame != next_) {
    if (ov_pcm_seek(&vf, frame) != 0) return false;
    next_ = frame;
  }
  window_.clear();
  start_ = frame;
  count_ = 0;
  while (count_ < kWindowFrames) {
    float** pcm = nullptr;
    int section = 0;
    const long n = ov_read_float(&vf, &pcm, kWindowFrames - count_, &section);
    if (n <= 0) break;  // the end, or damaged data: silence from here
    const vorbis_info* info = ov_info(&vf, -1);
    if (!info || info->channels != channels_) break;  // a chained stream changing shape
    for (long i = 0; i < n; ++i)
      for (int ch = 0; ch < channels_; ++ch) window_.push_back(pcm[ch][i]);
    count_ += int(n);
  }
  next_ = start_ + count_;
  ++windows_;
  return count_ > 0;
}

float AudioStream::at(int64_t frame, int ch) {
  if (frame < start_ || frame >= start_ + count_) {
    // Damaged data is silence from there on, not a decode attempt per sample.
    if (broken_ || frame < 0 || frame >= frames_) return 0.0f;
    if (!fill(frame)) {
      broken_ = true;
      return 0.0f;
    }
  }
  const size_t i = size_t(frame - start_) * size_t(channels_) + size_t(channels_ > 1 ? ch : 0);
  return window_[i];
}

}  // namespace plat
