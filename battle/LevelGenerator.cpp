// The wave tables: their table of fields, the wave file read and checked at load, and the
// building of a battle's spawn streams from them. What spawns, and the streams that spawn it,
// are in LevelGeneratorSpawning.cpp.
#include "battle/LevelGenerator.hpp"

#include <algorithm>

#include "core/GameData.hpp"
#include "core/BattleRules.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/resources/JsonText.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Image.hpp"

namespace {

using Row = LevelGenerator::Row;
using Counts = std::vector<int32_t>;

// The zero in the third column is a placeholder that fillStream() overwrites with the stream's
// counts.
const std::vector<Row> kEightRounds = {{5, 1, 0}, {5, 2, 0}, {4, 2, 0}, {3, 2, 0},
                                       {5, 1, 0}, {5, 2, 0}, {4, 2, 0}, {3, 2, 0}};
// In both boss patterns row 0 is the row whose type buildStage() replaces with the boss after
// filling.
const std::vector<Row> kBossRounds = {{1, 1, 0}, {5, 5, 0}, {5, 5, 0}, {5, 4, 0}};
const std::vector<Row> kEarlyBossRounds = {{1, 1, 0}, {5, 4, 0}, {5, 4, 0}, {5, 4, 0}};

// Enemies per repetition of the eight rounds, by kind of level.
const Counts kTwos = {2, 2, 2, 2, 2, 2, 3, 2};
// The count lists hold eight entries, one for each row of kEightRounds; a shorter list would leave
// the last rows at the pattern's 0.
const Counts kThrees = {3, 3, 3, 3, 3, 3, 4, 4};
const Counts kFours = {4, 4, 4, 4, 4, 4, 5, 5};
const Counts kTwosRising = {2, 2, 2, 2, 2, 2, 3, 4};
const Counts kThreesRising = {3, 3, 3, 3, 3, 3, 4, 5};
const Counts kFoursRising = {4, 4, 4, 4, 4, 4, 5, 6};
const Counts kOnesRising = {1, 1, 1, 1, 1, 1, 2, 3};
const Counts kOnes = {1, 1, 1, 1, 1, 1, 2, 2};
// Zeros keep the list aligned with the eight rounds: this stream adds enemies only in rows 2 and
// 6.
const Counts kSecondEarly = {0, 0, 2, 0, 0, 0, 2, 0};
const Counts kSecond = {0, 1, 0, 1, 0, 1, 1, 2};
const Counts kSecondStrong = {0, 2, 0, 2, 0, 2, 2, 3};
const Counts kThird = {1, 0, 1, 0, 1, 0, 1, 2};
const Counts kFourthEarly = {0, 0, 1, 0, 0, 0, 1, 0};
const Counts kFourth = {0, 0, 0, 1, 0, 0, 1, 0};

// The least number of slots each list needs. Chapter and boss mode lists also wrap at their size,
// so the sixteen chapter strings repeat every 160 levels; 32 boss slots at one per twenty levels
// reach level 640.
constexpr int kChapterSlots = 16, kBossSlots = 32, kBossModeSlots = 20, kSurvivalSlots = 10;

// A slot's string, or "0" (nothing spawns) for a slot the content does not have.
const std::string& slot(const std::vector<std::string>& list, int i) {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string none = "0";
  return i >= 0 && i < int(list.size()) ? list[i] : none;
}

GameData& data() { return GameData::getInstance(); }

}  // namespace

