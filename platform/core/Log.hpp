#pragma once
// One line per message, with its level. Tests capture the lines with LogCapture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace log {
// Every printed line is one line: control characters (a newline from a command line or a file
// name...) are printed escaped, "\n", "\r", "\x1b". Captured lines keep the text as it is.
void write(LogLevel level, std::string_view text);
std::string printable(std::string_view text);
inline void debug(std::string_view t) { write(LogLevel::Debug, t); }
inline void info(std::string_view t) { write(LogLevel::Info, t); }
inline void warn(std::string_view t) { write(LogLevel::Warning, t); }
inline void error(std::string_view t) { write(LogLevel::Error, t); }
// Lines below this level are not printed (they still reach captures). Default: Info.
void setPrintLevel(LogLevel level);
}  // namespace log

// While alive, records every line written (captures nest; all active captures see every line).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  bool contains(std::string_view fragment) const;
  int count(std::string_view fragment) const;
  void clear() { lines_.clear(); }
  // When false (default true) captured lines are not printed to stderr.
  void setEcho(bool echo) { echo_ = echo; }
  bool echo() const { return echo_; }

 private:
  friend void log::write(LogLevel, std::string_view);
  std::vector<LogLine> lines_;
  bool echo_ = false;
};

}  // namespace plat
