// An Ogg Vorbis file as a streamed track and as a sound read whole: its ends and its streams
// checked as a track is when it is taken, opened with the opening's read bound, a few windows
// decoded from the start and after a seek, then the whole file decoded as a short sound is.
#include <cstdint>

#include "FuzzSupport.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioStream.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Process& p = fuzz::process();
  const std::string file = p.write("sound/track.ogg", fuzz::text(data, size));
  std::string why;
  // Opened for playing only once taken, as the game does: a chain of streams is refused first.
  if (!plat::AudioStream::chainProblem(file).empty()) {
    (void)plat::AudioClip::fromFile(file, "track");
    p.done();
    return 0;
  }
  (void)plat::AudioClip::streamFile(file, "track");
  if (auto stream = plat::AudioStream::open(file, why)) {
    const int64_t frames = stream->frames();
    float sum = 0;
    for (int64_t f = 0; f < frames && f < 3 * plat::AudioStream::kWindowFrames; f += 97)
      sum += stream->at(f, 0) + stream->at(f, 1);
    for (int64_t f = frames / 2; f < frames && f < frames / 2 + 4096; f += 31) sum += stream->at(f, 1);
    (void)stream->at(frames - 1, 0);
    (void)sum;
  }
  (void)plat::AudioClip::fromFile(file, "track");
  p.done();
  return 0;
}
