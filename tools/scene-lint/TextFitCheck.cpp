#include "TextFitCheck.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string_view>

#include "Contrast.hpp"
#include "core/Localization.hpp"
#include "core/TextLocalizer.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/device/Device.hpp"
#include "platform/render/ArtMap.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneLoader.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LayoutGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TextFit.hpp"

#if CASTLE_HAVE_SDL
#include "platform/backend/sdl/ArtAtlas.hpp"
#include "platform/backend/sdl/PlaceholderArt.hpp"
#include "platform/backend/sdl/TextRenderer.hpp"
#include "platform/backend/sdl/TtfTextMeasure.hpp"
#endif

namespace scenelint {

#if CASTLE_HAVE_SDL  // the texts are measured with the desktop backend's fonts
namespace {

namespace fs = std::filesystem;
using Table = Localization::Table;

struct Language {
  const char* name;  // the table's file name, as the game's text folder holds them
  Table table;
};

// A format argument ("{0}", "{1:N0}") as the widest number a screen usually shows there.
std::string withSampleNumbers(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '{') {
      size_t close = s.find('}', i);
      if (close != std::string::npos && close > i + 1 && s[i + 1] >= '0' && s[i + 1] <= '9') {
        out += "999";
        i = close;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

// A fitKeys pattern: "*" stands for a number (one or more digits), everything else for itself.
bool matchesKey(std::string_view pattern, std::string_view key) {
  if (pattern.empty()) return key.empty();
  if (pattern[0] != '*')
    return !key.empty() && key[0] == pattern[0] && matchesKey(pattern.substr(1), key.substr(1));
  size_t digits = 0;
  while (digits < key.size() && key[digits] >= '0' && key[digits] <= '9') ++digits;
  for (size_t n = digits; n >= 1; --n)
    if (matchesKey(pattern.substr(1), key.substr(n))) return true;
  return false;
}

std::string pathOf(const plat::GameObject& o) {
  std::string p;
  for (const plat::Transform* t = &o.transform(); t; t = t->parent())
    p = "/" + t->gameObject().name() + p;
  return p;
}

// Layout groups place their children: parents first, so that sizes settle top-down.
void layOut(plat::GameObject& o) {
  for (plat::Component* c : o.components())
    if (auto* g = dynamic_cast<plat::LayoutGroup*>(c)) g->layout();
  for (plat::Transform* t : o.transform().children()) layOut(t->gameObject());
}

// The default language's keys each fitKeys pattern matches, found once per pattern: a table of
// many keys costs one pass per pattern, not one per text and language.
class KeyIndex {
 public:
  explicit KeyIndex(const Table& keys) : keys_(keys) {}
  const std::vector<std::string>& matching(const std::string& pattern) {
    auto it = found_.find(pattern);
    if (it != found_.end()) return it->second;
    std::vector<std::string> matched;
    for (const auto& kv : keys_)
      if (matchesKey(pattern, kv.first)) matched.push_back(kv.first);
    std::sort(matched.begin(), matched.end());
    return found_.emplace(pattern, std::move(matched)).first->second;
  }

 private:
  const Table& keys_;
  std::map<std::string, std::vector<std::string>> found_;
};

// A composed fitKeys entry's pieces: keys, key patterns and 'quoted' literals joined by " + "
// (a number at its largest is a literal alone: "'9999999'").
std::vector<std::string> pieces(const std::string& entry) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t plus = entry.find(" + ", start);
    out.push_back(entry.substr(start, plus == std::string::npos ? plus : plus - start));
    if (plus == std::string::npos) return out;
    start = plus + 3;
  }
}

// The texts are laid out as drawn on the reference screen (1920 x 1080) and in the window as it
// opens (1280 x 720), where the fonts come in other whole pixel sizes and lines break elsewhere.
constexpr float kWindowScales[] = {1.0f, 720.0f / 1080.0f};

// Composed texts are laid out in at most this many combinations each.
constexpr size_t kMaxCombinations = 1000;

// What a text can be given: its localizer's key, the keys or pieces code fills it from, or the
// text the file gives it. A text that shows none of them is filled by code and says nothing of
// what: the check names it, so that every text is laid out with what it can show.
struct TextSource {
  std::string key;  // its localizer's
  const std::vector<std::string>* fitKeys = nullptr;
  std::string literal;
};

TextSource sourceOf(const plat::GameObject& o, const std::vector<std::string>& fitKeys,
                    const std::string& literal) {
  TextSource src;
  if (auto* loc = o.getComponent<TextLocalizer>(); loc && !loc->key.empty()) src.key = loc->key;
  src.fitKeys = &fitKeys;
  src.literal = literal;
  return src;
}

bool laidOut(const TextSource& src) {
  return !src.key.empty() || !src.fitKeys->empty() || !src.literal.empty();
}

// What the text can show in one language: (key, text) pairs; the key empty for a literal text.
// A fitKeys entry is a key, a key pattern ("Hero*": every key that is "Hero" and a number), or
// the pieces a text is put together from, joined by " + " (keys, patterns and 'literals',
// "StageTip_* + '  ' + StageTip_AutoStart + '  9'"), laid out in every combination; "''" is a
// text that code leaves empty.
std::vector<std::pair<std::string, std::string>> shown(const TextSource& src, const Table& table,
                                                       KeyIndex& keys) {
  std::vector<std::pair<std::string, std::string>> out;
  auto value = [&](const std::string& key) {
    auto it = table.find(key);
    return it == table.end() ? key : it->second;
  };
  if (!src.key.empty()) {
    out.push_back({src.key, value(src.key)});
  } else if (!src.fitKeys->empty()) {
    for (const std::string& pattern : *src.fitKeys) {
      const bool literal = !pattern.empty() && pattern.front() == '\'';
      if (literal || pattern.find(" + ") != std::string::npos) {
        // A text the code puts together: every combination of its pieces' values.
        std::vector<std::string> texts = {""};
        for (const std::string& piece : pieces(pattern)) {
          std::vector<std::string> values;
          if (piece.size() >= 2 && piece.front() == '\'' && piece.back() == '\'')
            values.push_back(piece.substr(1, piece.size() - 2));
          else if (piece.find('*') == std::string::npos)
            values.push_back(value(piece));
          else
            for (const auto& k : keys.matching(piece)) values.push_back(value(k));
          std::vector<std::string> joined;
          for (const std::string& a : texts)
            for (const std::string& b : values)
              if (joined.size() < kMaxCombinations) joined.push_back(a + b);
          texts = std::move(joined);
        }
        for (std::string& text : texts) out.push_back({pattern, std::move(text)});
        continue;
      }
      if (pattern.find('*') == std::string::npos) {
        out.push_back({pattern, value(pattern)});
        continue;
      }
      for (const auto& k : keys.matching(pattern)) out.push_back({k, value(k)});
    }
  } else if (!src.literal.empty()) {
    out.push_back({"", src.literal});
  }
  for (auto& kv : out) kv.second = withSampleNumbers(kv.second);
  return out;
}

std::string plain(const plat::Text& t, const std::string& s) {
  std::string out;
  auto lines = plat::Text::parse(s, t.color, t.richText);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) out += '\n';
    for (const auto& r : lines[i]) out += r.text;
  }
  return out;
}

