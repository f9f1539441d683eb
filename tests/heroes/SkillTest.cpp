// The hero skill routines: the launches of every skill by class, the end of the skill pose, and
// the end of every skill with its battle.
#include <gtest/gtest.h>

#include <functional>

#include "HeroFixture.hpp"
#include "core/GameManager.hpp"
#include "heroes/skills/HeroSkills.hpp"

namespace {

// The skill bar as the routines see it: its aim point and its hero objects by slot.
class SkillBarStandIn : public plat::Component {
  PLAT_COMPONENT(SkillBarStandIn)
 public:
  // The routines get pointers to these two values, not copies. A skill already running therefore
  // sees a later change of aim, and a routine can change the aim for the others.
  float skill_posX = 0, skill_posY = 0;
  std::array<plat::Ref<plat::GameObject>, 10> HeroCharacter;
  std::vector<SkillLaunch> launches;
  // The view points into this component, so the component must outlive each routine started with
  // it.
  SkillBar view() { return {this, &skill_posX, &skill_posY, HeroCharacter, &launches}; }
};

using plat::Vec3;

// Drives the routines without the real skill bar. A test seats a hero, casts at an aim point and
// lets game time run; the routines write each launch into the bar's list, and launches() reads it
// back with times counted from the cast.
class SkillTest : public HeroFixture {
 protected:
  SkillTest() {
    bar_ = &h.make("Skillsection").addComponent<SkillBarStandIn>();
    GameManager::getInstance();      // the saved values are loaded before the speeds are set
    gd().BattelSpeed = {1, 1, 1, 1};  // game time runs with the frames
    // kTargets below repeats these five positions for the expected values, so both lists must
    // change together.
    const Vec3 targets[] = {{2, -2.5f, 0}, {3.5f, 1, 0}, {5, -0.5f, 0}, {6.5f, 2.5f, 0},
                            {8, 0, 0}};
    for (int n = 3; n <= 7; ++n)
      h.make("RndTarget" + std::to_string(n)).transform().setPosition(targets[n - 3]);
  }
  // Hero `hero` in slot `slot`, standing at (-6.5, y).
  HeroScript& seat(int32_t hero, int32_t slot, bool skeletal = false) {
    HeroScript& fig = makeHero(hero, skeletal);
    // The bar's slot holds the figure's parent, and that parent is what gets placed. Slot 0 stands
    // at y 2 and each further slot one unit lower.
    plat::GameObject& root = fig.transform().parent()->gameObject();
    root.transform().setPosition({-6.5f, 2.0f - float(slot), 0});
    bar_->HeroCharacter[size_t(slot)] = &root;
    return fig;
  }
  void cast(int32_t hero, int32_t level, Vec3 aim, int32_t slot = 0) {
    // Aim and level must be in place before the start, because a skill may launch within the call
    // itself, as the Lizardman does with all its seeds.
    bar_->skill_posX = aim.x;
    bar_->skill_posY = aim.y;
    gd().Skill_Lv[size_t(hero)] = level;
    // A failed assertion here leaves only this helper, so the calling test goes on and start_
    // keeps its earlier value.
    ASSERT_TRUE(HeroSkills::start(hero, bar_->view(), level, slot));
    start_ = h.time().time;
  }
  // The launches so far, times from the cast.
  std::vector<SkillLaunch> launches() {
    std::vector<SkillLaunch> out = bar_->launches;
    // The shift is made on a copy, and the bar keeps clock times. After a second cast start_
    // belongs to that one, so launches of the first would come out with times before 0.
    for (SkillLaunch& l : out) l.time -= start_;
    return out;
  }

