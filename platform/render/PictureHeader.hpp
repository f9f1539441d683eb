#pragma once
// What a picture file of the art set is before it is decoded: its format, known by the bytes it
// starts with (never by its name), and its size in pixels, read from its header. The art set
// ships PNG and JPEG pictures only; anything else (an SVG, a GIF, a truncated or empty file)
// is refused here, so the decoder never sees it, and so is a picture too big for the atlas.
#include <optional>
#include <string>
#include <string_view>

namespace plat {

struct PictureHeader {
  enum class Format { Png, Jpeg };
  Format format = Format::Png;
  int width = 0, height = 0;
};

namespace picture {

// The largest side, in pixels, of a picture the atlas takes: pictures up to 1024 share its
// pages, bigger ones get a page of their own up to this size.
constexpr int kMaxSide = 4096;
// The largest picture file read: no PNG or JPEG of that size fits within kMaxSide.
constexpr size_t kMaxFileBytes = size_t(64) << 20;

// The header of the picture file whose bytes are `bytes`; nothing (with `why`) when it is
// empty, no PNG or JPEG, its header is cut short or its size is nil or beyond kMaxSide.
std::optional<PictureHeader> readHeader(std::string_view bytes, std::string& why);

// Why the whole file `bytes` of that format does not end as a whole picture does ("" when it
// does): a PNG ends in its end chunk, a JPEG in its end marker. A picture cut short would be
// decoded as far as it goes with no word, the rest of it grey or clear.
std::string endProblem(std::string_view bytes, PictureHeader::Format format);

}  // namespace picture
}  // namespace plat
