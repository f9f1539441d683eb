// The popups' way to the lobby controller: which controller LobbyControllerView::find takes, and
// the sprite tables the cards and upgrade panels read through it.
#include <string>
#include <vector>

#include "LobbyFixture.hpp"
#include "lobby/LobbyControllerView.hpp"
#include "lobby/SceneController.hpp"
#include "lobby/progression/ProgressionView.hpp"

namespace {

using LobbyControllerLookup = LobbyTest;
using LobbyControllerSprites = LobbyTest;

TEST_F(LobbyControllerLookup, TheSceneSetControllerFirstElseTheOneNamedSceneController) {
  // Outside the lobby there is none, whatever the reference.
  plat::GameObject& other = harness.make("OtherLobby");
  EXPECT_EQ(LobbyControllerView::find(), nullptr);
  EXPECT_EQ(LobbyControllerView::find(&other), nullptr);

  SceneController& named = harness.make("SceneController").addComponent<SceneController>();
  SceneController& set = other.addComponent<SceneController>();
  plat::GameObject& plain = harness.make("NoController");
  EXPECT_EQ(LobbyControllerView::find(), static_cast<LobbyControllerView*>(&named));
  EXPECT_EQ(LobbyControllerView::find(&other), static_cast<LobbyControllerView*>(&set));
  // A reference to an object without a controller falls back to the named one.
  EXPECT_EQ(LobbyControllerView::find(&plain), static_cast<LobbyControllerView*>(&named));
}

TEST_F(LobbyControllerSprites, SkillAndWeaponPicturesComeFromTheControllersTables) {
  plat::GameObject& obj = harness.make("SceneController");
  SceneController& lobby = obj.addComponent<SceneController>();
  lobby.Skillspr = {"skill0", "skill1"};
  lobby.Weaponspr0 = {"ring0", "ring1"};
  lobby.Weaponspr2 = {"hero1weapon0", "hero1weapon1"};
  struct Case {
    const char* label;
    std::string got;
    std::string want;
  };
  const Case cases[] = {
      {"skill of hero 1", progression::skillSprite(&obj, 1), "skill1"},
      {"skill past the table", progression::skillSprite(&obj, 2), ""},
      {"negative skill", progression::skillSprite(&obj, -1), ""},
      {"ring tier 1", progression::weaponSprite(&obj, 0, 1), "ring1"},
      {"hero 1's weapon tier 1",
       progression::weaponSprite(&obj, progression::weaponSpriteTable(1), 1), "hero1weapon1"},
      {"an empty table", progression::weaponSprite(&obj, progression::weaponSpriteTable(0), 0),
       ""},
      {"past the last table", progression::weaponSprite(&obj, 11, 0), ""},
      {"no controller", progression::skillSprite(nullptr, 0), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.label;
}

}  // namespace
