/*
 * Plays the game without a window by stepping a headless backend frame by frame. BattleRun goes
 * through lobby, battle, result popup and saved progress in that order, since each stage uses what
 * the one before stored: the lobby and canvas pointers, the progress before the battle, the frame
 * and time counts. Two watchers look at the tagged enemies after every battle frame to feed the
 * log. The plain scene run shares none of this and only counts frames. Exit status 1 is kept for a
 * failed start; running into the frame cap is a normal end.
 */
#include "app/HeadlessRun.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <unordered_set>

#include "app/BattleLoad.hpp"
#include "app/ButtonPress.hpp"
#include "battle/BattleFinishPopScript.hpp"
#include "battle/CanvasManager.hpp"
#include "core/BattleRules.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/SaveKeys.hpp"
#include "enemies/EnemyScript.hpp"
#include "lobby/PanelTutorial.hpp"
#include "lobby/SceneController.hpp"
#include "platform/backend/headless/HeadlessBackend.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Format.hpp"
#include "platform/core/Log.hpp"
#include "platform/device/Device.hpp"
#include "platform/prefs/SqlitePrefs.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace {

// A copy of the progress numbers at one moment, so before, after and saved can be compared
// although GameData goes on changing. `now` fills the fields by position, so its list must keep
// the order of the declaration.
struct Progress {
  int32_t level, passed, coin, blue, green, ruby;
  static Progress now() {
    const GameData& g = GameData::getInstance();
    return {g.currentLevel, g.passedLevel, g.Coin, g.BlueStone, g.GreenStone, g.Ruby};
  }
};

// One number per scene object, unique while it lives.
uint64_t objectId(plat::GameObject* o) {
  // The handle's index goes into the high 32 bits and its generation into the low ones: index 3,
  // generation 2 gives 3 * 2^32 + 2. An object that later takes the same index under another
  // generation thus gets another number.
  const plat::Handle h = plat::Ref<plat::GameObject>(o).handle();
  return uint64_t(h.index) << 32 | h.gen;
}

// Counts the enemies that come onto the field: each switch-on of an object tagged "enemy"
// (pooled enemies come back, so the same object may count again in a later wave).
class SpawnCounter {
 public:
  // Compares the enemies seen now with those of the previous look and counts the newcomers. With
  // {A, B} before and {B, C} now, only C adds one; if A returns in a later look it counts again.
  // It has to run after every frame, as changes between two looks go unseen.
  void look() {
    std::unordered_set<uint64_t> now;
    for (plat::GameObject* e : plat::findAllWithTag("enemy")) {
      const uint64_t id = objectId(e);
      now.insert(id);
      if (!last_.count(id)) ++spawned;
    }
    last_.swap(now);
  }
  int spawned = 0;

 private:
  std::unordered_set<uint64_t> last_;
};

// Where the spawned enemies first stood (their x at their first physics step) and when the first
// one reached the wall (stopped at it to attack), for the battle log.
class EntryWatch {
 public:
  // Takes each enemy's entry position once per stay on the field. Swapping the sets forgets the
  // enemies that have gone, so a pooled one that returns is measured again. `secondsIn` is the
  // game time since the battle began.
  void look(double secondsIn) {
    std::unordered_set<uint64_t> now;
    for (plat::GameObject* o : plat::findAllWithTag("enemy")) {
      const auto* e = o->getComponent<EnemyScript>();
      if (!e || std::isnan(e->enteredAtX)) continue;  // not yet on its first physics step
      const uint64_t id = objectId(o);
      if (!counted_.count(id)) {
        minX_ = std::min(minX_, e->enteredAtX);
        maxX_ = std::max(maxX_, e->enteredAtX);
      }
      now.insert(id);
      // Negative means nobody has arrived yet, so only the first arrival sets the time.
      if (e->cEnemy && firstAtWall_ < 0) firstAtWall_ = secondsIn;
    }
    counted_.swap(now);
  }
  std::string line() const {
    // The limits start crossed, with the minimum at the largest float and the maximum at the
    // lowest, so they are in order only once an enemy was measured. Until then the line shows "-".
    const bool any = minX_ <= maxX_;
    return "  enemies entered at x " + (any ? plat::fmt::number(minX_, 2) : "-") + " to " +
           (any ? plat::fmt::number(maxX_, 2) : "-") + ", first reached the wall after " +
           (firstAtWall_ >= 0 ? plat::fmt::number(firstAtWall_, 1) : "-") + " s";
  }

