#pragma once
// Reading one of the sound tables of the assets folder (the made tones, the mix): the file
// parsed and read by `T::read`, each fault it names logged; an empty table, with a warning,
// when the file is missing or is no JSON.
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/resources/JsonText.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/TypeInfo.hpp"

namespace plat {

template <class T>
T readSoundTable(const std::string& path, const char* what) {
  const std::string file = Resources::displayName(path);
  std::string error;
  const auto text = Resources::loadText(path, error);
  if (!text) {
    log::warn(std::string("audio: no ") + what + ": " + file + ": " + error);
    return T();
  }
  Json doc;
  if (!parseJson(*text, doc, error)) {
    log::warn("audio: " + file + ": " + error);
    return T();
  }
  std::vector<std::string> errors;
  T table = T::read(doc, file, errors);
  for (const std::string& e : errors) log::warn("audio: " + e);
  return table;
}

}  // namespace plat
