#include "platform/sceneio/ArtLint.hpp"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <cctype>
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

}  // namespace

ArtLintResult lintArt(const std::string& assetsDir) {
  ArtLintResult r;
  const fs::path dir(assetsDir);
  std::set<std::string> sprites, sounds;
  std::error_code ec;
  for (const char* folder : {"scenes", "prefabs"}) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir / folder, ec))
      if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files)
      if (auto j = readJson(f, r.errors)) collect(*j, false, sprites);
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
  for (const std::string& s : r.sounds)
    if (!map.sound(s) && !map.keepsTone(s))
      r.missing.push_back("sound " + s + ": " + why("sounds", s));
  return r;
}

}  // namespace plat