void LevelGenerator::describe(plat::Describe<LevelGenerator>& d) {
  d.field("wavePbr", &LevelGenerator::wavePbr)
      .field("WaveEnemyType", &LevelGenerator::WaveEnemyType)
      .field("WaveEnemyType2", &LevelGenerator::WaveEnemyType2)
      .field("WaveEnemyType3", &LevelGenerator::WaveEnemyType3)
      .field("WaveEnemyType4", &LevelGenerator::WaveEnemyType4)
      .field("WaveBossType", &LevelGenerator::WaveBossType)
      .field("BossModeWaveType", &LevelGenerator::BossModeWaveType)
      .field("SurvivalWaveEnemyType", &LevelGenerator::SurvivalWaveEnemyType)
      .field("panelFade", &LevelGenerator::panelFade)
      .field("waveFile", &LevelGenerator::waveFile)
      .method("generate", &LevelGenerator::generate)
      .method("Bossgenerate", &LevelGenerator::Bossgenerate)
      .method("Survivalgenerate", &LevelGenerator::Survivalgenerate)
      .method("StopCoroutineAction", &LevelGenerator::StopCoroutineAction)
      .routine("BCzombieGenerator1", &LevelGenerator::BCzombieGenerator1)
      .routine("BCzombieGenerator2", &LevelGenerator::BCzombieGenerator2)
      .routine("BCzombieGenerator3", &LevelGenerator::BCzombieGenerator3)
      .routine("BCzombieGenerator4", &LevelGenerator::BCzombieGenerator4)
      .routine("WaveCount", &LevelGenerator::WaveCount);
}

// ---- wave content -----------------------------------------------------------------------------

namespace {
// Loading, checking and the blanking of bad slots all walk this table, so a new list needs only a
// row here to get all three.
struct SlotList {
  const char* name;
  std::vector<std::string> LevelGenerator::*field;
  int slots;
};
const SlotList kSlotLists[] = {
    {"WaveEnemyType", &LevelGenerator::WaveEnemyType, kChapterSlots},
    {"WaveEnemyType2", &LevelGenerator::WaveEnemyType2, kChapterSlots},
    {"WaveEnemyType3", &LevelGenerator::WaveEnemyType3, kChapterSlots},
    {"WaveEnemyType4", &LevelGenerator::WaveEnemyType4, kChapterSlots},
    {"WaveBossType", &LevelGenerator::WaveBossType, kBossSlots},
    {"BossModeWaveType", &LevelGenerator::BossModeWaveType, kBossModeSlots},
    {"SurvivalWaveEnemyType", &LevelGenerator::SurvivalWaveEnemyType, kSurvivalSlots}};
}  // namespace

std::vector<std::string> LevelGenerator::validateWaves() const {
  std::vector<std::string> errors;
  for (const SlotList& list : kSlotLists) {
    const std::vector<std::string>& v = this->*list.field;
    // Only too few slots is an error. Extra ones are accepted, but their strings are still checked
    // below.
    if (int(v.size()) < list.slots)
      errors.push_back(std::string(list.name) + " has " + std::to_string(v.size()) +
                       " slots, needs " + std::to_string(list.slots));
    for (size_t i = 0; i < v.size(); ++i) {
      std::string why;
      if (!isRoundString(v[i], &why))
        errors.push_back(std::string(list.name) + "[" + std::to_string(i) + "] " +
                         plat::jsonExcerpt(plat::Json(v[i])) + ": " + why);
    }
  }
  return errors;
}

// Problems with the file as a whole return at once; problems with single lists are collected so
// that one load reports them all. A list that is missing or not an array keeps the strings it had
// before.
std::vector<std::string> LevelGenerator::loadWaves(const std::string& path) {
  std::string error;
  const auto text = plat::Resources::readFile(path, error);
  if (!text) return {path + ": " + error};
  plat::Json j;
  if (!plat::parseJson(*text, j, error)) return {path + ": " + error};
  if (!j.is_object()) return {path + ": not a JSON object"};
  std::vector<std::string> errors;
  for (const SlotList& list : kSlotLists) {
    auto it = j.find(list.name);
    if (it == j.end()) {
      errors.push_back(path + ": " + list.name + " is missing");
      continue;
    }
    std::vector<std::string> strings;
    if (!it->is_array()) {
      errors.push_back(path + ": " + list.name + " is not a list of round strings");
      continue;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      const plat::Json& e = (*it)[i];
      // A non-string entry is kept as its JSON text, so later slots do not shift and
      // validateWaves() can name it by its index if it is not a round string.
      strings.push_back(e.is_string() ? e.get<std::string>() : plat::jsonExcerpt(e));
    }
    this->*list.field = std::move(strings);
  }
  for (std::string& e : validateWaves()) errors.push_back(path + ": " + e);
  return errors;
}

