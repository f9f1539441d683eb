#pragma once
// The wave generator on the battle's object "generator": builds each battle's round tables
// (stage battle, boss mode, a survival wave), runs up to four spawn streams and the wave bar,
// and spawns enemies from the named object pool by enemy id.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "combat/shared/BattleSpeed.hpp"
#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

class LevelGenerator : public plat::Component {
  PLAT_COMPONENT(LevelGenerator)
 public:
  static void describe(plat::Describe<LevelGenerator>& d);

  // One round's row: gap before each further repetition, repetitions, enemies per repetition.
  using Row = std::array<int32_t, 3>;

  // Where one copy of an enemy id goes: a height drawn from [lo, hi] plus `add` above the
  // generator, the caller's height (id 1000), or a fixed world point (bosses).
  struct Placement {
    enum class Kind { Drawn, CallerOffset, Absolute };
    std::string item;
    Kind kind = Kind::Drawn;
    float lo = 0, hi = 0, add = 0;
    plat::Vec3 point{};
  };
  // The spawner's id table: the copies an id spawns, in order; empty for an unmapped id.
  static std::vector<Placement> spawnTable(int32_t id);

  int32_t nGameTime = 0;
  std::vector<std::string> cLevelEnemyType, cLevelEnemyType2, cLevelEnemyType3, cLevelEnemyType4;
  std::vector<Row> cLevelEnemyNumber, cLevelEnemyNumber2, cLevelEnemyNumber3, cLevelEnemyNumber4;
  int32_t cLevelRoundNum = 0, cLevelRoundNum2 = 0, cLevelRoundNum3 = 0, cLevelRoundNum4 = 0;
  int32_t cLevelRound = 0, cLevelRound2 = 0, cLevelRound3 = 0, cLevelRound4 = 0;
  int32_t cRoundRound = 0, cRoundRound2 = 0, cRoundRound3 = 0, cRoundRound4 = 0;
  float waveCount = 0;
  float waveCount_MSec = 0;
  plat::Ref<plat::GameObject> wavePbr;  // the wave bar: an image with a fill amount
  // Round strings per chapter slot (0-15) of streams 1 to 4, per boss slot (0-31), per boss-mode
  // slot (0-19) and per survival slot (0-9). Loaded from `waveFile` when the generator is made.
  std::vector<std::string> WaveEnemyType, WaveEnemyType2, WaveEnemyType3, WaveEnemyType4;
  std::vector<std::string> WaveBossType, BossModeWaveType, SurvivalWaveEnemyType;
  plat::Ref<plat::GameObject> panelFade;
  float genGap = 1.0f, genGap2 = 1.0f, genGap3 = 1.0f, genGap4 = 1.0f;
  bool rndNum = true;
  // The wave content under the assets folder; empty keeps the strings the scene set.
  std::string waveFile = "waves.json";

  // Loads and checks the wave strings (see `waveFile`); a bad slot is logged and spawns nothing.
  void awake() override;

  void generate();
  void Bossgenerate();
  void Survivalgenerate();
  void cLevelRoundNum_Init(int32_t tempMonCheck2, int32_t tempMonCheck3, int32_t tempMonCheck4);
  // Between battles: stops the four streams, zeroes the wave bar, round counts and indices.
  void StopCoroutineAction();
  // Spawns the enemy id from the pool; the first copy spawned, or null.
  plat::GameObject* createZombie(int32_t zombieType, float offsetY);

  plat::Routine BCzombieGenerator1();
  plat::Routine BCzombieGenerator2();
  plat::Routine BCzombieGenerator3();
  plat::Routine BCzombieGenerator4();
  plat::Routine WaveCount();

  // The battle speed the clock runs at (BattleSpeed::clamped).
  static float clampedBattleSpeed() { return BattleSpeed::clamped(); }

  // Reads the wave strings from a JSON file into the fields; the errors name file and slot.
  std::vector<std::string> loadWaves(const std::string& path);
  // Checks every slot: present, ids joined by "_", each mapped by the spawner or 0.
  std::vector<std::string> validateWaves() const;
  // Whether `s` is a round string of mapped ids; `why` tells what is wrong.
  static bool isRoundString(std::string_view s, std::string* why = nullptr);

 private:
  struct Stream {
    std::vector<std::string>& types;
    std::vector<Row>& rows;
    int32_t& roundNum;
    int32_t& round;
    int32_t& roundRound;
    float& gap;
    bool& isEnd;
  };
  Stream stream(int k);
  // Marks the stream ended; the last one to end sends the wall "checkwin".
  void endStream(Stream& s);
  plat::Routine runStream(int k);
  void stopStreams();
  void beginBuild();
  void fillStream(int k, const std::string& type, const std::vector<Row>& pattern,
                  const std::vector<int32_t>& counts);
  void launch(bool allStreams);
  void buildStage();
  void moveAlong(plat::GameObject& obj, float dx) const;
};
