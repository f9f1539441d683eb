/*
 * Answers questions about recorded plays by scanning the list, from the newest back when the last
 * one is wanted, and renders straight from the mixer.
 */
#include "platform/audio/AudioRecorder.hpp"

namespace plat {

int AudioRecorder::count(std::string_view clip) const {
  int n = 0;
  for (const PlayRecord& p : plays_) n += p.clip == clip;
  return n;
}

const PlayRecord* AudioRecorder::last(std::string_view clip) const {
  for (auto it = plays_.rbegin(); it != plays_.rend(); ++it)
    if (clip.empty() || it->clip == clip) return &*it;
  return nullptr;
}

// A negative count gives an empty buffer, which mix leaves alone.
std::vector<float> AudioRecorder::render(int frames) {
  std::vector<float> out(size_t(std::max(0, frames)) * 2);
  mixer_.mix(out.data(), frames);
  return out;
}

}  // namespace plat