 private:
  std::unordered_set<uint64_t> counted_;
  float minX_ = std::numeric_limits<float>::max(), maxX_ = -std::numeric_limits<float>::max();
  double firstAtWall_ = -1;
};

void say(const std::string& s) { std::printf("%s\n", s.c_str()); }

std::string shown(const plat::Ref<plat::Text>& t) { return t ? t->text : std::string(); }

// One headless battle from the title to the saved progress, step by step.
class BattleRun {
 public:
  // A negative frame count means that none was given, and 400,000 then keeps a battle that never
  // settles from running forever.
  BattleRun(plat::Context& ctx, const Options& opt, HeadlessSaving& saving)
      : ctx_(ctx), backend_(ctx), cap_(opt.frames >= 0 ? opt.frames : 400000), saving_(saving) {}

  // Failing to reach the lobby is an error only if frames were left; with the cap used up it
  // counts as an early stop and returns 0. The progress before the battle is taken after the daily
  // reward, so the reward does not show up as battle gains.
  int run() {
    if (!reachLobby()) return ran_ >= cap_ ? capped("before the lobby") : 1;
    before_ = Progress::now();
    if (!startBattle()) return 1;
    playBattle();
    if (!reportBattle()) return capped("in the battle");
    leaveBattle();
    reportSaved();
    return 0;
  }

 private:
  void step() {
    backend_.frame();
    ++ran_;
  }
  // Tests the condition before each frame, so one that already holds costs none. The final test
  // gives the answer whichever limit ended the loop, so a condition met on the very last frame
  // still counts.
  bool runUntil(const std::function<bool()>& done, int most) {
    for (int i = 0; i < most && ran_ < cap_ && !done(); ++i) step();
    return done();
  }
  // Waits in game time, not real time, and may overshoot by part of a frame. The 100,000 frames
  // are a stop in case game time does not advance.
  void runFor(double seconds) {
    const double end = now() + seconds;
    runUntil([&] { return now() >= end; }, 100000);
  }
  double now() const { return ctx_.world().time().time; }
  int capped(const std::string& where) const {
    say("headless run: " + std::to_string(ran_) + " frames; stopped " + where);
    return 0;
  }
  // A win or loss alone is not enough: the battle counts as over only when the time-stop flag is
  // set too.
  bool settled() const { return (gd_.isWin || gd_.isFail) && gd_.TimeStopflag; }

  // Title, then the lobby: the boot scenes lead there by themselves.
  bool reachLobby() {
    if (!runUntil([] { return SceneController::find() && plat::find("CanvasManager"); }, 3000)) {
      // When the cap ended the wait, run() reports that itself, so nothing is logged as an error
      // here.
      if (ran_ < cap_) plat::log::error("headless run: the title did not lead to the lobby");
      return false;
    }
    lobby_ = SceneController::find();
    screens_ = plat::world().findObjectOfType<CanvasManager>();
    say("headless run: lobby reached after " + std::to_string(ran_) + " frames");
    runFor(1.2);  // the lobby offers the daily reward a second after it starts
    if (plat::GameObject* daily = lobby_->DayItemConfirmPop.get();
        daily && pressButton(daily, "btnDayItem"))
      say("  took the daily reward");
    return true;
  }

  // The player's choices before the battle: automatic battle, the highest speed; then the
  // lobby's battle button and the pre-battle popup's.
  bool startBattle() {
    gd_.AutoBattleflag = 1;
    gd_.BattelSpeedNo = int32_t(gd_.BattelSpeed.size()) - 1;
    plat::GameObject* confirm = lobby_->BattleConfirmPop.get();
    // The order of the tests does the work: the first press has to open the popup before it is
    // checked and its own button of the same name pressed. Any failed step skips the rest, and the
    // canvases must finally show screen 2, the battle.
    if (!pressButton(&lobby_->gameObject(), "btnBattle") || !confirm ||
        !confirm->activeInHierarchy() || !pressButton(confirm, "btnBattle") || !screens_ ||
        screens_->screen2_Flag != 2) {
      plat::log::error("headless run: the lobby's battle button did not start a battle");
      return false;
    }
    return true;
  }