void LevelGenerator::awake() {
  std::vector<std::string> errors;
  // With no file named, the lists already on the component are used, and they get the same check.
  if (waveFile.empty()) {
    errors = validateWaves();
  } else if (auto file = plat::Resources::locate(waveFile)) {
    errors = loadWaves(file->string());
  } else {  // missing, or a path that would leave the assets folder
    std::string error;
    // Called only for its error text; the result is not used.
    plat::Resources::loadText(waveFile, error);
    errors = {plat::Resources::displayName(waveFile) + ": " + error};
  }
  // Errors are logged and the battle can still run: bad strings are blanked below, and slot()
  // answers "0" for slots that are absent.
  for (const std::string& e : errors) plat::log::error("Wave table load error: " + e);
  // A bad slot spawns nothing rather than something unknown.
  for (const SlotList& list : kSlotLists)
    for (std::string& s : this->*list.field)
      if (!isRoundString(s)) s = "0";
}

// ---- building the tables ----------------------------------------------------------------------

LevelGenerator::Stream LevelGenerator::stream(int k) {
  // The Stream is returned by value but its members refer to this object's fields and GameData's
  // end flags, so writing through a local copy changes the real state. Index 0 means the fields
  // without a number, index 1 those ending in 2, and so on.
  GameData& gd = data();
  switch (k) {
    case 1:
      return {cLevelEnemyType2, cLevelEnemyNumber2,     cLevelRoundNum2, cLevelRound2, cRoundRound2,
              genGap2,          gd.EnemyGenerate_isEnd2};
    case 2:
      return {cLevelEnemyType3, cLevelEnemyNumber3,     cLevelRoundNum3, cLevelRound3, cRoundRound3,
              genGap3,          gd.EnemyGenerate_isEnd3};
    case 3:
      return {cLevelEnemyType4, cLevelEnemyNumber4,     cLevelRoundNum4, cLevelRound4, cRoundRound4,
              genGap4,          gd.EnemyGenerate_isEnd4};
    default:
      return {cLevelEnemyType, cLevelEnemyNumber,      cLevelRoundNum, cLevelRound, cRoundRound,
              genGap,          gd.EnemyGenerate_isEnd1};
  }
}

void LevelGenerator::stopStreams() {
  for (const char* name :
       {"BCzombieGenerator1", "BCzombieGenerator2", "BCzombieGenerator3", "BCzombieGenerator4"})
    stopRoutine(name);
}

void LevelGenerator::beginBuild() {
  // The routines work from the tables cleared below, so they are stopped first.
  stopStreams();
  plat::time().timeScale = clampedBattleSpeed();
  for (int k = 0; k < 4; ++k) {
    Stream s = stream(k);
    // A round count of 0 marks a stream as unused; launch() relies on this for each stream the
    // build does not fill.
    s.roundNum = s.round = s.roundRound = 0;
    s.types.clear();
    s.rows.clear();
  }
  if (auto* bar = wavePbr ? wavePbr->getComponent<plat::Image>() : nullptr) bar->setFillAmount(0);
}

void LevelGenerator::fillStream(int k, const std::string& type, const std::vector<Row>& pattern,
                                const Counts& counts) {
  Stream s = stream(k);
  // Every row gets the same type string; a boss row is changed by the caller afterwards, so this
  // must run first. For example, kBossRounds with counts {1, 1, 1, 2} turns its last row from {5,
  // 4, 0} into {5, 4, 2}.
  s.types.assign(pattern.size(), type);
  s.rows = pattern;
  for (size_t i = 0; i < s.rows.size() && i < counts.size(); ++i) s.rows[i][2] = counts[i];
  s.roundNum = int32_t(s.rows.size());
}

