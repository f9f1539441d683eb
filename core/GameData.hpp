#pragma once
// The player-data object: the whole state of the game in one place. It holds the saved
// progress (field names equal their saved keys), the caps and gates, the values the lobby
// derives, the running battle's state, screen flags, developer switches and every tuning
// table. Everyone reads and writes the fields directly; whoever changes a saved field writes
// its key (see SaveKeys.hpp) and flushes at the end of the action.
#include <array>
#include <cstdint>
#include <string>

#include "platform/device/Device.hpp"

class GameData {
 public:
  GameData();
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  // The one object of this process, created with its defaults and tables on first use.
  static GameData& getInstance();

  // Currency arithmetic. Every gain goes through one of these so no total can overflow:
  // the uncapped form saturates at INT32_MAX (and INT32_MIN); the capped form adds up to `cap`
  // (the surplus is lost) and leaves a total already above it as it is.
  static int32_t addSaturated(int32_t total, int32_t gain);
  static void addCurrency(int32_t& total, int32_t gain);
  static void addCurrency(int32_t& total, int32_t gain, int32_t cap);

  // Language number of a system language, used on the first run: Korean 1, Japanese 2,
  // simplified Chinese 3, Spanish 4, anything else 0 (also Chinese without the simplified
  // script, and traditional Chinese).
  static int32_t GetSystemLaguage(plat::SystemLanguage systemLanguage);
  // Number of languages (and of text tables): language numbers are 0 to LanguageCount - 1.
  static constexpr int32_t LanguageCount = 5;

