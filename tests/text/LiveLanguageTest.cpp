// A language chosen while the game runs shows at once in every bound text, with the real tables.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/GameData.hpp"
#include "core/Localization.hpp"
#include "core/TextLocalizer.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/testing/Harness.hpp"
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
