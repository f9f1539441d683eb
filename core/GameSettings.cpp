/*
 * Turns the text of project.json into one settings value shared by the whole process. The first
 * get makes a holder in the context, whose constructor loads the text and passes it to parse;
 * later calls return the value already there. A bad single entry costs a warning and keeps its
 * default, while text that is not JSON, a root that is no object or an absent "settings" object
 * leaves everything at its defaults.
 */
#include "core/GameSettings.hpp"

#include <nlohmann/json.hpp>

#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/JsonText.hpp"
#include "platform/resources/Resources.hpp"

namespace {

// The reading sits in a default constructor so that the context can make the holder from its type
// alone. GameSettings stays a plain value that parse can fill from any text.
struct LoadedSettings {
  LoadedSettings() {
    std::string error;
    const std::string file = plat::Resources::displayName("project.json");
    const auto text = plat::Resources::loadText("project.json", error);
    if (!text) {
      plat::log::warn("settings: " + file + ": " + error + "; service identifiers are empty");
      return;
    }
    value = GameSettings::parse(*text, file);
  }
  GameSettings value;
};

// An absent key and a value of another type are treated alike: one warning and an empty text. An
// empty text in the file itself passes without a warning.
std::string stringAt(const nlohmann::json& settings, const char* key, std::string_view source) {
  auto it = settings.find(key);
  if (it != settings.end() && it->is_string()) return it->get<std::string>();
  plat::log::warn("settings: " + std::string(source) + " has no text \"settings/" + key + "\"");
  return {};
}

}  // namespace

const GameSettings& GameSettings::get() {
  return plat::Context::current().single<LoadedSettings>().value;
}

GameSettings GameSettings::parse(std::string_view json, std::string_view source) {
  GameSettings out;
  const std::string where(source);
  nlohmann::json doc;
  std::string error;
  if (!plat::parseJson(json, doc, error)) {
    plat::log::warn("settings: " + where + ": " + error);
    return out;
  }
  if (!doc.is_object()) {
    plat::log::warn("settings: " + where + " is not a JSON object");
    return out;
  }
  auto settings = doc.find("settings");
  if (settings == doc.end() || !settings->is_object()) {
    plat::log::warn("settings: " + where + " has no \"settings\" object");
    return out;
  }
  out.leaderboardId = stringAt(*settings, "leaderboardId", source);
  out.adsGameId = stringAt(*settings, "adsGameId", source);
  out.rewardedPlacement = stringAt(*settings, "rewardedPlacement", source);
  out.ratingUrl = stringAt(*settings, "ratingUrl", source);
  out.storeSearchUrl = stringAt(*settings, "storeSearchUrl", source);
  // An absent list is normal and gives no warning. A bad entry is dropped alone: ["a", "", 3]
  // keeps "a" and warns about entries 1 and 2.
  if (auto practice = settings->find("practiceScenes"); practice != settings->end()) {
    if (!practice->is_array())
      plat::log::warn("settings: " + where + " \"settings/practiceScenes\" is not a list");
    else
      for (size_t i = 0; i < practice->size(); ++i) {
        const auto& name = (*practice)[i];
        if (name.is_string() && !name.get<std::string>().empty())
          out.practiceScenes.push_back(name.get<std::string>());
        else
          plat::log::warn("settings: " + where + " \"settings/practiceScenes/" +
                          std::to_string(i) + "\" is not a scene name");
      }
  }
  // The type test must come first, because get<double> throws on a value that is no number. A
  // value such as 12 is refused, not clamped, so the fade stays 0.
  if (auto fade = settings->find("musicCrossFade"); fade != settings->end()) {
    if (fade->is_number() && fade->get<double>() >= 0 && fade->get<double>() <= 10)
      out.musicCrossFade = fade->get<float>();
    else
      plat::log::warn("settings: " + where +
                      " \"settings/musicCrossFade\" is not a number of seconds from 0 to 10");
  }
  auto ids = settings->find("achievementIds");
  // The position in the list is the achievement index, so a list of the wrong length is refused
  // whole. This return also skips whatever follows it: a new setting should be read above this
  // point.
  if (ids == settings->end() || !ids->is_array() || ids->size() != kAchievementCount) {
    plat::log::warn("settings: " + where + " needs \"settings/achievementIds\" with " +
                    std::to_string(kAchievementCount) + " texts");
    return out;
  }
  for (int i = 0; i < kAchievementCount; ++i) {
    const auto& id = (*ids)[static_cast<size_t>(i)];
    // An entry that is no text leaves only its own slot empty; the others keep their index.
    if (id.is_string())
      out.achievementIds[static_cast<size_t>(i)] = id.get<std::string>();
    else
      plat::log::warn("settings: " + where + " \"settings/achievementIds/" + std::to_string(i) +
                      "\" is not a text");
  }
  return out;
}

bool GameSettings::isPracticeScene(std::string_view scene) const {
  for (const std::string& s : practiceScenes)
    if (s == scene) return true;
  return false;
}
