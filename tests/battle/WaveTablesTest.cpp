// The round tables the three builders make, level by level, and the wave content's checks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "BattleFixture.hpp"
#include "platform/resources/AssetsDir.hpp"

namespace {

using Row = LevelGenerator::Row;
using Counts = std::vector<int32_t>;

// One expected stream: types[i] belongs to rows[i], and no rows at all means that the stream is
// off.
struct StreamTable {
  std::vector<std::string> types;
  std::vector<Row> rows;
};

// The third column is the enemy count. It stays 0 in these patterns until rounds() fills it. The
// eight rows are one group of four played twice.
const std::vector<Row> kEight = {{5, 1, 0}, {5, 2, 0}, {4, 2, 0}, {3, 2, 0},
                                 {5, 1, 0}, {5, 2, 0}, {4, 2, 0}, {3, 2, 0}};
const std::vector<Row> kBoss = {{1, 1, 0}, {5, 5, 0}, {5, 5, 0}, {5, 4, 0}};
// Differs from kBoss only in the second column of the middle two rows, 4 instead of 5. Levels 10
// and 20 expect this pattern, level 30 the other.
const std::vector<Row> kEarly = {{1, 1, 0}, {5, 4, 0}, {5, 4, 0}, {5, 4, 0}};

StreamTable rounds(std::vector<std::string> types, std::vector<Row> pattern, Counts counts) {
  // The pattern is a copy, so the shared constants keep their zeros. counts needs at least one
  // entry per row: kBoss with {1, 1, 1, 2} ends in {5, 4, 2}.
  for (size_t i = 0; i < pattern.size(); ++i) pattern[i][2] = counts[i];
  return {std::move(types), std::move(pattern)};
}
StreamTable eight(const std::string& type, Counts counts) {
  return rounds(std::vector<std::string>(8, type), kEight, std::move(counts));
}
StreamTable bossStage(const std::string& boss, const std::string& type, std::vector<Row> pattern,
                      Counts counts) {
  // The boss has the first round to itself and the ordinary type fills the other three.
  return rounds({boss, type, type, type}, std::move(pattern), std::move(counts));
}
// A stream that runs beside a late boss: the boss pattern's four rounds, but with one ordinary
// type in all of them.
StreamTable four(const std::string& type, Counts counts) {
  return rounds(std::vector<std::string>(4, type), kBoss, std::move(counts));
}
// No rows, which expectStream reads as a stream that has ended before it began.
const StreamTable off{};

// A level below passed is a replay. Up to level 640 the two being equal is what brings the boss on
// every tenth level.
struct StageCase {
  int level;
  int passed;
  StreamTable s1, s2, s3, s4;
};

// Labels for the slots so that every table names the slot it read: "k:c" is stream k's chapter
// slot c, "B:b" the boss slot b.
class WaveTablesTest : public BattleFixture {
 protected:
  WaveTablesTest() : gen(makeGenerator()) {
    auto label = [](std::vector<std::string>& v, const std::string& p) {
      for (size_t i = 0; i < v.size(); ++i) v[i] = p + ":" + std::to_string(i);
    };
    // The labels go in after the generator is made and replace its loaded strings, so these tests
    // check the choice of slot and not the content. The builders hand the strings on unread, which
    // is why a label need not be a valid round string.
    label(gen.WaveEnemyType, "1");
    label(gen.WaveEnemyType2, "2");
    label(gen.WaveEnemyType3, "3");
    label(gen.WaveEnemyType4, "4");
    label(gen.WaveBossType, "B");
    label(gen.BossModeWaveType, "M");
    label(gen.SurvivalWaveEnemyType, "S");
  }
  // k counts from 0, while the trace and the generator's member names count from 1.
  void expectStream(int k, const StreamTable& want, const std::string& what) {
    const std::vector<std::string>* types[] = {&gen.cLevelEnemyType, &gen.cLevelEnemyType2,
                                               &gen.cLevelEnemyType3, &gen.cLevelEnemyType4};
    const std::vector<Row>* rows[] = {&gen.cLevelEnemyNumber, &gen.cLevelEnemyNumber2,
                                      &gen.cLevelEnemyNumber3, &gen.cLevelEnemyNumber4};
    const int32_t nums[] = {gen.cLevelRoundNum, gen.cLevelRoundNum2, gen.cLevelRoundNum3,
                            gen.cLevelRoundNum4};
    const bool ends[] = {gd().EnemyGenerate_isEnd1, gd().EnemyGenerate_isEnd2,
                         gd().EnemyGenerate_isEnd3, gd().EnemyGenerate_isEnd4};
    SCOPED_TRACE(what + ", stream " + std::to_string(k + 1));
    EXPECT_EQ(nums[k], int32_t(want.rows.size()));
    EXPECT_EQ(ends[k], want.rows.empty());  // a stream that runs has not ended yet
    // For a stream that is off only the round count and the end flag are compared; what its type
    // and row tables hold is not looked at.
    if (want.rows.empty()) return;
    EXPECT_EQ(*types[k], want.types);
    EXPECT_EQ(*rows[k], want.rows);
  }
  LevelGenerator& gen;
};

TEST_F(WaveTablesTest, StageBattlesByLevel) {
  // One count per round, in the order of the kEight rows. The sets ending in Up put one more enemy
  // into the last round than their plain namesakes, as 2, 3 against 2, 2.
  const Counts twos = {2, 2, 2, 2, 2, 2, 3, 2}, threes = {3, 3, 3, 3, 3, 3, 4, 4};
  const Counts fours = {4, 4, 4, 4, 4, 4, 5, 5}, ones = {1, 1, 1, 1, 1, 1, 2, 2};
  const Counts onesUp = {1, 1, 1, 1, 1, 1, 2, 3}, twosUp = {2, 2, 2, 2, 2, 2, 3, 4};
  const Counts threesUp = {3, 3, 3, 3, 3, 3, 4, 5};
  // A round with 0 enemies stays in the table and still counts. second0 has eight rounds, but only
  // the third and the seventh bring anything.
  const Counts second0 = {0, 0, 2, 0, 0, 0, 2, 0}, second = {0, 1, 0, 1, 0, 1, 1, 2};
  const Counts second9 = {0, 2, 0, 2, 0, 2, 2, 3}, third = {1, 0, 1, 0, 1, 0, 1, 2};
  const Counts fourth81 = {0, 0, 1, 0, 0, 0, 1, 0}, fourth = {0, 0, 0, 1, 0, 0, 1, 0};
  // Up to level 640 the expected chapter slot is (level - 1) / 10 modulo 16: level 29 gives 2,
  // level 161 gives 16 and so slot 0 again, level 610 gives 60 and so 12. The boss slot is (level
  // - 1) / 20, so levels 10 and 20 share slot 0 and level 640 takes 31. From 641 on the strings
  // are fixed ones instead of labels, and the boss of level 660 also appears in a replay.
  const std::vector<StageCase> cases = {
      {1, 1, eight("1:0", twos), off, off, off},
      {3, 3, eight("1:0", threes), eight("2:0", second0), off, off},
      {9, 9, eight("1:0", fours), eight("2:0", second0), off, off},
      {10, 10, bossStage("B:0", "1:0", kEarly, {1, 1, 1, 1}), off, off, off},
      {10, 11, eight("1:0", ones), off, off, off},
      {12, 12, eight("1:1", threes), off, off, off},
      {19, 19, eight("1:1", threes), eight("2:1", second9), off, off},
      {20, 20, bossStage("B:0", "1:1", kEarly, {1, 1, 1, 2}), off, off, off},
      {21, 21, eight("1:2", twosUp), eight("2:2", second), off, off},
      {29, 29, eight("1:2", threesUp), eight("2:2", second9), eight("3:2", third), off},
      {30, 30, bossStage("B:1", "1:2", kBoss, {1, 1, 1, 2}), off, off, off},
      {40, 41, eight("1:3", onesUp), off, off, off},
      {81, 81, eight("1:8", onesUp), eight("2:8", second), off, eight("4:8", fourth81)},
      {89, 89, eight("1:8", threesUp), eight("2:8", second), eight("3:8", third),
       eight("4:8", fourth81)},
      {91, 91, eight("1:9", onesUp), eight("2:9", second), off, off},
      {121, 121, eight("1:12", onesUp), eight("2:12", second), off, eight("4:12", fourth81)},
      {161, 161, eight("1:0", onesUp), eight("2:0", second), off, eight("4:0", fourth)},
      {171, 171, eight("1:1", onesUp), eight("2:1", second), off, off},
      {301, 301, eight("1:14", onesUp), eight("2:14", second), off, eight("4:14", fourth)},
      {305, 310, eight("1:14", twosUp), eight("2:14", second), off, eight("4:14", fourth)},
      {600, 600, bossStage("B:29", "1:11", kBoss, {1, 1, 1, 2}), off, off, off},
      {610, 610, bossStage("B:30", "1:12", kBoss, {1, 1, 1, 2}), four("2:12", {1, 1, 1, 1}), off,
       off},
      {610, 611, eight("1:12", onesUp), eight("2:12", second), off, off},
      {640, 640, bossStage("B:31", "1:15", kBoss, {1, 1, 1, 2}), four("2:15", {1, 1, 1, 1}),
       four("3:15", {1, 1, 1, 1}), off},
      {640, 641, eight("1:15", onesUp), eight("2:15", second), eight("3:15", third), off},
      {641, 641, eight("3021_3022", twosUp), off, off, off},
      {645, 700, eight("3021_3022", threesUp), off, off, off},
      {649, 649, eight("3021_3022", {4, 4, 4, 4, 4, 4, 5, 6}), off, off, off},
      {650, 650, rounds({"3009", "3021_3022", "3021_3022", "3021_3022"}, kBoss, {1, 2, 2, 3}), off,
       off, off},
      {660, 661, rounds({"9999", "3021_3022", "3021_3022", "3021_3022"}, kBoss, {1, 2, 2, 3}), off,
       off, off},
  };
  for (const StageCase& c : cases) {
    gd().currentLevel = c.level;
    gd().passedLevel = c.passed;
    // One generator builds all cases in turn, so each case also checks that streams left over from
    // the one before are switched off, as when level 10 with one stream follows level 9 with two.
    gen.generate();
    const std::string what =
        "level " + std::to_string(c.level) + (c.level < c.passed ? " replayed" : " first attempt");
    expectStream(0, c.s1, what);
    expectStream(1, c.s2, what);
    expectStream(2, c.s3, what);
    expectStream(3, c.s4, what);
  }
}

TEST_F(WaveTablesTest, DeveloperStatModeGivesTheFirstLevelsOneRound) {
  gd().test_StatMode = true;
  gd().currentLevel = 2;
  gd().passedLevel = 2;
  gen.generate();
  // The type is the fixed string 101 and not the label 1:0, so the chapter list is not consulted
  // here.
  expectStream(0, rounds({"101"}, {{1, 1, 0}}, {1}), "stat mode");
  expectStream(1, off, "stat mode");
  // Only currentLevel moves on. Level 3 is already outside the special case and gets its eight
  // rounds, although stat mode is still on.
  gd().currentLevel = 3;
  gen.generate();
  EXPECT_EQ(gen.cLevelRoundNum, 8);
}

TEST_F(WaveTablesTest, BossModeTakesItsSlotEveryTwentyLevels) {
  gd().BattleMode = 1;
  // The slot is (level - 1) modulo 20: level 20 takes the last slot, 19, and levels 21 and 41
  // start over at 0.
  for (auto [level, slot] : {std::pair{1, 0}, {3, 2}, {20, 19}, {21, 0}, {41, 0}, {60, 19}}) {
    gd().Boss_currentLevel = level;
    gen.Bossgenerate();
    const std::string what = "boss level " + std::to_string(level);
    expectStream(0, rounds({"M:" + std::to_string(slot)}, {{1, 1, 0}}, {1}), what);
    for (int k = 1; k < 4; ++k) expectStream(k, off, what);
  }
}

TEST_F(WaveTablesTest, SurvivalWavesGrowAtTheCap) {
  gd().BattleMode = 2;
  // The type slot is wave / 10, so these waves read slots 0, 3 and 9. Wave 98 is the last one
  // without the extra enemies.
  for (int wave : {0, 37, 98}) {
    gd().SurvivalWave = wave;
    gen.Survivalgenerate();
    SCOPED_TRACE("wave " + std::to_string(wave));
    ASSERT_EQ(gen.cLevelRoundNum, 10);
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(gen.cLevelEnemyType[i], "S:" + std::to_string(wave / 10));
      EXPECT_EQ(gen.cLevelEnemyNumber[i][0], 3);
      EXPECT_EQ(gen.cLevelEnemyNumber[i][1], 2);
      // The counts are drawn at random, so only their range of 4 to 6 can be checked.
      EXPECT_GE(gen.cLevelEnemyNumber[i][2], 4);
      EXPECT_LE(gen.cLevelEnemyNumber[i][2], 6);
    }
    for (int k = 1; k < 4; ++k) expectStream(k, off, "survival");
  }
  // From wave 99 on, one extra 0..7 drawn for the whole wave: every row within a span of 2.
  bool sawGrowth = false;
  gd().SurvivalWave = 99;
  // One wave may draw a small extra and show no growth, so the builder gets twenty tries. An extra
  // of 3 or more is enough, since it lifts even a base count of 4 to 7.
  for (int attempt = 0; attempt < 20; ++attempt) {
    gen.Survivalgenerate();
    auto [lo, hi] = std::minmax_element(gen.cLevelEnemyNumber.begin(), gen.cLevelEnemyNumber.end(),
                                        [](const Row& a, const Row& b) { return a[2] < b[2]; });
    EXPECT_GE((*lo)[2], 4);
    // The largest base count of 6 plus the largest extra of 7.
    EXPECT_LE((*hi)[2], 13);
    // Base counts differ by at most 6 - 4 = 2, and one extra shared by the wave keeps it so. An
    // extra drawn for each row could spread them by up to 9.
    EXPECT_LE((*hi)[2] - (*lo)[2], 2);
    EXPECT_EQ(gen.cLevelEnemyType[0], "S:9");
    sawGrowth = sawGrowth || (*lo)[2] > 6;
  }
  EXPECT_TRUE(sawGrowth);
}

