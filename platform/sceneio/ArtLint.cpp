#include "platform/sceneio/ArtLint.hpp"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include "platform/render/ArtMap.hpp"
#include "platform/resources/JsonText.hpp"
#include "platform/resources/Resources.hpp"

namespace plat {

namespace {

namespace fs = std::filesystem;

bool spriteKey(const std::string& k) {
  std::string l = k;
  std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (l.find("sprite") != std::string::npos) return true;
  // Sprite tables: "Skillspr", "Weaponspr0" ... "Weaponspr10", "GuideSpr".
  while (!l.empty() && std::isdigit(static_cast<unsigned char>(l.back()))) l.pop_back();
  return l.size() > 3 && l.compare(l.size() - 3, 3, "spr") == 0;
}

// Which figure each hero number wears: an object of the scenes and prefabs whose components
// carry a hero number ("unit_No") and a figure ("Hero/NAME").
void collectFigures(const nlohmann::json& j, std::map<int, std::string>& out) {
  if (j.is_array()) {
    for (const auto& v : j) collectFigures(v, out);
    return;
  }
  if (!j.is_object()) return;
  if (auto cs = j.find("components"); cs != j.end() && cs->is_array()) {
    int number = -1;
    std::string figure;
    for (const auto& c : *cs) {
      if (!c.is_object()) continue;
      if (auto n = c.find("unit_No"); n != c.end() && n->is_number_integer()) number = n->get<int>();
      if (auto s = c.find("sprite"); s != c.end() && s->is_string() &&
                                     s->get<std::string>().rfind("Hero/", 0) == 0)
        figure = s->get<std::string>();
    }
    if (number >= 0 && !figure.empty()) out.emplace(number, figure);
  }
  for (auto it = j.begin(); it != j.end(); ++it) collectFigures(it.value(), out);
}

void collect(const nlohmann::json& j, bool underSpriteKey, std::set<std::string>& out) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) collect(it.value(), spriteKey(it.key()), out);
  } else if (j.is_array()) {
    for (const auto& v : j) collect(v, underSpriteKey, out);
  } else if (j.is_string() && underSpriteKey && !j.get<std::string>().empty()) {
    out.insert(j.get<std::string>());
  }
}

std::optional<nlohmann::json> readJson(const fs::path& p, std::vector<std::string>& errors) {
  std::string error;
  auto text = Resources::readFile(p, error);
  nlohmann::json j;
  if (!text || !parseJson(*text, j, error)) {
    errors.push_back(p.string() + ": " + error);
    return std::nullopt;
  }
  return j;
}

// Every picture file an entry shows, its skins' too.
std::set<std::string> picturesOf(const ArtEntry& e) {
  std::set<std::string> out;
  if (!e.image.empty()) out.insert(e.image);
  auto add = [&](const std::map<std::string, ArtAnimation>& set) {
    for (const auto& [name, a] : set)
      for (const ArtFrame& f : a.frames) out.insert(f.file);
  };
  add(e.animations);
  for (const auto& [skin, set] : e.skins) add(set);
  return out;
}

// The heroes' lists: which hero (by its figure's name or number) each mapped sprite belongs to,
// by list. Figures are "Hero/NAME" entries of the hero side; "Missile/NAME" and "Skill/NAME"
// follow those names; numbered lists are "hero/N" (portraits), "skill/N" (skill icons),
// "Skill/Hero0N" and "weapon/N_M" (hero N's weapons).
std::map<std::string, std::map<std::string, std::vector<const ArtEntry*>>> heroLists(
    const ArtMap& map) {
  std::map<std::string, std::map<std::string, std::vector<const ArtEntry*>>> lists;
  std::set<std::string> heroes;
  for (const auto& [name, e] : map.sprites())
    if (name.rfind("Hero/", 0) == 0 && e.side == "hero" && !e.placeholder) {
      heroes.insert(name.substr(5));
      lists["Hero/"][name.substr(5)].push_back(&e);
    }
  for (const auto& [name, e] : map.sprites()) {
    if (e.placeholder) continue;
    for (const char* list : {"Missile/", "Skill/"})
      if (name.rfind(list, 0) == 0 && heroes.count(name.substr(std::string(list).size())))
        lists[list][name.substr(std::string(list).size())].push_back(&e);
    for (const char* list : {"hero/", "skill/", "weapon/", "Skill/Hero0"}) {
      const size_t n = std::string(list).size();
      if (name.rfind(list, 0) == 0 && name.size() > n && std::isdigit(static_cast<unsigned char>(name[n])) &&
          (name.size() == n + 1 || name[n + 1] == '_'))
        lists[list][name.substr(n, 1)].push_back(&e);
    }
  }
  return lists;
}

