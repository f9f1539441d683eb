// The header reader that stands before the picture decoder: any bytes give a PNG or JPEG size
// within the atlas's limits, or a reason.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/render/PictureHeader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string why;
  const auto header =
      plat::picture::readHeader({reinterpret_cast<const char*>(data), size}, why);
  if (header) {
    if (header->width < 1 || header->height < 1 || header->width > plat::picture::kMaxSide ||
        header->height > plat::picture::kMaxSide || !why.empty())
      std::abort();
  } else if (why.empty()) {
    std::abort();
  }
  return 0;
}
