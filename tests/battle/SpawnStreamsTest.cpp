// The spawner's id table and the four spawn streams, on a fixed seed and the headless harness.
#include <gtest/gtest.h>

#include <set>

#include "BattleFixture.hpp"
#include "platform/ui/Image.hpp"

namespace {

// Checks enemy spawning at two levels: single calls to createZombie, which turn an id into placed
// enemies, and whole streams, which run as timed routines over rounds of such ids. The recorder
// behind starts() notes each enemy's name, place and time as it starts, before a stream shifts it
// sideways. Rounds are either written straight into a stream with setRounds() or built by one of
// the generate calls, in both cases before the routine runs. Streams report their end through
// flags in the global game data.
class SpawnTest : public BattleFixture {
 protected:
  SpawnTest() {
    // The stock decides which ids can spawn. "Bboo1" is left out on purpose, so that id 201 is
    // mapped but cannot be supplied.
    makePool({"Ak1", "Ak2", "Sample", "Belphegor", "alianWalker", "alianInsect", "Zombie_15",
              "DarkHero_3", "AirA"});
    gen = &makeGenerator();
  }
  // Stream k (0-3) gets the given rounds directly.
  void setRounds(int k, std::vector<std::string> types, std::vector<LevelGenerator::Row> rows) {
    // Types and rows run in parallel, one entry per round, and the round count is taken from the
    // rows. A row reads gap, repetitions, group size: {4, 2, 5} is two repetitions of five.
    std::vector<std::string>* t[] = {&gen->cLevelEnemyType, &gen->cLevelEnemyType2,
                                     &gen->cLevelEnemyType3, &gen->cLevelEnemyType4};
    std::vector<LevelGenerator::Row>* r[] = {&gen->cLevelEnemyNumber, &gen->cLevelEnemyNumber2,
                                             &gen->cLevelEnemyNumber3, &gen->cLevelEnemyNumber4};
    int32_t* n[] = {&gen->cLevelRoundNum, &gen->cLevelRoundNum2, &gen->cLevelRoundNum3,
                    &gen->cLevelRoundNum4};
    *t[k] = std::move(types);
    *r[k] = std::move(rows);
    *n[k] = int32_t(r[k]->size());
  }
  LevelGenerator* gen = nullptr;
  // Ordinary kinds start at this x, and their heights are measured up from this y.
  const plat::Vec3 G{9.5f, -4.0f, 0};
};

TEST_F(SpawnTest, BelphegorTripleComesAtItsPointsEachStartedBeforeTheNextIsBorrowed) {
  plat::GameObject* first = gen->createZombie(1212, 0);
  ASSERT_EQ(starts().size(), 3u);
  // For a group the caller gets the first member back, not the last.
  EXPECT_EQ(first, starts()[0].obj);
  const float ys[] = {-3.5f, -1.5f, 0.5f};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(starts()[i].name, "Belphegor");
    EXPECT_TRUE(starts()[i].active);
    EXPECT_FLOAT_EQ(starts()[i].position.x, 5);
    EXPECT_FLOAT_EQ(starts()[i].position.y, ys[i]);
    // The free count is noted at each start. Had all three been borrowed before the first start,
    // it would already read 0 there instead of 1.
    EXPECT_EQ(starts()[i].freeLeft, i == 0 ? 1u : 0u);  // two prefilled copies, then one made
  }
}