TEST_F(WaveTablesTest, BuildersClampTheBattleSpeedIntoOneToThree) {
  // The clamped value goes back into the speed list as well as into the time scale: 0.5 becomes 1,
  // 5 becomes 3, and 1.8 is inside the range and stays.
  for (auto [entry, want] : {std::pair{0.5f, 1.0f}, {5.0f, 3.0f}, {1.8f, 1.8f}}) {
    gd().BattelSpeedNo = 2;
    gd().BattelSpeed[2] = entry;
    gen.generate();
    EXPECT_FLOAT_EQ(gd().BattelSpeed[2], want);
    EXPECT_FLOAT_EQ(h.time().timeScale, want);
  }
  // In this mode the speed comes from test_SpeedX, which is limited in the same way. Bossgenerate
  // is used here, so a second builder is covered too.
  gd().test_SpeedMode = true;
  gd().test_SpeedX = 7;
  gen.Bossgenerate();
  EXPECT_FLOAT_EQ(gd().test_SpeedX, 3);
  EXPECT_FLOAT_EQ(h.time().timeScale, 3);
}

// ---- the wave content -------------------------------------------------------------------------

class WaveContentTest : public BattleFixture {};

TEST_F(WaveContentTest, AssetsLoadCleanWithEverySlot) {
  LevelGenerator& gen = makeGenerator();
  EXPECT_FALSE(h.log().contains("Wave table load error"));
  // The sizes follow from how the builders index: 16 chapter slots before they repeat, 32 boss
  // slots for 640 levels at 20 each, 20 boss mode slots and 10 survival slots of ten waves.
  EXPECT_EQ(gen.WaveEnemyType.size(), 16u);
  EXPECT_EQ(gen.WaveEnemyType4.size(), 16u);
  EXPECT_EQ(gen.WaveBossType.size(), 32u);
  EXPECT_EQ(gen.BossModeWaveType.size(), 20u);
  EXPECT_EQ(gen.SurvivalWaveEnemyType.size(), 10u);
  EXPECT_TRUE(gen.validateWaves().empty());
}

