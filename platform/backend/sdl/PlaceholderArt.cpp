#include "platform/backend/sdl/PlaceholderArt.hpp"

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/TextRenderer.hpp"
#include "platform/render/SpriteCatalog.hpp"

namespace plat::sdl {

namespace {

// FNV-1a over the bytes. The result depends on nothing but the name, so a look stays the same from
// run to run, which std::hash does not promise.
uint32_t hashName(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// `h` is in degrees from 0 up to 360, `s` and `v` in 0..1. For h 90, s 0.55, v 0.85: c is 0.4675,
// x half of that and m 0.3825, giving about (0.62, 0.85, 0.38).
Color hsv(float h, float s, float v) {
  float c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  if (h < 60)
    r = c, g = x;
  else if (h < 120)
    r = x, g = c;
  else if (h < 180)
    g = c, b = x;
  else if (h < 240)
    g = x, b = c;
  else if (h < 300)
    r = x, b = c;
  else
    r = c, b = x;
  return {r + m, g + m, b + m, 1};
}

// Up to three characters from the name: its capitals and digits, else its first letters.
std::string shortLabel(const std::string& name) {
  std::string caps;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    bool wordStart = i == 0 || name[i - 1] == '_' || name[i - 1] == '-' || name[i - 1] == ' ';
    // Lower-case letters count only at the start of a word and are raised to capitals:
    // "fire_ball2" gives "FB2".
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || (wordStart && c >= 'a' && c <= 'z'))
      caps += char(c >= 'a' && c <= 'z' ? c - 32 : c);
  }
  // Reached when no character qualified, for example when the name is made of non-ASCII bytes.
  if (caps.empty()) caps = name.substr(0, 2);
  return caps.substr(0, 3);
}

// Signed inside test for a shape in unit coordinates (-1..1, y up).
bool insideShape(Shape s, float x, float y) {
  switch (s) {
    case Shape::Box:
      return std::fabs(x) <= 0.92f && std::fabs(y) <= 0.92f;
    case Shape::RoundBox: {
      // How far the point lies beyond the centre of its corner's circle, per axis. Along the
      // straight sides one of the two is 0, so the same test covers sides and corners.
      float r = 0.35f, ax = std::max(std::fabs(x) - (0.92f - r), 0.0f),
            ay = std::max(std::fabs(y) - (0.92f - r), 0.0f);
      return ax * ax + ay * ay <= r * r;
    }
    case Shape::Circle:
      return x * x + y * y <= 0.92f * 0.92f;
    case Shape::Triangle:
      return y >= -0.85f && std::fabs(x) <= (0.9f - y) * 0.5f * 0.95f + 0.02f && y <= 0.9f;
    case Shape::Diamond:
      return std::fabs(x) + std::fabs(y) <= 0.95f;
    case Shape::Arrow:  // points right: a shaft and a head
      return (x <= 0.3f && x >= -0.95f && std::fabs(y) <= 0.28f) ||
             (x > 0.3f && x <= 0.95f && std::fabs(y) <= (0.95f - x) * 1.2f);
    case Shape::Star: {
      float a = std::atan2(y, x), r = std::sqrt(x * x + y * y);
      // Folds the angle into five equal sectors; k is 0 in a notch and 1 at a tip, so the
      // outline's radius runs from 0.42 to 0.95. Adding 100 whole turns keeps fmod's argument
      // positive for the negative angles atan2 returns.
      float k = std::fabs(std::fmod(a * 5 / 6.2831853f + 100.25f, 1.0f) - 0.5f) * 2;  // 0..1
      return r <= 0.42f + 0.53f * k;
    }
    case Shape::Hexagon: {
      float ax = std::fabs(x), ay = std::fabs(y);
      return ay <= 0.82f && ax * 0.866f + ay * 0.5f <= 0.82f;
    }
  }
  return false;
}

}  // namespace

SpriteLook PlaceholderArt::look(const std::string& name) const {
  if (auto it = looks_.find(name); it != looks_.end()) return it->second;
  std::shared_ptr<const Sprite> s = name.empty() ? nullptr : SpriteCatalog::get().find(name);
  // A sprite cut from a texture has no drawable shape of its own here, so it gets the derived
  // look, as unknown and empty names do.
  if (!s || s->placeholder || s->shape == SpriteShape::Texture) return derived(name);
  SpriteLook l;
  switch (s->shape) {
    case SpriteShape::RoundRect:
      l.shape = Shape::RoundBox;
      break;
    case SpriteShape::Arrow:
      l.shape = Shape::Arrow;
      break;
    case SpriteShape::Star:
      l.shape = Shape::Star;
      break;
    case SpriteShape::Circle:
      l.shape = Shape::Circle;
      break;
    case SpriteShape::Triangle:
      l.shape = Shape::Triangle;
      break;
    case SpriteShape::Diamond:
      l.shape = Shape::Diamond;
      break;
    case SpriteShape::Hexagon:
      l.shape = Shape::Hexagon;
      break;
    default:
      l.shape = Shape::Box;
      break;
  }
  l.color = s->color;
  l.label = s->label;
  // The image keeps the sprite's proportions.
  l.width = std::clamp(int(std::lround(s->size.x * 64)), 4, 512);
  // 64 pixels to a unit: a side of 1.5 becomes 96, one of 0.05 is raised to 4 and one of 10 is cut
  // to 512.
  l.height = std::clamp(int(std::lround(s->size.y * 64)), 4, 512);
  return l;
}

