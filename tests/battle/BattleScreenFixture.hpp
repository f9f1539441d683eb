#pragma once
// The battle screen in code: a camera showing 19.2 × 10.8 world units at 100 pixels a unit
// (world (0, 0) is screen (960, 540)), the lobby and battle canvases, "Ground" with its field,
// the ten hero figures and places, the aimer, the hero-zone markers, the skill slots, the
// generator, the music host and the manager. The wall, the skill bar, the lobby controller and
// the fade panel are call logs here.
#include <gtest/gtest.h>

#include <string>

#include "BattleFixture.hpp"
#include "CallLog.hpp"
#include "battle/CanvasManager.hpp"
#include "battle/DragHandler.hpp"
#include "battle/SupportGen.hpp"
#include "battle/TouchScreen.hpp"
#include "core/GameManager.hpp"
#include "core/musicScript.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

class BattleScreenFixture : public BattleFixture {
 protected:
  BattleScreenFixture() {
    CallLog::log().clear();
    // The music host without its boot step (which would load the title scene).
    h.make("music").addComponent<musicScript>().setEnabled(false);
    GameManager::getInstance();
    plat::GameObject& cam = h.make("Main Camera");
    cam.transform().setPosition({0, 0, -10});
    cam.addComponent<plat::Camera>().orthographicSize = 5.4f;

    lobbyCanvas = &h.make("LobbyCanvas");
    lobbyGroup = &lobbyCanvas->addComponent<plat::CanvasGroup>();
    battleCanvas = &h.make("BattleCanvas");
    battleGroup = &battleCanvas->addComponent<plat::CanvasGroup>();

    ground = &h.make("Ground", battleCanvas);
    ground->addComponent<plat::BoxCollider2D>().size = {19.2f, 10.8f};
    touch = &ground->addComponent<TouchScreen>();
    wall = &h.make("wallhitarea", battleCanvas);
    wall->addComponent<CallLog>();
    bar = &h.make("Skillsection", battleCanvas);
    bar->addComponent<CallLog>();
    aimer = &h.make("aimer", battleCanvas);
    h.make("WallLimitpos", battleCanvas).transform().setPosition({-5, 0, 0});
    h.make("WallLimitposY", battleCanvas).transform().setPosition({0, 3, 0});
    for (int i = 0; i < 10; ++i) {
      plat::GameObject& place = h.make("HeroPosition" + std::to_string(i), battleCanvas);
      place.transform().setPosition({i < 7 ? -7.5f + 0.25f * i : -12.0f, -3.0f + i, 0});
      plat::GameObject& fig = h.make("Hero" + std::to_string(i), battleCanvas);
      plat::GameObject& img = h.make("image", &fig);
      img.addComponent<CallLog>();
      img.addComponent<plat::SpriteRenderer>();
      h.make("shadow", &fig).addComponent<plat::SpriteRenderer>();
      h.make("arrowpos", &fig).transform().setLocalPosition({0.3f, 0.5f, 0});
      touch->tHeroCharacter[size_t(i)] = &fig;
      touch->HeroPosition[size_t(i)] = &place;
      figures[i] = &fig;
      places[i] = &place;
    }
    for (int s = 0; s < 7; ++s) {
      plat::GameObject& slot = h.make("slot" + std::to_string(s), battleCanvas);
      drags[s] = &slot.addComponent<DragHandler>();
      touch->tslot[size_t(s)] = &slot;
    }
    stage = &h.make("StageText", battleCanvas).addComponent<plat::Text>();
    touch->aimer = aimer;
    touch->wall = wall;
    touch->StageText = stage;
    touch->Skillsection = bar;

    lobby = &h.make("SceneController");
    lobby->addComponent<CallLog>();
    touch->SceneController = lobby;
    fade = &h.make("PanelFade");
    fade->addComponent<CallLog>();
    fade->setActive(false);

    generator = &makeGenerator();
    support = &generator->gameObject().addComponent<SupportGen>();
    manager = &h.make("CanvasManager").addComponent<CanvasManager>();
    manager->screen1_canvas = lobbyCanvas;
    manager->screen2_canvas = battleCanvas;
    manager->screen1 = lobbyGroup;
    manager->screen2 = battleGroup;
    manager->SceneController = lobby;
    manager->wall = wall;
    manager->generator = &generator->gameObject();
    manager->ground = ground;
    manager->panelFade2 = fade;

    gd().TotalHeroAtkTime.fill(1.0f);
    gd().equip_Hero = {0, 1, -1, -1, -1, -1, -1, 2, -1, -1};
    h.frame();  // the manager's creation steps and first update
  }

  // Which of the four tracks play, as "0010" for track 2.
  std::string music() {
    GameManager& m = GameManager::getInstance();
    std::string out;
    for (auto* t : {m.bgMusic1.get(), m.bgMusic2.get(), m.bgMusic3.get(), m.bgMusic4.get()})
      out += t && t->isPlaying() ? '1' : '0';
    return out;
  }
  // An object with the tag, switched on, that goes home when told (or stays, without a log).
  plat::GameObject& tagged(const std::string& tag, plat::Vec3 at = {4, 0, 0}, bool home = true) {
    plat::GameObject& o = h.make(tag + std::to_string(++made_));
    o.setTag(tag);
    o.transform().setPosition(at);
    if (home) o.addComponent<CallLog>();
    return o;
  }
  // Screen pixel of a world point.
  static plat::Vec2 px(float x, float y) { return {960 + 100 * x, 540 + 100 * y}; }
  plat::Vec3 aimerAt() const { return aimer->transform().position(); }

  plat::GameObject *lobbyCanvas, *battleCanvas, *ground, *wall, *bar, *aimer, *lobby, *fade;
  plat::CanvasGroup *lobbyGroup, *battleGroup;
  TouchScreen* touch;
  plat::Text* stage;
  LevelGenerator* generator;
  SupportGen* support;
  CanvasManager* manager;
  plat::GameObject* figures[10];
  plat::GameObject* places[10];
  DragHandler* drags[7];

 private:
  int made_ = 0;
};
