#pragma once
// Reading JSON text the same way everywhere: nesting and the members of an object are limited
// before anything is built (a hostile file of brackets must not exhaust the stack of the code
// that walks or prints the value, nor one of a hundred thousand keys take seconds to read),
// parse errors are one bounded line, and messages quote a bounded excerpt of a value.
#include <cstddef>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace plat {

// The deepest nesting of arrays and objects any JSON file of the game may have.
constexpr int kMaxJsonDepth = 200;
// The most members one object may have (the game's largest, the art mapping's sprites, has about
// 500): reading an object whose members keep their order costs the square of their number.
constexpr size_t kMaxJsonMembers = 10000;
// Longest excerpt of a value that a message quotes.
constexpr size_t kJsonExcerptChars = 80;

namespace detail {
// False (with `error`) when `text` nests arrays and objects deeper than kMaxJsonDepth or holds
// an object of more than kMaxJsonMembers members.
bool checkJsonDepth(std::string_view text, std::string& error);
std::string boundedMessage(std::string_view what);
}  // namespace detail

// Parses `text` into `out`. On failure `out` is untouched and `error` says why, in one line
// ("not valid JSON: ...", "nested deeper than 200 levels (line 3)").
template <class J>
bool parseJson(std::string_view text, J& out, std::string& error) {
  if (!detail::checkJsonDepth(text, error)) return false;
  try {
    out = J::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    error = "not valid JSON: " + detail::boundedMessage(e.what());
    return false;
  }
  return true;
}

// The value as JSON text, cut after about `max` characters ("..." marks the cut).
std::string jsonExcerpt(const nlohmann::json& value, size_t max = kJsonExcerptChars);
std::string jsonExcerpt(const nlohmann::ordered_json& value, size_t max = kJsonExcerptChars);

}  // namespace plat
