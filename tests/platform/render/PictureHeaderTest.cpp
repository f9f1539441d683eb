// The picture header reader: what the atlas lets through to the decoder.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/PictureHeader.hpp"

using namespace plat;

namespace {

// Most significant byte first, as PNG stores its numbers: 13 becomes 00 00 00 0D. The braces build
// a string of exactly four bytes, zeros included.
std::string be32(uint32_t v) {
  return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
// Builds the signature and the IHDR chunk only, 33 bytes in all. The last four stand in the
// checksum's place and are zero whatever the size, so rows that expect success rely on a reader
// that doesn't verify it.
std::string png(uint32_t w, uint32_t h) {
  // Strings with zero bytes need an explicit length; a bare literal would end at its first zero.
  return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h) +
         std::string("\x08\x06\x00\x00\x00", 5) + be32(0);
}
// A JPEG start, a metadata segment of `padding` bytes, then the frame header.
std::string jpeg(uint16_t w, uint16_t h, size_t padding = 14, char sof = '\xC0') {
  std::string s("\xFF\xD8\xFF\xE1", 4);
  // The segment length counts its own two bytes, high byte first: a padding of 3000 is written as
  // 3002, 0B BA. Padding must stay at or below 65533 to fit.
  s += char((padding + 2) >> 8);
  s += char((padding + 2) & 255);
  s += std::string(padding, 'x');
  s += "\xFF\xFF";  // a fill byte before the next marker
  s += sof;
  s += std::string("\x00\x11\x08", 3);
  // A JPEG frame header holds the height before the width, the reverse of PNG.
  s += char(h >> 8);
  s += char(h);
  s += char(w >> 8);
  s += char(w);
  return s + std::string(9, '\x01');
}

// The 30000x1 row has few pixels in total, so it passes only if each side is checked by itself.
// The 2^31 row needs sizes kept unsigned until they are printed. Cutting the PNG at 20 bytes
// leaves its width but no height; cutting the JPEG at 1000 lands inside its metadata segment.
TEST(PictureHeader, ReadsThePngAndJpegSizesAndRefusesEverythingElseWithItsReason) {
  struct Case {
    const char* what;
    std::string bytes;
    int width, height;      // 0: refused
    const char* why;        // part of the reason
  } cases[] = {
      {"png", png(72, 80), 72, 80, ""},
      {"png at the largest size", png(4096, 1024), 4096, 1024, ""},
      {"jpeg after metadata", jpeg(1300, 970, 3000), 1300, 970, ""},
      {"progressive jpeg", jpeg(600, 338, 14, '\xC2'), 600, 338, ""},
      {"empty", "", 0, 0, "an empty file"},
      {"svg named .png",
       "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40000\" "
       "height=\"40000\"/>",
       0, 0, "not a PNG or JPEG picture (an SVG drawing)"},
      {"gif", "GIF89a\x01\x00\x01\x00", 0, 0, "(a GIF)"},
      {"text", "hello", 0, 0, "not a PNG or JPEG picture"},
      {"png wide", png(30000, 1), 0, 0, "30000x1 pixels, more than the 4096x4096"},
      {"png huge", png(20000, 20000), 0, 0, "20000x20000"},
      {"png 2^31", png(0x80000000u, 0x80000000u), 0, 0, "2147483648x2147483648"},
      {"png without pixels", png(0, 5), 0, 0, "no pixels (0x5)"},
      {"png cut short", png(72, 80).substr(0, 20), 0, 0, "cut short"},
      {"png signature only", png(72, 80).substr(0, 8), 0, 0, "cut short"},
      {"jpeg huge", jpeg(65000, 65000), 0, 0, "65000x65000"},
      {"jpeg cut short", jpeg(100, 100, 3000).substr(0, 1000), 0, 0, "cut short"},
      {"jpeg scan before frame", std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), 0, 0,
       "without a frame header"},
      {"jpeg zero-length segment", std::string("\xFF\xD8\xFF\xE0\x00\x00xxxx", 10), 0, 0,
       "segment of length 0"},
      {"jpeg garbage after start", std::string("\xFF\xD8\xFF\xE0\x00\x04xx\x12\x34xxxx", 14), 0,
       0, "no marker"},
  };
  for (const Case& c : cases) {
    // Fresh for each row, so an earlier reason can't satisfy a later one.
    std::string why;
    auto h = picture::readHeader(c.bytes, why);
    if (c.width) {
      // Must be an ASSERT: the lines below dereference `h`.
      ASSERT_TRUE(h) << c.what << ": " << why;
      EXPECT_EQ(h->width, c.width) << c.what;
      EXPECT_EQ(h->height, c.height) << c.what;
    } else {
      EXPECT_FALSE(h) << c.what;
      EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
    }
  }
}

// A picture file that stops before its end is refused, whatever its header says.
TEST(PictureHeader, APictureCutShortIsRefusedByItsEnd) {
  // Twelve bytes: length, type, checksum. The row that keeps nine of them ends one byte into the
  // checksum.
  const std::string pngEnd = be32(0) + "IEND" + std::string("\xAE\x42\x60\x82", 4);
  const std::string jpegEnd("\xFF\xD9", 2);
  const struct {
    const char* what;
    std::string bytes;
    PictureHeader::Format format;
    const char* why;  // "" for a whole picture
  } cases[] = {
      {"whole png", png(72, 80) + "pixels" + pngEnd, PictureHeader::Format::Png, ""},
      {"png cut in its pixels", png(72, 80) + "pix", PictureHeader::Format::Png, "PNG picture cut short"},
      {"png cut in its end chunk", png(72, 80) + pngEnd.substr(0, 9), PictureHeader::Format::Png,
       "PNG picture cut short"},
      {"whole jpeg", jpeg(100, 100) + "scan" + jpegEnd, PictureHeader::Format::Jpeg, ""},
      {"half a jpeg", jpeg(100, 100) + "sc", PictureHeader::Format::Jpeg, "JPEG picture cut short"},
      {"jpeg of one byte", "\xFF", PictureHeader::Format::Jpeg, "JPEG picture cut short"},
  };
  for (const auto& c : cases)
    EXPECT_NE(picture::endProblem(c.bytes, c.format).find(c.why), std::string::npos) << c.what;
  // The empty text is found in any string, so the loop can't show that a whole picture yields no
  // problem; this exact comparison does, for a PNG.
  EXPECT_EQ(picture::endProblem(png(1, 1) + pngEnd, PictureHeader::Format::Png), "");
}

}  // namespace
