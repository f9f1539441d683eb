#pragma once
// The progression rules of the lobby: trophy levels and achievements, hero unlocks and hero
// totals, castle values, the confirmed lobby actions and the daily login reward. Plain code over
// the player data and the preferences store; the lobby controller and the confirm popup call
// it, and everything it needs outside the player data goes through `Calls`.
//
// Every saved change writes its key at once (SaveKeys) and the action flushes the store at its
// end. Table indices are checked before they are read: an action whose price or level index lies
// past its table cannot be bought and changes nothing; a derived value reads such an entry as 0.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/Prefs.hpp"

class GameData;

class ProgressionRules {
 public:
  // What the rules call outside the player data: sound effects, achievement reports, the weapon
  // pack panel, texts and quitting. The defaults are the game's own; tests record them instead.
  class Calls {
   public:
    virtual ~Calls() = default;
    virtual void unlockAchievement(int32_t index);
    virtual void playSfx(std::string_view name);
    // The current language's text for a key (the key itself when it has none).
    virtual std::string getString(std::string_view key);
    // Shows the weapon pack result panel for weapon tier 0-8 (it hands out the copies).
    virtual void weaponGetcha(int32_t /*tier*/) {}
    virtual void quit();
  };

  // Which entry carries out a confirmed action: the upgrade popup's and lab cards' direct
  // calls (hero, skill, weapon and lab levels only), or the confirm popup's OK button.
  enum class Entry { Direct, Popup };

  // The daily reward of one new day, for the popup: the streak day and the amount granted.
  struct DayReward {
    int32_t day = 0;
    int32_t amount = 0;
  };

  ProgressionRules(GameData& gd, plat::Prefs& store, Calls& calls)
      : gd_(gd), store_(store), calls_(calls) {}

  // Trophy levels from their counters (a level never falls), then the twenty achievements:
  // each step is reported once per device, its flag kept in the store.
  void tropyhLevelDecide();
  // Every hero's totals, then opens heroes by the passed level and puts usable heroes that
  // stand in no slot into the lowest empty one; saves what changed and flushes.
  void unitOpen();
  // One hero's ten totals and the two shared stim values; a number outside 0-9 changes nothing.
  void unitTotalStatDecide(int32_t hero);
  // Castle hit points, defence and healing, the stim, gold and weapon bonuses from the lab and
  // trophy levels.
  void labDataUpdate();

  // Carries out a confirm function number; `unitNo` below 0 counts as hero 0. The direct entry
  // carries out 10-12 and 100-106 only. Returns true when something was bought or changed.
  bool confirmFunctionAction(int32_t unitNo, int32_t unitWeaponNo, int32_t weaponSel,
                             int32_t confirmFunctionNo, Entry entry);
  // Text key of the confirm popup's caption for a number, empty for numbers without one.
  static std::string_view captionKey(int32_t confirmFunctionNo);
  // The upgrade popup's page refreshed after a direct 10, 11 or 12 (0, 1, 2); -1 otherwise.
  static int32_t upgradePage(int32_t confirmFunctionNo);
  // The lab card of 100-106 (0-6); -1 otherwise.
  static int32_t labCard(int32_t confirmFunctionNo);

  // The daily login reward, decided from today's date (ServerTime_) and the last day
  // (Old_ServerTime_). A new day resets the ad count and, past the reward gate, advances the
  // streak and grants the streak day's currency; the reward to show is returned.
  std::optional<DayReward> dayGetItem();

 private:
  void saveInt(std::string_view key, int32_t value);
  bool heroLevelUp(int32_t hero);
  bool skillLevelUp(int32_t hero);
  bool itemLevelUp(int32_t owner, int32_t item);
  bool equip(int32_t hero, int32_t item);
  bool labLevelUp(int32_t number);
  bool shopPurchase(int32_t number);
  void placeHero(int32_t hero);

  GameData& gd_;
  plat::Prefs& store_;
  Calls& calls_;
};
