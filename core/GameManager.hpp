#pragma once
// The game's service object. This part holds the loading of every saved value into GameData;
// the start-up sequence, music, effects, languages and game-services calls join it later.
#include <cstdint>

#include "platform/device/Device.hpp"

class GameManager {
 public:
  // Fills GameData from the preferences store, every key with its fixed default. On the
  // first run (no "LanguageNo" yet) the language follows the system language and is stored
  // and flushed at once; nothing else is written. Values outside their ranges are clamped
  // in memory only: the store keeps what it holds until a writer writes that key.
  static void loadPrefs();

  // Only the heroes' open flags and levels ("UnitOpen_" and "UnitLv_" + hero), with the same
  // defaults and ranges: the title screen shows the open heroes before the start-up has run.
  static void loadUnitOpenAndLv();

  // Language number of a system language on the first run: Korean 1, Japanese 2,
  // simplified Chinese 3, Spanish 4, anything else 0.
  static int32_t firstRunLanguageNo(plat::SystemLanguage language);
};