TEST_F(SpawnTest, PlacementsByIdTable) {
  // Id 1000 takes its height from the caller's offset, unlike the ordinary kinds below.
  plat::GameObject* sample = gen->createZombie(1000, 2);
  ASSERT_NE(sample, nullptr);
  EXPECT_FLOAT_EQ(starts().back().position.x, G.x);
  EXPECT_FLOAT_EQ(starts().back().position.y, G.y + 2);
  for (int i = 0; i < 20; ++i) {  // the caller's offset does not move an ordinary kind
    // The height is drawn at random between 0.8 and 7.4, so one spawn would prove little; twenty
    // test the range.
    gen->createZombie(101, 2);
    EXPECT_EQ(starts().back().name, "Ak1");
    EXPECT_GE(starts().back().position.y, G.y + 0.8f - 1e-4f);
    EXPECT_LE(starts().back().position.y, G.y + 7.4f + 1e-4f);
    EXPECT_FLOAT_EQ(starts().back().position.x, G.x);
  }
  starts().clear();
  gen->createZombie(9999, 0);
  ASSERT_EQ(starts().size(), 2u);
  EXPECT_EQ(starts()[0].name, "alianWalker");
  EXPECT_EQ(starts()[1].name, "alianInsect");
  // The walker stands 1.6 below its drawn height and the insect 1.8 above. Undoing the shifts
  // gives back the draws: a draw of 4.3 puts them at 2.7 and 6.1 above the base.
  const float h0 = starts()[0].position.y - G.y + 1.6f, h1 = starts()[1].position.y - G.y - 1.8f;
  for (float hgt : {h0, h1}) {
    EXPECT_GE(hgt, 4.2f - 1e-4f);
    EXPECT_LE(hgt, 4.4f + 1e-4f);
  }
  EXPECT_NE(h0, h1);  // two draws
  starts().clear();
  gen->createZombie(4015, 0);
  gen->createZombie(5003, 0);
  ASSERT_EQ(starts().size(), 2u);
  EXPECT_EQ(starts()[0].name, "Zombie_15");
  EXPECT_EQ(starts()[1].name, "DarkHero_3");
  EXPECT_GE(starts()[1].position.y - G.y, 4.0f - 1e-4f);
  EXPECT_LE(starts()[1].position.y - G.y, 4.1f + 1e-4f);
}

TEST_F(SpawnTest, UnmappedIdsAndMissingPoolItemsSpawnNothing) {
  // Several of these sit right beside mapped ids, such as 10000 after 9999, and -101 checks that
  // the sign is not dropped.
  for (int id : {0, 99, 106, 1013, 3010, 3023, 4016, 5011, 10000, -101})
    EXPECT_EQ(gen->createZombie(id, 1), nullptr) << id;
  EXPECT_TRUE(starts().empty());
  // Has to come before the call with 201, which writes this very message to the log.
  EXPECT_FALSE(h.log().contains("There's no matched pool list."));  // unmapped: no pool call
  EXPECT_EQ(gen->createZombie(201, 1), nullptr);  // mapped, but this pool has no "Bboo1"
  EXPECT_TRUE(h.log().contains("There's no matched pool list."));
  EXPECT_TRUE(starts().empty());
}

TEST_F(SpawnTest, StreamOneSpreadsItsGroupOverLanesAndTimesItsRepetitions) {
  // Round 0: "1000" five times per repetition, two repetitions, gap 4.
  setRounds(0, {"1000"}, {{4, 2, 5}});
  const double t0 = h.time().time;
  gen->startRoutine("BCzombieGenerator1");
  ASSERT_TRUE(h.until([&] { return starts().size() == 5; }, 1000));
  // The first repetition follows a random wait of 2.5 to 3 s; the 0.02 allows for one frame.
  const double first = starts()[0].time - t0;
  EXPECT_GE(first, 2.5 - 0.02);
  EXPECT_LE(first, 3.0 + 0.02);
  // Lanes fan out from 3.8 in steps of 1.2, below first and then above: 3.8 - 1.2 = 2.6, 3.8 + 1.2
  // = 5.0, then 1.4 and 6.2. Each enemy may stray up to 0.2 from its lane.
  const float lanes[] = {3.8f, 2.6f, 5.0f, 1.4f, 6.2f};
  for (int c = 0; c < 5; ++c) {
    EXPECT_NEAR(starts()[c].position.y - G.y, lanes[c], 0.2f + 1e-4f) << c;
    // Moved along x after the start: by 0.1 per place in the group.
    EXPECT_NEAR(starts()[c].obj->transform().position().x - G.x, 0.1f * float(c + 1), 1e-4f);
    EXPECT_EQ(starts()[c].time, starts()[0].time);
  }
  EXPECT_FALSE(gd().EnemyGenerate_isEnd1);
  ASSERT_TRUE(h.until([&] { return starts().size() == 10; }, 1000));
  // The wait between repetitions is the row's gap of 4 plus a random 0.6 to 0.8 s.
  const double gap = starts()[5].time - starts()[0].time;
  EXPECT_GE(gap, 4.6 - 0.02);
  EXPECT_LE(gap, 4.8 + 0.02);
  // The flag is up as soon as the last group is out; no closing gap is waited for.
  EXPECT_TRUE(gd().EnemyGenerate_isEnd1);
  EXPECT_FALSE(gen->isRoutineRunning("BCzombieGenerator1"));
  // Two repetitions still make one round.
  EXPECT_EQ(gd().SurvivalWave, 1);
}

