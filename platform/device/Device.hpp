#pragma once
// The device facade: system language, screen, frame rate, quit, web links, keep-awake,
// immersive mode, local date and time. Every value is settable (headless runs and tests).
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

enum class SystemLanguage {
  Unknown,
  English,
  Korean,
  Japanese,
  ChineseSimplified,
  ChineseTraditional,
  Chinese,  // Chinese without a script variant
  Spanish,
  French,
  German,
  Italian,
  Portuguese,
  Russian,
};

struct LocalDateTime {
  int year = 2026, month = 1, day = 1;  // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0;
};

class Device {
 public:
  SystemLanguage language = SystemLanguage::English;
  int screenWidth = 1920, screenHeight = 1080;
  float dpi = 160.0f;
  int targetFrameRate = 60;  // -1: as fast as the display allows
  int vSyncCount = 0;
  bool keepAwake = false;
  bool immersive = false;
  bool quitRequested = false;
  std::vector<std::string> openedUrls;

  // Local date and time: fixed when set (tests), else the machine's clock.
  LocalDateTime now() const;
  void setNow(const LocalDateTime& t) { fixedNow_ = t; hasFixedNow_ = true; }
  void useSystemClock() { hasFixedNow_ = false; }

  void quit();
  // Web links come from settings; the desktop only logs them.
  void openUrl(const std::string& url);
  void setKeepAwake(bool on);
  // Full-screen immersive mode: a phone feature, nothing to do on the desktop.
  void setImmersive(bool on) { immersive = on; }

  // Detects the machine's language from the environment (LC_ALL, LC_MESSAGES, LANG).
  static SystemLanguage detectLanguage();

 private:
  LocalDateTime fixedNow_;
  bool hasFixedNow_ = false;
};

}  // namespace plat