std::string size(plat::Vec2 v) {
  return std::to_string(int(std::ceil(v.x))) + "x" + std::to_string(int(std::ceil(v.y)));
}

void collectGraphics(plat::GameObject& o, std::vector<plat::Graphic*>& out) {
  for (plat::Graphic* g : o.getComponents<plat::Graphic>()) out.push_back(g);
  for (plat::Transform* t : o.transform().children()) collectGraphics(t->gameObject(), out);
}

template <class C>
void collectAll(plat::GameObject& o, std::vector<C*>& out) {
  for (C* c : o.getComponents<C>()) out.push_back(c);
  for (plat::Transform* t : o.transform().children()) collectAll(t->gameObject(), out);
}

// Whether `c` is shown whenever the text on `text` is: every object switched off on its way up
// is also one of the text's own (a popup's panel behind the popup's caption), so that a panel of
// another, closed popup is not taken for the text's background.
bool shownWith(const plat::Component& c, const plat::GameObject& text) {
  for (const plat::Transform* a = &c.gameObject().transform(); a; a = a->parent()) {
    if (a->gameObject().activeSelf()) continue;
    bool own = false;
    for (const plat::Transform* b = &text.transform(); b && !own; b = b->parent()) own = b == a;
    if (!own) return false;
  }
  return c.enabled();
}

std::string hex(plat::Color c) {
  char buf[8];
  auto ch = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", ch(c.r), ch(c.g), ch(c.b));
  return buf;
}

