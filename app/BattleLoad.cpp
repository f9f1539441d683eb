/*
 * Fills the shared GameData with maxed heroes and the top speed, switches the loaded lobby to its
 * battle screen and finds the enemy generator. From then on a hook in the world's input phase tops
 * the field up. The hook holds a bare `this`, so the object must outlive it.
 */
#include "app/BattleLoad.hpp"

#include <iterator>
#include <optional>

#include "battle/CanvasManager.hpp"
#include "battle/LevelGenerator.hpp"
#include "core/GameData.hpp"
#include "lobby/SceneController.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/World.hpp"

namespace {
// A mix of the four families' ordinary kinds, taken in turn.
constexpr int kKinds[] = {101, 102, 103, 104, 105, 201, 202, 203, 204, 205,
                          301, 302, 303, 304, 305, 401, 402, 403, 404, 405};
}  // namespace

bool BattleLoad::start(std::string& error) {
  SceneController* lobby = SceneController::find();
  CanvasManager* canvases = plat::world().findObjectOfType<CanvasManager>();
  if (!lobby || !canvases) {
    error = "the lobby scene (LevelMenu) is not loaded";
    return false;
  }
  GameData& gd = GameData::getInstance();
  gd.TutorState[0] = 1;
  gd.AutoBattleflag = 1;
  gd.BattelSpeedNo = int32_t(gd.BattelSpeed.size()) - 1;
  for (size_t i = 0; i < 10; ++i) {
    gd.UnitOpen[i] = 1;
    gd.UnitLv[i] = 300;
    gd.Skill_Lv[i] = 50;
  }
  // Ten slots: heroes 0 to 6 take the first seven, and -1 leaves the last three empty.
  gd.equip_Hero = {0, 1, 2, 3, 4, 5, 6, -1, -1, -1};
  lobby->DataUpdate();
  canvases->Screen2_Active();
  plat::GameObject* generator = plat::find("generator");
  LevelGenerator* gen = generator ? generator->getComponent<LevelGenerator>() : nullptr;
  if (!gen) {
    error = "the battle has no enemy generator (\"generator\")";
    return false;
  }
  gen_ = plat::Ref<LevelGenerator>(gen);
  plat::world().addSystem(plat::Phase::Input, [this] { keepFull(); });
  return true;
}

void BattleLoad::keepFull() {
  LevelGenerator* gen = gen_.get();
  if (!gen || !gen->gameObject().activeInHierarchy()) return;
  GameData& gd = GameData::getInstance();
  gd.Castle_Hp = gd.Castle_MaxHp;
  // Once all four end flags are set, the generator is started anew, so the battle does not run out
  // of waves.
  if (gd.EnemyGenerate_isEnd1 && gd.EnemyGenerate_isEnd2 && gd.EnemyGenerate_isEnd3 &&
      gd.EnemyGenerate_isEnd4)
    gen->generate();
  // Enemies are counted once, then each success adds one. A refused spawn ends this frame's
  // top-up, and the next frame tries again with the following kind.
  for (int live = plat::countWithTag("enemy"); live < enemies_; ++live)
    if (!gen->createZombie(kKinds[next_++ % std::size(kKinds)], 0)) break;
}

bool startBattleLoad(int enemies, const std::function<void()>& firstFrames) {
  // Static, because the input hook goes on using the object after this function returns.
  static std::optional<BattleLoad> load;
  firstFrames();
  load.emplace(enemies);
  std::string error;
  if (load->start(error)) return true;
  plat::log::error("--battle-enemies: " + error);
  return false;
}
