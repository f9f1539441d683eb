/*
 * Tells PNG from JPEG by the leading bytes and reads the pixel size without decoding the picture.
 * readHeader picks the parser: png reads fixed offsets, jpeg walks from segment to segment, and
 * both hand the raw numbers to sized, which applies the size limits. A refusal returns nothing and
 * leaves its reason in `why`, which a success does not touch. endProblem stands apart: it looks at
 * the last bytes alone.
 */
#include "platform/render/PictureHeader.hpp"

#include <cstdint>

namespace plat::picture {

namespace {

// Big-endian. The casts through uint8_t keep bytes from 0x80 up from being sign-extended; callers
// check the bounds first.
uint32_t be32(std::string_view b, size_t at) {
  return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 |
         uint32_t(uint8_t(b[at + 2])) << 8 | uint32_t(uint8_t(b[at + 3]));
}
uint32_t be16(std::string_view b, size_t at) {
  return uint32_t(uint8_t(b[at])) << 8 | uint32_t(uint8_t(b[at + 1]));
}

std::optional<PictureHeader> sized(PictureHeader h, uint32_t w, uint32_t ht, std::string& why) {
  if (w == 0 || ht == 0) {
    why = "the picture has no pixels (" + std::to_string(w) + "x" + std::to_string(ht) + ")";
    return std::nullopt;
  }
  // Compared while still unsigned: a PNG side of 0x80000000 or more would be negative as an int
  // and slip under the limit.
  if (w > uint32_t(kMaxSide) || ht > uint32_t(kMaxSide)) {
    why = "the picture is " + std::to_string(w) + "x" + std::to_string(ht) +
          " pixels, more than the " + std::to_string(kMaxSide) + "x" + std::to_string(kMaxSide) +
          " an atlas page holds";
    return std::nullopt;
  }
  h.width = int(w);
  h.height = int(ht);
  return h;
}

// The first chunk of a PNG is its header: width and height, 4 bytes each.
std::optional<PictureHeader> png(std::string_view b, std::string& why) {
  // 24 bytes reach the end of the height: signature 8, chunk length 4, type 4, width 4, height 4.
  // The size test must come first, as be32 checks nothing.
  if (b.size() < 24 || be32(b, 8) != 13 || b.substr(12, 4) != "IHDR") {
    why = "a PNG picture cut short before its header";
    return std::nullopt;
  }
  return sized({PictureHeader::Format::Png}, be32(b, 16), be32(b, 20), why);
}

// A JPEG is a row of marked segments; the size stands in the frame segment (SOF0 to SOF15 but
// for the table markers C4, C8 and CC), which comes before the scan.
std::optional<PictureHeader> jpeg(std::string_view b, std::string& why) {
  size_t at = 2;
  while (true) {
    // Fill bytes of 0xFF may stand before a marker.
    while (at < b.size() && uint8_t(b[at]) == 0xFF && at + 1 < b.size() &&
           uint8_t(b[at + 1]) == 0xFF)
      ++at;
    // A jump over a segment may land beyond the end; that too ends as a picture cut short.
    if (at + 4 > b.size()) break;
    if (uint8_t(b[at]) != 0xFF) {
      why = "a damaged JPEG picture (no marker where one belongs)";
      return std::nullopt;
    }
    const uint8_t m = uint8_t(b[at + 1]);
    if (m == 0xD8 || m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {  // markers without a segment
      at += 2;
      continue;
    }
    if (m == 0xD9 || m == 0xDA) {
      why = "a JPEG picture without a frame header";
      return std::nullopt;
    }
    // The length counts its own two bytes but not the marker: at 2 with length 16, the next marker
    // is looked for at 20.
    const size_t length = be16(b, at + 2);
    if (length < 2) {
      why = "a damaged JPEG picture (a segment of length " + std::to_string(length) + ")";
      return std::nullopt;
    }
    if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
      // Length, precision, height, width.
      if (length < 7 || at + 9 > b.size()) break;
      // Height is stored before width, hence offset 7 ahead of 5.
      return sized({PictureHeader::Format::Jpeg}, be16(b, at + 7), be16(b, at + 5), why);
    }
    at += 2 + length;
  }
  why = "a JPEG picture cut short before its frame header";
  return std::nullopt;
}

}  // namespace

std::optional<PictureHeader> readHeader(std::string_view b, std::string& why) {
  if (b.empty()) {
    why = "an empty file";
    return std::nullopt;
  }
  static constexpr std::string_view kPng("\x89PNG\r\n\x1a\n", 8);
  if (b.substr(0, 8) == kPng) return png(b, why);
  if (b.size() >= 3 && uint8_t(b[0]) == 0xFF && uint8_t(b[1]) == 0xD8 && uint8_t(b[2]) == 0xFF)
    return jpeg(b, why);
  why = "not a PNG or JPEG picture";
  if (b.size() >= 6 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a"))
    why += " (a GIF)";
  else if (b.size() >= 12 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "WEBP")
    why += " (a WebP)";
  else if (b.substr(0, 2) == "BM")
    why += " (a bitmap)";
  else if (b.find("<svg") != std::string_view::npos && b.find("<svg") < 1024)
    why += " (an SVG drawing)";
  return std::nullopt;
}

std::string endProblem(std::string_view b, PictureHeader::Format format) {
  if (format == PictureHeader::Format::Png) {
    // The explicit 12 matters: the text starts with zero bytes, so without it the view would be
    // empty and match every file.
    static constexpr std::string_view kEnd("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
    return b.size() >= kEnd.size() && b.substr(b.size() - kEnd.size()) == kEnd
               ? ""
               : "a PNG picture cut short (it does not end in its end chunk)";
  }
  return b.size() >= 2 && uint8_t(b[b.size() - 2]) == 0xFF && uint8_t(b.back()) == 0xD9
             ? ""
             : "a JPEG picture cut short (it does not end in its end marker)";
}

}  // namespace plat::picture
