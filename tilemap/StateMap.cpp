#include "tilemap/StateMap.hpp"

#include <limits>
#include <nlohmann/json.hpp>

namespace Delve {

using Json = nlohmann::ordered_json;

std::string StateMap::ToJson() const {
  Json layers = Json::array();
  for (const StateLayer& layer : Layers) {
    Json flags = Json::array();
    for (TileFlags f : layer.Flags) flags.push_back(static_cast<int32_t>(f));
    Json entry;
    entry["Tiles"] = layer.Tiles;
    entry["Flags"] = std::move(flags);
    layers.push_back(std::move(entry));
  }
  Json root;
  root["X"] = X;
  root["Y"] = Y;
  root["Width"] = Width;
  root["Height"] = Height;
  root["Layers"] = std::move(layers);
  return root.dump();
}

namespace {

bool ReadInt(const Json& value, int32_t& out) {
  if (value.is_number_unsigned()) {
    const auto v = value.get<uint64_t>();
    if (v > uint64_t(std::numeric_limits<int32_t>::max())) return false;
    out = static_cast<int32_t>(v);
    return true;
  }
  if (value.is_number_integer()) {
    const auto v = value.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
      return false;
    out = static_cast<int32_t>(v);
    return true;
  }
  return false;
}

// Reads an array of 32-bit integers; on failure names the first bad entry.
template <class T>
bool ReadIntArray(const Json& value, std::vector<T>& out, const std::string& what,
                  std::string& error) {
  if (!value.is_array()) {
    error = what + " is not an array";
    return false;
  }
  out.clear();
  out.reserve(value.size());
  size_t i = 0;
  for (const Json& e : value) {
    int32_t v = 0;
    if (!ReadInt(e, v)) {
      error = what + " entry " + std::to_string(i) + " is not a 32-bit integer";
      return false;
    }
    out.push_back(static_cast<T>(v));
    ++i;
  }
  return true;
}

}  // namespace

bool StateMap::ReadJson(std::string_view text, std::string& error) {
  const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) {
    error = "map state is not well-formed JSON";
    return false;
  }
  if (!root.is_object()) {
    error = "map state is not a JSON object";
    return false;
  }
  StateMap next = *this;
  const struct {
    const char* key;
    int32_t StateMap::*field;
  } numbers[] = {{"X", &StateMap::X},
                 {"Y", &StateMap::Y},
                 {"Width", &StateMap::Width},
                 {"Height", &StateMap::Height}};
  for (const auto& n : numbers) {
    const auto it = root.find(n.key);
    if (it == root.end()) continue;
    if (!ReadInt(*it, next.*n.field)) {
      error = std::string("map state: \"") + n.key + "\" is not a 32-bit integer";
      return false;
    }
  }
  if (const auto it = root.find("Layers"); it != root.end()) {
    if (!it->is_array()) {
      error = "map state: \"Layers\" is not an array";
      return false;
    }
    next.Layers.clear();
    next.Layers.reserve(it->size());
    for (const Json& element : *it) {
      const std::string name = "map state: layer " + std::to_string(next.Layers.size());
      if (!element.is_object()) {
        error = name + " is not a JSON object";
        return false;
      }
      StateLayer layer;
      if (const auto t = element.find("Tiles"); t != element.end())
        if (!ReadIntArray(*t, layer.Tiles, name + " \"Tiles\"", error)) return false;
      if (const auto f = element.find("Flags"); f != element.end())
        if (!ReadIntArray(*f, layer.Flags, name + " \"Flags\"", error)) return false;
      next.Layers.push_back(std::move(layer));
    }
  }
  *this = std::move(next);
  return true;
}

bool StateMap::Validate(size_t layerNames, std::string& error) const {
  if (Width < 1 || Width > MaxSize || Height < 1 || Height > MaxSize) {
    error = "map size " + std::to_string(Width) + " x " + std::to_string(Height) +
            " is outside 1.." + std::to_string(MaxSize);
    return false;
  }
  if (Layers.empty()) {
    error = "map has no layers";
    return false;
  }
  if (Layers.size() > layerNames) {
    error = "map has " + std::to_string(Layers.size()) + " layers but only " +
            std::to_string(layerNames) + " layer names";
    return false;
  }
  const size_t count = size_t(Width) * size_t(Height);
  for (size_t i = 0; i < Layers.size(); ++i) {
    const StateLayer& layer = Layers[i];
    const std::string expected = ", expected " + std::to_string(count) + " (" +
                                 std::to_string(Width) + " x " + std::to_string(Height) + ")";
    if (layer.Tiles.size() != count) {
      error = "layer " + std::to_string(i) + " has " + std::to_string(layer.Tiles.size()) +
              " tiles" + expected;
      return false;
    }
    if (!layer.Flags.empty() && layer.Flags.size() != count) {
      error = "layer " + std::to_string(i) + " has " + std::to_string(layer.Flags.size()) +
              " flags" + expected + " or none";
      return false;
    }
  }
  return true;
}

}  // namespace Delve
