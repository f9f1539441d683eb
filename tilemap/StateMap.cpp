/*
 * Turns a map state into compact JSON text and back, and checks that a state can be drawn. Writing
 * appends straight to one string. Reading feeds the parser's events to a reader that keeps a stack
 * of open containers and fills a copy of the state, which replaces the original only after the
 * whole text is accepted. Reading judges value types and shape but not whether the sizes agree, so
 * a state that was read still has to pass Validate before it is built.
 */
#include "tilemap/StateMap.hpp"
#include "platform/resources/JsonText.hpp"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

namespace Delve {

using Json = nlohmann::ordered_json;

namespace {

void AppendInt(std::string& out, int32_t v) {
  // The longest 32-bit value, -2147483648, takes 11 characters, so to_chars always has room and
  // its error code needs no test.
  char buf[16];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  out.append(buf, end);
}

// Serves tile ids and flags alike: the cast turns a TileFlags into its number, so FlipX with Rot90
// is written as 5. An empty list gives [].
template <class T>
void AppendArray(std::string& out, const std::vector<T>& values) {
  out.push_back('[');
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out.push_back(',');
    AppendInt(out, static_cast<int32_t>(values[i]));
  }
  out.push_back(']');
}

}  // namespace

// Written by hand (the same compact text a JSON writer gives): a large map holds millions of
// numbers, and building a document of them first costs several times as much.
std::string StateMap::ToJson() const {
  size_t numbers = 0;
  for (const StateLayer& layer : Layers) numbers += layer.Tiles.size() + layer.Flags.size();
  std::string out;
  // An estimate that spares regrowth while appending: 64 bytes for the fixed keys and 5 for each
  // number with its comma. A 100 x 100 layer with flags has 20000 numbers and reserves 100064
  // bytes; longer numbers just make the string grow.
  out.reserve(64 + numbers * 5);
  out += "{\"X\":";
  AppendInt(out, X);
  out += ",\"Y\":";
  AppendInt(out, Y);
  out += ",\"Width\":";
  AppendInt(out, Width);
  out += ",\"Height\":";
  AppendInt(out, Height);
  out += ",\"Layers\":[";
  for (size_t l = 0; l < Layers.size(); ++l) {
    if (l) out.push_back(',');
    out += "{\"Tiles\":";
    AppendArray(out, Layers[l].Tiles);
    out += ",\"Flags\":";
    AppendArray(out, Layers[l].Flags);
    out.push_back('}');
  }
  out += "]}";
  return out;
}

namespace {

// Reads the JSON form as a stream of parse events straight into a state, without building a
// document of its millions of numbers first. Keys it does not know are skipped, whatever they hold.
class StateReader {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  // Keeps references to both arguments, so they must outlive the reader.
  StateReader(StateMap& into, std::string& error) : state_(into), error_(error) {}

  bool null() { return Scalar(false, 0); }
  bool boolean(bool) { return Scalar(false, 0); }
  // The parser sends negative whole numbers here and the others to number_unsigned. A number that
  // does not fit is passed on as "not an integer", which fails only where an integer is wanted:
  // 3000000000 under an unknown key is accepted.
  bool number_integer(number_integer_t v) {
    const bool fits =
        v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
    return Scalar(fits, fits ? int32_t(v) : 0);
  }
  bool number_unsigned(number_unsigned_t v) {
    const bool fits = v <= uint64_t(std::numeric_limits<int32_t>::max());
    return Scalar(fits, fits ? int32_t(v) : 0);
  }
  // A number written as 1.0 arrives here and is refused as an entry or a size, although its value
  // is whole.
  bool number_float(number_float_t, const string_t&) { return Scalar(false, 0); }
  bool string(string_t&) { return Scalar(false, 0); }
  bool binary(binary_t&) { return Scalar(false, 0); }

  bool start_object(std::size_t) { return Open(true); }
  bool start_array(std::size_t) { return Open(false); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  // Stores the key in the open frame, where the event of the value that follows looks it up. A
  // repeated key is not an error: the later value replaces the earlier one.
  bool key(string_t& k) {
    Frame& top = stack_.back();
    if (top.kind == Kind::Root) {
      if (k == "X")
        top.key = Key::X;
      else if (k == "Y")
        top.key = Key::Y;
      else if (k == "Width")
        top.key = Key::Width;
      else if (k == "Height")
        top.key = Key::Height;
      else if (k == "Layers")
        top.key = Key::Layers;
      else
        top.key = Key::Other;
    } else if (top.kind == Kind::Layer) {
      top.key = k == "Tiles" ? Key::Tiles : k == "Flags" ? Key::Flags : Key::Other;
    }
    return true;
  }

  // Fills in the general message only when no more exact one is set; returning false ends the
  // parse.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    if (error_.empty()) error_ = "map state is not well-formed JSON";
    return false;
  }

 private:
  // What an open container is: the outer object, the array of layers, one layer object, a Tiles or
  // Flags array, or something whose content is ignored.
  enum class Kind { Root, Layers, Layer, Numbers, Skip };
  enum class Key { None, X, Y, Width, Height, Layers, Tiles, Flags, Other };
  struct Frame {
    Kind kind;
    Key key = Key::None;
  };

  static const char* Name(Key k) {
    switch (k) {
      case Key::X:
        return "X";
      case Key::Y:
        return "Y";
      case Key::Width:
        return "Width";
      case Key::Height:
        return "Height";
      case Key::Layers:
        return "Layers";
      case Key::Tiles:
        return "Tiles";
      case Key::Flags:
        return "Flags";
      default:
        return "";
    }
  }
  // A layer joins the list when its object closes, so the number of finished layers is the index
  // of the one being read.
  std::string LayerName() const {
    return "map state: layer " + std::to_string(state_.Layers.size());
  }
  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }
  // Null means that the key does not hold an integer; Scalar and Open both tell the integer keys
  // from the rest by this.
  int32_t* Field(Key k) {
    switch (k) {
      case Key::X:
        return &state_.X;
      case Key::Y:
        return &state_.Y;
      case Key::Width:
        return &state_.Width;
      case Key::Height:
        return &state_.Height;
      default:
        return nullptr;
    }
  }