SpriteLook PlaceholderArt::derived(const std::string& name) {
  uint32_t h = hashName(name);
  SpriteLook l;
  // The 8 must equal the number of Shape values. The hue below comes from higher bits of the hash,
  // so names that share a shape can still differ in colour.
  l.shape = Shape(h % 8);
  l.color = hsv(float((h >> 8) % 360), 0.55f, 0.85f);
  l.label = shortLabel(name);
  return l;
}

void PlaceholderArt::setLook(const std::string& name, const SpriteLook& look) {
  looks_[name] = look;
  // The cached image shows the old look; dropping it makes the next image() call draw again. A
  // reference image() returned earlier for this name is dead from here on.
  images_.erase(name);
}

const PixelImage& PlaceholderArt::image(std::string_view name) {
  // The map's transparent comparison finds a string_view directly, so a string is built only on a
  // miss. Map nodes do not move, so returned references survive later insertions.
  auto it = images_.find(name);
  if (it != images_.end()) return it->second;
  std::string key(name);
  PixelImage img = draw(look(key), text_);
  img.version = newPixelVersion();
  return images_.emplace(std::move(key), std::move(img)).first->second;
}

PixelImage PlaceholderArt::draw(const SpriteLook& look, const TextRenderer* text) {
  // Drawn at least 96 pixels on the short side so the label stays readable when scaled.
  float up = std::max(1.0f, 96.0f / float(std::max(1, std::min(look.width, look.height))));
  PixelImage img;
  // A 100 by 20 look has up 4.8 and becomes 480 by 96. The 512 limit applies to each side
  // separately.
  img.width = std::min(512, int(std::lround(look.width * up)));
  img.height = std::min(512, int(std::lround(look.height * up)));
  img.rgba.assign(size_t(img.width) * size_t(img.height) * 4, 0);
  Color edge{look.color.r * 0.45f, look.color.g * 0.45f, look.color.b * 0.45f, look.color.a};
  float border = 0.09f;
  for (int py = 0; py < img.height; ++py)
    for (int px = 0; px < img.width; ++px) {
      // 4×4 samples per pixel for smooth edges.
      int in = 0, core = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          float x = ((px + (sx + 0.5f) / 4) / img.width) * 2 - 1;
          // Rows count downwards but the shape's y points up, hence the reversed sign.
          float y = 1 - ((py + (sy + 0.5f) / 4) / img.height) * 2;
          if (insideShape(look.shape, x, y)) {
            ++in;
            // Dividing by 0.91 tests against the shape shrunk to 91 percent; samples inside the
            // full shape but outside the small one form the border.
            if (insideShape(look.shape, x / (1 - border), y / (1 - border))) ++core;
          }
        }
      if (!in) continue;
      // With 8 of 16 samples inside and 4 of those in the core, the pixel gets half the alpha and
      // a colour midway between border and fill.
      float coverage = in / 16.0f, inner = in ? float(core) / float(in) : 0;
      Color c = Color::lerp(edge, look.color, inner);
      uint8_t* p = &img.rgba[(size_t(py) * size_t(img.width) + size_t(px)) * 4];
      p[0] = uint8_t(std::lround(clamp01(c.r) * 255));
      p[1] = uint8_t(std::lround(clamp01(c.g) * 255));
      p[2] = uint8_t(std::lround(clamp01(c.b) * 255));
      p[3] = uint8_t(std::lround(clamp01(c.a * coverage) * 255));
    }
  if (!text || look.label.empty()) return img;
  // The label: white with a dark shadow, as large as fits in the middle of the shape.
  int size = std::max(8, int(std::min(img.height * 0.42f, img.width * 0.9f)));
  std::vector<TextSpan> runs{{look.label, Color(1, 1, 1, 1)}};
  int tw = 0, th = 0;
  text->measure(runs, size, 0, tw, th);
  // Shrinks by a fifth until the text takes at most 80 percent of the width or the size is 8 or
  // less: 40, 32, 25, 20 and so on.
  while (size > 8 && tw > img.width * 0.8f) {
    size = size * 4 / 5;
    text->measure(runs, size, 0, tw, th);
  }
  SDL_Surface* s = text->rasterize(runs, size, TextAlign::MiddleCenter, 0);
  if (!s) return img;
  int ox = (img.width - s->w) / 2, oy = (img.height - s->h) / 2;
  SDL_LockSurface(s);
  // The shifted dark pass must come first, so that the white pass covers it and leaves only the
  // shadow's rim.
  for (int pass = 0; pass < 2; ++pass) {
    int shift = pass == 0 ? std::max(1, size / 16) : 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        int dx = ox + x + shift, dy = oy + y + shift;
        if (dx < 0 || dy < 0 || dx >= img.width || dy >= img.height) continue;
        // The pitch is in bytes and the pixels are read as 32-bit ARGB words, so this relies on
        // rasterize() returning that format.
        uint32_t argb =
            static_cast<const uint32_t*>(s->pixels)[size_t(y) * size_t(s->pitch / 4) + size_t(x)];
        float a = float(argb >> 24) / 255.0f;
        if (a <= 0) continue;
        uint8_t* p = &img.rgba[(size_t(dy) * size_t(img.width) + size_t(dx)) * 4];
        float v = pass == 0 ? 0.08f * 255 : 255;
        for (int k = 0; k < 3; ++k) p[k] = uint8_t(std::lround(p[k] * (1 - a) + v * a));
        // Taking the larger alpha keeps text visible where it reaches past the shape, without
        // making the shape itself more transparent.
        p[3] = uint8_t(std::max(float(p[3]), a * 255));
      }
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return img;
}

}  // namespace plat::sdl