TEST_F(WaveContentTest, BadRoundStringsAreLoadErrorsNamingTheSlot) {
  // The faults fall into three kinds: text that is not a decimal number, an empty id or string,
  // and a number the spawner has no enemy for. 1013 must not pass by starting with the known 101,
  // and 99999999999, too large for 32 bits, must be reported as unknown and not wrap round to some
  // valid id.
  const struct {
    std::string text;
    std::string fragment;
  } bad[] = {{"101_x", "\"x\" is not a decimal id"},
             {"106", "id 106 is not an enemy the spawner knows"},
             {"101__102", "an empty id"},
             {"", "empty round string"},
             {"1O1", "not a decimal id"},
             {"-101", "not a decimal id"},
             {"1013", "id 1013"},
             {"99999999999", "is not an enemy"}};
  for (const auto& b : bad) {
    std::string why;
    EXPECT_FALSE(LevelGenerator::isRoundString(b.text, &why)) << b.text;
    EXPECT_NE(why.find(b.fragment), std::string::npos) << b.text << ": " << why;
  }
  // 0 is accepted as an id that spawns nothing, ids may repeat, and a leading zero does no harm.
  for (const char* good : {"0", "101", "0_0", "3021_3022", "1212", "9999", "100_900_1000", "0101"})
    EXPECT_TRUE(LevelGenerator::isRoundString(good)) << good;

  // A file with a bad slot and a short list: every fault named, the bad slot made harmless.
  std::ifstream in(std::string(CASTLE_ASSETS_DIR) + "/waves.json");
  // Starting from the real content means that the two changes below are the only faults, so
  // exactly two errors are expected.
  plat::Json j = plat::Json::parse(in);
  j["WaveEnemyType2"][5] = "202_abc";
  j["SurvivalWaveEnemyType"].erase(9);
  // The process id in the name keeps test processes that run at the same time from using each
  // other's file.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("waves_bad_" + std::to_string(getpid()) + ".json"))
          .string();
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // loadWaves opens the file.
  std::ofstream(path) << j.dump();
  LevelGenerator& gen = makeGenerator();
  std::vector<std::string> errors = gen.loadWaves(path);
  // Removed before the assertions, so that a failing one leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("WaveEnemyType2[5] \"202_abc\""), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("SurvivalWaveEnemyType has 9 slots, needs 10"), std::string::npos)
      << errors[1];
  EXPECT_NE(errors[0].find(path), std::string::npos);
}

