// A language chosen while the game runs shows at once in every bound text, with the real tables.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "core/GameData.hpp"
#include "core/Localization.hpp"
#include "core/TextLocalizer.hpp"
#include "platform/resources/AssetsDir.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/testing/Harness.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {

const char* kTables[] = {"en", "ko", "ja", "zh-Hans", "es"};

Localization::Table readTable(const std::string& name) {
  std::ifstream in(std::string(CASTLE_ASSETS_DIR) + "/text/" + name + ".txt", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return Localization::ParseTable(ss.str());
}

TEST(LiveLanguage, SetLanguageShowsTheNewLanguageInBoundTextsAtOnce) {
  plat::Resources::setRoot(CASTLE_ASSETS_DIR);
  plat::testing::Harness h;
  plat::GameObject& host = h.make("Localization");
  auto& loc = host.addComponent<Localization>();
  for (const char* t : kTables) loc.languages.push_back(std::string("text/") + t);

  const std::vector<std::string> keys = {"ConfirmOkBtn", "menuBtn_0", "StageTip_1"};
  std::vector<plat::Text*> texts;
  for (const auto& key : keys) {
    plat::GameObject& o = h.make("label_" + key);
    texts.push_back(&o.addComponent<plat::Text>());
    o.addComponent<TextLocalizer>(key);
  }
  h.frames(2);

  for (int lang : {1, 2, 3, 4, 0}) {
    loc.SetLanguage(lang);
    GameData::getInstance().LanguageNo = lang;  // as the settings panel stores it
    const Localization::Table table = readTable(kTables[lang]);
    for (size_t i = 0; i < keys.size(); ++i) {
      auto it = table.find(keys[i]);
      ASSERT_NE(it, table.end()) << keys[i] << " in " << kTables[lang];
      EXPECT_EQ(texts[i]->text, it->second) << keys[i] << " in " << kTables[lang];
    }
  }
  // Languages really differ: the Korean OK is not the English one.
  EXPECT_NE(readTable("ko").at("ConfirmOkBtn"), readTable("en").at("ConfirmOkBtn"));
}

}  // namespace

namespace {

void visibleTexts(plat::GameObject& o, std::vector<plat::Text*>& out) {
  if (!o.activeInHierarchy()) return;
  if (auto* t = o.getComponent<plat::Text>(); t && t->enabled() && !t->text.empty())
    out.push_back(t);
  for (plat::Transform* c : o.transform().children()) visibleTexts(c->gameObject(), out);
}

// The lobby with the settings popup open: a tap on another language changes every text shown,
// the popup's and the lobby's behind it, in the frame of the tap.
TEST(LiveLanguage, ALanguageChosenInTheSettingsPopupShowsEverywhereAtOnce) {
  plat::Resources::setRoot(CASTLE_ASSETS_DIR);
  plat::testing::Harness h;
  ASSERT_TRUE(plat::SceneManager::get().loadSceneNow("LevelMenu"));
  h.frames(2);
  auto centre = [](plat::GameObject& o) {
    const plat::Rect r = o.getComponent<plat::RectTransform>()->screenRect();
    return plat::Vec2{r.x + r.w / 2, r.y + r.h / 2};
  };
  auto tap = [&](plat::GameObject& o) {
    const plat::Vec2 at = centre(o);
    h.touchBegin(at);
    h.frame();
    h.touchEnd(at);
    h.frame();
  };
  plat::GameObject* settings = plat::find("SettingBtn");
  ASSERT_NE(settings, nullptr);
  tap(*settings);
  h.frames(40);  // the popup's in-animation
  plat::GameObject* panel = plat::find("SettingPanel");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->activeInHierarchy());

  const Localization::Table en = readTable("en");
  for (int lang : {1, 4}) {
    SCOPED_TRACE(kTables[lang]);
    const Localization::Table other = readTable(kTables[lang]);
    // The English texts on screen that read otherwise in the new language.
    std::map<std::string, bool> differs;  // English value: whether every key of it differs
    for (const auto& [key, value] : en) {
      auto it = other.find(key);
      const bool d = it != other.end() && it->second != value;
      auto [slot, added] = differs.emplace(value, d);
      if (!added) slot->second = slot->second && d;
    }
    std::vector<plat::Text*> before;
    for (plat::GameObject* root : plat::world().roots()) visibleTexts(*root, before);
    std::vector<std::pair<plat::Text*, std::string>> english;
    for (plat::Text* t : before)
      if (auto it = differs.find(t->text); it != differs.end() && it->second)
        english.push_back({t, t->text});
    ASSERT_GT(english.size(), 10u) << "the lobby and the popup show English texts";
    bool sawCredits = false;
    for (const auto& [t, text] : english) sawCredits |= text == en.at("ThanksTxt");
    EXPECT_TRUE(sawCredits) << "the popup's credit line is among them";

    plat::GameObject* toggle = plat::find("ToggleLang_" + std::to_string(lang));
    ASSERT_NE(toggle, nullptr);
    tap(*toggle);
    ASSERT_EQ(GameData::getInstance().LanguageNo, lang);
    ASSERT_TRUE(panel->activeInHierarchy()) << "the popup is still open";
    for (const auto& [t, text] : english)
      EXPECT_NE(t->text, text) << t->gameObject().name() << " still reads \"" << text << "\"";
    // Back to English for the next round.
    tap(*plat::find("ToggleLang_0"));
    ASSERT_EQ(GameData::getInstance().LanguageNo, 0);
  }
}

}  // namespace