  // ---- Saved player state (key = field name; arrays "Field_" + index) ----
  int32_t firstConnect = 0;
  int32_t Coin = 100;
  int32_t BlueStone = 0;
  int32_t GreenStone = 0;
  int32_t Ruby = 0;
  int32_t LanguageNo = 0;
  int32_t BattelSpeedNo = 0;
  int32_t AutoBattleflag = 0;
  int32_t RatingRewardflag = 0;
  int32_t currentLevel = 1;
  int32_t passedLevel = 1;
  int32_t clearFlag = 0;
  int32_t bossclearFlag = 0;
  int32_t StimPackIn = 0;
  int32_t Old_ServerTime_yyyy = 0;
  int32_t Old_ServerTime_mm = 0;
  int32_t Old_ServerTime_dd = 0;
  int32_t AdDayCount = 0;
  int32_t GetItemDayCount = 0;
  int32_t GetItemDayCount_Sum = 0;
  int32_t SurvivalTime = 0;
  int32_t PlayTime = 0;
  int32_t Boss_currentLevel = 1;
  int32_t Boss_passedLevel = 1;
  int32_t SCount = 0;
  int32_t FCount = 0;
  std::array<int32_t, 10> equip_Hero = {0, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  std::array<int32_t, 10> UnitOpen = {1, 0, 0, 0, 0, 0, 0, 1, 1, 1};
  std::array<int32_t, 10> UnitLv = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  std::array<int32_t, 12> Skill_Lv = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  std::array<int32_t, 10> Ring_Equip = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  std::array<int32_t, 10> Weapon_Equip = {};
  int32_t CastleHPLevel = 1;
  int32_t CastleDefLevel = 1;
  int32_t CastleHealLevel = 1;
  int32_t StimActTimeLevel = 1;
  int32_t StimCoolTimeLevel = 1;
  int32_t GoldPlusLevel = 1;
  int32_t WeaponPlusLevel = 1;
  std::array<int32_t, 5> Achievement0 = {};
  std::array<int32_t, 5> Achievement1 = {};
  std::array<int32_t, 5> Achievement2 = {};
  std::array<int32_t, 5> Achievement3 = {};
  int32_t Trophy0_Level = 0;
  int32_t Trophy1_Level = 0;
  int32_t Trophy2_Level = 0;
  int32_t Trophy3_Level = 0;
  int32_t Trophy4_Level = 0;
  int32_t Trophy5_Level = 0;
  int32_t Trophy6_Level = 0;
  int32_t Trophy1_Need_PerfectClear = 0;
  int32_t Trophy2_Need_EnemyKill = 0;
  int32_t Trophy3_Need_BossKill = 0;
  int32_t Trophy4_Need_SkillUse = 0;
  int32_t Trophy6_Need_ADWatch = 0;             // only the developer tools change it
  std::array<int32_t, 20> Hero_RingCount = {};  // rings 0-9 used
  std::array<int32_t, 20> Hero_RingLv = {};
  std::array<int32_t, 20> Hero0_WeaponCount = {};  // tiers 0-9 used
  std::array<int32_t, 20> Hero1_WeaponCount = {};
  std::array<int32_t, 20> Hero2_WeaponCount = {};
  std::array<int32_t, 20> Hero3_WeaponCount = {};
  std::array<int32_t, 20> Hero4_WeaponCount = {};
  std::array<int32_t, 20> Hero5_WeaponCount = {};
  std::array<int32_t, 20> Hero6_WeaponCount = {};
  std::array<int32_t, 20> Hero7_WeaponCount = {};
  std::array<int32_t, 20> Hero8_WeaponCount = {};
  std::array<int32_t, 20> Hero9_WeaponCount = {};
  std::array<int32_t, 20> Hero0_WeaponLv = {1};  // tier 0 starts owned at level 1
  std::array<int32_t, 20> Hero1_WeaponLv = {1};
  std::array<int32_t, 20> Hero2_WeaponLv = {1};
  std::array<int32_t, 20> Hero3_WeaponLv = {1};
  std::array<int32_t, 20> Hero4_WeaponLv = {1};
  std::array<int32_t, 20> Hero5_WeaponLv = {1};
  std::array<int32_t, 20> Hero6_WeaponLv = {1};
  std::array<int32_t, 20> Hero7_WeaponLv = {1};
  std::array<int32_t, 20> Hero8_WeaponLv = {1};
  std::array<int32_t, 20> Hero9_WeaponLv = {1};
  std::array<int32_t, 11> WeaponSelectIndex = {};  // 0-9 a weapon tier, 10-19 ring 0-9
  std::array<int32_t, 5> TutorState = {};
  int32_t isSoundOn = 0;  // saved as "sound"; nonzero mutes the music
  int32_t isSfxOn = 0;    // saved as "sfx"; nonzero mutes the effects
  int32_t testLevelingStage = 1;

  // The per-number families above, by number (hero 0-9, achievement group 0-3, trophy 0-6).
  std::array<int32_t, 20>& heroWeaponCount(int hero);
  std::array<int32_t, 20>& heroWeaponLv(int hero);
  std::array<int32_t, 5>& achievement(int group);
  int32_t& trophyLevel(int trophy);

  // ---- Caps, gates and fixed settings ----
  // Top levels of the progress values (the lab cards, upgrades and the loader keep to them).
  static constexpr int32_t MaxUnitLv = 150;
  static constexpr int32_t MaxSkill_Lv = 100;
  static constexpr int32_t MaxWeaponLv = 10;  // weapon tiers and rings
  static constexpr int32_t MaxCastleHPLevel = 200;
  static constexpr int32_t MaxLabLevel = 100;  // every other lab level
  static constexpr int32_t MaxTrophyLevel = 5;
  std::string App_Version = "1.0.7.5";
  int32_t MaxCoin = 9999999;
  int32_t MaxBlueStone = 9999;
  int32_t MaxGreenStone = 9999;
  int32_t MaxRuby = 9999;
  int32_t MaxLevel = 660;
  int32_t publish_ServerTime_yyyy = 2020;
  int32_t publish_ServerTime_mm = 5;
  int32_t publish_ServerTime_dd = 13;
  int32_t AdDayMaxCount = 5;
  int32_t SurvivalPossibleStage = 201;
  int32_t RankPossibleStage = 301;
  int32_t BossPossibleStage = 101;
  int32_t MaxPlayTime = 99999999;
  int32_t Boss_MaxLevel = 60;
  int32_t GetItemDayMaxCount = 30;

  // ---- Values derived in the lobby, never saved ----
  int32_t Trophy0_Need_WeaponClear = 0;
  std::array<int32_t, 10> TotalHeroAtk = {};
  std::array<float, 10> TotalHeroAtkTime = {};
  std::array<float, 10> TotalHeroAtkCri = {};
  std::array<int32_t, 10> TotalHeroAtkPenetrate = {};
  std::array<float, 10> TotalHeroStimActTime = {};
  std::array<float, 10> TotalHeroStimCoolTime = {};
  std::array<int32_t, 10> TotalHeroSkillAtk = {};
  std::array<float, 10> TotalHeroSkillTime = {};
  std::array<float, 10> TotalHeroSkill_InitTime = {};
  std::array<float, 10> TotalHeroStim_InitTime = {};
  float Castle_Hp = 0;
  float Castle_Defence = 0;
  float Castle_Heal = 0;
  float StimActTimePlus = 0;
  float StimCoolTimeMinus = 0;
  int32_t GoldPlus = 0;
  int32_t WeaponPlus = 0;

  // ---- Running battle state and the device date, never saved ----
  bool Auto_NextFlag = false;
  plat::LocalDateTime lastDateTime;
  int32_t BattleFinishFlag = 0;
  int32_t OldcurrentLevel = 1;
  int32_t OldBoss_currentLevel = 1;
  int32_t ServerTime_yyyy = 0;
  int32_t ServerTime_mm = 0;
  int32_t ServerTime_dd = 0;
  int32_t SurvivalTime_Try = 0;
  float Castle_MaxHp = 0;
  int32_t SkillUseCount = 0;
  bool AutoShootFlag = false;
  int32_t BattleMode = 0;
  int32_t SurvivalWave = 0;
  // Battles played in a row since one was last started from the lobby.
  int32_t BattleCount = 0;
  int32_t timeelaspe = 0;
  int32_t EnemyStageKilled = 0;
  std::array<float, 10> crazyExp = {};
  std::array<bool, 10> crazyMode = {};
  bool isWin = false;
  bool isFail = false;
  bool EnemyGenerate_isEnd1 = false;
  bool EnemyGenerate_isEnd2 = false;
  bool EnemyGenerate_isEnd3 = false;
  bool EnemyGenerate_isEnd4 = false;
  bool isPause = false;
  bool TimeStopflag = false;

  // ---- Lobby and screen flags, never saved ----
  bool DataUpdateFlag = false;
  bool UnitUpgradeUpdateFlag = false;
  int32_t UnitUpgradeUpdateNo = 0;
  bool isLock = false;
  float timeScale = 1;
  int32_t nShoot = 0;

  // ---- Developer switches (off in normal play) ----
  bool test_DataDelAll = false;
  bool test_SpeedMode = false;
  float test_SpeedX = 2.2f;  // every user clamps it to 1-3 first
  bool test_StatMode = false;
  bool test_Disable_Missile = false;
  int32_t test_currentLevel = 1;
  int32_t testLevelingStage100 = 1;

  // ---- Hero and weapon tables ----
  // Index: hero number 0-9.
  std::array<int32_t, 10> Unit_Class_Growth;
  // Index: growth class 0 Low, 1 Mid, 2 High, 3 Top.
  std::array<int32_t, 4> Unit_InitTable_ATK;
  std::array<int32_t, 4> Unit_InitTable_SATK;
  std::array<float, 4> Unit_InitTable_WTime;
  std::array<float, 4> Unit_InitTable_STime;
  std::array<float, 4> UnitGrowth_STime;
  float UnitGrowth_WTime;
  float UnitGrowth_Critical;
  float WeaponGrowth_Critical;
  float WeaponGrowth_Penetrate;
  // Attack per hero level, index level band (bands 0-14 read).
  std::array<int32_t, 16> UnitGrowth_Low_ATK;
  std::array<int32_t, 16> UnitGrowth_Mid_ATK;
  std::array<int32_t, 16> UnitGrowth_High_ATK;
  std::array<int32_t, 16> UnitGrowth_Top_ATK;
  // Skill attack per skill level, index level band (bands 0-9 read).
  std::array<int32_t, 11> UnitGrowth_Low_SATK;
  std::array<int32_t, 11> UnitGrowth_Mid_SATK;
  std::array<int32_t, 11> UnitGrowth_High_SATK;
  std::array<int32_t, 11> UnitGrowth_Top_SATK;
  // Weapon attack, index weapon tier (0-9 read).
  std::array<int32_t, 11> Weapon_InitTable_Low_ATK;
  std::array<int32_t, 11> Weapon_InitTable_Mid_ATK;
  std::array<int32_t, 11> Weapon_InitTable_High_ATK;
  std::array<int32_t, 11> Weapon_InitTable_Top_ATK;
  std::array<int32_t, 11> WeaponGrowth_Low_ATK;
  std::array<int32_t, 11> WeaponGrowth_Mid_ATK;
  std::array<int32_t, 11> WeaponGrowth_High_ATK;
  std::array<int32_t, 11> WeaponGrowth_Top_ATK;
  // Index: hero number.
  std::array<float, 10> StimActTime;
  std::array<float, 10> StimCoolTime;
  // Index: ring number.
  std::array<float, 10> Ring_InitTable;
  std::array<float, 10> Ring_Growth;
  // Element of each weapon tier; table n serves heroes n and n + 5.
  std::array<int32_t, 11> WeaponAttribute_0;
  std::array<int32_t, 11> WeaponAttribute_1;
  std::array<int32_t, 11> WeaponAttribute_2;
  std::array<int32_t, 11> WeaponAttribute_3;
  std::array<int32_t, 11> WeaponAttribute_4;
  // Skill numbers, index skill tier 0-3.
  std::array<int32_t, 5> USkillAttackCount_Unit0;
  std::array<int32_t, 5> USkillAttackCount_Unit1;
  std::array<int32_t, 5> USkillAttackCount_Unit2;
  std::array<int32_t, 5> USkillAttackCount_Unit3;
  std::array<int32_t, 5> USkillAttackCount_Unit4;
  std::array<int32_t, 5> USkillAttackCount_Unit5;
  std::array<int32_t, 5> USkillAttackCount_Unit6;
  std::array<int32_t, 5> USkillAttackCount_Unit7;
  std::array<int32_t, 5> USkillAttackCount_Unit7_1;
  std::array<int32_t, 5> USkillAttackCount_Unit8;
  std::array<int32_t, 5> USkillAttackCount_Unit8_1;
  std::array<int32_t, 5> USkillAttackCount_Unit9;
  std::array<int32_t, 5> USkillAttackCount_Unit9_1;
  // Row hero number; columns 2i, 2i + 1 = x, y for skill tier i.
  std::array<std::array<float, 8>, 12> Skill_Range;
  std::array<std::array<float, 8>, 12> Skill_LimitRange;
  // Hero h (1-6) opens once passedLevel is greater than entry h.
  std::array<int32_t, 8> UnitOpenStage;
  // Coins for the next hero level, index UnitLv / 5 (29 from level 150 on).
  std::array<int32_t, 41> Unit_LvUpCost;
  // Blue stones for the next skill level, index Skill_Lv / 5.
  std::array<int32_t, 21> Skill_LvUpCost;
  // Coins to raise a ring (Weapon0_) or weapon tier t (Weapon(t + 1)_), index current level.
  std::array<int32_t, 12> Weapon0_LvUpGoldCost;
  std::array<int32_t, 12> Weapon1_LvUpGoldCost;
  std::array<int32_t, 12> Weapon2_LvUpGoldCost;
  std::array<int32_t, 12> Weapon3_LvUpGoldCost;
  std::array<int32_t, 12> Weapon4_LvUpGoldCost;
  std::array<int32_t, 12> Weapon5_LvUpGoldCost;
  std::array<int32_t, 12> Weapon6_LvUpGoldCost;
  std::array<int32_t, 12> Weapon7_LvUpGoldCost;
  std::array<int32_t, 12> Weapon8_LvUpGoldCost;
  std::array<int32_t, 12> Weapon9_LvUpGoldCost;
  std::array<int32_t, 12> Weapon10_LvUpGoldCost;
  // Copies needed to raise a weapon tier / a ring, index current level.
  std::array<int32_t, 11> Weapon_LvUpItemCost;
  std::array<int32_t, 11> Ring_LvUpCost;
  // Copies per weapon drop after a boss-mode win, index (OldBoss_currentLevel - 1) / 10.
  std::array<int32_t, 7> RingGet;
  // Full values of the upgrade popup's six stat bars.
  std::array<float, 6> UnitStat_Max;

  // Per-number views of the numbered tables above.
  const std::array<int32_t, 16>& unitGrowthATK(int growthClass) const;
  const std::array<int32_t, 11>& unitGrowthSATK(int growthClass) const;
  const std::array<int32_t, 11>& weaponInitATK(int growthClass) const;
  const std::array<int32_t, 11>& weaponGrowthATK(int growthClass) const;
  const std::array<int32_t, 11>& weaponAttribute(int table) const;  // 0-4
  const std::array<int32_t, 5>& uSkillAttackCount(int hero) const;
  const std::array<int32_t, 12>& weaponLvUpGoldCost(int table) const;  // 0 rings, 1-10 tiers

  // ---- Castle, lab, trophy, reward and shop tables ----
  std::array<float, 4> BattelSpeed;  // users clamp the chosen entry to 1-3 in place
  int32_t CastleHP_Init;
  int32_t CastleDef_Init;
  int32_t CastleHeal_Init;
  // Per lab level, index level band.
  std::array<int32_t, 22> CastleHPGrowth;
  std::array<int32_t, 12> CastleDefGrowth;
  std::array<int32_t, 12> CastleHealGrowth;
  float TrophyGrowth_StimActTime2;
  float TrophyGrowth_StimCoolTime2;
  int32_t TrophyGrowth_WeaponInitValue;
  int32_t TrophyGrowth_GoldPlus2;
  int32_t TrophyGrowth_WeaponPlus2;
  // Green stones for the next lab level, index lab level / 5.
  std::array<int32_t, 42> CastleHP_LvUpGreenCost;
  std::array<int32_t, 22> CastleDef_LvUpGreenCost;
  std::array<int32_t, 22> CastleHeal_LvUpGreenCost;
  std::array<int32_t, 21> StimActTime_LvUpGreenCost2;
  std::array<int32_t, 21> StimCoolTime_LvUpGreenCost2;
  std::array<int32_t, 22> GoldPlus_LvUpGreenCost2;
  std::array<int32_t, 22> WeaponPlus_LvUpGreenCost2;
  // Counter needed for trophy level j + 1 at index j; bonus at trophy level j.
  std::array<int32_t, 6> Trophy0_Need;
  std::array<int32_t, 6> Trophy1_Need;
  std::array<int32_t, 6> Trophy2_Need;
  std::array<int32_t, 6> Trophy3_Need;
  std::array<int32_t, 6> Trophy4_Need;
  std::array<int32_t, 6> Trophy5_Need;
  std::array<int32_t, 6> Trophy6_Need;
  std::array<int32_t, 8> Trophy0_Effect;
  std::array<int32_t, 8> Trophy1_Effect;
  std::array<int32_t, 8> Trophy2_Effect;
  std::array<int32_t, 8> Trophy3_Effect;
  std::array<float, 8> Trophy4_Effect;
  std::array<int32_t, 8> Trophy5_Effect;
  std::array<int32_t, 8> Trophy6_Effect;
  // Counter at which step j of achievement group g is reported.
  std::array<int32_t, 6> Achievement0_Need;
  std::array<int32_t, 6> Achievement1_Need;
  std::array<int32_t, 6> Achievement2_Need;
  std::array<int32_t, 6> Achievement3_Need;
  // Daily login reward amount, index streak day 1-29.
  std::array<int32_t, 39> DayGetItem;
  // Index: shop item number - 300.
  std::array<int32_t, 37> ShopItemCost;
  std::array<int32_t, 36> ShopItemGet;
  // Tip number of "StageTip_" + n, index (currentLevel - 1) / 5.
  std::array<int32_t, 260> StageTipNo;

  const std::array<int32_t, 6>& trophyNeed(int trophy) const;
  const std::array<int32_t, 6>& achievementNeed(int group) const;

  // ---- Enemy stat tables (index enemy tier unless noted) ----
  std::array<int32_t, 120> Enemy_Table_HP;  // boss mode: boss-mode level + 5
  std::array<int32_t, 120> Enemy_Table_ATK;
  std::array<float, 130> Enemy_Leveling;
  std::array<float, 130> m_Boss_Leveling;
  std::array<float, 125> m_Boss_Leveling2;  // index boss-mode level
  std::array<float, 130> Enemy_ATKLeveling;
  std::array<float, 130> Boss_ATKLeveling;
  std::array<float, 135> Boss_ATKLeveling2;  // index boss-mode level

 private:
  void fillHeroTables();
  void fillCastleTables();
  void fillEnemyTables();
};