  void playBattle() {
    startFrame_ = ran_;
    const double startTime = now();
    // Ends at the result or at the cap; reportBattle tells the two apart by asking settled()
    // again.
    while (ran_ < cap_ && !settled()) {
      step();
      spawns_.look();
      entries_.look(now() - startTime);
      // The first battle's tutorial holds the game until the player skips it.
      if (plat::GameObject* panel = lobby_->PanelTutorial.get(); panel && panel->activeSelf())
        if (auto* tutorial = panel->getComponent<PanelTutorial>(); tutorial && tutorial->btnSkip) {
          tutorial->OnClick(&tutorial->btnSkip->gameObject());
          tutorialSkipped_ = true;
        }
    }
    seconds_ = now() - startTime;
  }

  // The battle log; false when the battle did not end within the frames run.
  bool reportBattle() const {
    say("battle log:");
    // Uses the level noted before the battle, since a finished battle may already have moved
    // currentLevel on.
    say("  mode stage, level " + BattleRules::levelText(before_.level) + " (" +
        std::to_string(before_.level) + "), automatic, speed x" +
        plat::fmt::number(gd_.BattelSpeed[size_t(gd_.BattelSpeedNo)], 2) +
        (tutorialSkipped_ ? ", tutorial skipped" : ""));
    say("  frames " + std::to_string(ran_ - startFrame_) + ", game seconds " +
        plat::fmt::number(seconds_, 1));
    say("  enemies spawned " + std::to_string(spawns_.spawned) + ", killed " +
        std::to_string(gd_.EnemyStageKilled) + "; skills cast " +
        std::to_string(gd_.SkillUseCount) + "; wall hit points " +
        plat::fmt::number(gd_.Castle_Hp, 0) + " of " + plat::fmt::number(gd_.Castle_MaxHp, 0));
    say(entries_.line());
    if (!settled()) {
      say("  result: none yet (the battle did not end within the frames run)");
      return false;
    }
    const Progress after = Progress::now();
    say(std::string("  result: ") + (gd_.isWin ? "win" : "loss") + " (finish code " +
        std::to_string(gd_.BattleFinishFlag) + ")");
    say("  level " + std::to_string(before_.level) + " -> " + std::to_string(after.level) +
        ", passed " + std::to_string(before_.passed) + " -> " + std::to_string(after.passed) +
        ", coins " + std::to_string(before_.coin) + " -> " + std::to_string(after.coin) +
        ", stones " + std::to_string(before_.blue) + "/" + std::to_string(before_.green) +
        " -> " + std::to_string(after.blue) + "/" + std::to_string(after.green) + ", Ruby " +
        std::to_string(before_.ruby) + " -> " + std::to_string(after.ruby));
    return true;
  }

  // The result popup's texts, then home, as the player leaves the popup.
  void leaveBattle() {
    // Without a popup there is nothing to read or press, and the run goes straight on to the saved
    // progress.
    auto* pop = plat::world().findObjectOfType<BattleFinishPopScript>();
    if (!pop) return;
    say("  result popup: " + shown(pop->BattleFinishTitleTxt) + " | killed " +
        shown(pop->BattleFinishKilledTxt) + " " + shown(pop->BattleFinishCoinTxt) + " | coins " +
        shown(pop->BattleFinishBonusCoinTxt) + " | stones " + shown(pop->BattleFinishItemTxt1) +
        " | " + shown(pop->BattleFinishStageTxt) + " | items " +
        std::to_string(gd_.isWin ? pop->GetWeaponCount : 0));
    if (pressButton(&pop->gameObject(), "btnHome")) {
      // Half a second of game time lets the switch back to the lobby happen before the screen flag
      // is read.
      runFor(0.5);
      say(std::string("  left for the lobby: ") +
          (screens_->screen2_Flag == 1 ? "lobby shown" : "still in battle"));
    }
  }

