/*
 * Turns a JSON description into an RGBA tile sheet by computing every pixel, with no image file
 * involved. Load checks the name, reads the text and hands it to Generate, which validates all of
 * it into a list of classes, each a run of tile ids with a style and two colours, before painting
 * anything. Paint then decides each pixel from the class, the tile's place in its run and the
 * pixel's position alone, so no state passes between pixels. Errors travel back as text, and the
 * caller's sheet is replaced only on success.
 */
#include "tilemap/TileSheet.hpp"
#include "platform/resources/JsonText.hpp"
#include "platform/resources/Resources.hpp"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

namespace Delve {

namespace {

using Json = nlohmann::ordered_json;
using Rgba = std::array<uint8_t, 4>;

enum class Style {
  Floor,
  Planks,
  Stairs,
  Door,
  Doorway,
  Broken,
  Torch,
  Wall,
  Rug,
  Block,
  Banner,
  Water,
  Light
};

// The spellings accepted for "Style", matched exactly; a style without an entry here can't be
// chosen by a description.
const struct {
  const char* name;
  Style style;
} kStyles[] = {{"floor", Style::Floor}, {"planks", Style::Planks},   {"stairs", Style::Stairs},
               {"door", Style::Door},   {"doorway", Style::Doorway}, {"broken", Style::Broken},
               {"torch", Style::Torch}, {"wall", Style::Wall},       {"rug", Style::Rug},
               {"block", Style::Block}, {"banner", Style::Banner},   {"water", Style::Water},
               {"light", Style::Light}};

// Both ends of the run are inclusive, so first equal to last is a single tile.
struct TileClass {
  int first = 0, last = 0;
  Style style = Style::Floor;
  Rgba color{}, accent{};
};

// A small deterministic hash for speckles.
uint32_t Hash(uint32_t a, uint32_t b, uint32_t c) {
  // Unsigned arithmetic wraps by definition, and the shifts fold high bits into the low ones that
  // the callers' small remainders depend on.
  uint32_t h = a * 374761393u + b * 668265263u + c * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Scales the colour but keeps alpha. The clamp matters for factors above 1: 240 at 1.2 gives 288,
// which is stored as 255 instead of wrapping to 32.
Rgba Shade(const Rgba& c, float f) {
  auto ch = [&](uint8_t v) { return uint8_t(std::clamp(std::lround(v * f), 0L, 255L)); };
  return {ch(c[0]), ch(c[1]), ch(c[2]), c[3]};
}

constexpr Rgba kClear{0, 0, 0, 0};

// Colour of pixel (x, y) of a tile of size s, y counted from the tile's top; k is the position of
// the tile inside its class's run of ids.
Rgba Paint(const TileClass& t, int k, int s, int x, int y) {
  const Rgba& c = t.color;
  const Rgba& a = t.accent;
  // A quarter of the tile, kept at 1 or more because tiles under 4 pixels would otherwise divide
  // by zero below.
  const int q = std::max(1, s / 4);
  switch (t.style) {
    case Style::Floor:
      if (x == 0 || y == 0) return Shade(c, 0.8f);
      return Hash(x, y, k) % 9 == 0 ? a : c;
    case Style::Planks:
      if (y % q == 0) return a;
      // One vertical joint per plank, moved by a third of a tile from row to row. With s 16 and k
      // 0 the joints fall at x 0, 11, 6 and 1.
      return (x + (y / q) * (s / 3) + k) % s == 0 ? a : Shade(c, 1.0f - 0.05f * float(y / q % 2));
    case Style::Stairs:
      return y % q == 0 ? a : Shade(c, 1.0f - 0.2f * float(y / q));
    case Style::Door:
      if (x < 2 || x >= s - 2 || y < 2) return a;
      if (x == s * 3 / 4 && y == s / 2) return Rgba{230, 210, 80, 255};
      return x % q == 0 ? Shade(c, 0.85f) : c;
    case Style::Doorway:
      return (x < 2 || x >= s - 2 || y < 2) ? c : a;
    case Style::Broken:
      if (x < 2 || x >= s - 2 || y < 2) return c;
      return (x + y) % s < s / 2 ? Shade(c, 0.7f) : a;
    case Style::Torch:
    case Style::Wall: {
      const int row = y / q;
      const int offset = (row % 2) * (s / 4);
      // Bricks are half a tile wide and odd rows shift by half a brick: with s 16 the joints are
      // at x 0 and 8, then at x 4 and 12. The fallback divisor of 1 serves one-pixel tiles.
      const bool mortar = y % q == 0 || (x + offset) % (s / 2 > 0 ? s / 2 : 1) == 0;
      if (t.style == Style::Torch) {
        // A flame on a bracket; its height flickers with the frame.
        const int cx = s / 2;
        // With s 16 the flame is 5 pixels above the middle for k 0 and 7 for k 1, so its top moves
        // from y 3 to y 1 while its foot stays put.
        const int height = s / 3 + int(std::lround(std::sin(k * 1.7) * s / 10.0));
        const int top = s / 2 - height;
        if (y >= s * 2 / 3 && y < s * 2 / 3 + 2 && std::abs(x - cx) <= 2)
          return Rgba{60, 40, 20, 255};
        if (y >= top && y < s * 2 / 3) {
          // Runs from 0 at the tip towards 1 at the foot and widens the flame: with s 16 and top
          // 3, half grows from 1 to 3. The pale core is tested first, as it lies inside the
          // accent-coloured part.
          const float f = float(y - top) / float(std::max(1, s * 2 / 3 - top));
          const int half = int(1 + f * s / 6);
          if (std::abs(x - cx) <= half / 2) return Rgba{255, 240, 160, 255};
          if (std::abs(x - cx) <= half) return a;
        }
      }
      // A torch's accent is its flame, so its mortar is a darker wall colour.
      if (mortar) return t.style == Style::Wall ? a : Shade(c, 0.65f);
      return c;
    }
    case Style::Rug:
      // The clear margin has to be tested before the border, whose wider limits would otherwise
      // cover it too.
      if (x < 1 || x >= s - 1 || y < 2 || y >= s - 2) return kClear;
      if (x < 2 || x >= s - 2 || y < 3 || y >= s - 3) return a;
      return (x + y + k) % 4 == 0 ? Shade(c, 1.2f) : c;
    case Style::Block:
      if (x < 2 || x >= s - 2 || y < 2 || y >= s - 2) return kClear;
      if (x == 2 || x == s - 3 || y == 2 || y == s - 3) return a;
      return Hash(x / 3, y / 3, k) % 5 == 0 ? Shade(c, 0.8f) : c;
    case Style::Banner: {
      // Shifts both edges together, so the width stays constant: with s 16 the cloth spans x 4..11
      // for k 0, 5..12 for k 1 and 3..10 for k 4.
      const int sway = int(std::lround(std::sin(k * 0.9) * 1.5));
      const int left = s / 4 + sway, right = s - s / 4 + sway;
      if (y < 1 || y >= s - 2 || x < left || x >= right) return kClear;
      return (y == 1 || y == s / 2) ? a : c;
    }
    case Style::Water:
      // Each further id moves the diagonal crests 3 pixels to the left, and they return to their
      // first place after 8 ids.
      return (x + 2 * y + 3 * k) % 8 == 0 ? a : Shade(c, 1.0f - 0.04f * float((x + k) % 3));
    case Style::Light: {
      // Position in the run of 32 light levels: 0 never seen, 7 seen before, 8..31 lit now.
      uint8_t alpha = 255;
      if (k == 7) {
        alpha = 170;
      } else if (k > 7) {
        // Fades from 153 at level 8 to 0 at level 31, where the tile no longer darkens what lies
        // beneath.
        alpha = uint8_t(std::lround(160.0 * (1.0 - (k - 7) / 24.0)));
      }
      return {c[0], c[1], c[2], alpha};
    }
  }
  return kClear;
}

// Accepts only a JSON integer within lo..hi, so 3.0 is refused. The range is checked in 64 bits
// before narrowing to int, and `out` is untouched on failure.
bool ReadInt(const Json& j, const char* key, int lo, int hi, int& out, std::string& error,
             const std::string& where) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer() || it->get<int64_t>() < lo ||
      it->get<int64_t>() > hi) {
    error = where + "\"" + key + "\" must be an integer from " + std::to_string(lo) + " to " +
            std::to_string(hi);
    return false;
  }
  out = int(it->get<int64_t>());
  return true;
}

// On failure `out` may already hold the first channels, so the caller has to drop it. Alpha isn't
// read: it becomes 255.
bool ReadRgb(const Json& j, const char* key, Rgba& out, std::string& error,
             const std::string& where) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() != 3) {
    error = where + "\"" + key + "\" must be three channels 0..255";
    return false;
  }
  for (size_t i = 0; i < 3; ++i) {
    const Json& v = (*it)[i];
    if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 255) {
      error = where + "\"" + key + "\" must be three channels 0..255";
      return false;
    }
    out[i] = uint8_t(v.get<int64_t>());
  }
  out[3] = 255;
  return true;
}

}  // namespace

