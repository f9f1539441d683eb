#pragma once
// `castle --battle-enemies N`: a stage battle at full load to measure the desktop frame by. Seven
// strong heroes shoot in automatic mode at the highest speed; the field is topped up to N
// enemies every frame and the wall never falls, so the load holds for as long as the run lasts.
// Played in the lobby scene ("LevelMenu") on the run's store.
#include <functional>
#include <string>

#include "platform/scene/Ref.hpp"

class LevelGenerator;

class BattleLoad {
 public:
  explicit BattleLoad(int enemies) : enemies_(enemies) {}
  // Sets the battle up once the lobby stands (call after its first frames); false, with the
  // reason, when the lobby's parts are missing.
  bool start(std::string& error);

 private:
  void keepFull();

  int enemies_;
  int next_ = 0;
  plat::Ref<LevelGenerator> gen_;
};

// `--battle-enemies N`: runs the lobby's first frames (`firstFrames`), then sets the battle at full
// load up for the rest of the run; false, with the reason logged, when it cannot.
bool startBattleLoad(int enemies, const std::function<void()>& firstFrames);