// The words of a picture's path (folders and name, without digits and the extension), lower
// case: "portraits/humans/mage-silver.png" -> humans, mage, portraits, silver.
std::set<std::string> wordsOf(const std::string& path) {
  std::set<std::string> out;
  std::string w;
  auto end = [&] {
    if (!w.empty() && w != "png" && w != "jpg") out.insert(w);
    w.clear();
  };
  for (char ch : path) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalpha(c)) w += char(std::tolower(c));
    else end();
  }
  end();
  return out;
}

constexpr const char* kSkins[] = {"p1", "p2", "p3", "p4", "p5", "p6"};
constexpr float kHeightsApart = 1.15f;

// A hero's six skins: each in a standing picture of its own, standing within 15 % of each
// other's height as drawn (a figure's standing frames are fitted to its box together, so a
// tall frame among them makes the others short).
void checkSkins(const ArtMap& map, const std::string& hero, const ArtEntry& e,
                const PictureMeasure& measure, std::vector<std::string>& out) {
  std::map<std::string, std::string> standsIn;  // picture -> the first skin standing in it
  std::string shortest, tallest;
  float low = 0, high = 0;
  for (const char* skin : kSkins) {
    const ArtAnimation* a = map.animation(e, FigurePose{"", skin});
    if (!a || a->frames.empty()) {
      out.push_back("hero " + hero + " skin " + skin + ": no standing picture");
      continue;
    }
    const std::string& picture = a->frames.front().file;
    if (auto [it, first] = standsIn.emplace(picture, skin); !first)
      out.push_back("hero " + hero + " skin " + skin + " stands in the same picture as skin " +
                    it->second + " (" + picture + ")");
    if (!measure) continue;
    // The standing frames' rows about their pictures' middles, and the first frame's.
    float top = 0, bottom = 0, firstRows = 0;
    bool any = false;
    for (const ArtFrame& f : a->frames) {
      const PictureRows r = measure(map, f.file);
      if (!(r.bottom > r.top)) continue;
      const float t = r.top - r.height * 0.5f, b = r.bottom - r.height * 0.5f;
      if (&f == &a->frames.front()) firstRows = r.bottom - r.top;
      top = any ? std::min(top, t) : t;
      bottom = any ? std::max(bottom, b) : b;
      any = true;
    }
    if (!any || !(firstRows > 0)) continue;
    const float height = e.scale * firstRows / (bottom - top);
    if (shortest.empty() || height < low) low = height, shortest = skin;
    if (tallest.empty() || height > high) high = height, tallest = skin;
  }
  if (!shortest.empty() && high > low * kHeightsApart)
    out.push_back("hero " + hero + " skin " + tallest + " stands " +
                  std::to_string(int(std::lround((high / low - 1) * 100))) +
                  " % taller than skin " + shortest + " (at most 15 % apart)");
}

// A hero's portrait ("hero/N") shows one of the figures the hero wears: each word of its file
// name (the set's unit name) is in the path of one of the hero's standing pictures, whose words
// may run together ("heavy-infantry" is the "heavyinfantry" figure).
void checkPortrait(const ArtMap& map, int number, const std::string& figure,
                   std::vector<std::string>& out) {
  const std::string portrait = "hero/" + std::to_string(number);
  const ArtEntry* p = map.find(portrait);
  const ArtEntry* e = map.find(figure);
  if (!p || p->placeholder || p->image.empty() || !e || e->placeholder) return;
  const size_t slash = p->image.rfind('/');
  const std::set<std::string> words =
      wordsOf(slash == std::string::npos ? p->image : p->image.substr(slash + 1));
  for (const char* skin : kSkins)
    if (const ArtAnimation* a = map.animation(*e, FigurePose{"", skin}))
      for (const ArtFrame& f : a->frames) {
        std::string letters;
        for (const std::string& w : wordsOf(f.file)) letters += w + "/";
        if (std::all_of(words.begin(), words.end(), [&](const std::string& w) {
              return letters.find(w) != std::string::npos;
            }))
          return;
      }
  out.push_back("hero " + figure.substr(5) + " portrait " + portrait + " (" + p->image +
                ") is of no figure the hero wears in its skins");
}

}  // namespace

