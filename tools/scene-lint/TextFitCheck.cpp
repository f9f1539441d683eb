#include "TextFitCheck.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string_view>

#include "core/Localization.hpp"
#include "core/TextLocalizer.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/device/Device.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneLoader.hpp"
#include "platform/ui/LayoutGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TextFit.hpp"

#include "Contrast.hpp"
#include "platform/render/ArtMap.hpp"
#include "platform/ui/Image.hpp"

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

void collectTexts(plat::GameObject& o, std::vector<plat::Text*>& out) {
  if (auto* t = o.getComponent<plat::Text>()) out.push_back(t);
  for (plat::Transform* t : o.transform().children()) collectTexts(t->gameObject(), out);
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

// What the text can show in one language: (key, text) pairs; the key empty for a literal text.
// A fitKeys entry is a key, a key pattern ("Hero*": every key that is "Hero" and a number), or
// the pieces a text is put together from, joined by " + " (keys, patterns and 'literals',
// "StageTip_* + '  ' + StageTip_AutoStart + '  9'"), laid out in every combination.
std::vector<std::pair<std::string, std::string>> shown(const plat::Text& t, const Table& table,
                                                       KeyIndex& keys) {
  std::vector<std::pair<std::string, std::string>> out;
  auto value = [&](const std::string& key) {
    auto it = table.find(key);
    return it == table.end() ? key : it->second;
  };
  if (auto* loc = t.gameObject().getComponent<TextLocalizer>(); loc && !loc->key.empty()) {
    out.push_back({loc->key, value(loc->key)});
  } else if (!t.fitKeys.empty()) {
    for (const std::string& pattern : t.fitKeys) {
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
  } else if (!t.text.empty()) {
    out.push_back({"", t.text});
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

// Whether `g` is shown whenever `t` is: every object switched off on its way up to the canvas
// is also one of the text's own (a popup's panel behind the popup's caption), so that a panel
// of another, closed popup is not taken for the text's background.
bool shownWith(const plat::Graphic& g, const plat::Text& t) {
  for (const plat::Transform* a = &g.gameObject().transform(); a; a = a->parent()) {
    if (a->gameObject().activeSelf()) continue;
    bool own = false;
    for (const plat::Transform* b = &t.gameObject().transform(); b && !own; b = b->parent())
      own = b == a;
    if (!own) return false;
  }
  return g.enabled();
}

std::string hex(plat::Color c) {
  char buf[8];
  auto ch = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", ch(c.r), ch(c.g), ch(c.b));
  return buf;
}

// What is drawn behind a text: the images before it in drawing order that cover it, each a
// flat colour or its picture (the art set's as the game draws it, else the placeholder), laid
// over one another as the renderer blends them. Pictures are sampled under the text.
class Backdrops {
 public:
  explicit Backdrops(const plat::sdl::TextRenderer& fonts) : placeholders_(&fonts) {
    plat::ArtLibrary::get().setMode(plat::ArtLibrary::Mode::Art);
  }

  // The mean colour behind the text's box; false when no image lies behind it.
  bool behind(const plat::Text& t, const std::vector<plat::Graphic*>& order, plat::Color& out) {
    const plat::RectTransform* trt = t.rectTransform();
    if (!trt) return false;
    const plat::Rect box = trt->screenRect();
    std::vector<Layer> under;
    for (plat::Graphic* g : order) {
      if (g == &t) break;
      auto* img = dynamic_cast<plat::Image*>(g);
      const plat::RectTransform* irt = img ? img->rectTransform() : nullptr;
      if (!irt || img->color.a <= 0 || !shownWith(*img, t)) continue;
      if (!irt->screenRect().contains(box.center())) continue;
      under.push_back(layer(*img, irt->screenRect()));
    }
    if (under.empty()) return false;
    constexpr int kSamples = 8;
    plat::Color sum(0, 0, 0, 0);
    for (int sy = 0; sy < kSamples; ++sy)
      for (int sx = 0; sx < kSamples; ++sx) {
        const plat::Vec2 p{box.x + box.w * (float(sx) + 0.5f) / kSamples,
                           box.y + box.h * (float(sy) + 0.5f) / kSamples};
        plat::Color c(0, 0, 0, 1);
        for (const Layer& l : under) {
          const plat::Rect& r = l.rect;
          if (!r.contains(p) || r.w <= 0 || r.h <= 0) continue;
          plat::Color top = l.color;
          if (l.image) {
            const plat::Color px = pixel(l, (p.x - r.x) / r.w, 1 - (p.y - r.y) / r.h);
            top = {top.r * px.r, top.g * px.g, top.b * px.b, top.a * px.a};
          }
          c = over(top, c);
        }
        sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
      }
    const float n = float(kSamples * kSamples);
    out = {sum.r / n, sum.g / n, sum.b / n, 1};
    return true;
  }

 private:
  // An image as the renderer draws it: its colour, and its picture where it has one, fitted
  // into its rectangle as drawn.
  struct Layer {
    plat::Rect rect;
    plat::Color color;
    const plat::sdl::PixelImage* image = nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  };

  Layer layer(const plat::Image& img, plat::Rect rect) {
    Layer l;
    l.rect = rect;
    l.color = img.color;
    std::string sprite = img.sprite;
    const plat::ArtMap* map = plat::ArtLibrary::get().active();
    if (map)
      if (const std::string* instead = map->objectSprite(img.gameObject())) {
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
          // A whole picture keeps its shape inside the rectangle, as drawn.
          const float a = float(region->width) / float(std::max(1, region->height));
          if (!e->stretch && img.imageType != plat::ImageType::Filled && a > 0) {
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
    const std::string name = fs::path(rp).stem().string();
    b = plat::SceneLoader::buildSceneText(R"({"objects":[{"prefab":")" + name + R"("}]})",
                                          plat::Resources::displayName(rp), id);
  } else {
    b = plat::SceneLoader::buildScene(rp, id);
  }
  const std::string file = plat::Resources::displayName(rp);
  if (!b.ok) {
    r.failures.push_back(file + ": cannot be built: " + plat::log::printable(b.error));
  } else {
    std::vector<plat::Text*> texts;
    std::vector<plat::Graphic*> order;  // as the canvas draws them
    for (auto& root : b.roots)
      if (plat::GameObject* o = root.get()) {
        layOut(*o);
        collectTexts(*o, texts);
        collectGraphics(*o, order);
      }
    for (plat::Text* t : texts) {
      plat::RectTransform* rt = t->rectTransform();
      if (!rt) continue;
      bool counted = false;
      int smallest = t->fontSize;  // the size it is drawn at in its most crowded language
      for (Language& lang : langs) {
        auto values = shown(*t, lang.table, keys);
        if (values.empty()) continue;
        counted = true;
        // The value that overflows most in this language, if any does.
        std::string worst;
        float worstBy = 0;
        std::set<std::string> measured;
        for (const auto& [key, v] : values) {
          plat::TextFitInput in;
          in.text = plain(*t, v);
          if (!measured.insert(in.text).second) continue;
          in.fontSize = t->fontSize;
          in.bestFit = t->bestFit;
          in.minFontSize = t->minFontSize;
          in.wrap = t->wrap;
          in.box = rt->size();
          for (const float scale : kWindowScales) {
            in.scale = scale;
            plat::TextFitResult fit = plat::fitText(m, in);
            smallest = std::min(smallest, fit.fontSize);
            if (fit.fits) continue;
            const float by = std::max(fit.needed.x - in.box.x, fit.needed.y - in.box.y);
            if (!worst.empty() && by <= worstBy) continue;
            worstBy = by;
            worst = file + " " + pathOf(t->gameObject()) + " " + lang.name + ": needs " +
                    size(fit.needed) + " at size " + std::to_string(fit.fontSize) + ", has " +
                    size(in.box) + (key.empty() ? "" : " (" + key + ")") +
                    (scale == 1.0f ? "" : " in the 1280x720 window");
          }
        }
        if (!worst.empty()) r.overflows.push_back(plat::log::printable(worst));
      }
      if (!counted) continue;
      ++r.texts;
      plat::Color back;
      if (t->color.a <= 0 || !backdrops.behind(*t, order, back)) continue;
      const bool large = smallest >= kLargeTextUnits;
      const float needed = large ? kLargeContrast : kBodyContrast;
      // Each colour the text shows (rich-text runs have their own).
      std::vector<plat::Color> colors = {t->color};
      if (t->richText)
        for (const auto& line : plat::Text::parse(t->text, t->color, true))
          for (const auto& run : line) colors.push_back(run.color);
      for (const plat::Color& c : colors) {
        const plat::Color drawn = over(c, back);
        const float ratio = contrastRatio(drawn, back);
        if (ratio >= needed) continue;
        char figure[32];
        std::snprintf(figure, sizeof figure, "%.2f:1", double(ratio));
        r.lowContrast.push_back(plat::log::printable(
            file + " " + pathOf(t->gameObject()) + ": contrast " + figure + " (" + hex(drawn) +
            " on " + hex(back) + "), needs " + (large ? "3:1 (large text)" : "4.5:1")));
        break;
      }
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
  for (const std::string& line : r.lowContrast) std::fprintf(out, "%s\n", line.c_str());
  std::fprintf(out, "%d texts in %d languages, %zu overflow, %zu low contrast\n", r.texts,
               r.languages, r.overflows.size(), r.lowContrast.size());
  return r.overflows.empty() && r.lowContrast.empty() && r.failures.empty() ? 0 : 1;
}

}  // namespace scenelint