TEST_F(SpawnTest, OtherStreamsStackTheirGroupUpwardAndRight) {
  setRounds(1, {"1000"}, {{1, 1, 5}});
  gen->startRoutine("BCzombieGenerator2");
  ASSERT_TRUE(h.until([&] { return starts().size() == 5; }, 1000));
  for (int j = 0; j < 5; ++j) {
    // Here the places are exact: one unit up and 0.3 right per enemy, with the first left
    // unshifted, whereas stream one already moves its first by 0.1.
    EXPECT_NEAR(starts()[j].position.y - G.y, float(j), 1e-4f);
    EXPECT_NEAR(starts()[j].obj->transform().position().x - G.x, 0.3f * float(j), 1e-4f);
  }
  h.frame();
  EXPECT_TRUE(gd().EnemyGenerate_isEnd2);
  EXPECT_EQ(gd().SurvivalWave, 0);  // only stream 1 counts survival rounds
}

TEST_F(SpawnTest, BossRoundsSpawnAtOnceAndEmptyRoundsStillTakeTheirTime) {
  // A boss round, a round with a count of 0, a round of id 0, then an ordinary one.
  setRounds(0, {"1212", "101", "0", "101_102"}, {{1, 1, 1}, {1, 1, 0}, {1, 1, 3}, {1, 1, 2}});
  const double t0 = h.time().time;
  gen->startRoutine("BCzombieGenerator1");
  h.frame();
  ASSERT_EQ(starts().size(), 3u);  // the boss triple, the very next frame
  EXPECT_LE(starts()[0].time - t0, 0.02);
  ASSERT_TRUE(h.until([&] { return starts().size() == 5; }, 2000));
  // Entries 0 to 2 are the boss triple and the two silent rounds add none, so entry 3 is the first
  // ordinary enemy. Three waits of 2.5 to 3 s make 7.5 to 9 s.
  const double last = starts()[3].time - starts()[0].time;
  EXPECT_GE(last, 3 * 2.5 - 0.05);  // two silent rounds of a first wait each, then this one
  EXPECT_LE(last, 3 * 3.0 + 0.05);
  EXPECT_EQ(starts()[3].name, starts()[4].name);  // one kind per repetition
  h.frame();
  EXPECT_TRUE(gd().EnemyGenerate_isEnd1);
}

TEST_F(SpawnTest, SkippedSpawnsMoveNothingAndTheStreamGoesOn) {
  setRounds(0, {"201", "101"}, {{1, 1, 2}, {1, 1, 1}});  // no "Bboo1" in this pool
  gen->startRoutine("BCzombieGenerator1");
  // Waits for the flag, not for a count, because the first round yields nothing. createZombie
  // returns null there, and the stream has to pass over it without touching its position.
  ASSERT_TRUE(h.until([&] { return gd().EnemyGenerate_isEnd1; }, 2000));
  ASSERT_EQ(starts().size(), 1u);
  EXPECT_EQ(starts()[0].name, "Ak1");
}

TEST_F(SpawnTest, AStageBattleEndsAllFourFlagsAndSpawnsFromThePool) {
  gd().currentLevel = 3;
  gd().passedLevel = 3;
  gen->WaveEnemyType[0] = "101";
  gen->WaveEnemyType2[0] = "102";
  gen->generate();
  // Streams three and four have no work at this level, so they count as ended from the start; the
  // battle is over only when all four flags are up.
  EXPECT_FALSE(gd().EnemyGenerate_isEnd1);
  EXPECT_FALSE(gd().EnemyGenerate_isEnd2);
  EXPECT_TRUE(gd().EnemyGenerate_isEnd3);
  EXPECT_TRUE(gd().EnemyGenerate_isEnd4);
  ASSERT_TRUE(
      h.until([&] { return gd().EnemyGenerate_isEnd1 && gd().EnemyGenerate_isEnd2; }, 60 * 400));
  int ak1 = 0, ak2 = 0;
  // Everything that is not Ak1 counts as Ak2, which holds because only ids 101 and 102 were set.
  for (auto& s : starts()) (s.name == "Ak1" ? ak1 : ak2)++;
  // Repetitions 1, 2, 2, 2, 1, 2, 2, 2 of groups 3, 3, 3, 3, 3, 3, 4, 4 and 0, 0, 2, 0, 0, 0, 2, 0.
  EXPECT_EQ(ak1, 3 + 6 + 6 + 6 + 3 + 6 + 8 + 8);
  // Stream two has a group only in the third and seventh rounds: two repetitions of two each time.
  EXPECT_EQ(ak2, 4 + 4);
}

