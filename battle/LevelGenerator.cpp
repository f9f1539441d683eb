#include "battle/LevelGenerator.hpp"

#include <algorithm>
#include <cmath>

#include "battle/pool/ObjectPool.hpp"
#include "core/GameData.hpp"
#include "core/BattleRules.hpp"
#include "enemies/EnemyKinds.hpp"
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

const std::vector<Row> kEightRounds = {{5, 1, 0}, {5, 2, 0}, {4, 2, 0}, {3, 2, 0},
                                       {5, 1, 0}, {5, 2, 0}, {4, 2, 0}, {3, 2, 0}};
const std::vector<Row> kBossRounds = {{1, 1, 0}, {5, 5, 0}, {5, 5, 0}, {5, 4, 0}};
const std::vector<Row> kEarlyBossRounds = {{1, 1, 0}, {5, 4, 0}, {5, 4, 0}, {5, 4, 0}};

// Enemies per repetition of the eight rounds, by kind of level.
const Counts kTwos = {2, 2, 2, 2, 2, 2, 3, 2};
const Counts kThrees = {3, 3, 3, 3, 3, 3, 4, 4};
const Counts kFours = {4, 4, 4, 4, 4, 4, 5, 5};
const Counts kTwosRising = {2, 2, 2, 2, 2, 2, 3, 4};
const Counts kThreesRising = {3, 3, 3, 3, 3, 3, 4, 5};
const Counts kFoursRising = {4, 4, 4, 4, 4, 4, 5, 6};
const Counts kOnesRising = {1, 1, 1, 1, 1, 1, 2, 3};
const Counts kOnes = {1, 1, 1, 1, 1, 1, 2, 2};
const Counts kSecondEarly = {0, 0, 2, 0, 0, 0, 2, 0};
const Counts kSecond = {0, 1, 0, 1, 0, 1, 1, 2};
const Counts kSecondStrong = {0, 2, 0, 2, 0, 2, 2, 3};
const Counts kThird = {1, 0, 1, 0, 1, 0, 1, 2};
const Counts kFourthEarly = {0, 0, 1, 0, 0, 0, 1, 0};
const Counts kFourth = {0, 0, 0, 1, 0, 0, 1, 0};

constexpr int kChapterSlots = 16, kBossSlots = 32, kBossModeSlots = 20, kSurvivalSlots = 10;

// A slot's string, or "0" (nothing spawns) for a slot the content does not have.
const std::string& slot(const std::vector<std::string>& list, int i) {
  static const std::string none = "0";
  return i >= 0 && i < int(list.size()) ? list[i] : none;
}

bool isBossId(std::string_view s) {
  for (int base : {1000, 1100, 1200})
    for (int b = 1; b <= 12; ++b)
      if (s == std::to_string(base + b)) return true;
  return false;
}

std::vector<std::string_view> splitIds(std::string_view s) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    size_t cut = s.find('_', start);
    out.push_back(s.substr(start, cut == std::string_view::npos ? cut : cut - start));
    if (cut == std::string_view::npos) return out;
    start = cut + 1;
  }
}