bool overlaps(const plat::Rect& a, const plat::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Where the world lies on the reference screen (1920 x 1080, y up): through the file's camera,
// else through the lobby's, which shows the battle field (orthographic size 5.4 at the origin).
class WorldView {
 public:
  explicit WorldView(const plat::Camera* cam) : cam_(cam) {}
  plat::Vec2 toScreen(plat::Vec3 w) const {
    if (cam_) {
      const plat::Vec3 s = cam_->worldToScreenPoint(w);
      return {s.x, s.y};
    }
    const float ppu = 1080.0f / (2 * kLobbyCameraSize);
    return {960 + w.x * ppu, 540 + w.y * ppu};
  }
  plat::Rect toScreen(plat::Rect r) const {
    const plat::Vec2 a = toScreen(plat::Vec3{r.x, r.y, 0});
    const plat::Vec2 b = toScreen(plat::Vec3{r.x + r.w, r.y + r.h, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  }
  // Pixels of the 1280 x 720 window per world unit.
  float windowPixelsPerUnit() const {
    return 720.0f / (2 * (cam_ ? cam_->orthographicSize : kLobbyCameraSize));
  }

 private:
  static constexpr float kLobbyCameraSize = 5.4f;
  const plat::Camera* cam_;
};

// What is drawn behind a text: the world's sprites and the images before it in drawing order
// that cover it, each a flat colour or its picture (the art set's as the game draws it, else
// the placeholder), laid over one another as the renderer blends them.
class Backdrops {
 public:
  // A picture as the renderer draws it: its colour, and its picture where it has one, fitted
  // into its rectangle as drawn. A gauge's fill (`partial`) is drawn from empty to full.
  struct Layer {
    plat::Rect rect;
    plat::Color color;
    const plat::sdl::PixelImage* image = nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    bool partial = false;
    // A nine-sliced frame: its border's widths in picture pixels (left, top, right, bottom) and
    // on the screen (canvas units, at the smallest window, where the border is widest), the
    // picture's size; a hollow frame draws only its border over its own colour.
    bool sliced = false, hollow = false;
    std::array<float, 4> border{}, drawnBorder{};
    float width = 1, height = 1;
  };

  explicit Backdrops(const plat::sdl::TextRenderer& fonts) : placeholders_(&fonts) {
    plat::ArtLibrary::get().setMode(plat::ArtLibrary::Mode::Art);
  }

  Layer image(const plat::Image& img) {
    Layer l = picture(img.gameObject(), img.sprite, img.color, img.rectTransform()->screenRect(),
                      img.imageType != plat::ImageType::Filled);
    l.partial = img.imageType == plat::ImageType::Filled;
    return l;
  }
  Layer sprite(const plat::SpriteRenderer& s, const WorldView& view) {
    return picture(s.gameObject(), s.spriteName(), s.color, view.toScreen(s.bounds()), false);
  }

  // The lowest contrast `c` has against a part of what `under` draws inside `glyphs` (the
  // parts an eighth of its width and a quarter of its height), gauges both empty and full;
  // false when nothing lies behind it. `back` is that part's colour.
  static bool worst(plat::Rect glyphs, const std::vector<Layer>& under, plat::Color c, float& ratio,
                    plat::Color& back) {
    if (under.empty() || glyphs.w <= 0 || glyphs.h <= 0) return false;
    bool any = false, gauges = false;
    for (const Layer& l : under) gauges = gauges || l.partial;
    for (int full = gauges ? 0 : 1; full <= 1; ++full) {
      constexpr int kCols = 8, kRows = 4, kSub = 3;
      for (int py = 0; py < kRows; ++py)
        for (int px = 0; px < kCols; ++px) {
          plat::Color sum(0, 0, 0, 0);
          int covered = 0;
          for (int sy = 0; sy < kSub; ++sy)
            for (int sx = 0; sx < kSub; ++sx) {
              const plat::Vec2 p{
                  glyphs.x + glyphs.w * (float(px * kSub + sx) + 0.5f) / (kCols * kSub),
                  glyphs.y + glyphs.h * (float(py * kSub + sy) + 0.5f) / (kRows * kSub)};
              plat::Color at(0, 0, 0, 1);
              bool hit = false;
              for (const Layer& l : under) {
                const plat::Rect& r = l.rect;
                if ((l.partial && !full) || !r.contains(p) || r.w <= 0 || r.h <= 0) continue;
                plat::Color top = l.color;
                float u = (p.x - r.x) / r.w, v = 1 - (p.y - r.y) / r.h;
                if (l.image && (!l.sliced || sliceAt(l, p.x - r.x, r.y + r.h - p.y, u, v))) {
                  const plat::Color pc = pixel(l, u, v);
                  top = {top.r * pc.r, top.g * pc.g, top.b * pc.b, top.a * pc.a};
                }
                hit = true;
                at = over(top, at);
              }
              if (!hit) continue;
              ++covered;
              sum = {sum.r + at.r, sum.g + at.g, sum.b + at.b, 1};
            }
          // A part mostly outside every picture lies over what the check cannot see.
          if (covered * 2 < kSub * kSub) continue;
          const plat::Color part{sum.r / float(covered), sum.g / float(covered),
                                 sum.b / float(covered), 1};
          const float r = contrastRatio(over(c, part), part);
          if (!any || r < ratio) {
            ratio = r;
            back = part;
            any = true;
          }
        }
    }
    return any;
  }

 private:
  Layer picture(const plat::GameObject& o, std::string sprite, plat::Color color, plat::Rect rect,
                bool keepShape) {
    Layer l;
    l.rect = rect;
    l.color = color;
    const plat::ArtMap* map = plat::ArtLibrary::get().active();
    if (map)
      if (const std::string* instead = map->objectSprite(o)) {
        sprite = *instead;
        l.color = plat::Color(1, 1, 1, l.color.a);
      }
    if (sprite.empty()) return l;
    const plat::ArtEntry* e = map ? map->find(sprite) : nullptr;
    if (e && !e->placeholder)
      if (const std::string* file = e->animated() ? map->still(*e) : &e->image)
        if (const plat::sdl::ArtRegion* region = atlas_.region(*map, *file, e->side)) {
          l.image = region->page;
          l.u0 = region->u0, l.v0 = region->v0, l.u1 = region->u1, l.v1 = region->v1;
          if (e->sliced()) {
            l.sliced = true;
            l.hollow = e->hollow;
            l.width = float(std::max(1, region->width));
            l.height = float(std::max(1, region->height));
            for (size_t i = 0; i < 4; ++i) {
              l.border[i] = float(e->slice[i]);
              l.drawnBorder[i] = float(e->slice[i]) * e->scale * 1080.0f / 720.0f;
            }
            return l;
          }
          // A whole picture keeps its shape inside the rectangle, as drawn.
          const float a = float(region->width) / float(std::max(1, region->height));
          if (!e->stretch && keepShape && a > 0) {
            if (rect.w > rect.h * a) {
              l.rect.w = rect.h * a;
              l.rect.x += (rect.w - l.rect.w) * 0.5f;
            } else {
              l.rect.h = rect.w / a;
              l.rect.y += (rect.h - l.rect.h) * 0.5f;
            }
          }
          return l;
        }
    l.image = &placeholders_.image(sprite);
    return l;
  }

  // Where a point `x` across and `y` down from a nine-sliced frame's top-left corner falls in its
  // picture (u, v, rows from the top): the corners and edges at their own size, the middle
  // stretched. False for the middle of a hollow frame, which shows the layer's own colour.
  static bool sliceAt(const Layer& l, float x, float y, float& u, float& v) {
    auto axis = [](float at, float size, float b0, float b1, float d0, float d1, float pixels,
                   bool& middle) {
      middle = false;
      if (at < d0) return at / std::max(d0, 1e-3f) * b0;
      if (at > size - d1) return pixels - (size - at) / std::max(d1, 1e-3f) * b1;
      middle = true;
      return b0 + (at - d0) / std::max(size - d0 - d1, 1e-3f) * (pixels - b0 - b1);
    };
    bool midX = false, midY = false;
    u = axis(x, l.rect.w, l.border[0], l.border[2], l.drawnBorder[0], l.drawnBorder[2], l.width,
             midX) /
        l.width;
    v = axis(y, l.rect.h, l.border[1], l.border[3], l.drawnBorder[1], l.drawnBorder[3], l.height,
             midY) /
        l.height;
    return !(l.hollow && midX && midY);
  }

  // The picture's colour at (u, v) of the layer, rows from the top.
  static plat::Color pixel(const Layer& l, float u, float v) {
    const plat::sdl::PixelImage& image = *l.image;
    if (image.width <= 0 || image.height <= 0) return {1, 1, 1, 1};
    const float uu = l.u0 + (l.u1 - l.u0) * std::clamp(u, 0.0f, 1.0f);
    const float vv = l.v0 + (l.v1 - l.v0) * std::clamp(v, 0.0f, 1.0f);
    const int x = std::clamp(int(uu * float(image.width)), 0, image.width - 1);
    const int y = std::clamp(int(vv * float(image.height)), 0, image.height - 1);
    const size_t i = (size_t(y) * size_t(image.width) + size_t(x)) * 4;
    if (i + 3 >= image.rgba.size()) return {1, 1, 1, 1};
    return {float(image.rgba[i]) / 255, float(image.rgba[i + 1]) / 255,
            float(image.rgba[i + 2]) / 255, float(image.rgba[i + 3]) / 255};
  }

  plat::sdl::ArtAtlas atlas_{true};  // its pages' pixels are read above
  plat::sdl::PlaceholderArt placeholders_;
};

// The part of `box` the glyphs take (`needed` of it, placed by the alignment).
plat::Rect glyphArea(plat::Rect box, plat::Vec2 needed, plat::TextAnchor a) {
  const float w = std::min(box.w, needed.x), h = std::min(box.h, needed.y);
  const int i = int(a);
  const float x = box.x + (box.w - w) * float(i % 3) * 0.5f;
  const float y = box.y + (box.h - h) * float(2 - i / 3) * 0.5f;  // y up: upper rows at the top
  return {x, y, w, h};
}

// Every colour a text shows: its own and its rich-text runs'.
std::vector<plat::Color> colorsOf(plat::Color base, const std::string& text, bool rich) {
  std::vector<plat::Color> colors = {base};
  if (rich)
    for (const auto& line : plat::Text::parse(text, base, true))
      for (const auto& run : line) colors.push_back(run.color);
  return colors;
}

// The sorting of world pictures: layer, then order.
std::pair<int, int> sortKey(const plat::Renderer& r) {
  return {r.sortingLayerIndex(), r.sortingOrder.get()};
}

// Japanese and Chinese set their own full-width punctuation, which carries its own space: a
// space after it, or a half-width comma or stop between their characters, is a slip.
bool cjkChar(uint32_t c) {
  return (c >= 0x3040 && c <= 0x30ff) || (c >= 0x3400 && c <= 0x9fff) ||
         (c >= 0xf900 && c <= 0xfaff);
}
bool fullWidthPunctuation(uint32_t c) {
  return (c >= 0x3001 && c <= 0x3003) || (c >= 0x3008 && c <= 0x3011) || c == 0xff01 ||
         c == 0xff0c || c == 0xff0e || c == 0xff1a || c == 0xff1b || c == 0xff1f || c == 0xff09;
}
void checkTypography(const std::vector<Language>& langs, TextFitReport& r) {
  for (const Language& lang : langs) {
    const std::string name = lang.name;
    if (name != "ja" && name != "zh-Hans") continue;
    std::vector<std::pair<std::string, std::string>> sorted(lang.table.begin(), lang.table.end());
    std::sort(sorted.begin(), sorted.end());
    for (const auto& [key, text] : sorted) {
      const std::vector<uint32_t> u = plat::sdl::decodeUtf8(text);
      std::string slip;
      for (size_t i = 0; i + 1 < u.size() && slip.empty(); ++i) {
        if (fullWidthPunctuation(u[i]) && (u[i + 1] == ' ' || u[i + 1] == 0x3000)) {
          slip = "a space after ";
          plat::sdl::appendUtf8(slip, u[i]);
        } else if (i > 0 && (u[i] == ',' || u[i] == '.' || u[i] == '!' || u[i] == '?') &&
                   cjkChar(u[i - 1]) && cjkChar(u[i + 1])) {
          slip = std::string("a half-width '") + char(u[i]) + "' between " + name + " characters";
        }
      }
      if (!slip.empty())
        r.typography.push_back(plat::log::printable("text/" + name + ".txt " + key + ": " + slip));
    }
  }
}

// The part of a button (a Button or Toggle drawn with a sliced frame) inside its frame, where
// its caption must fit with a little of the fill around it: the border is drawn at its own
// pixel size, widest against the button in the smallest window (1280 x 720, 1.5 canvas units a
// pixel). False for a text on no button.
bool insideFrame(const plat::Text& t, plat::Rect& inner) {
  const plat::ArtMap* map = plat::ArtLibrary::get().active();
  if (!map) return false;
  for (const plat::Transform* a = t.gameObject().transform().parent(); a; a = a->parent()) {
    const plat::GameObject& o = a->gameObject();
    if (!o.getComponent<plat::Selectable>()) continue;
    const auto* img = o.getComponent<plat::Image>();
    const plat::RectTransform* rt = img ? img->rectTransform() : nullptr;
    if (!rt) return false;
    std::string sprite = img->sprite;
    if (const std::string* instead = map->objectSprite(o)) sprite = *instead;
    const plat::ArtEntry* e = sprite.empty() ? nullptr : map->find(sprite);
    if (!e || e->placeholder || !e->sliced()) return false;
    // A caption keeps 4 px of its button's fill clear on every side (6 canvas units).
    constexpr float kPadding = 6;
    const float k = e->scale * 1080.0f / 720.0f;
    const plat::Rect r = rt->screenRect();
    inner = {r.x + float(e->slice[0]) * k + kPadding, r.y + float(e->slice[3]) * k + kPadding,
             r.w - float(e->slice[0] + e->slice[2]) * k - 2 * kPadding,
             r.h - float(e->slice[1] + e->slice[3]) * k - 2 * kPadding};
    return inner.w > 0 && inner.h > 0;
  }
  return false;
}

struct FileCheck {
  const std::string& file;
  std::vector<Language>& langs;
  KeyIndex& keys;
  Backdrops& backdrops;
  TextFitReport& r;

  // Reports the lowest contrast of any of `colors` against `under` inside `glyphs`.
  void contrast(const std::string& what, plat::Rect glyphs,
                const std::vector<Backdrops::Layer>& under, const std::vector<plat::Color>& colors,
                bool large) {
    const float needed = large ? kLargeContrast : kBodyContrast;
    for (const plat::Color& c : colors) {
      float ratio = 0;
      plat::Color back;
      if (c.a <= 0 || !Backdrops::worst(glyphs, under, c, ratio, back) || ratio >= needed) continue;
      char figure[32];
      std::snprintf(figure, sizeof figure, "%.2f:1", double(ratio));
      r.lowContrast.push_back(plat::log::printable(
          file + " " + what + ": contrast " + figure + " (" + hex(over(c, back)) + " on " +
          hex(back) + "), needs " + (large ? "3:1 (large text)" : "4.5:1")));
      return;
    }
  }

  void tooSmall(const std::string& what, double px, const std::string& where) {
    if (px + 1e-3 >= kSmallestWindowPixels) return;
    char figure[32];
    std::snprintf(figure, sizeof figure, "%.0f", px);
    r.tooSmall.push_back(plat::log::printable(file + " " + what + ": drawn at " + figure +
                                              " px in the 1280x720 window" + where + ", needs " +
                                              std::to_string(kSmallestWindowPixels)));
  }

  // What the text can show; false (and named) when it is filled by code that says nothing of
  // what.
  bool source(const plat::GameObject& o, const std::string& what,
              const std::vector<std::string>& fitKeys, const std::string& literal,
              TextSource& src) {
    src = sourceOf(o, fitKeys, literal);
    if (laidOut(src)) return true;
    r.failures.push_back(plat::log::printable(
        file + " " + what + ": filled by code, but names nothing to lay out (fitKeys)"));
    return false;
  }

  void uiText(plat::Text& t, const plat::TextMeasure& m, std::vector<Backdrops::Layer> under) {
    plat::RectTransform* rt = t.rectTransform();
    if (!rt) return;
    const std::string what = pathOf(t.gameObject());
    TextSource src;
    if (!source(t.gameObject(), what, t.fitKeys, t.text, src)) return;
    // A button's caption, fitted to its own box as the game fits it, must also stay inside the
    // button's frame.
    plat::Vec2 box = rt->size();
    std::string boxSays;
    if (plat::Rect inner; insideFrame(t, inner)) {
      const plat::Rect own = rt->screenRect();
      const float w = std::min(own.x + own.w, inner.x + inner.w) - std::max(own.x, inner.x);
      const float h = std::min(own.y + own.h, inner.y + inner.h) - std::max(own.y, inner.y);
      if (w < box.x - 0.5f || h < box.y - 0.5f) {
        box = {std::max(w, 1.0f), std::max(h, 1.0f)};
        boxSays = " inside its button's frame";
      }
    }
    bool counted = false;
    int smallest = t.fontSize;  // the size it is drawn at in its most crowded language
    int smallestPx = 1 << 30;
    std::string smallestWhere;
    plat::Vec2 widest;  // of what it shows, in the window
    for (Language& lang : langs) {
      auto values = shown(src, lang.table, keys);
      if (values.empty()) continue;
      counted = true;
      // The value that overflows most in this language, if any does.
      std::string worst;
      float worstBy = 0;
      std::set<std::string> measured;
      for (const auto& [key, v] : values) {
        plat::TextFitInput in;
        in.text = plain(t, v);
        if (!measured.insert(in.text).second) continue;
        in.fontSize = t.fontSize;
        in.bestFit = t.bestFit;
        in.minFontSize = t.minFontSize;
        in.wrap = t.wrap;
        in.box = rt->size();
        for (const float scale : kWindowScales) {
          in.scale = scale;
          plat::TextFitResult fit = plat::fitText(m, in);
          if (!boxSays.empty())  // the slack the fit allows a wrapped line, against the frame
            fit.fits = fit.fits && fit.needed.x <= box.x + 0.5f + (t.wrap ? box.x * 0.01f : 0) &&
                       fit.needed.y <= box.y + 0.5f;
          smallest = std::min(smallest, fit.fontSize);
          if (scale != 1.0f && !in.text.empty()) {
            widest = {std::max(widest.x, fit.needed.x), std::max(widest.y, fit.needed.y)};
            const int px = std::max(1, int(std::lround(float(fit.fontSize) * scale)));
            if (px < smallestPx) {
              smallestPx = px;
              smallestWhere = std::string(" (") + lang.name + (key.empty() ? "" : ", " + key) + ")";
            }
          }
          if (fit.fits) continue;
          const float by = std::max(fit.needed.x - box.x, fit.needed.y - box.y);
          if (!worst.empty() && by <= worstBy) continue;
          worstBy = by;
          worst = file + " " + what + " " + lang.name + ": needs " + size(fit.needed) +
                  " at size " + std::to_string(fit.fontSize) + ", has " + size(box) + boxSays +
                  (key.empty() ? "" : " (" + key + ")") +
                  (scale == 1.0f ? "" : " in the 1280x720 window");
        }
      }
      if (!worst.empty()) r.overflows.push_back(plat::log::printable(worst));
    }
    if (!counted) return;
    ++r.texts;
    if (smallestPx < (1 << 30)) tooSmall(what, smallestPx, smallestWhere);
    const plat::Rect glyphs = glyphArea(rt->screenRect(), widest, t.alignment);
    std::erase_if(under, [&](const Backdrops::Layer& l) { return !overlaps(l.rect, glyphs); });
    contrast(what, glyphs, under, colorsOf(t.color, t.text, t.richText),
             smallest >= kLargeTextUnits);
  }

  void worldText(plat::TextMesh& t, const WorldView& view, std::vector<Backdrops::Layer> under) {
    const std::string what = pathOf(t.gameObject());
    TextSource src;
    if (!source(t.gameObject(), what, t.fitKeys, t.text, src)) return;
    ++r.texts;
    const plat::Transform& tr = t.gameObject().transform();
    const double px = double(t.lineHeight()) * std::fabs(tr.lossyScale().y) *
                      view.windowPixelsPerUnit() * plat::kTextMeshFontPerLine;
    tooSmall(what, px, "");
    // Its box for its longest value, as the world lays it out.
    std::string longest;
    for (Language& lang : langs)
      for (const auto& kv : shown(src, lang.table, keys))
        if (kv.second.size() > longest.size()) longest = kv.second;
    plat::TextMesh probe;
    probe.text = longest;
    probe.characterSize = t.characterSize;
    probe.fontSize = t.fontSize;
    probe.lineSpacing = t.lineSpacing;
    probe.anchor = t.anchor;
    probe.richText = t.richText;
    const plat::Rect local = probe.localBounds();
    const plat::Vec3 a = tr.transformPoint(plat::Vec3{local.x, local.y, 0});
    const plat::Vec3 b = tr.transformPoint(plat::Vec3{local.x + local.w, local.y + local.h, 0});
    const plat::Rect glyphs = view.toScreen(plat::Rect{std::min(a.x, b.x), std::min(a.y, b.y),
                                                       std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
    std::erase_if(under, [&](const Backdrops::Layer& l) { return !overlaps(l.rect, glyphs); });
    contrast(what, glyphs, under, colorsOf(t.color, longest, t.richText),
             px >= kLargeTextUnits * 720.0 / 1080.0);
  }
};

void checkFile(const std::string& rp, bool prefab, const plat::TextMeasure& m,
               std::vector<Language>& langs, KeyIndex& keys, Backdrops& backdrops,
               TextFitReport& r) {
  static int files = 0;
  const int id = -2000 - files++;
  plat::World& w = plat::world();
  const int previous = w.activeScene();
  w.setActiveScene(id);
  plat::SceneBuild b;
  if (prefab) {
    // Named as the game names it: its path below the prefabs folder ("dev/DeveloperLobby").
    fs::path name = fs::path(rp).lexically_relative("prefabs");
    name.replace_extension();
    b = plat::SceneLoader::buildSceneText(
        R"({"objects":[{"prefab":")" + name.generic_string() + R"("}]})",
        plat::Resources::displayName(rp), id);
  } else {
    b = plat::SceneLoader::buildScene(rp, id);
  }
  const std::string file = plat::Resources::displayName(rp);
  if (!b.ok) {
    r.failures.push_back(file + ": cannot be built: " + plat::log::printable(b.error));
  } else {
    std::vector<plat::Text*> texts;
    std::vector<plat::TextMesh*> worldTexts;
    std::vector<plat::Graphic*> order;  // as the canvas draws them
    std::vector<plat::SpriteRenderer*> sprites;
    std::vector<plat::Camera*> cameras;
    for (auto& root : b.roots)
      if (plat::GameObject* o = root.get()) {
        layOut(*o);
        collectAll(*o, texts);
        collectAll(*o, worldTexts);
        collectGraphics(*o, order);
        collectAll(*o, sprites);
        collectAll(*o, cameras);
      }
    // The world is drawn first, in its sorting order; the canvases over it.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const plat::SpriteRenderer* a, const plat::SpriteRenderer* c) {
                       return sortKey(*a) < sortKey(*c);
                     });
    const WorldView view(cameras.empty() ? nullptr : cameras.front());
    FileCheck check{file, langs, keys, backdrops, r};
    for (plat::Text* t : texts) {
      std::vector<Backdrops::Layer> under;
      for (plat::SpriteRenderer* s : sprites)
        if (shownWith(*s, t->gameObject())) under.push_back(backdrops.sprite(*s, view));
      for (plat::Graphic* g : order) {
        if (g == t) break;
        auto* img = dynamic_cast<plat::Image*>(g);
        if (!img || !img->rectTransform() || img->color.a <= 0 || !shownWith(*img, t->gameObject()))
          continue;
        under.push_back(backdrops.image(*img));
      }
      check.uiText(*t, m, std::move(under));
    }
    for (plat::TextMesh* t : worldTexts) {
      auto* mine = t->gameObject().getComponent<plat::Renderer>();
      const std::pair<int, int> at = mine ? sortKey(*mine) : std::pair<int, int>{0, 0};
      std::vector<Backdrops::Layer> under;
      for (plat::SpriteRenderer* s : sprites)
        if (sortKey(*s) <= at && shownWith(*s, t->gameObject()))
          under.push_back(backdrops.sprite(*s, view));
      check.worldText(*t, view, std::move(under));
    }
  }
  plat::SceneLoader::discard(b);
  w.setActiveScene(previous);
  w.unloadScene(id);
}

}  // namespace
#endif

TextFitReport checkTextFit(const std::string& assetsDir, const std::vector<std::string>& folders) {
  TextFitReport r;
#if !CASTLE_HAVE_SDL
  (void)assetsDir;
  (void)folders;
  r.error = "this build has no desktop backend, whose fonts the texts are measured with";
  return r;
#else
  const std::string previous = plat::Resources::root();
  if (!assetsDir.empty()) plat::Resources::setRoot(assetsDir);
  const fs::path root = plat::Resources::root();
  std::vector<Language> langs = {{"en", {}}, {"ko", {}}, {"ja", {}}, {"zh-Hans", {}}, {"es", {}}};
  // Read as the game reads them: only regular files, within the game's size limit, lines
  // longer than a text may be left out. A table that cannot be used fails the check; the other
  // languages are still measured.
  const auto lines = [](size_t n) { return std::to_string(n) + (n == 1 ? " line" : " lines"); };
  std::vector<Language> usable;
  for (Language& l : langs) {
    const std::string path = std::string("text/") + l.name;
    std::string error;
    const auto text = plat::Resources::loadText(path, error);
    const std::string file = plat::Resources::whereIs(path, {".txt"}).string();
    if (!text) {
      r.failures.push_back(file + ": " + error);
      continue;
    }
    Localization::LeftOut leftOut;
    l.table = Localization::ParseTable(*text, leftOut);
    const size_t before = r.failures.size();
    if (l.table.empty())
      r.failures.push_back(file + ": no text line (\"key | text\") in the table");
    if (leftOut.tooLong > 0)
      r.failures.push_back(file + ": " + lines(size_t(leftOut.tooLong)) + " longer than " +
                           std::to_string(Localization::kMaxTextBytes) + " bytes left out");
    if (leftOut.notUtf8 > 0)
      r.failures.push_back(file + ": " + lines(size_t(leftOut.notUtf8)) +
                           " not valid UTF-8 left out (the first is line " +
                           std::to_string(leftOut.firstNotUtf8) + ")");
    if (r.failures.size() == before) usable.push_back(std::move(l));
  }
  langs = std::move(usable);
  r.languages = int(langs.size());
  if (langs.empty()) {
    plat::Resources::setRoot(previous);
    return r;
  }
  checkTypography(langs, r);
  plat::sdl::TextRenderer fonts;
  if (!fonts.usable()) {
    r.error = std::string("no font to measure with (") + plat::sdl::TextRenderer::kNotoCjk + ")";
    plat::Resources::setRoot(previous);
    return r;
  }
  plat::sdl::TtfTextMeasure measure(fonts);
  Backdrops backdrops(fonts);
  // Laid out on the canvases' reference screen: one canvas unit, one pixel.
  plat::Device& dev = plat::Context::current().device();
  dev.screenWidth = 1920;
  dev.screenHeight = 1080;
  KeyIndex keys(langs[0].table);
  for (const std::string& folder : folders) {
    std::error_code ec;
    std::vector<std::string> names;
    for (auto it = fs::directory_iterator(root / folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
      if (it->path().extension() == ".json") names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    for (const std::string& n : names)
      checkFile(folder + "/" + n, folder.rfind("prefabs", 0) == 0, measure, langs, keys, backdrops,
                r);
  }
  plat::Resources::setRoot(previous);
  return r;
#endif
}

int printTextFit(const TextFitReport& r, std::FILE* out) {
  if (!r.error.empty()) {
    std::fprintf(out, "FAIL %s\n", plat::log::printable(r.error).c_str());
    return 1;
  }
  for (const std::string& line : r.failures) std::fprintf(out, "FAIL %s\n", line.c_str());
  for (const std::string& line : r.overflows) std::fprintf(out, "%s\n", line.c_str());
  for (const std::string& line : r.typography) std::fprintf(out, "%s\n", line.c_str());
  for (const std::string& line : r.lowContrast) std::fprintf(out, "%s\n", line.c_str());
  for (const std::string& line : r.tooSmall) std::fprintf(out, "%s\n", line.c_str());
  std::fprintf(out, "%d texts in %d languages, %zu overflow, %zu low contrast, %zu too small\n",
               r.texts, r.languages, r.overflows.size(), r.lowContrast.size(), r.tooSmall.size());
  return r.overflows.empty() && r.lowContrast.empty() && r.tooSmall.empty() &&
                 r.typography.empty() && r.failures.empty()
             ? 0
             : 1;
}

}  // namespace scenelint
