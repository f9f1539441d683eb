#pragma once
// What every fuzz target shares: one process context with every class registered, a quiet log
// (lines are captured and dropped after each input), and a scratch assets folder for readers
// that only read files.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"

namespace fuzz {

struct Process {
  Process();
  ~Process();
  plat::Context context;
  plat::LogCapture log;
  std::filesystem::path dir;
  // Writes `data` to the scratch assets folder under `relative`; returns the file's path.
  std::string write(const std::string& relative, std::string_view data);
  // Ends one input: captured lines go.
  void done() { log.clear(); }
};

Process& process();

inline std::string_view text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
