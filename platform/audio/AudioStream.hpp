#pragma once
// A long Ogg Vorbis recording (a music track) played as it is read: the file stays open and
// only a window of a few thousand frames is decoded at a time, the next one when the mixer
// reaches it, so a track of any length holds the decoder's state and one window in memory,
// never the whole track.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class AudioStream {
 public:
  // Frames decoded at a time (about 0.17 s at 48 kHz).
  static constexpr int kWindowFrames = 8192;
  // Null with `why` when the file cannot be opened as a mono or stereo Ogg Vorbis stream.
  static std::unique_ptr<AudioStream> open(const std::string& path, std::string& why);
  // The largest file streamed (the longest track is about 11 MB).
  static constexpr uint64_t kMaxFileBytes = uint64_t(128) << 20;
  // What opening a file may read (its first pages, its last page and the search for it): a
  // damaged file is refused before it is read over and over.
  static constexpr int64_t kOpenReadBytes = int64_t(4) << 20;
  // The end of a file that is checked before it is opened: more than one page of the largest.
  static constexpr size_t kTailBytes = size_t(128) << 10;
  // Why an Ogg file whose first `headBytes` bytes are `head` and last `n` bytes `tail` (at most
  // kTailBytes, all of it when it is shorter) is not one whole stream: "" when its last page is
  // whole, ends the file and closes the stream its first page opened; otherwise what is wrong
  // (cut short, padding or other data after the last page, no page at all, a chain of streams).
  static std::string oggEndProblem(const unsigned char* head, size_t headBytes,
                                   const unsigned char* tail, size_t n);
  // Why the pages of a whole Ogg file are not all of the one stream its first page opens ("" when
  // they are), the file read through `read` (the bytes it put at the place given, 0 at the end).
  // The decoder searches a chain of streams link by link, and a damaged chain is not let go of
  // whole; a track of ours is one stream. A file is read through once (the longest track, 11 MB,
  // in about 11 ms), so this is asked when a file is first taken, not for each voice.
  static std::string chainProblem(const std::function<size_t(unsigned char*, size_t)>& read);
  // The same for a file on disk.
  static std::string chainProblem(const std::string& path);
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  int sampleRate() const { return rate_; }
  int channels() const { return channels_; }
  int64_t frames() const { return frames_; }
  // The sample of channel `ch` (a mono stream answers the same for both) at `frame`, decoding
  // the window it lies in when it is not the one held; 0 past the end or on damaged data.
  float at(int64_t frame, int ch);
  // The decoded samples held now (the window), in bytes.
  size_t windowBytes() const { return window_.capacity() * sizeof(float); }
  // Windows decoded so far (seeks included).
  int64_t windowsDecoded() const { return windows_; }

 private:
  AudioStream() = default;
  bool fill(int64_t frame);
  struct Decoder;
  std::unique_ptr<Decoder> decoder_;
  int rate_ = 0, channels_ = 0;
  int64_t frames_ = 0;
  std::vector<float> window_;  // interleaved
  int64_t start_ = 0;          // first frame of the window
  int count_ = 0;              // frames in it
  int64_t next_ = 0;           // the decoder's position
  int64_t windows_ = 0;
  bool broken_ = false;
};

}  // namespace plat
