#include "TextFitCheck.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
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

#if CASTLE_HAVE_SDL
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

std::string readFile(const fs::path& p, bool& ok) {
  std::ifstream in(p, std::ios::binary);
  ok = bool(in);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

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

// What the text can show in one language: (key, text) pairs; the key empty for a literal text.
std::vector<std::pair<std::string, std::string>> shown(const plat::Text& t, const Table& table,
                                                       const Table& keys) {
  std::vector<std::pair<std::string, std::string>> out;
  auto value = [&](const std::string& key) {
    auto it = table.find(key);
    return it == table.end() ? key : it->second;
  };
  if (auto* loc = t.gameObject().getComponent<TextLocalizer>(); loc && !loc->key.empty()) {
    out.push_back({loc->key, value(loc->key)});
  } else if (!t.fitKeys.empty()) {
    for (const std::string& pattern : t.fitKeys) {
      if (pattern.find('*') == std::string::npos) {
        out.push_back({pattern, value(pattern)});
        continue;
      }
      std::vector<std::string> matched;
      for (const auto& kv : keys)
        if (matchesKey(pattern, kv.first)) matched.push_back(kv.first);
      std::sort(matched.begin(), matched.end());
      for (const auto& k : matched) out.push_back({k, value(k)});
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

void checkFile(const std::string& rp, bool prefab, const plat::TextMeasure& m,
               std::vector<Language>& langs, TextFitReport& r) {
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
    for (auto& root : b.roots)
      if (plat::GameObject* o = root.get()) {
        layOut(*o);
        collectTexts(*o, texts);
      }
    for (plat::Text* t : texts) {
      plat::RectTransform* rt = t->rectTransform();
      if (!rt) continue;
      bool counted = false;
      for (Language& lang : langs) {
        auto values = shown(*t, lang.table, langs[0].table);
        if (values.empty()) continue;
        counted = true;
        // The value that overflows most in this language, if any does.
        std::string worst;
        float worstBy = 0;
        for (const auto& [key, v] : values) {
          plat::TextFitInput in;
          in.text = plain(*t, v);
          in.fontSize = t->fontSize;
          in.bestFit = t->bestFit;
          in.minFontSize = t->minFontSize;
          in.wrap = t->wrap;
          in.box = rt->size();
          plat::TextFitResult fit = plat::fitText(m, in);
          if (fit.fits) continue;
          const float by = std::max(fit.needed.x - in.box.x, fit.needed.y - in.box.y);
          if (!worst.empty() && by <= worstBy) continue;
          worstBy = by;
          worst = file + " " + pathOf(t->gameObject()) + " " + lang.name + ": needs " +
                  size(fit.needed) + " at size " + std::to_string(fit.fontSize) + ", has " +
                  size(in.box) + (key.empty() ? "" : " (" + key + ")");
        }
        if (!worst.empty()) r.overflows.push_back(plat::log::printable(worst));
      }
      if (counted) ++r.texts;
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
  for (Language& l : langs) {
    bool ok = false;
    const fs::path p = root / "text" / (std::string(l.name) + ".txt");
    std::string text = readFile(p, ok);
    if (!ok) {
      r.error = p.string() + ": cannot be read";
      plat::Resources::setRoot(previous);
      return r;
    }
    l.table = Localization::ParseTable(text);
  }
  plat::sdl::TextRenderer fonts;
  if (!fonts.usable()) {
    r.error = std::string("no font to measure with (") + plat::sdl::TextRenderer::kNotoCjk + ")";
    plat::Resources::setRoot(previous);
    return r;
  }
  plat::sdl::TtfTextMeasure measure(fonts);
  // Laid out on the canvases' reference screen: one canvas unit, one pixel.
  plat::Device& dev = plat::Context::current().device();
  dev.screenWidth = 1920;
  dev.screenHeight = 1080;
  for (const std::string& folder : folders) {
    std::error_code ec;
    std::vector<std::string> names;
    for (auto it = fs::directory_iterator(root / folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
      if (it->path().extension() == ".json") names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    for (const std::string& n : names)
      checkFile(folder + "/" + n, folder.rfind("prefabs", 0) == 0, measure, langs, r);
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
  std::fprintf(out, "%d texts in 5 languages, %zu overflow\n", r.texts, r.overflows.size());
  return r.overflows.empty() && r.failures.empty() ? 0 : 1;
}

}  // namespace scenelint