// A piece of a checked round string; anything else reads as 0 (nothing spawns).
int32_t parseId(std::string_view piece) {
  if (piece.empty() || piece.size() > 9) return 0;
  int32_t v = 0;
  for (char ch : piece) {
    if (ch < '0' || ch > '9') return 0;
    v = v * 10 + (ch - '0');
  }
  return v;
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

// ---- the spawner's id table -------------------------------------------------------------------

std::vector<LevelGenerator::Placement> LevelGenerator::spawnTable(int32_t id) {
  using K = Placement::Kind;
  auto drawn = [](std::string item, float lo, float hi, float add = 0) {
    return Placement{std::move(item), K::Drawn, lo, hi, add, {}};
  };
  auto at = [](std::string item, float x, float y) {
    return Placement{std::move(item), K::Absolute, 0, 0, 0, {x, y, 0}};
  };
  // The kind names come from the enemy-kind table; where each boss stands is the spawner's.
  static const float kBossX[] = {2, 1.5f, 0.2f, 0.2f, 5, -0.4f, 0.1f, -0.6f, 4.5f, 4, 6, 5};
  const auto families = EnemyKinds::families();
  const auto bosses = EnemyKinds::bosses();
  const int family = id / 100, suffix = id % 100;
  if (id == 100) return {drawn("AirA", 0.8f, 7.4f)};
  if (family >= 1 && family <= int(families.size()) && suffix >= 1 && suffix <= 5)
    return {drawn(families[family - 1] + std::to_string(suffix), 0.8f, 7.4f)};
  if (id == 900) return {drawn("KeyMon", 0.8f, 7.4f)};
  if (id == 1000) return {Placement{"Sample", K::CallerOffset, 0, 0, 0, {}}};
  if (family >= 10 && family <= 12 && suffix >= 1 && suffix <= int(bosses.size()) &&
      suffix <= int(std::size(kBossX))) {
    const std::string name = bosses[suffix - 1];
    const float x = kBossX[suffix - 1];
    if (family == 10) return {at(name, x, -1)};
    if (family == 11) return {at(name, x, 0), at(name, x, -3)};
    return {at(name, x, -3.5f), at(name, x, -1.5f), at(name, x, 0.5f)};
  }
  switch (id) {
    case 3001:
      return {drawn("alianBat1", 4.2f, 4.3f)};
    case 3002:
      return {drawn("alianBat2", 4.2f, 4.3f)};
    case 3003:
      return {drawn("alianEye1", 4.4f, 4.5f)};
    case 3004:
      return {drawn("alianEye2", 4.4f, 4.5f)};
    case 3005:
      return {drawn("alianSlime1", 4.4f, 4.5f)};
    case 3006:
      return {drawn("alianSlime2", 4.4f, 4.5f)};
    case 3007:
      return {drawn("alianWorm", 4.2f, 4.4f)};
    case 3008:
      return {drawn("alianWalker", 4.2f, 4.4f)};
    case 3009:
      return {drawn("alianInsect", 4.7f, 4.8f)};
    case 3021:
      return {drawn("alianBatZako1", 0.8f, 7.4f)};
    case 3022:
      return {drawn("alianBatZako2", 0.8f, 7.4f)};
    case 9999:
      return {drawn("alianWalker", 4.2f, 4.4f, -1.6f), drawn("alianInsect", 4.2f, 4.4f, 1.8f)};
    default:
      break;
  }
  static const char* const kPairs[] = {"alianSlime1", "alianSlime2", "alianWalker", "alianWorm",
                                       "alianInsect"};
  if (id >= 3105 && id <= 3109) {
    const char* item = kPairs[id - 3105];
    return {drawn(item, 4.2f, 4.4f, -1.5f), drawn(item, 4.2f, 4.4f, 1.5f)};
  }
  if (id >= 4001 && id <= 4015) return {drawn("Zombie_" + std::to_string(id - 4000), 0.8f, 7.2f)};
  if (id >= 5001 && id <= 5010) return {drawn("DarkHero_" + std::to_string(id - 5000), 4.0f, 4.1f)};
  return {};
}

plat::GameObject* LevelGenerator::createZombie(int32_t zombieType, float offsetY) {
  std::vector<Placement> copies = spawnTable(zombieType);
  if (copies.empty()) return nullptr;
  plat::GameObject* first = nullptr;
  for (const Placement& p : copies) {
    plat::GameObject* obj = Tamsel::ObjectPool::ObjectPool::Borrow(p.item);
    if (!obj) continue;  // a pool without this kind: the copy is skipped
    plat::Vec3 g = transform().position();
    switch (p.kind) {
      case Placement::Kind::Drawn:
        obj->transform().setPosition({g.x, g.y + plat::random().range(p.lo, p.hi) + p.add, g.z});
        break;
      case Placement::Kind::CallerOffset:
        obj->transform().setPosition({g.x, g.y + offsetY, g.z});
        break;
      case Placement::Kind::Absolute:
        obj->transform().setPosition(p.point);
        break;
    }
    obj->setActive(true);
    obj->sendMessage("startMove", {}, plat::Send::DontRequire);
    if (!first) first = obj;
  }
  return first;
}

// ---- wave content -----------------------------------------------------------------------------

bool LevelGenerator::isRoundString(std::string_view s, std::string* why) {
  auto fail = [&](std::string text) {
    if (why) *why = std::move(text);
    return false;
  };
  if (s.empty()) return fail("empty round string");
  for (std::string_view piece : splitIds(s)) {
    if (piece.empty()) return fail("an empty id between \"_\"");
    if (!std::all_of(piece.begin(), piece.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return fail("\"" + std::string(piece) + "\" is not a decimal id");
    int32_t id = parseId(piece);
    if (piece.size() > 9 || (id != 0 && spawnTable(id).empty()))
      return fail("id " + std::string(piece) + " is not an enemy the spawner knows");
  }
  return true;
}

namespace {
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
      strings.push_back(e.is_string() ? e.get<std::string>() : plat::jsonExcerpt(e));
    }
    this->*list.field = std::move(strings);
  }
  for (std::string& e : validateWaves()) errors.push_back(path + ": " + e);
  return errors;
}

void LevelGenerator::awake() {
  std::vector<std::string> errors;
  if (waveFile.empty()) {
    errors = validateWaves();
  } else if (auto file = plat::Resources::locate(waveFile)) {
    errors = loadWaves(file->string());
  } else {  // missing, or a path that would leave the assets folder
    std::string error;
    plat::Resources::loadText(waveFile, error);
    errors = {plat::Resources::displayName(waveFile) + ": " + error};
  }
  for (const std::string& e : errors) plat::log::error("Wave table load error: " + e);
  // A bad slot spawns nothing rather than something unknown.
  for (const SlotList& list : kSlotLists)
    for (std::string& s : this->*list.field)
      if (!isRoundString(s)) s = "0";
}

// ---- building the tables ----------------------------------------------------------------------

LevelGenerator::Stream LevelGenerator::stream(int k) {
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
  stopStreams();
  plat::time().timeScale = clampedBattleSpeed();
  for (int k = 0; k < 4; ++k) {
    Stream s = stream(k);
    s.roundNum = s.round = s.roundRound = 0;
    s.types.clear();
    s.rows.clear();
  }
  if (auto* bar = wavePbr ? wavePbr->getComponent<plat::Image>() : nullptr) bar->setFillAmount(0);
}

void LevelGenerator::fillStream(int k, const std::string& type, const std::vector<Row>& pattern,
                                const Counts& counts) {
  Stream s = stream(k);
  s.types.assign(pattern.size(), type);
  s.rows = pattern;
  for (size_t i = 0; i < s.rows.size() && i < counts.size(); ++i) s.rows[i][2] = counts[i];
  s.roundNum = int32_t(s.rows.size());
}

void LevelGenerator::launch(bool allStreams) {
  GameData& gd = data();
  gd.EnemyGenerate_isEnd1 = gd.EnemyGenerate_isEnd2 = false;
  gd.EnemyGenerate_isEnd3 = gd.EnemyGenerate_isEnd4 = false;
  startRoutine("BCzombieGenerator1");
  static const char* const kNames[] = {"BCzombieGenerator2", "BCzombieGenerator3",
                                       "BCzombieGenerator4"};
  for (int k = 1; k < 4; ++k) {
    Stream s = stream(k);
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
  const int c = ((chapter % kChapterSlots) + kChapterSlots) % kChapterSlots;
  const int b = (L - 1) / 20;
  const bool firstAttempt = L >= gd.passedLevel;
  const std::string &t1 = slot(WaveEnemyType, c), &t2 = slot(WaveEnemyType2, c);
  const std::string &t3 = slot(WaveEnemyType3, c), &t4 = slot(WaveEnemyType4, c);

  if (L > 640) {  // the alien chapters: fixed strings, no first-attempt difference
    if (s != 0) {
      const Counts& n = s <= 2 ? kTwosRising : s <= 5 ? kThreesRising : kFoursRising;
      fillStream(0, "3021_3022", kEightRounds, n);
    } else {
      fillStream(0, "3021_3022", kBossRounds, {1, 2, 2, 3});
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
    fillStream(0, t1, kEightRounds,
               low             ? kOnesRising
               : (mid || high) ? kTwosRising
                               : kThreesRising);
    fillStream(1, t2, kEightRounds, kSecond);
    if (!low && !mid) fillStream(2, t3, kEightRounds, kThird);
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
    for (int k = 0; k < 4; ++k) stream(k).roundNum = 0;
    fillStream(0, "101", {{1, 1, 1}}, {1});
  }
  launch(true);
}

void LevelGenerator::Bossgenerate() {
  beginBuild();
  const int32_t level = data().Boss_currentLevel;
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
    const int32_t a = w >= 99 ? 4 + plat::random().rangeInclusive(0, 7) : 4;
    Counts counts(10);
    for (int32_t& n : counts) n = a + plat::random().rangeInclusive(0, 2);
    fillStream(0, slot(SurvivalWaveEnemyType, std::clamp(w, 0, 99) / 10),
               std::vector<Row>(10, Row{3, 2, 0}), counts);
  }
  launch(false);
}

void LevelGenerator::cLevelRoundNum_Init(int32_t tempMonCheck2, int32_t tempMonCheck3,
                                         int32_t tempMonCheck4) {
  if (tempMonCheck2 == 0) cLevelRoundNum2 = 0;
  if (tempMonCheck3 == 0) cLevelRoundNum3 = 0;
  if (tempMonCheck4 == 0) cLevelRoundNum4 = 0;
}

void LevelGenerator::StopCoroutineAction() {
  stopStreams();
  waveCount = waveCount_MSec = 0;
  for (int k = 0; k < 4; ++k) {
    Stream s = stream(k);
    s.roundNum = s.round = 0;
  }
}

// ---- the streams and the wave bar -------------------------------------------------------------

plat::Routine LevelGenerator::BCzombieGenerator1() { return runStream(0); }
plat::Routine LevelGenerator::BCzombieGenerator2() { return runStream(1); }
plat::Routine LevelGenerator::BCzombieGenerator3() { return runStream(2); }
plat::Routine LevelGenerator::BCzombieGenerator4() { return runStream(3); }

void LevelGenerator::moveAlong(plat::GameObject& obj, float dx) const {
  const float rad = obj.transform().eulerAngles().z * 3.14159265f / 180.0f;
  obj.transform().translate({dx * std::cos(rad), dx * std::sin(rad), 0});
}

plat::Routine LevelGenerator::runStream(int k) {
  Stream s = stream(k);
  GameData& gd = data();
  auto inTable = [&] {
    return s.round < s.roundNum && s.round >= 0 && s.round < int(s.rows.size()) &&
           s.round < int(s.types.size());
  };
  while (inTable()) {
    const Row row = s.rows[s.round];
    s.gap = float(row[0]) + plat::random().range(0.6f, 0.8f);
    const int32_t genRoundRound = row[1];
    if (s.roundRound == 0) s.gap = plat::random().range(2.5f, 3.0f);
    if (k == 0 && isBossId(s.types[s.round])) s.gap = 0;
    co_await plat::waitSeconds(s.gap);
    if (!inTable()) break;

    const std::string cTypestr = s.types[s.round];
    const std::vector<std::string_view> cTypes = splitIds(cTypestr);
    const int32_t cType = parseId(cTypes[plat::random().rangeExclusive(0, int32_t(cTypes.size()))]);
    const int32_t m = s.rows[s.round][2];
    if (cType != 0 && m >= 1) {
      for (int32_t c = 1; c <= m; ++c) {
        if (k == 0) {
          const int32_t j = (c % 2 == 1) ? c / 2 : -(c / 2);
          const float e = plat::random().range(-0.2f, 0.2f);
          if (plat::GameObject* o = createZombie(cType, 3.8f + 1.2f * float(j) + e))
            moveAlong(*o, 0.1f * float(c));
        } else if (plat::GameObject* o = createZombie(cType, float(c - 1))) {
          moveAlong(*o, 0.3f * float(c - 1));
        }
      }
    }

    if (s.roundRound < genRoundRound - 1) {
      ++s.roundRound;
    } else {
      s.roundRound = 0;
      ++s.round;
      if (k == 0) {
        gd.SurvivalWave = std::min(gd.SurvivalWave + 1, 99);
        waveCount_MSec = 0;
      }
      if (s.round >= s.roundNum) endStream(s);
    }
  }
  s.roundRound = 0;
  waveCount_MSec = 0;
  endStream(s);
}

void LevelGenerator::endStream(Stream& s) {
  if (s.isEnd) return;
  s.isEnd = true;
  // The last stream to end asks the wall for the win itself: when every enemy died before it
  // ended, no dying enemy is left to ask.
  const GameData& gd = data();
  if (gd.EnemyGenerate_isEnd1 && gd.EnemyGenerate_isEnd2 && gd.EnemyGenerate_isEnd3 &&
      gd.EnemyGenerate_isEnd4)
    if (plat::GameObject* wall = plat::find("wallhitarea"))
      wall->sendMessage("checkwin", {}, plat::Send::DontRequire);
}

plat::Routine LevelGenerator::WaveCount() {
  const float waitTimer = 0.1f;
  for (;;) {
    co_await plat::waitSeconds(waitTimer);
    waveCount_MSec += 1;
    if (cLevelRoundNum > 0) {
      const float num = float(cLevelRoundNum);
      waveCount = std::min(float(cLevelRound) / num + 0.002f * waveCount_MSec,
                           float(cLevelRound + 1) / num);
    } else {
      waveCount = 0;  // no battle built: an empty bar
    }
    if (auto* bar = wavePbr ? wavePbr->getComponent<plat::Image>() : nullptr)
      bar->setFillAmount(data().BattleMode == BattleModes::Stage ? waveCount : 0);
  }
}