bool TileSheet::Generate(std::string_view description, TileSheet& out, std::string& error) {
  Json root;
  std::string problem;
  if (!plat::parseJson(description, root, problem)) {
    error = "tile sheet description is " + problem;
    return false;
  }
  if (!root.is_object()) {
    error = "tile sheet description is not a JSON object";
    return false;
  }
  int size = 0, across = 0, rows = 0;
  // TileSize must come first: it divides 4096 to limit the other two, and a failure stops the
  // chain before a zero could divide. At size 32 up to 128 tiles fit each way.
  if (!ReadInt(root, "TileSize", 1, 256, size, error, "tile sheet: ") ||
      !ReadInt(root, "TilesAcross", 1, 4096 / size, across, error, "tile sheet: ") ||
      !ReadInt(root, "Rows", 1, 4096 / size, rows, error, "tile sheet: "))
    return false;
  const auto list = root.find("Classes");
  if (list == root.end() || !list->is_array()) {
    error = "tile sheet: \"Classes\" must be an array";
    return false;
  }
  std::vector<TileClass> classes;
  for (const Json& entry : *list) {
    // Every accepted entry is appended, so the count so far is the zero-based position of this
    // one.
    const std::string where = "tile sheet class " + std::to_string(classes.size()) + ": ";
    if (!entry.is_object()) {
      error = where + "not a JSON object";
      return false;
    }
    TileClass t;
    // First is the lower limit for Last, which keeps a run from being empty or reversed, and both
    // must name a tile on the sheet.
    if (!ReadInt(entry, "First", 0, across * rows - 1, t.first, error, where) ||
        !ReadInt(entry, "Last", t.first, across * rows - 1, t.last, error, where) ||
        !ReadRgb(entry, "Color", t.color, error, where) ||
        !ReadRgb(entry, "Accent", t.accent, error, where))
      return false;
    const auto style = entry.find("Style");
    const std::string name =
        style != entry.end() && style->is_string() ? style->get<std::string>() : "";
    bool known = false;
    for (const auto& s : kStyles)
      if (name == s.name) {
        t.style = s.style;
        known = true;
      }
    if (!known) {
      error = where + "unknown \"Style\" \"" + name + "\"";
      return false;
    }
    classes.push_back(t);
  }

  TileSheet sheet;
  sheet.Width = across * size;
  sheet.Height = rows * size;
  sheet.PixelsPerUnit = float(size);
  // Zero bytes leave tiles that belong to no class fully transparent.
  sheet.Pixels.assign(size_t(sheet.Width) * size_t(sheet.Height) * 4, 0);
  // Classes are painted in list order, and a later one overwrites shared ids completely, clear
  // pixels included.
  for (const TileClass& t : classes) {
    for (int id = t.first; id <= t.last; ++id) {
      // With 8 tiles across, id 19 is column 3, row 2; at size 16 its top left pixel is (48, 32).
      const int col = id % across, row = id / across;
      for (int y = 0; y < size; ++y) {
        // Tile rows and stored pixel rows both count from the sheet's top.
        const int py = row * size + y;
        for (int x = 0; x < size; ++x) {
          const Rgba c = Paint(t, id - t.first, size, x, y);
          uint8_t* p =
              sheet.Pixels.data() + (size_t(py) * size_t(sheet.Width) + size_t(col * size + x)) * 4;
          std::copy(c.begin(), c.end(), p);
        }
      }
    }
  }
  out = std::move(sheet);
  return true;
}

bool TileSheet::Load(const std::string& name, TileSheet& out, std::string& error) {
  // Refused before any read, so the name can't select another directory; two adjacent dots are
  // refused even inside a name such as "a..b".
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      name.find("..") != std::string::npos) {
    error = "tile sheet name \"" + name + "\" is not a plain file name";
    return false;
  }
  // A description is a few kilobytes; anything but a regular file within the limit is refused.
  const std::string path = plat::Resources::displayName("maps/" + name);
  std::string why;
  const auto text = plat::Resources::readFile(path, why);
  if (!text) {
    error = path + ": " + why;
    return false;
  }
  if (!Generate(*text, out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace Delve
