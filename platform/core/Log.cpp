/*
 * Hands each message to the living captures, then prints it on stderr when its level is high
 * enough and no capture has its echo off. Captures add themselves to a shared list when built and
 * leave it when destroyed, so their address must stay fixed.
 */
#include "platform/core/Log.hpp"

#include <algorithm>
#include <cstdio>

namespace plat {
namespace {
// Built on first use, so the list exists even for a capture made during static initialisation.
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
    // One silent capture stops the printing, but the loop goes on so the others still get the
    // line.
    if (!c->echo_) print = false;
  }
  if (print) {
    const std::string line = printable(text);
    std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
  }
}

std::string log::printable(std::string_view text) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    // Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable.
    if (c == '\t' || (c >= 0x20 && c != 0x7f)) {
      out += char(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += "\\x";
      // High half first: byte 0x1b gives "1", then "b".
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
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
