/*
 * Reads the time from a preset value or the system clock, keeps quit, link and keep-awake requests
 * as plain fields, and maps the environment's locale name to a SystemLanguage by its prefix.
 */
#include "platform/device/Device.hpp"

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/core/Log.hpp"

namespace plat {

LocalDateTime Device::now() const {
  if (hasFixedNow_) return fixedNow_;
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // The C library counts years from 1900 and months from 0, so 126 and 0 become 2026 and 1.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void Device::quit() { quitRequested = true; }

void Device::openUrl(const std::string& url) {
  if (url.empty()) return;
  openedUrls.push_back(url);
  log::info("open link: " + url);
}

void Device::setKeepAwake(bool on) { keepAwake = on; }

SystemLanguage Device::detectLanguage() {
  // The message locale as the C library picks it: the first of these that is set and not
  // empty wins, also when it is "C" or "POSIX".
  std::string v;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* s = std::getenv(name);
    if (s && *s) {
      v = s;
      break;
    }
  }
  // rfind from position 0 can match only at the start, so "C.UTF-8" counts as English.
  if (v.empty() || v == "C" || v == "POSIX" || v.rfind("C.", 0) == 0)
    return SystemLanguage::English;
  auto starts = [&](const char* p) { return v.rfind(p, 0) == 0; };
  if (starts("ko")) return SystemLanguage::Korean;
  if (starts("ja")) return SystemLanguage::Japanese;
  if (starts("zh")) {
    // Script and region come before the plain answer: "zh_TW.UTF-8" is Traditional, "zh_CN.UTF-8"
    // Simplified, a bare "zh" just Chinese.
    if (v.find("Hant") != std::string::npos || starts("zh_TW") || starts("zh_HK") ||
        starts("zh-TW") || starts("zh-HK") || starts("zh_MO"))
      return SystemLanguage::ChineseTraditional;
    if (v.find("Hans") != std::string::npos || starts("zh_CN") || starts("zh_SG") ||
        starts("zh-CN") || starts("zh-SG"))
      return SystemLanguage::ChineseSimplified;
    return SystemLanguage::Chinese;
  }
  if (starts("es")) return SystemLanguage::Spanish;
  if (starts("fr")) return SystemLanguage::French;
  if (starts("de")) return SystemLanguage::German;
  if (starts("it")) return SystemLanguage::Italian;
  if (starts("pt")) return SystemLanguage::Portuguese;
  if (starts("ru")) return SystemLanguage::Russian;
  if (starts("en")) return SystemLanguage::English;
  // A locale that is set but not listed ends here, while an unset one gave English above.
  return SystemLanguage::Unknown;
}

}  // namespace plat
