/*
 * Opens an Ogg Vorbis file for playing in windows and serves single samples from the window held.
 * open looks at the kind of file, its size and its two ends before the decoder sees it, then lets
 * libvorbisfile open it under a read budget that is lifted once the length is known. After that,
 * at answers from the window and calls fill when the frame lies outside it. chainProblem is a
 * separate scan that open does not run.
 */
#include "platform/audio/AudioStream.hpp"

#include <sys/stat.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/resources/Resources.hpp"

namespace plat {

namespace {

// The file under a stream, read through the decoder's callbacks so that what opening reads is
// counted: past `budget` a read fails (a negative budget: no bound).
struct FileSource {
  FILE* file = nullptr;
  int64_t budget = -1;
  bool spent = false;
};
// A read is cut to what is left of the budget, and only the one after that fails: with 100 bytes
// left, a request for 4096 gets 100 and the next gets 0. Setting errno lets the decoder tell this
// failure from the end of the file, since both return 0.
size_t sourceRead(void* out, size_t size, size_t count, void* src) {
  auto* s = static_cast<FileSource*>(src);
  size_t want = size * count;
  if (s->budget >= 0) {
    if (s->budget == 0) {
      s->spent = true;
      errno = EIO;
      return 0;
    }
    want = std::min(want, size_t(s->budget));
  }
  const size_t got = std::fread(out, 1, want, s->file);
  if (s->budget >= 0) s->budget -= int64_t(got);
  return size ? got / size : 0;
}
// Seeking costs no budget; only bytes read are counted.
int sourceSeek(void* src, ogg_int64_t offset, int whence) {
  return ::fseeko(static_cast<FileSource*>(src)->file, off_t(offset), whence);
}
long sourceTell(void* src) { return long(::ftello(static_cast<FileSource*>(src)->file)); }

}  // namespace

// Owns the file as well as the decoder state. The close callback is left null, so the file is
// closed here, after ov_clear, which runs only for a stream that did open.
struct AudioStream::Decoder {
  OggVorbis_File vf{};
  FileSource source;
  bool open = false;
  ~Decoder() {
    if (open) ov_clear(&vf);
    if (source.file) std::fclose(source.file);
  }
};

std::string AudioStream::oggEndProblem(const unsigned char* head, size_t headBytes,
                                       const unsigned char* tail, size_t n) {
  // The first page's stream number (the header's bytes 14 to 17): the last page must be its.
  constexpr size_t kPageHeader = 27;
  if (headBytes < kPageHeader || std::memcmp(head, "OggS", 4) != 0) return "not an Ogg Vorbis file";
  // The number is stored low byte first, so bytes 01 02 00 00 make 0x201 whatever the machine's
  // own byte order.
  const uint32_t first = uint32_t(head[14]) | uint32_t(head[15]) << 8 | uint32_t(head[16]) << 16 |
                         uint32_t(head[17]) << 24;
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char* buffer = ogg_sync_buffer(&sync, long(n));
  if (!buffer) {
    ogg_sync_clear(&sync);
    return "cannot be checked";
  }
  std::memcpy(buffer, tail, n);
  ogg_sync_wrote(&sync, long(n));
  size_t at = 0, lastEnd = 0;
  bool any = false, closes = false;
  uint32_t last = 0;
  ogg_page page;
  for (;;) {
    // The result is the length of a whole page, or minus the bytes skipped in search of one;
    // adding up both keeps `at` an offset into the tail. The tail may begin inside a page, so a
    // first skip is normal: 300 bytes skipped and a page of 4000 put lastEnd at 4300.
    const long r = ogg_sync_pageseek(&sync, &page);
    if (r == 0) break;  // what is left is no whole page
    if (r < 0) {
      at += size_t(-r);
      continue;
    }
    at += size_t(r);
    lastEnd = at;
    any = true;
    closes = ogg_page_eos(&page) != 0;
    last = uint32_t(ogg_page_serialno(&page));
  }
  ogg_sync_clear(&sync);
  if (!any) return "damaged or padded: no Ogg page at its end";
  if (lastEnd < n) {
    const std::string_view rest(reinterpret_cast<const char*>(tail) + lastEnd, n - lastEnd);
    if (rest.find("OggS") != std::string_view::npos) return "cut short inside its last Ogg page";
    return "damaged or padded: " + std::to_string(n - lastEnd) +
           " bytes that are no Ogg page after its last one";
  }
  if (!closes) return "cut short: its last Ogg page does not end the stream";
  // A chain of streams is no track of ours (and a damaged chain is searched link by link).
  if (last != first) return "a chain of Ogg streams, not one stream";
  return "";
}

// Feeds the file to the Ogg sync layer in chunks and compares each page's stream number with the
// first one's, ending at the first that differs or when a read gives nothing. Data without any
// page also gives "", so this does not tell whether a file is Ogg at all.
std::string AudioStream::chainProblem(const std::function<size_t(unsigned char*, size_t)>& read) {
  constexpr size_t kChunk = 64u << 10;
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  ogg_page page;
  bool first = true;
  int serial = 0;
  std::string why;
  for (;;) {
    // Asked for again in each round, because the sync layer may move its storage as it grows.
    auto* buffer = reinterpret_cast<unsigned char*>(ogg_sync_buffer(&sync, long(kChunk)));
    const size_t n = buffer ? read(buffer, kChunk) : 0;
    ogg_sync_wrote(&sync, long(n));
    int got;
    while (why.empty() && (got = ogg_sync_pageout(&sync, &page)) != 0) {
      if (got < 0) continue;  // a damaged stretch: the decoder plays silence over it
      if (first) serial = ogg_page_serialno(&page);
      else if (ogg_page_serialno(&page) != serial) why = "a chain of Ogg streams, not one stream";
      first = false;
    }
    if (n == 0 || !why.empty()) break;
  }
  ogg_sync_clear(&sync);
  return why;
}

std::string AudioStream::chainProblem(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return "cannot be opened";
  const std::string why =
      chainProblem([f](unsigned char* out, size_t n) { return std::fread(out, 1, n, f); });
  std::fclose(f);
  return why;
}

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
  Decoder& d = *s->decoder_;
  // From here the decoder owns the file, so each early return below closes it.
  d.source.file = f;
  struct stat st {};
  // Asked of the open file, since the path may lead to another file by now.
  if (::fstat(::fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
    why = "cannot be read";
    return nullptr;
  }
  if (uint64_t(st.st_size) > kMaxFileBytes) {
    why = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
    return nullptr;
  }
  // Its ends first: a track cut short or padded out is refused before the decoder searches it.
  {
    unsigned char head[32] = {};
    const size_t headBytes = std::fread(head, 1, sizeof head, f);
    const size_t n = size_t(std::min<uint64_t>(uint64_t(st.st_size), kTailBytes));
    std::vector<unsigned char> tail(n);
    if (::fseeko(f, off_t(st.st_size) - off_t(n), SEEK_SET) != 0 ||
        std::fread(tail.data(), 1, n, f) != n) {
      why = "cannot be read";
      return nullptr;
    }
    if (std::string end = oggEndProblem(head, headBytes, tail.data(), n); !end.empty()) {
      why = end;
      return nullptr;
    }
    // The decoder starts reading at the current position, which the checks have moved.
    std::rewind(f);
  }
  // The reads of the head and tail went straight to the file and are not counted.
  d.source.budget = kOpenReadBytes;
  const ov_callbacks cb{sourceRead, sourceSeek, nullptr, sourceTell};
  const bool opened = ov_open_callbacks(&d.source, &d.vf, nullptr, 0, cb) == 0;
  d.open = opened;
  // Tested before `opened`, so that a spent budget is named as the reason and refuses the file
  // even when the open went through.
  if (d.source.spent) {
    why = "damaged: opening it read more than " + std::to_string(kOpenReadBytes >> 20) + " MB";
    return nullptr;
  }
  if (!opened) {
    why = "not an Ogg Vorbis file";
    return nullptr;
  }
  const vorbis_info* info = ov_info(&d.vf, -1);
  const ogg_int64_t total = ov_pcm_total(&d.vf, -1);
  d.source.budget = -1;  // playing reads it all, window by window
  if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0 || total <= 0) {
    why = "not a mono or stereo Ogg Vorbis stream of known length";
    return nullptr;
  }
  s->rate_ = int(info->rate);
  s->channels_ = info->channels;
  s->frames_ = total;
  // A stereo window is 8192 * 2 = 16384 floats. fill asks for no more frames than are still
  // lacking, so decoding does not have to grow the buffer.
  s->window_.reserve(size_t(kWindowFrames) * size_t(s->channels_));
  return s;
}

AudioStream::~AudioStream() = default;

// Decodes a window that begins at the very frame asked for, not at a multiple of the window size:
// a jump to 10000 holds 10000 to 18191. False means that no frame was decoded.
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
  // One read may give fewer frames than asked for, so reading goes on until the window is full or
  // the data ends.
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
  // When the next window wanted follows directly on this one, its first frame equals next_ and no
  // seek is needed.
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
  // In a stereo window that starts at 8192, channel 1 of frame 8200 is at (8200 - 8192) * 2 + 1 =
  // 17.
  const size_t i = size_t(frame - start_) * size_t(channels_) + size_t(channels_ > 1 ? ch : 0);
  return window_[i];
}

}  // namespace plat