  // A value that is not an object or array. `isInt`: a number that fits 32 bits, `v`.
  bool Scalar(bool isInt, int32_t v) {
    // No open container means that the outermost value is a plain one, such as 5 or null.
    if (stack_.empty()) return Fail("map state is not a JSON object");
    Frame& top = stack_.back();
    switch (top.kind) {
      case Kind::Root:
        if (int32_t* field = Field(top.key)) {
          if (!isInt)
            return Fail(std::string("map state: \"") + Name(top.key) +
                        "\" is not a 32-bit integer");
          *field = v;
        } else if (top.key == Key::Layers) {
          return Fail("map state: \"Layers\" is not an array");
        }
        return true;
      case Kind::Layers:
        return Fail(LayerName() + " is not a JSON object");
      case Kind::Layer:
        if (top.key == Key::Tiles || top.key == Key::Flags)
          return Fail(LayerName() + " \"" + Name(top.key) + "\" is not an array");
        return true;
      case Kind::Numbers:
        if (!isInt) return EntryError();
        if (numbersAreTiles_)
          layer_.Tiles.push_back(v);
        else
          layer_.Flags.push_back(static_cast<TileFlags>(v));
        return true;
      case Kind::Skip:
        return true;
    }
    return true;
  }

  bool EntryError() {
    // The values stored so far give the position of the bad one: in [3,4,null] two are stored, so
    // the message names entry 2.
    const size_t entry = numbersAreTiles_ ? layer_.Tiles.size() : layer_.Flags.size();
    return Fail(LayerName() + " \"" + (numbersAreTiles_ ? "Tiles" : "Flags") + "\" entry " +
                std::to_string(entry) + " is not a 32-bit integer");
  }

  // Each accepted container pushes exactly one frame, so Close can pop one without asking which
  // bracket ended.
  bool Open(bool object) {
    if (stack_.empty()) {
      if (!object) return Fail("map state is not a JSON object");
      stack_.push_back({Kind::Root});
      return true;
    }
    Frame& top = stack_.back();
    switch (top.kind) {
      case Kind::Root:
        if (Field(top.key))
          return Fail(std::string("map state: \"") + Name(top.key) + "\" is not a 32-bit integer");
        if (top.key == Key::Layers) {
          if (object) return Fail("map state: \"Layers\" is not an array");
          // Done only when the key appears, so a text without it keeps the layers the state came
          // with.
          state_.Layers.clear();
          stack_.push_back({Kind::Layers});
          return true;
        }
        break;
      case Kind::Layers:
        if (!object) return Fail(LayerName() + " is not a JSON object");
        // Starts from an empty layer, so a missing key leaves its list empty instead of holding
        // what the previous layer had.
        layer_ = StateLayer();
        stack_.push_back({Kind::Layer});
        return true;
      case Kind::Layer:
        if (top.key == Key::Tiles || top.key == Key::Flags) {
          if (object) return Fail(LayerName() + " \"" + Name(top.key) + "\" is not an array");
          // The Numbers frame does not say which list it fills. One flag is enough, because an
          // array inside a Numbers array is refused.
          numbersAreTiles_ = top.key == Key::Tiles;
          if (numbersAreTiles_)
            layer_.Tiles.clear();
          else
            layer_.Flags.clear();
          stack_.push_back({Kind::Numbers});
          return true;
        }
        break;
      case Kind::Numbers:
        return EntryError();
      case Kind::Skip:
        break;
    }
    // An object or array under an unknown key. Containers nested in it land here too and push a
    // Skip frame of their own, so the stack stays balanced.
    stack_.push_back({Kind::Skip});
    return true;
  }

  bool Close() {
    const Kind kind = stack_.back().kind;
    stack_.pop_back();
    // The moved-from layer_ is reset by Open before the next layer is read.
    if (kind == Kind::Layer) state_.Layers.push_back(std::move(layer_));
    return true;
  }

  StateMap& state_;
  std::string& error_;
  std::vector<Frame> stack_;
  StateLayer layer_;
  bool numbersAreTiles_ = true;
};

}  // namespace

bool StateMap::ReadJson(std::string_view text, std::string& error) {
  // The same nesting limit as every JSON file of the game, checked before any value is read.
  std::string problem;
  if (!plat::detail::checkJsonDepth(text, problem)) {
    error = "map state is " + problem;
    return false;
  }
  // The reader fills this copy, so an error after several layers have been read changes nothing in
  // the state itself.
  StateMap next = *this;
  StateReader reader(next, problem);
  if (!Json::sax_parse(text.begin(), text.end(), &reader)) {
    error = problem.empty() ? "map state is not well-formed JSON" : problem;
    return false;
  }
  *this = std::move(next);
  return true;
}

bool StateMap::Validate(size_t layerNames, std::string& error) const {
  // Tested first because the count below relies on it: with at most 4096 tiles a side there are at
  // most 16777216 tiles, which also fits a 32-bit index.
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
    // An empty list stands for no flags anywhere, but a partly filled one is an error: on a 3 x 2
    // map 0 and 6 flags pass, 5 do not.
    if (!layer.Flags.empty() && layer.Flags.size() != count) {
      error = "layer " + std::to_string(i) + " has " + std::to_string(layer.Flags.size()) +
              " flags" + expected + " or none";
      return false;
    }
  }
  return true;
}

}  // namespace Delve
