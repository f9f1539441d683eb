/*
 * Puts a real Wall and a real RightSection on the battle screen and wires both to images, texts,
 * popups and skill slots made on the spot. The constructor does the whole wiring and then sets the
 * castle and hero numbers, so a test can start a battle at once. Tests act on the wall through
 * messages: hit sends damage and enemyDies asks for the win check, while popup reads back the
 * object that a Wall member refers to.
 */
#pragma once
// The battle screen with the real castle wall and skill bar: the wall's bar, text and popups
// (call logs that receive the result popup's fill calls), the skill bar's twelve slots with
// icons, masks, counters and drag handlers, the aim-area markers and the hint text.
#include <string>

#include "BattleScreenFixture.hpp"
#include "battle/RightSection.hpp"
#include "battle/Wall.hpp"
#include "platform/ui/Button.hpp"

class WallFixture : public BattleScreenFixture {
 protected:
  WallFixture() {
    castle = &wall->addComponent<Wall>();
    wall->setTag("Player");
    castle->hppbr = &h.make("HpBar", battleCanvas).addComponent<plat::Image>();
    castle->txthp = &h.make("HpText", battleCanvas).addComponent<plat::Text>();
    castle->SpeedTxt = &h.make("SpeedText", battleCanvas).addComponent<plat::Text>();
    speedBtn = &h.make("BtnSpeed", battleCanvas).addComponent<plat::Button>();
    // The handler is bound by target and method name, so press() reaches the wall through the
    // button, and a press the button refuses never gets there.
    speedBtn->onClick.push_back({wall, "SpeedBtnOnclick", {}, false});
    castle->BtnSpeed = speedBtn;
    castle->aimer = aimer;
    for (auto* p :
         {&castle->BattleFinishPop, &castle->BattleFinishFailPop, &castle->BattleFinishBossPop,
          &castle->BattleFinishSurvivalFailPop, &castle->BattlePausePop, &castle->PanelTutorial}) {
      // pops_ keeps the names apart. A popup starts inactive because tests take an active one as
      // proof that the wall opened it.
      plat::GameObject& pop = h.make("Pop" + std::to_string(++pops_), battleCanvas);
      pop.addComponent<CallLog>();
      pop.setActive(false);
      *p = &pop;
    }
    // The index is h2 because h is the harness.
    for (int h2 = 0; h2 < 10; ++h2) castle->tHeroCharacter[size_t(h2)] = figures[h2];
    castle->generator = &generator->gameObject();
    castle->Skillsection = bar;

    skills = &bar->addComponent<RightSection>();
    skills->aimer = aimer;
    skills->AutoTimer = &h.make("AutoTimer", battleCanvas).addComponent<plat::Text>();
    for (int s = 0; s < 7; ++s) {
      plat::GameObject* slot = drags[s] ? &drags[s]->gameObject() : nullptr;
      skills->SkillBtnObject[size_t(s)] = slot;
      skills->SkillIcon[size_t(s)] = &h.make("Icon", slot).addComponent<plat::Image>();
      skills->CoolTimeMask[size_t(s)] = &h.make("CoolTimeMask", slot).addComponent<plat::Image>();
      skills->BtnMask[size_t(s)] = &h.make("BtnMask", slot).addComponent<plat::Image>();
      skills->coolTimeCounter[size_t(s)] = &h.make("Counter", slot).addComponent<plat::Text>();
      // Bar and drag handler share one mask object, so both see the same fill.
      drags[s]->CoolTimeMask = skills->CoolTimeMask[size_t(s)];
      drags[s]->aimer = aimer;
      drags[s]->wall = wall;
      drags[s]->slotNum = s;
    }
    for (int h2 = 0; h2 < 10; ++h2) skills->tHeroCharacter[size_t(h2)] = figures[h2];
    for (int r = 0; r < 7; ++r) {
      h.make("skillRangeImage" + std::to_string(r), aimer).setActive(false);
      h.make("skillRangeAddImage" + std::to_string(r), aimer).setActive(false);
    }
    h.make("SkillLimitpos1", battleCanvas).transform().setPosition({-5, -4.5f, 0});
    h.make("SkillLimitpos2", battleCanvas).transform().setPosition({9.4f, 3, 0});

    gd().Castle_Hp = 1000;
    // With defence 3 a hit of 13 costs 10 hit points, and a heal of 10.5 adds 10.
    gd().Castle_Defence = 3;
    gd().Castle_Heal = 10.5f;
    gd().CastleHealLevel = 1;
    gd().TotalHeroSkillTime.fill(20);
    gd().TotalHeroSkill_InitTime.fill(0);
    gd().TotalHeroStimCoolTime.fill(30);
    gd().TotalHeroStimActTime.fill(10);
    gd().TotalHeroStim_InitTime.fill(0);
  }

  // Damage as an enemy sends it; returns the array as the wall left it.
  float hit(float damage) {
    // The span views this local array, so a value the handler writes to element 0 is still there
    // when sendMessage returns.
    float info[3] = {damage, 0, 0};
    wall->sendMessage("hurt", std::span<float>(info));
    return info[0];
  }
  // An enemy's death once every stream has ended.
  void enemyDies(plat::GameObject* enemy = nullptr) {
    // The enemy must be off before the message, since an active one keeps the battle open. With
    // null only the check is sent.
    if (enemy) enemy->setActive(false);
    wall->sendMessage("checkwin");
  }
  plat::GameObject* popup(plat::Ref<plat::GameObject> Wall::*which) {
    return (castle->*which).get();
  }

  Wall* castle;
  RightSection* skills;
  plat::Button* speedBtn;

 private:
  int pops_ = 0;
};