ArtLintResult lintArt(const std::string& assetsDir, const PictureMeasure& measure) {
  ArtLintResult r;
  const fs::path dir(assetsDir);
  std::set<std::string> sprites, sounds;
  std::map<int, std::string> figures;  // hero number -> its figure's sprite name
  std::error_code ec;
  for (const char* folder : {"scenes", "prefabs"}) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir / folder, ec))
      if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files)
      if (auto j = readJson(f, r.errors)) {
        collect(*j, false, sprites);
        collectFigures(*j, figures);
      }
  }
  // The names of a catalog: the keys of its one table.
  const auto catalog = [&](const fs::path& file, const char* table, std::set<std::string>& out) {
    auto j = readJson(file, r.errors);
    if (!j) return;
    auto t = j->is_object() ? j->find(table) : j->end();
    if (!j->is_object() || t == j->end() || !t->is_object()) {
      r.errors.push_back(file.string() + ": /" + table + ": expected {name: {...}}");
      return;
    }
    for (auto it = t->begin(); it != t->end(); ++it) out.insert(it.key());
  };
  catalog(dir / "sprites" / "catalog.json", "sprites", sprites);
  catalog(dir / "sound" / "catalog.json", "clips", sounds);
  r.sprites.assign(sprites.begin(), sprites.end());
  r.sounds.assign(sounds.begin(), sounds.end());

  const fs::path mapping = dir / ArtLibrary::mappingPath();
  std::string error;
  auto text = Resources::readFile(mapping, error);
  ArtMap map;
  if (!text) {
    r.errors.push_back(mapping.string() + ": " + error);
  } else {
    std::vector<std::string> probeErrors;
    map = ArtMap::read(*text, mapping.string(), probeErrors, false);
    r.root = map.root();
    r.notInstalledBecause = r.root.empty() ? std::string() : map.notInstalledBecause();
    r.installed = !r.root.empty() && r.notInstalledBecause.empty();
    if (r.installed) map = ArtMap::read(*text, mapping.string(), r.errors, true);
    else r.errors.insert(r.errors.end(), probeErrors.begin(), probeErrors.end());
  }
  // Why a name has no art: the mapping's own error about its entry, else that it lacks one.
  auto why = [&](const std::string& section, const std::string& name) {
    const std::string at = ": /" + section + "/" + name;
    for (const std::string& e : r.errors)
      if (size_t p = e.find(at); p != std::string::npos &&
                                 (e.compare(p + at.size(), 1, "/") == 0 ||
                                  e.compare(p + at.size(), 1, ":") == 0))
        return e.substr(p + at.size() + (e[p + at.size()] == ':' ? 2 : 1));
    return std::string("not in the mapping");
  };
  for (const std::string& s : r.sprites) {
    const ArtEntry* e = map.find(s);
    if (!e) r.missing.push_back("sprite " + s + ": " + why("sprites", s));
    else if (e->placeholder) r.coded.push_back(s);
  }
  for (const auto& [list, heroes] : heroLists(map)) {
    std::map<std::string, std::string> owner;  // picture -> the first hero showing it
    for (const auto& [hero, entries] : heroes)
      for (const ArtEntry* e : entries)
        for (const std::string& file : picturesOf(*e)) {
          auto [it, first] = owner.emplace(file, hero);
          if (!first && it->second != hero)
            r.shared.push_back(list + ": heroes " + it->second + " and " + hero + " both show " +
                               file);
        }
  }
  for (const auto& [name, e] : map.sprites())
    if (name.rfind("Hero/", 0) == 0 && e.side == "hero" && !e.placeholder && e.animated())
      checkSkins(map, name.substr(5), e, measure, r.skinFaults);
  for (const auto& [number, figure] : figures) checkPortrait(map, number, figure, r.skinFaults);
  for (const std::string& s : r.sounds)
    if (!map.sound(s) && !map.keepsTone(s))
      r.missing.push_back("sound " + s + ": " + why("sounds", s));
  return r;
}

}  // namespace plat
