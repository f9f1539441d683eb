#include "platform/core/Log.hpp"

#include <algorithm>
#include <cstdio>

namespace plat {
namespace {
std::vector<LogCapture*>& captures() {
  static std::vector<LogCapture*> list;
  return list;
}
LogLevel g_printLevel = LogLevel::Info;
const char* levelName(LogLevel l) {
  switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void log::write(LogLevel level, std::string_view text) {
  bool print = level >= g_printLevel;
  for (LogCapture* c : captures()) {
    c->lines_.push_back({level, std::string(text)});
    if (!c->echo_) print = false;
  }
  if (print) std::fprintf(stderr, "[%s] %.*s\n", levelName(level), int(text.size()), text.data());
}

void log::setPrintLevel(LogLevel level) { g_printLevel = level; }

LogCapture::LogCapture() { captures().push_back(this); }
LogCapture::~LogCapture() {
  auto& c = captures();
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}
bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }
int LogCapture::count(std::string_view fragment) const {
  return int(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.text.find(fragment) != std::string::npos;
  }));
}

}  // namespace plat