  // What the next start loads, read from the store's file itself.
  void reportSaved() {
    // Pending changes must reach the file first, because the progress below is read back from it.
    ctx_.prefs().flush();
    std::string unsaved = saving_.notSaving;
    std::unique_ptr<plat::Prefs> live;
    if (auto* store = dynamic_cast<plat::SqlitePrefs*>(&ctx_.prefs())) {
      // A reason known from the start wins over the store's own. It is asked for before the swap,
      // while the live store is still in place.
      if (unsaved.empty() && store->unsaved()) unsaved = store->unsavedReason();
      // setPrefs hands back the store it replaces, so `live` keeps it while a read-only one on the
      // same path stands in. Other kinds of store are not swapped and are read as they are.
      live = ctx_.setPrefs(std::make_unique<plat::SqlitePrefs>(
          store->path(), plat::SqlitePrefs::Access::ReadOnly));
    }
    // A store that holds nothing (none could be made, or nothing was ever saved in it) has no
    // progress to report: its defaults are no saved progress.
    plat::Prefs& file = ctx_.prefs();
    const bool holdsAny = file.hasKey(SaveKeys::LanguageNo) || file.hasKey(SaveKeys::currentLevel) ||
                          file.hasKey(SaveKeys::Coin);
    // Loads into the same GameData the battle used and overwrites its values, so what the report
    // needs is copied out at once.
    GameManager::loadPrefs();
    const Progress saved = Progress::now();
    const int32_t sCount = gd_.SCount, fCount = gd_.FCount;
    // The live store goes back in, so the flush at program exit works on it. `file` refers to the
    // read-only store dropped here and must not be used after this line.
    if (live) ctx_.setPrefs(std::move(live));
    if (!holdsAny) {
      say("saved progress: none (the store holds nothing; the next start begins anew)");
    } else {
      reportProgress(saved, sCount, fCount);
    }
    if (!unsaved.empty()) {
      say("  the last changes are not saved (" + unsaved + ")");
      // Keeps the program's exit from logging the unsaved changes a second time.
      saving_.toldUnsaved = true;
    }
  }

  static void reportProgress(const Progress& saved, int32_t sCount, int32_t fCount) {
    say("saved progress: currentLevel " + std::to_string(saved.level) + ", passedLevel " +
        std::to_string(saved.passed) + ", Coin " + std::to_string(saved.coin) + ", BlueStone " +
        std::to_string(saved.blue) + ", GreenStone " + std::to_string(saved.green) + ", Ruby " +
        std::to_string(saved.ruby) + ", SCount " + std::to_string(sCount) + ", FCount " +
        std::to_string(fCount));
  }

  plat::Context& ctx_;
  plat::HeadlessBackend backend_;
  const int cap_;
  HeadlessSaving& saving_;
  GameData& gd_ = GameData::getInstance();
  int ran_ = 0;
  SceneController* lobby_ = nullptr;
  CanvasManager* screens_ = nullptr;
  Progress before_{};
  int startFrame_ = 0;
  double seconds_ = 0;
  SpawnCounter spawns_;
  EntryWatch entries_;
  bool tutorialSkipped_ = false;
};

}  // namespace

int runHeadless(plat::Context& ctx, const Options& opt, HeadlessSaving& saving) {
  return BattleRun(ctx, opt, saving).run();
}

int runSceneHeadless(plat::Context& ctx, const Options& opt) {
  plat::HeadlessBackend backend(ctx);
  const int frames = opt.frames >= 0 ? opt.frames : 3600;
  int ran = 0;
  // The two opening frames count towards the total: with `--frames 100`, 98 more follow. A battle
  // that cannot be set up has already logged its reason.
  if (opt.battleEnemies > 0 && !startBattleLoad(opt.battleEnemies, [&] {
        for (; ran < 2; ++ran) backend.frame();
      }))
    return 1;
  // A quit asked for by the game, for instance when the next scene fails to load, ends the run
  // before its frame count.
  while (ran < frames && !ctx.device().quitRequested) {
    backend.frame();
    ++ran;
  }
  const plat::SceneInfo scene = plat::SceneManager::get().activeScene();
  std::printf("headless run: scene %s, %d frames, %s game seconds, now in %s with %zu objects\n",
              plat::log::printable(opt.scene).c_str(), ran,
              plat::fmt::number(ctx.world().time().time, 1).c_str(),
              plat::log::printable(scene.name).c_str(), ctx.world().objectCount());
  return 0;
}