TEST_F(SpawnTest, LeavingTheBattleStopsEveryStreamAndTheBarStaysDefined) {
  gd().currentLevel = 3;
  gd().passedLevel = 3;
  gen->generate();
  // Longer than the longest first wait of 3 s, so the streams are stopped in mid-battle, not
  // before their first spawn.
  h.gameSeconds(4);
  gen->StopCoroutineAction();
  const size_t spawned = starts().size();
  EXPECT_FALSE(gen->isRoutineRunning("BCzombieGenerator1"));
  EXPECT_FALSE(gen->isRoutineRunning("BCzombieGenerator2"));
  h.gameSeconds(30);
  EXPECT_EQ(starts().size(), spawned);
  EXPECT_EQ(gen->waveCount, 0);  // zero rounds: an empty bar, no division
  EXPECT_TRUE(std::isfinite(gen->waveCount));
}

TEST_F(SpawnTest, ABuilderNeverRunsTwoInstancesOfAStream) {
  gd().currentLevel = 1;
  gd().passedLevel = 1;
  gen->WaveEnemyType[0] = "101";
  gen->generate();
  // Shorter than the first wait of at least 2.5 s, so the first battle has spawned nothing yet and
  // the total below belongs to the second alone.
  h.gameSeconds(1);
  gen->generate();  // a restart while the first battle's streams wait
  ASSERT_TRUE(h.until([&] { return gd().EnemyGenerate_isEnd1; }, 60 * 400));
  EXPECT_EQ(starts().size(), 2u + 4 + 4 + 4 + 2 + 4 + 6 + 4);  // one battle's worth
}

TEST_F(SpawnTest, WaveBarFillsWithStreamOneInStageBattlesOnly) {
  plat::GameObject& bar = h.make("wavebar");
  auto& fill = bar.addComponent<plat::Image>();
  gen->wavePbr = &bar;
  gd().currentLevel = 1;
  gd().passedLevel = 1;
  gen->generate();
  // One second is ten ticks, 10 * 0.002 = 0.02, with one tick either way allowed.
  h.gameSeconds(1.0f);
  // 0.002 per tick of 0.1 s within round 0 of 8.
  EXPECT_NEAR(gen->waveCount, 0.02f, 0.0021f);
  EXPECT_NEAR(fill.fillAmount(), gen->waveCount, 1e-6f);
  h.gameSeconds(100);  // never beyond the end of the current round
  // The bar may run up to the end of the current round and then waits for the next: in round 0 it
  // stops at 1 / 8 = 0.125.
  EXPECT_LE(gen->waveCount, float(gen->cLevelRound + 1) / 8 + 1e-6f);
  gd().BattleMode = 1;
  gd().Boss_currentLevel = 1;
  gen->Bossgenerate();
  h.gameSeconds(1.0f);
  // In a boss battle the count still advances, but the image is kept empty.
  EXPECT_GT(gen->waveCount, 0);
  EXPECT_EQ(fill.fillAmount(), 0);
}

TEST_F(SpawnTest, SurvivalWaveCountsStreamOneRoundsUpToNinetyNine) {
  gd().BattleMode = 2;
  gd().SurvivalWave = 95;
  gen->SurvivalWaveEnemyType[9] = "4015";
  gen->Survivalgenerate();
  ASSERT_TRUE(h.until([&] { return gd().EnemyGenerate_isEnd1; }, 60 * 400));
  // Four counted rounds take the wave from 95 to 99, where it stands when the stream ends.
  EXPECT_EQ(gd().SurvivalWave, 99);
  EXPECT_TRUE(gd().EnemyGenerate_isEnd2 && gd().EnemyGenerate_isEnd3 && gd().EnemyGenerate_isEnd4);
}

}  // namespace