void LevelGenerator::launch(bool allStreams) {
  GameData& gd = data();
  gd.EnemyGenerate_isEnd1 = gd.EnemyGenerate_isEnd2 = false;
  gd.EnemyGenerate_isEnd3 = gd.EnemyGenerate_isEnd4 = false;
  // The first stream starts without a check, so each build has to fill stream 0.
  startRoutine("BCzombieGenerator1");
  static const char* const kNames[] = {"BCzombieGenerator2", "BCzombieGenerator3",
                                       "BCzombieGenerator4"};
  for (int k = 1; k < 4; ++k) {
    Stream s = stream(k);
    // A stream that is not started has no routine to report its end, so its flag is set here;
    // otherwise it would stay false for the whole battle.
    if (!allStreams || s.roundNum < 1)
      s.isEnd = true;
    else
      startRoutine(kNames[k - 1]);
  }
  waveCount = waveCount_MSec = 0;
  stopRoutine("WaveCount");
  startRoutine("WaveCount");
}

void LevelGenerator::buildStage() {
  GameData& gd = data();
  const int32_t L = gd.currentLevel;
  const int32_t s = L % 10;
  const int32_t chapter = (L - 1) / 10;
  // Wraps the chapter into the sixteen slots, also for a negative value. Level 35 is chapter 3 and
  // slot 3; level 170 is chapter 16 and slot 0 again.
  const int c = ((chapter % kChapterSlots) + kChapterSlots) % kChapterSlots;
  // Two neighbouring tenth levels share a boss slot: 10 and 20 give 0, 30 and 40 give 1.
  const int b = (L - 1) / 20;
  // The level equal to passedLevel still counts as a first attempt. With passedLevel 20, level 20
  // brings its boss, while level 10 gets the replay rounds.
  const bool firstAttempt = L >= gd.passedLevel;
  const std::string &t1 = slot(WaveEnemyType, c), &t2 = slot(WaveEnemyType2, c);
  const std::string &t3 = slot(WaveEnemyType3, c), &t4 = slot(WaveEnemyType4, c);

  if (L > 640) {  // the alien chapters: fixed strings, no first-attempt difference
    if (s != 0) {
      const Counts& n = s <= 2 ? kTwosRising : s <= 5 ? kThreesRising : kFoursRising;
      fillStream(0, "3021_3022", kEightRounds, n);
    } else {
      fillStream(0, "3021_3022", kBossRounds, {1, 2, 2, 3});
      // With MaxLevel 700, level 700 gets "9999" and level 690 gets "3009". Level 650 gets "3009"
      // even when it is the highest level.
      cLevelEnemyType[0] = (L != 650 && L == gd.MaxLevel) ? "9999" : "3009";
    }
    return;
  }
  if (s == 0 && firstAttempt) {  // boss stage
    if (L == 10)
      fillStream(0, t1, kEarlyBossRounds, {1, 1, 1, 1});
    else if (L == 20)
      fillStream(0, t1, kEarlyBossRounds, {1, 1, 1, 2});
    else
      fillStream(0, t1, kBossRounds, {1, 1, 1, 2});
    // Placed after the fill, which would otherwise overwrite it with the chapter's type.
    cLevelEnemyType[0] = slot(WaveBossType, b);
    if (L >= 610) fillStream(1, t2, kBossRounds, {1, 1, 1, 1});
    if (L >= 630) fillStream(2, t3, kBossRounds, {1, 1, 1, 1});
    return;
  }
  if (s == 0) {  // a tenth level replayed
    fillStream(0, t1, kEightRounds, L <= 20 ? kOnes : kOnesRising);
    if (L >= 610) fillStream(1, t2, kEightRounds, kSecond);
    if (L >= 630) fillStream(2, t3, kEightRounds, kThird);
    return;
  }
  // A last digit of 9 falls in none of the three bands, so it takes the final or special choice
  // below; 0 has already returned.
  const bool low = s <= 2, mid = s >= 3 && s <= 5, high = s >= 6 && s <= 8;
  if (L < 10) {
    fillStream(0, t1, kEightRounds, low ? kTwos : mid ? kThrees : kFours);
    if (!low) fillStream(1, t2, kEightRounds, kSecondEarly);
  } else if (L < 20) {
    fillStream(0, t1, kEightRounds, kThrees);
    if (!low) fillStream(1, t2, kEightRounds, s == 9 ? kSecondStrong : kSecond);
  } else if (L < 80) {
    fillStream(0, t1, kEightRounds, (low || mid) ? kTwosRising : kThreesRising);
    fillStream(1, t2, kEightRounds, s == 9 ? kSecondStrong : kSecond);
    if (!low) fillStream(2, t3, kEightRounds, kThird);
  } else {
    // Level 85 shows the split: its digit 5 is mid, so it gets kTwosRising, a second stream and no
    // third, and as chapter 8 divides by 4 it also gets a fourth stream with kFourthEarly.
    fillStream(0, t1, kEightRounds,
               low             ? kOnesRising
               : (mid || high) ? kTwosRising
                               : kThreesRising);
    fillStream(1, t2, kEightRounds, kSecond);
    if (!low && !mid) fillStream(2, t3, kEightRounds, kThird);
    // From 301 every level has the fourth stream. Before that only every fourth chapter does, such
    // as levels 81 to 90 and 121 to 130, with kFourth in place of kFourthEarly above level 160.
    if (L >= 301)
      fillStream(3, t4, kEightRounds, kFourth);
    else if (chapter % 4 == 0)
      fillStream(3, t4, kEightRounds, L <= 160 ? kFourthEarly : kFourth);
  }
}

