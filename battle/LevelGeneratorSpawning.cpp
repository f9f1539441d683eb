// What a battle's waves spawn: the spawner's id table, the check of a round string against it,
// and the four spawn streams and the wave bar that run a built battle.
#include "battle/LevelGenerator.hpp"

#include <algorithm>
#include <cmath>

#include "combat/pool/ObjectPool.hpp"
#include "core/BattleRules.hpp"
#include "core/GameData.hpp"
#include "enemies/EnemyKinds.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Random.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Image.hpp"

namespace {

// Compares the whole text, so a joined string such as "1001_1002" is not a boss round here even
// though both of its ids are bosses.
bool isBossId(std::string_view s) {
  for (int base : {1000, 1100, 1200})
    for (int b = 1; b <= 12; ++b)
      if (s == std::to_string(base + b)) return true;
  return false;
}

// The pieces are views into `s`, so the text behind it must outlive them. Empty text still gives
// one piece, and a leading, doubled or trailing "_" gives an empty one: "101_" splits into "101"
// and "".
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
  // Nine digits reach at most 999999999, which fits int32_t, so the sum below cannot overflow.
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
  // Splits an id into hundreds and rest: 203 gives family 2, suffix 3 and the item families[1] +
  // "3". The range checks below keep the indices inside the name tables.
  const int family = id / 100, suffix = id % 100;
  if (id == 100) return {drawn("AirA", 0.8f, 7.4f)};
  if (family >= 1 && family <= int(families.size()) && suffix >= 1 && suffix <= 5)
    return {drawn(families[family - 1] + std::to_string(suffix), 0.8f, 7.4f)};
  if (id == 900) return {drawn("KeyMon", 0.8f, 7.4f)};
  if (id == 1000) return {Placement{"Sample", K::CallerOffset, 0, 0, 0, {}}};
  if (family >= 10 && family <= 12 && suffix >= 1 && suffix <= int(bosses.size()) &&
      suffix <= int(std::size(kBossX))) {
    const std::string name = bosses[suffix - 1];
    // The second bound in the test above covers this array, which may be shorter than the boss
    // list. Id 1105 takes x = 5 and gives two copies, at y 0 and -3.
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
      // `add` shifts a copy after its draw: the first lands 2.6 to 2.8 above the generator, the
      // second 6.0 to 6.2.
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

// Only the first borrowed copy is returned, so a caller that moves the result, as runStream does,
// leaves the further copies where they were placed.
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
    // Comes after the placing and before the message, so the enemy is already in position when it
    // becomes active and is told to move.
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
    // Digits and length are checked apart from parseId, which turns a malformed or ten-digit piece
    // into 0, and 0 passes as a valid id that spawns nothing.
    if (!std::all_of(piece.begin(), piece.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return fail("\"" + std::string(piece) + "\" is not a decimal id");
    int32_t id = parseId(piece);
    if (piece.size() > 9 || (id != 0 && spawnTable(id).empty()))
      return fail("id " + std::string(piece) + " is not an enemy the spawner knows");
  }
  return true;
}

// ---- the streams and the wave bar -------------------------------------------------------------

plat::Routine LevelGenerator::BCzombieGenerator1() { return runStream(0); }
plat::Routine LevelGenerator::BCzombieGenerator2() { return runStream(1); }
plat::Routine LevelGenerator::BCzombieGenerator3() { return runStream(2); }
plat::Routine LevelGenerator::BCzombieGenerator4() { return runStream(3); }

// Splits `dx` by the object's z rotation, read in degrees: at 0 all of it goes to x, at 90 to y.
void LevelGenerator::moveAlong(plat::GameObject& obj, float dx) const {
  const float rad = obj.transform().eulerAngles().z * 3.14159265f / 180.0f;
  obj.transform().translate({dx * std::cos(rad), dx * std::sin(rad), 0});
}

plat::Routine LevelGenerator::runStream(int k) {
  // Holds references to the stream's tables and counters, so progress is written straight to them
  // and changes made elsewhere show up here.
  Stream s = stream(k);
  GameData& gd = data();
  auto inTable = [&] {
    return s.round < s.roundNum && s.round >= 0 && s.round < int(s.rows.size()) &&
           s.round < int(s.types.size());
  };
  while (inTable()) {
    const Row row = s.rows[s.round];
    // A row {3, 2, 4} makes four spawn calls after 2.5 to 3.0 seconds, then four more after 3.6 to
    // 3.8: the first repetition of a round ignores row[0]. A boss round on the first stream gets a
    // gap of 0.
    s.gap = float(row[0]) + plat::random().range(0.6f, 0.8f);
    const int32_t genRoundRound = row[1];
    if (s.roundRound == 0) s.gap = plat::random().range(2.5f, 3.0f);
    if (k == 0 && isBossId(s.types[s.round])) s.gap = 0;
    co_await plat::waitSeconds(s.gap);
    // The tables or counters may have changed during the wait, so the index is checked again
    // before it is used.
    if (!inTable()) break;

    const std::string cTypestr = s.types[s.round];
    const std::vector<std::string_view> cTypes = splitIds(cTypestr);
    // One id is drawn for the whole repetition, so its enemies share it; an id listed twice has
    // two chances.
    const int32_t cType = parseId(cTypes[plat::random().rangeExclusive(0, int32_t(cTypes.size()))]);
    const int32_t m = s.rows[s.round][2];
    if (cType != 0 && m >= 1) {
      for (int32_t c = 1; c <= m; ++c) {
        if (k == 0) {
          // Fans out around 3.8: c = 1, 2, 3, 4 gives j = 0, -1, 1, -2 and heights 3.8, 2.6, 5.0,
          // 1.4, each off by up to 0.2. Only ids placed by CallerOffset use this height.
          const int32_t j = (c % 2 == 1) ? c / 2 : -(c / 2);
          const float e = plat::random().range(-0.2f, 0.2f);
          if (plat::GameObject* o = createZombie(cType, 3.8f + 1.2f * float(j) + e))
            moveAlong(*o, 0.1f * float(c));
        } else if (plat::GameObject* o = createZombie(cType, float(c - 1))) {
          moveAlong(*o, 0.3f * float(c - 1));
        }
      }
    }

    // A repetition count of 0 or 1 plays the round once, since the spawn comes before this test.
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
  // Also reached when the table was empty from the start, so a stream without rounds still counts
  // as ended. After a finished last round this second endStream returns at once.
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
      // A round starts at its share of the bar and creeps 0.002 per tick up to the next share.
      // With 10 rounds, round index 3 shows 0.3 + 0.04 = 0.34 after 20 ticks and stops at 0.4
      // after 50.
      waveCount = std::min(float(cLevelRound) / num + 0.002f * waveCount_MSec,
                           float(cLevelRound + 1) / num);
    } else {
      waveCount = 0;  // no battle built: an empty bar
    }
    if (auto* bar = wavePbr ? wavePbr->getComponent<plat::Image>() : nullptr)
      bar->setFillAmount(data().BattleMode == BattleModes::Stage ? waveCount : 0);
  }
}