  SkillBarStandIn* bar_ = nullptr;
  double start_ = 0;
};

constexpr float kFrame = 1.0f / 60;

// Where launch j of step k starts and ends, for the skills whose patterns hold no chance.
using Place = std::function<std::pair<Vec3, Vec3>(int k, int j)>;
// A check of one launch for the skills that draw random offsets.
using Check = std::function<void(const SkillLaunch&, int k, int j)>;

// A skill launches perStep items together in each of its steps, the first step after `first`
// seconds and the others `interval` apart. A row gives place for fixed patterns or check for
// random ones; with neither, the number, item and time of the launches are still tested.
struct Pattern {
  const char* label;
  int32_t hero, level;
  Vec3 aim;
  int steps, perStep;
  float first, interval;
  Place place = nullptr;  // or
  Check check = nullptr;
};

Vec3 v(float x, float y) { return {x, y, 0}; }
std::pair<Vec3, Vec3> stays(Vec3 p) { return {p, p}; }
// A flight along one row, from beyond the left side at x -9 to x 14 on the right.
std::pair<Vec3, Vec3> across(float y) { return {v(-9, y), v(14, y)}; }

// Compares x and y and leaves z out.
void expectNear(Vec3 got, Vec3 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

// The same places as the RndTarget objects made in the SkillTest constructor.
const Vec3 kTargets[] = {v(2, -2.5f), v(3.5f, 1), v(5, -0.5f), v(6.5f, 2.5f), v(8, 0)};
const Vec3 kArrowPos = v(-6.2f, 2.5f);  // slot 0's hero at (-6.5, 2), "arrowpos" (+0.3, +0.5)

// Random skills are held to the band their offsets can reach, so these rows pass for any seed. The
// aims are chosen to tell rules apart: where a top class ignores the aim, the aim lies well away
// from the fixed pattern, as with the Psychic at (7, -3).
const Pattern kPatterns[] = {
    {"Sword class 0: the first sword flies at y 0, then the aim row", 0, 1, v(3, 2), 5, 1, 0.3f,
     0.3f, nullptr,
     [](const SkillLaunch& l, int k, int) {
       EXPECT_EQ(l.start.y, l.destination.y);
       EXPECT_FLOAT_EQ(l.start.x, -9);
       EXPECT_FLOAT_EQ(l.destination.x, 14);
       if (k == 0) {
         EXPECT_FLOAT_EQ(l.start.y, 0);
       } else {
         EXPECT_NEAR(l.start.y, 2, 1.0f + 1e-5f);
       }
     }},
    {"Sword class 4: 40 swords 0.1 s apart round the middle row", 0, 100, v(3, 2), 40, 1, 0.1f,
     0.1f, nullptr,
     [](const SkillLaunch& l, int k, int) {
       // The aim's y is 2, yet the band below is centred on 0, so the top class is seen to ignore
       // the aim row.
       if (k == 0) {
         EXPECT_FLOAT_EQ(l.start.y, 0);
       }
       EXPECT_NEAR(l.start.y, 0, 3.4f + 1e-5f);
     }},
    {"Barbarian class 0: a 3-by-3 lattice through the aim", 1, 1, v(2, 1), 1, 6, 0.01f, 0.01f,
     [](int, int j) {
       // The first three launches are rows at y -0.2, 1 and 2.2. The last three are columns at x
       // 1.4, 2 and 2.6, falling from y 9 to -9.
       return j < 3 ? across(1 + 1.2f * float(j - 1))
                    : std::pair{v(2 + 0.6f * float(j - 4), 9), v(2 + 0.6f * float(j - 4), -9)};
     }},
    {"Barbarian class 1: ten slanted blades", 1, 30, v(2, 1), 1, 10, 0.01f, 0.01f,
     [](int, int j) {
       // The slant comes from ending one place further on: the first row starts at y -1.4 and ends
       // at -0.2, and the first column starts at x 1.4 and ends at 0.8.
       return j < 5 ? std::pair{v(-9, 1 + 1.2f * float(j - 2)), v(14, 1 + 1.2f * float(j - 1))}
                    : std::pair{v(2 + 0.6f * float(j - 6), 9), v(2 + 0.6f * float(j - 7), -9)};
     }},
    {"Barbarian class 2: a row and a column each step", 1, 60, v(2, 1), 10, 2, 0.5f, 0.5f,
     nullptr,
     [](const SkillLaunch& l, int, int j) {
       if (j == 0) {
         EXPECT_EQ(l.start.y, l.destination.y);
         EXPECT_NEAR(l.start.y, 1, 2.2f + 1e-5f);
       } else {
         EXPECT_EQ(l.start.x, l.destination.x);
         EXPECT_NEAR(l.start.x, 2, 2.2f + 1e-5f);
         EXPECT_FLOAT_EQ(l.start.y, 9);
       }
     }},
    {"Barbarian class 4", 1, 100, v(2, 1), 30, 2, 0.2f, 0.2f, nullptr, nullptr},
    {"Centaurus class 0: volleys of three to the target objects", 2, 1, v(-3, -3), 2, 3, 0.3f,
     0.3f, nullptr,
     [](const SkillLaunch& l, int, int j) {
       expectNear(l.start, kArrowPos, "from the hero's launch point");
       // The three arrows of a volley go to the target's own height, 2 above it and 2 below it.
       // Which target is drawn is left to chance, so any of the five is accepted.
       const float dy = std::array{0.0f, 2.0f, -2.0f}[size_t(j)];
       bool onTarget = false;
       for (Vec3 t : kTargets)
         onTarget |= std::abs(l.destination.x - t.x) < 1e-4f &&
                     std::abs(l.destination.y - (t.y + dy)) < 1e-4f;
       EXPECT_TRUE(onTarget) << l.destination.x << "," << l.destination.y;
     }},
    {"Centaurus class 4", 2, 100, v(0, 0), 20, 3, 0.1f, 0.1f, nullptr, nullptr},
    {"Soldier level 50: every 0.3 s with spread 3.5", 3, 50, v(1, 0), 20, 1, 0.3f, 0.3f, nullptr,
     [](const SkillLaunch& l, int, int) {
       // The fall is vertical from y 8. The column varies by up to 3.5 round the aim's x, and the
       // landing height lies between -3 and 0.
       EXPECT_FLOAT_EQ(l.start.y, 8);
       EXPECT_NEAR(l.start.x, 1, 3.5f + 1e-5f);
       EXPECT_FLOAT_EQ(l.destination.x, l.start.x);
       EXPECT_GE(l.destination.y, -3 - 1e-5f);
       EXPECT_LE(l.destination.y, 1e-5f);
     }},
    {"Soldier level 100: 40 missiles 0.15 s apart round x 2.5", 3, 100, v(-2, 0), 40, 1, 0.15f,
     0.15f, nullptr,
     [](const SkillLaunch& l, int, int) { EXPECT_NEAR(l.start.x, 2.5f, 5.5f + 1e-5f); }},
    {"Psychic class 0: one field at the aim", 4, 1, v(2, 1), 1, 1, 0.3f, 0.3f,
     [](int, int) { return stays(v(2, 1)); }},
    {"Psychic class 1: two fields above and below", 4, 30, v(2, 1), 1, 2, 0.3f, 0.3f,
     [](int, int j) { return stays(v(2, j ? 2.5f : -0.5f)); }},
    {"Psychic class 2: a square of four", 4, 60, v(2, 1), 2, 2, 0.3f, 0.3f,
     [](int k, int j) { return stays(v(0.5f + 3 * float(k), j ? 2.5f : -0.5f)); }},
    {"Psychic class 4: the fixed grid wherever the aim is", 4, 100, v(7, -3), 4, 2, 0.3f, 0.3f,
     [](int k, int j) { return stays(v(3.3f * float(k) - 3, j ? 2.0f : -2.0f)); }},
    {"Dark class 0: rows at 4, 1.5, -1, -3.5", 5, 1, v(2, -4), 4, 1, 0.3f, 0.3f,
     [](int k, int) { return stays(v(2, 4 - 2.5f * float(k))); }},
    {"Dark class 4: six bursts a row", 5, 100, v(2, 3), 4, 6, 0.3f, 0.3f,
     [](int k, int j) { return stays(v(2 - 6.25f + 2.5f * float(j), 4 - 2.5f * float(k))); }},
    {"Lizardman class 0: two seeds round the aim", 6, 1, v(3, 4), 1, 2, 0, 0,
     [](int, int j) { return std::pair{kArrowPos, v(3, j ? 5.0f : 3.0f)}; }},
    {"Lizardman class 1: fixed rows even when aimed at y 4", 6, 30, v(3, 4), 1, 4, 0, 0,
     [](int, int j) { return std::pair{kArrowPos, v(3, -3 + 2 * float(j))}; }},
    {"Lizardman class 4: four groups of four", 6, 100, v(3, 4), 1, 16, 0, 0,
     [](int, int j) {
       // The group sets the column and the place within it the row: launch 6 is group 1, row 2,
       // and lands at x 2, y 1.
       return std::pair{kArrowPos, v(3 - 3 + 2 * float(j / 4), -3 + 2 * float(j % 4))};
     }},
    {"Sorcerer class 0: 13 columns from x -4", 7, 1, v(0, 1), 13, 2, 0.5f, 0.1f,
     [](int k, int j) { return stays(v(1.2f * float(k) - 4, j ? 1.75f : 0.25f)); }},
    {"Sorcerer class 4: seven rows, 13 columns from x -5", 7, 100, v(0, 1), 13, 7, 0.5f, 0.1f,
     [](int k, int j) {
       // Rows are launched from the middle outwards, alternating below and above, so this list is
       // in launch order and not in order of height.
       const float ys[] = {0, -1.5f, 1.5f, -3, 3, -4.5f, 4.5f};
       return stays(v(1.2f * float(k) - 5, ys[j]));
     }},
    {"Necromancer class 2: a square of four holes", 8, 60, v(2, 1), 2, 2, 0.3f, 0.3f,
     [](int k, int j) { return stays(v(0.5f + 3 * float(k), j ? 2.5f : -0.5f)); }},
    {"Necromancer class 4: the fixed grid", 8, 100, v(-4, 0), 4, 2, 0.3f, 0.3f,
     [](int k, int j) { return stays(v(3.3f * float(k) - 3, j ? 2.0f : -2.0f)); }},
    {"Batman class 0: four rows round the aim", 9, 1, v(0, 1), 1, 4, 0.3f, 0.3f,
     [](int, int j) { return across(2.5f - float(j)); }},
    {"Batman class 2: five rows, three waves", 9, 60, v(0, 1), 3, 5, 0.3f, 0.3f,
     [](int, int j) { return across(3 - float(j)); }},
    {"Batman class 4: seven rows at y 3 down to -3, four waves", 9, 100, v(0, 1), 4, 7, 0.2f,
     0.2f, [](int, int j) { return across(3 - float(j)); }},
};

// Indexed by hero number, so the order must stay that of the heroes.
constexpr const char* kItems[] = {"Skill_Sword",   "Skill_Barbarian", "Skill_Centaurus",
                                  "Skill_Soldier", "Skill_Psychic",   "Skill_Dark",
                                  "Skill_Lizardman", "Skill_Sorcerer", "Skill_Necromancer",
                                  "Skill_Batman"};

TEST_F(SkillTest, EachSkillLaunchesItsPattern) {
  for (const Pattern& p : kPatterns) {
    SCOPED_TRACE(p.label);
    bar_->launches.clear();
    seat(p.hero, 0);
    cast(p.hero, p.level, p.aim);
    // The run allows one late frame per step and half a second more. A step too many would be due
    // within that time and would break the exact count below.
    h.gameSeconds(p.first + (p.interval + kFrame) * float(p.steps) + 0.5f);
    const std::vector<SkillLaunch> got = launches();
    ASSERT_EQ(got.size(), size_t(p.steps * p.perStep));
    for (size_t i = 0; i < got.size(); ++i) {
      // The list is flat, in launch order. With seven launches a step, launch 9 is step 1, place
      // 2: for the Sorcerer's class 4 that is x -3.8, y 1.5.
      const int k = int(i) / p.perStep, j = int(i) % p.perStep;
      const SkillLaunch& l = got[i];
      EXPECT_EQ(l.item, kItems[p.hero]);
      const double due = p.first + p.interval * k;
      EXPECT_GE(l.time, due - 1e-4) << "launch " << i;
      // Each wait can end up to a frame late and the next one starts from there, so the allowance
      // grows by one frame per step, to 13 frames at the Sorcerer's last column.
      EXPECT_LE(l.time, due + kFrame * (k + 1) + 1e-4) << "launch " << i;
      if (p.place) {
        const auto [from, to] = p.place(k, j);
        expectNear(l.start, from, "start");
        expectNear(l.destination, to, "destination");
      }
      if (p.check) p.check(l, k, j);
    }
    if (p.hero == 3 && p.level == 100) {
      EXPECT_FLOAT_EQ(bar_->skill_posX, 2.5f) << "the top class leaves the shared aim x at 2.5";
    }
    h.gameSeconds(5);  // every item home again
  }
}

}  // namespace

namespace {

// Adds the skill pose to SkillTest, for tests of how a routine ends it and how the end of the
// battle ends the routine.
class SkillRoutineTest : public SkillTest {
 protected:
  // A state-machine hero in slot 0 in its skill pose, as the skill bar leaves it.
  HeroScript& casting(int32_t hero) {
    HeroScript& fig = seat(hero, 0);
    h.frame();
    fig.Anim_dash(false);
    fig.Anim_skill(true);
    return fig;
  }
  bool posing(HeroScript& fig) { return fig.anim->getBool("skill"); }
};

TEST_F(SkillRoutineTest, TheSkillPoseEndsByItsTimerOrAfterTheLastStep) {
  // Each row names a moment just before the pose ends and one just after. The Sorcerer's last
  // column is due at 1.7 s and its pose ends 0.2 s later; the wider window up to 2 s takes in the
  // late frames of 13 waits.
  const struct {
    const char* label;
    int32_t hero, level;
    float stillPosing, over;
  } cases[] = {
      {"Sword: 1.5 s after the use while its steps go on", 0, 100, 1.45f, 1.55f},
      {"Barbarian class 0: right after its only step", 1, 1, 0.0f, 0.05f},
      {"Batman class 4: after its fourth wave", 9, 100, 0.75f, 0.85f},
      {"Sorcerer: 0.2 s after its 13th column", 7, 1, 1.85f, 2.0f},
      {"Lizardman: 1 s after the use", 6, 1, 0.95f, 1.05f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    HeroScript& fig = casting(c.hero);
    cast(c.hero, c.level, {2, 0, 0});
    // A 0 means the pose ends too soon to be seen, so there is no check before the end.
    if (c.stillPosing > 0) {
      h.gameSeconds(c.stillPosing);
      EXPECT_TRUE(posing(fig));
    }
    h.gameSeconds(c.over - c.stillPosing);
    EXPECT_FALSE(posing(fig));
    // Launches may go on long after the pose, 4 s for the 40 swords, and must be over before the
    // next hero takes slot 0.
    h.gameSeconds(6);
  }
}

TEST_F(SkillRoutineTest, ASlotAboveSixChangesNoPose) {
  HeroScript& fig = casting(0);
  // The same hero is put in slot 7, so the entry is filled and the pose could be changed. It stays
  // because of the slot number and not because a hero is absent.
  bar_->HeroCharacter[7] = bar_->HeroCharacter[0];
  bar_->startRoutine("Skill_Complete", HeroSkills::Skill_Complete(bar_->view(), 0.1f, 7));
  h.gameSeconds(0.2f);
  EXPECT_TRUE(posing(fig));
}

TEST_F(SkillRoutineTest, ALossEndsTheSkillWithTheHerosFall) {
  HeroScript& fig = casting(0);
  cast(0, 1, {2, 0, 0});  // five swords, 0.3 s apart
  h.gameSeconds(0.65f);
  // Swords are due at 0.3 and 0.6 s, so two have flown. The 2 s after the loss cover the times of
  // the other three.
  ASSERT_EQ(launches().size(), 2u);
  gd().isFail = true;
  h.gameSeconds(2);
  EXPECT_EQ(launches().size(), 2u) << "nothing more after the battle is lost";
  EXPECT_TRUE(fig.anim->getBool("die"));
  EXPECT_FALSE(posing(fig));
}

TEST_F(SkillRoutineTest, AWinEndsEverySkillStillRunning) {
  HeroScript& fig = casting(9);
  cast(9, 100, {0, 0, 0});
  h.gameSeconds(0.25f);
  // The first of four waves has launched its seven rows. Unlike a loss, the win ends the pose
  // without the hero falling.
  ASSERT_EQ(launches().size(), 7u);
  gd().isWin = true;
  h.gameSeconds(2);
  EXPECT_EQ(launches().size(), 7u);
  EXPECT_FALSE(posing(fig));
  EXPECT_FALSE(fig.anim->getBool("die"));
}

// The loss comes 1 s into the wait but shows no effect at 3.9 s. The hero falls by 4.1 s, when the
// wait has run out and the routine looks at the battle again.
TEST_F(SkillRoutineTest, TheLizardmanLooksAtTheBattleOnlyAtTheEndOfItsWait) {
  HeroScript& fig = casting(6);
  cast(6, 100, {2, 0, 0});
  EXPECT_EQ(launches().size(), 16u) << "all seeds at once";
  h.gameSeconds(1);
  gd().isFail = true;
  h.gameSeconds(2.9f);
  EXPECT_FALSE(fig.anim->getBool("die"));
  h.gameSeconds(0.2f);
  EXPECT_TRUE(fig.anim->getBool("die"));
}

TEST_F(SkillRoutineTest, ALaterCastMovesTheAimOfEveryRunningSkill) {
  seat(5, 0);
  seat(4, 1);
  cast(5, 1, {2, 0, 0}, 0);  // Dark: a burst at the aim x on rows 4, 1.5, -1, -3.5
  h.gameSeconds(0.35f);
  cast(4, 1, {-3, 2, 0}, 1);  // Psychic, aimed elsewhere
  h.gameSeconds(1.2f);
  // The second cast comes between Dark's bursts at 0.3 and 0.6 s, so the first keeps x 2 and the
  // other three move to -3. The bar's own list is read because only the order matters here, not
  // the times.
  std::vector<float> darkX;
  for (const SkillLaunch& l : bar_->launches)
    if (l.item == "Skill_Dark") darkX.push_back(l.start.x);
  EXPECT_EQ(darkX, (std::vector<float>{2, -3, -3, -3}));
}

TEST_F(SkillRoutineTest, AMissingTargetObjectSkipsItsVolleyWithOneWarning) {
  seat(2, 0);
  for (int n = 3; n <= 7; ++n) h.world().destroy(*h.world().find("RndTarget" + std::to_string(n)));
  // A frame passes so that the destroyed targets are really gone, and the log is cleared so that
  // only the skill's own warnings are counted.
  h.frame();
  h.log().clear();
  cast(2, 30, {2, 0, 0});  // five volleys
  h.gameSeconds(2);
  EXPECT_TRUE(launches().empty());
  int warnings = 0;
  for (const auto& line : h.log().lines())
    if (line.text.find("RndTarget") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
}

// The class is the level divided by 25, not capped above (150 gives 6) and 0 for a negative level.
// The band joins classes 2 and 3 and stays at 3 from level 100 on.
TEST(SkillClasses, ByLevel) {
  const struct {
    int32_t level, cls, band;
  } cases[] = {{1, 0, 0},  {24, 0, 0}, {25, 1, 1},  {49, 1, 1},   {50, 2, 2},
               {75, 3, 2}, {99, 3, 2}, {100, 4, 3}, {-3, 0, 0}, {150, 6, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(HeroSkills::skillClass(c.level), c.cls) << c.level;
    EXPECT_EQ(HeroSkills::Skill_Class_Fuction(c.level), c.band) << c.level;
  }
}

}  // namespace
