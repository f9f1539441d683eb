#pragma once
// The recording backend for tests: every play the mixer takes up, with clip, pitch, volume and
// position, and rendering of samples on demand.
#include <string_view>
#include <vector>

#include "platform/audio/Mixer.hpp"

namespace plat {

class AudioRecorder : public AudioBackend {
 public:
  explicit AudioRecorder(Mixer& mixer) : mixer_(mixer) {}
  void played(const PlayRecord& r) override { plays_.push_back(r); }

  const std::vector<PlayRecord>& plays() const { return plays_; }
  int count(std::string_view clip) const;
  const PlayRecord* last(std::string_view clip = {}) const;
  void clear() { plays_.clear(); }
  // Mixes the next `frames` frames (interleaved stereo), moving every voice on.
  std::vector<float> render(int frames);

 private:
  Mixer& mixer_;
  std::vector<PlayRecord> plays_;
};

}  // namespace plat