void LevelGenerator::generate() {
  beginBuild();
  buildStage();
  GameData& gd = data();
  if (gd.test_StatMode && gd.currentLevel >= 1 && gd.currentLevel <= 2) {
    // Zeroing the count is enough to drop the streams buildStage() filled, since launch() decides
    // by it; stream 0 is then filled anew with a single row.
    for (int k = 0; k < 4; ++k) stream(k).roundNum = 0;
    fillStream(0, "101", {{1, 1, 1}}, {1});
  }
  launch(true);
}

void LevelGenerator::Bossgenerate() {
  beginBuild();
  const int32_t level = data().Boss_currentLevel;
  // Levels 1 and 21 both give slot 0, and level 0 wraps to slot 19 instead of going negative.
  const int i = (((level - 1) % kBossModeSlots) + kBossModeSlots) % kBossModeSlots;
  fillStream(0, slot(BossModeWaveType, i), {{1, 1, 1}}, {1});
  launch(false);
}

void LevelGenerator::Survivalgenerate() {
  beginBuild();
  GameData& gd = data();
  const int32_t w = gd.SurvivalWave;
  if (gd.test_StatMode) {
    fillStream(0, slot(SurvivalWaveEnemyType, 0), {{1, 1, 2}}, {2});
  } else {
    // The base is drawn once per wave and the extra 0 to 2 once per row. Below wave 99 a row has 4
    // to 6 enemies; from 99 on the base is 4 to 11, so a row can reach 13.
    const int32_t a = w >= 99 ? 4 + plat::random().rangeInclusive(0, 7) : 4;
    Counts counts(10);
    for (int32_t& n : counts) n = a + plat::random().rangeInclusive(0, 2);
    // Ten waves share a slot: wave 37 uses slot 3. The clamp keeps every wave from 90 up on slot
    // 9, the last one.
    fillStream(0, slot(SurvivalWaveEnemyType, std::clamp(w, 0, 99) / 10),
               std::vector<Row>(10, Row{3, 2, 0}), counts);
  }
  // Survival fills only stream 0, so the other three are marked as ended at once.
  launch(false);
}

void LevelGenerator::cLevelRoundNum_Init(int32_t tempMonCheck2, int32_t tempMonCheck3,
                                         int32_t tempMonCheck4) {
  // Only a 0 has an effect, dropping that stream's rounds; other values leave its count alone. The
  // first stream has no switch here.
  if (tempMonCheck2 == 0) cLevelRoundNum2 = 0;
  if (tempMonCheck3 == 0) cLevelRoundNum3 = 0;
  if (tempMonCheck4 == 0) cLevelRoundNum4 = 0;
}

void LevelGenerator::StopCoroutineAction() {
  stopStreams();
  waveCount = waveCount_MSec = 0;
  for (int k = 0; k < 4; ++k) {
    Stream s = stream(k);
    // Only the counters are reset; the types and rows keep their contents until the next
    // beginBuild().
    s.roundNum = s.round = 0;
  }
}