TEST_F(WaveContentTest, GeneratorLogsABadFileAndSpawnsNothingFromTheBadSlot) {
  plat::GameObject& g = h.make("generator");
  // The component is filled in before it is attached, because attaching is what checks the strings
  // and writes the log read below.
  auto gen = std::make_unique<LevelGenerator>();
  gen->waveFile.clear();  // keep the strings set on the component
  gen->WaveEnemyType = std::vector<std::string>(16, "101");
  gen->WaveEnemyType[3] = "101_7";
  LevelGenerator& made = static_cast<LevelGenerator&>(g.attach(std::move(gen)));
  EXPECT_TRUE(h.log().contains("WaveEnemyType[3] \"101_7\""));
  EXPECT_TRUE(h.log().contains("WaveEnemyType2 has 0 slots, needs 16"));
  // Only the faulty slot is replaced by 0; its neighbour keeps its string.
  EXPECT_EQ(made.WaveEnemyType[3], "0");
  EXPECT_EQ(made.WaveEnemyType[2], "101");
  // A missing slot reads as nothing to spawn, never out of the list.
  gd().currentLevel = 5;
  gd().passedLevel = 5;
  made.generate();
  // Level 5 runs a second stream, whose list was never filled. Each of its eight rounds gets 0, so
  // the stream keeps its length but spawns nothing.
  EXPECT_EQ(made.cLevelEnemyType2, std::vector<std::string>(8, "0"));
}

TEST(WaveContentMissing, AMissingFileIsReported) {
  // This test has no fixture and makes its own harness, since it needs only the log and an object
  // to attach to.
  plat::testing::Harness h;
  plat::GameObject& g = h.make("generator");
  auto gen = std::make_unique<LevelGenerator>();
  gen->waveFile = "no_such_waves.json";
  g.attach(std::move(gen));
  EXPECT_TRUE(h.log().contains("no_such_waves.json: no such file"));
  plat::GameObject& g2 = h.make("generator2");
  auto outside = std::make_unique<LevelGenerator>();
  // The parent step in the path is enough for a refusal, which is logged with other words than a
  // file that is not there.
  outside->waveFile = "../CMakeLists.txt";  // never read from outside the assets folder
  g2.attach(std::move(outside));
  EXPECT_TRUE(h.log().contains("../CMakeLists.txt: refused resource path"));
}

}  // namespace
