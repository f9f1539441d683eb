// Text tables and languages: the table format, lookups that follow the stored language, language
// selection and its listeners, the scene singleton, and TextLocalizer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <string>
#include <utility>
#include <vector>

#include "LocalizationFixture.hpp"
#include "core/GameData.hpp"
#include "core/Localization.hpp"
#include "core/TextLocalizer.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/ui/Text.hpp"

namespace {

using Table = Localization::Table;

// Only the first bar separates, so "two|bars|here" gives the text "bars|here". Spaces and tabs
// around both parts are dropped, an empty key is allowed, and a line without a bar adds no entry.
TEST(LocalizationTable, LinesSplitAtTheFirstBarAndAreTrimmed) {
  const Table t = Localization::ParseTable(
      "  spaced key  |   spaced text  \n"
      "two|bars|here\n"
      "no bar on this line\n"
      "\n"
      "| under the empty key\n"
      "tab\t|\ttext\t\n"
      "last|no line feed");
  const Table want = {{"spaced key", "spaced text"},
                      {"two", "bars|here"},
                      {"", "under the empty key"},
                      {"tab", "text"},
                      {"last", "no line feed"}};
  EXPECT_EQ(t, want);
}

// The cases are raw strings, so each \n in them is a backslash and an n, as it would stand in a
// table file. A doubled backslash stays doubled and a lone one at the end is kept. A text of
// nothing but \n must survive trimming as one line break.
TEST(LocalizationTable, BackslashNBecomesALineBreakAndNothingElseIsEscaped) {
  const std::pair<std::string, std::string> cases[] = {
      {R"(k | one\ntwo)", "one\ntwo"},          {R"(k | a\nb\nc)", "a\nb\nc"},
      {R"(k | tab\t stays)", R"(tab\t stays)"}, {R"(k | back\\slash)", R"(back\\slash)"},
      {R"(k | ends with \)", R"(ends with \)"}, {R"(k | \n)", "\n"},
  };
  for (const auto& [line, text] : cases) {
    const Table t = Localization::ParseTable(line);
    ASSERT_EQ(t.count("k"), 1u) << line;
    EXPECT_EQ(t.at("k"), text) << line;
  }
}

TEST(LocalizationTable, CrLfAndLfLineEndsGiveTheSameTable) {
  const std::string lf = "a | Alpha\nb | Beta\\nGamma\n\nc|C\n";
  std::string crlf;
  for (char c : lf) {
    // A carriage return is added before real line feeds only. The \\n in the Beta line is two
    // ordinary characters and is left alone.
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  // If the carriage return were not removed, the CRLF table would hold "Alpha\r" and differ from
  // the other.
  EXPECT_EQ(Localization::ParseTable(crlf), Localization::ParseTable(lf));
  EXPECT_EQ(Localization::ParseTable(crlf).at("b"), "Beta\nGamma");
}

// A table saved with a byte-order mark (as some editors do) keeps its first key; a mark
// anywhere else is text.
TEST(LocalizationTable, AByteOrderMarkIsNoPartOfTheFirstKey) {
  const std::string lf = "a | Alpha\nb | Beta\n";
  // With the mark left in, the first key would be its three bytes followed by "a", and the lookup
  // of "a" below would throw.
  const Localization::Table withMark = Localization::ParseTable("\xEF\xBB\xBF" + lf);
  EXPECT_EQ(withMark, Localization::ParseTable(lf));
  EXPECT_EQ(withMark.at("a"), "Alpha");
  EXPECT_EQ(Localization::ParseTable("a | x\xEF\xBB\xBF\n").at("a"), "x\xEF\xBB\xBF");
}

// The first line wins here, the opposite of repeated CSV columns, where the last value stays.
TEST(LocalizationTable, AKeyGivenTwiceKeepsItsFirstText) {
  EXPECT_EQ(Localization::ParseTable("k | first\nk | second\n").at("k"), "first");
}

using LocalizationLookup = LocalizationFixture;

// SetLanguage is never called: each lookup compares the stored LanguageNo with the current
// selection and switches tables when they differ. The static Get follows the same path through the
// scene's instance.
TEST_F(LocalizationLookup, FollowsTheStoredLanguageWithoutBeingToldToSelect) {
  Localization& l = makeLocalization();
  GameData& gd = GameData::getInstance();
  gd.LanguageNo = 0;
  EXPECT_EQ(l.GetString("hello"), "Hello");
  gd.LanguageNo = 2;
  EXPECT_EQ(l.GetString("hello"), "Konnichiwa");
  EXPECT_EQ(l.GetString("bye"), "Sayonara");
  gd.LanguageNo = 4;
  EXPECT_EQ(Localization::Get("hello"), "Hola");
}

// A key missing from the selected table is returned as it is. "bye" exists in the default table,
// but a lookup does not fall back to it.
TEST_F(LocalizationLookup, MissingKeysComeBackAsTheKey) {
  Localization& l = makeLocalization();
  GameData::getInstance().LanguageNo = 1;
  EXPECT_EQ(l.GetString("bye"), "bye");      // only in other tables
  EXPECT_EQ(l.GetString("Hello"), "Hello");  // keys are case-sensitive
  EXPECT_EQ(l.GetString(""), "");
}

// The languages list stays empty, so no number can be selected. CurrentData() is then null, and
// GetString has to cope with that.
TEST_F(LocalizationLookup, NoAssetsOrNoSelectionGivesTheKey) {
  plat::GameObject& o = harness.make("Localization");
  Localization& l = o.addComponent<Localization>();
  EXPECT_EQ(l.GetString("hello"), "hello");
  EXPECT_EQ(l.CurrentData(), nullptr);
}

TEST_F(LocalizationLookup, AStoredLanguageOutOfRangeKeepsThePreviousSelection) {
  Localization& l = makeLocalization();
  GameData& gd = GameData::getInstance();
  gd.LanguageNo = 2;
  EXPECT_EQ(l.GetString("hello"), "Konnichiwa");
  // The valid numbers are 0 to 4, so 5 is the first one past the end. A lookup keeps table 2 in
  // these cases, whereas loadPrefs turns an out-of-range stored language into 0.
  for (int bad : {5, -1, 99}) {
    gd.LanguageNo = bad;
    EXPECT_EQ(l.GetString("hello"), "Konnichiwa") << bad;
  }
}

TEST_F(LocalizationLookup, TablesAreReadOncePerLanguage) {
  Localization& l = makeLocalization();
  GameData& gd = GameData::getInstance();
  gd.LanguageNo = 2;
  EXPECT_EQ(l.GetString("hello"), "Konnichiwa");
  // The assets do not change while the game runs: a changed file is not read again.
  write("lang/t2.txt", "hello | changed\n");
  gd.LanguageNo = 0;
  EXPECT_EQ(l.GetString("hello"), "Hello");
  gd.LanguageNo = 2;
  EXPECT_EQ(l.GetString("hello"), "Konnichiwa");
  // Even an explicit selection uses the table already in memory and does not read the changed
  // file.
  l.SetLanguage(2);
  EXPECT_EQ(l.GetString("hello"), "Konnichiwa");
  // data() has one entry for each name in languages, though only 0 and 2 have been selected.
  EXPECT_EQ(l.data().size(), 5u);
}

TEST_F(LocalizationLookup, AMissingAssetGivesAnEmptyTableAndAWarning) {
  Localization& l = makeLocalization();
  // Changed before the first lookup, so that the tables are built from the new name.
  l.languages[3] = "lang/none";
  GameData::getInstance().LanguageNo = 3;
  EXPECT_EQ(l.GetString("hello"), "hello");
  EXPECT_TRUE(harness.log().contains("lang/none"));
}

// A table that gives no text, or lacks keys of the default table, is told once with its file
// and the count; a text too long for any screen is left out and counted.
TEST_F(LocalizationLookup, EmptyGarbageIncompleteAndOverlongTablesAreReportedOnce) {
  write("lang/t1.txt", "");
  write("lang/t2.txt", "\x01\x02 not a table\n\xff\xfe\n");
  // The "bye" text is 5 MiB long, far above the limit of 4096 bytes. Leaving it out also makes the
  // key missing, which is why this one file has two reports below.
  write("lang/t4.txt", "hello | Hola\nbye | " + std::string(5 << 20, 'x') + "\n");
  Localization& l = makeLocalization();
  const std::string root = plat::Resources::root();
  // Builds every table at once, so languages that nobody selects are reported as well. Table 3
  // needs no rewriting for this: the fixture's version already lacks "bye".
  l.Generate();
  l.Generate();  // a second build tells nothing new
  const struct {
    std::string says;
  } reports[] = {
      {root + "/lang/t1.txt: no text line"},
      {root + "/lang/t2.txt: no text line"},
      {root + "/lang/t3.txt: 1 key of " + root + "/lang/t0.txt missing"},
      {root + "/lang/t4.txt: 1 line longer than 4096 bytes left out"},
      {root + "/lang/t4.txt: 1 key of " + root + "/lang/t0.txt missing"},
  };
  // An exact count rather than contains(), since the second Generate() would raise it to 2 if
  // reports were repeated.
  for (const auto& r : reports) EXPECT_EQ(harness.log().count(r.says), 1) << r.says;
  GameData::getInstance().LanguageNo = 4;
  EXPECT_EQ(l.GetString("bye"), "bye");
  EXPECT_EQ(l.GetString("hello"), "Hola");
}

// Bytes that are not UTF-8 never reach a text: the line is left out and told with the file.
TEST_F(LocalizationLookup, LinesThatAreNotUtf8AreLeftOutAndReported) {
  write("lang/t1.txt",
        "hello | Annyeong\n"
        "bye | \xc3\x28 broken\n"           // a lead byte without its continuation
        "k2 | \xe0\x80\xaf over-long\n"    // "/" written in three bytes
        "k3 | \xed\xa0\x80 surrogate\n"
        "k4 | \xf4\x90\x80\x80 too high\n"
        "k5 | cut at the end \xe2\x82\n"
        "ok | \xea\xb0\x80 \xf0\x9f\x8f\xb0\n");
  Localization& l = makeLocalization();
  GameData::getInstance().LanguageNo = 1;
  EXPECT_EQ(l.GetString("hello"), "Annyeong");
  // A valid three-byte and a valid four-byte sequence must pass unchanged, so the check cannot
  // simply refuse everything outside ASCII.
  EXPECT_EQ(l.GetString("ok"), "\xea\xb0\x80 \xf0\x9f\x8f\xb0");
  for (const char* key : {"bye", "k2", "k3", "k4", "k5"}) EXPECT_EQ(l.GetString(key), key);
  EXPECT_EQ(harness.log().count(plat::Resources::root() +
                                "/lang/t1.txt: 5 lines not valid UTF-8 left out (the first is "
                                "line 2)"),
            1);
}

// Something other than a file in a table's place is named by its own path and said for what
// it is, not "no such file".
TEST_F(LocalizationLookup, ATableThatIsNoFileIsToldForWhatItIs) {
  const std::string root = plat::Resources::root();
  namespace fs = std::filesystem;
  // The fixture has already written tables 1 to 4, so each file has to go before something else
  // can take its path.
  fs::remove(root + "/lang/t1.txt");
  fs::create_directory(root + "/lang/t1.txt");
  fs::remove(root + "/lang/t2.txt");
  // Opening a named pipe for reading normally waits for a writer, so its kind has to be found out
  // before an ordinary open or the test would hang.
  ASSERT_EQ(::mkfifo((root + "/lang/t2.txt").c_str(), 0644), 0);
  fs::remove(root + "/lang/t3.txt");
  // This device never reaches an end, so reading it like a file would not finish.
  fs::create_symlink("/dev/zero", root + "/lang/t3.txt");
  fs::remove(root + "/lang/t4.txt");
  // The link points to its own name, so following it never arrives at a file.
  fs::create_symlink("t4.txt", root + "/lang/t4.txt");
  Localization& l = makeLocalization();
  // A sixth language, whose link leads to a name that does not exist. It must be reported as a
  // broken link, unlike a path where nothing stands at all.
  l.languages.push_back("lang/gone");
  fs::create_symlink("nowhere.txt", root + "/lang/gone.txt");
  l.Generate();
  const std::string reports[] = {
      "no text table \"lang/t1\" (" + root + "/lang/t1.txt: not a regular file (a folder))",
      "no text table \"lang/t2\" (" + root + "/lang/t2.txt: not a regular file (a named pipe))",
      "no text table \"lang/t3\" (" + root + "/lang/t3.txt: not a regular file (a device))",
      "no text table \"lang/t4\" (" + root + "/lang/t4.txt: a loop of symbolic links)",
      "no text table \"lang/gone\" (" + root + "/lang/gone.txt: a symbolic link to no file)",
  };
  for (const std::string& r : reports) EXPECT_EQ(harness.log().count(r), 1) << r;
  EXPECT_FALSE(harness.log().contains("no such file"));
}

TEST_F(LocalizationLookup, ResourcePathsLeavingTheAssetsAreRefused) {
  // This file really exists, and "lang/../outside" would lead to it. If the path were followed,
  // the lookup would give "Outside" instead of the key.
  write("outside.txt", "hello | Outside\n");
  Localization& l = makeLocalization();
  l.languages[0] = "lang/../outside";
  GameData::getInstance().LanguageNo = 0;
  EXPECT_EQ(l.GetString("hello"), "hello");
}

using LocalizationSelect = LocalizationFixture;

TEST_F(LocalizationSelect, SelectingNotifiesEveryListenerOnce) {
  Localization& l = makeLocalization();
  int a = 0, b = 0;
  l.onLocalize.add([&] { ++a; });
  // add() returns the id that remove() needs later. The first listener's id is not kept because
  // that listener stays.
  const int idB = l.onLocalize.add([&] { ++b; });
  l.SetLanguage(1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(l.CurrentData()->at("hello"), "Annyeong");
  l.onLocalize.remove(idB);
  // Selecting the current language again still notifies: a rises from 1 to 2 without any change of
  // language.
  l.SetLanguage(1);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
}

TEST_F(LocalizationSelect, OutOfRangeLanguagesChangeNothingAndNotifyNobody) {
  Localization& l = makeLocalization();
  l.SetLanguage(3);
  // Added after language 3 was selected, so the count covers only the refused selections.
  int told = 0;
  l.onLocalize.add([&] { ++told; });
  for (int bad : {5, -1, 6}) l.SetLanguage(bad);
  EXPECT_EQ(told, 0);
  EXPECT_EQ(l.CurrentData()->at("hello"), "Nihao");
}

TEST_F(LocalizationSelect, ListenersThatLookUpOrReselectDoNotLoop) {
  Localization& l = makeLocalization();
  GameData::getInstance().LanguageNo = 0;
  // A listener that looks up (which reselects the stored language outside a notification) and a
  // listener that selects a language itself, every time it is told.
  std::vector<std::string> seen;
  int selections = 0;
  // The stored number is 0 throughout, so a lookup that followed it during a notification would
  // record "Hello" and undo the selection being announced.
  l.onLocalize.add([&] { seen.push_back(l.GetString("hello")); });
  // In the first round this moves the selection from 2 to 4, which causes one more round. There it
  // selects 4 again, which changes nothing, so no third round follows and the count stops at 2.
  l.onLocalize.add([&] {
    ++selections;
    l.SetLanguage(4);
  });
  l.SetLanguage(2);
  // First round with Japanese; the second listener moved to Spanish, so everyone hears again.
  EXPECT_EQ(seen, (std::vector<std::string>{"Konnichiwa", "Hola"}));
  EXPECT_EQ(selections, 2);
}

TEST_F(LocalizationSelect, AListenerRemovedDuringANotificationIsNotCalled) {
  Localization& l = makeLocalization();
  int second = 0, idSecond = 0;
  // idSecond is captured by reference because the second listener gets its id only after this one
  // is added. The removal has to take effect within the running round, not from the next one on.
  l.onLocalize.add([&] { l.onLocalize.remove(idSecond); });
  idSecond = l.onLocalize.add([&] { ++second; });
  l.SetLanguage(0);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(l.onLocalize.size(), 1u);
}

using LocalizationSingleton = LocalizationFixture;

TEST_F(LocalizationSingleton, ASecondInstanceRemovesItsOwnObject) {
  Localization& first = makeLocalization("First");
  plat::GameObject& secondObject = harness.make("Second");
  secondObject.addComponent<Localization>();
  // The Ref turns false once the object is destroyed. The plain reference would dangle after the
  // frame and could not be asked.
  plat::Ref<plat::GameObject> second(secondObject);
  // The surplus object goes away during the frame, so the check has to wait for it.
  harness.frame();
  EXPECT_FALSE(second);
  EXPECT_TRUE(Localization::IsInstance());
  EXPECT_EQ(Localization::Instance(), &first);
}

TEST_F(LocalizationSingleton, ANewSceneInstanceIsFoundOnceTheOldOneIsGone) {
  Localization& first = makeLocalization("First");
  EXPECT_EQ(Localization::Instance(), &first);
  harness.world().destroy(first.gameObject());
  // The destruction is complete only after the frame that follows. From then on Instance() must
  // look for a new component instead of returning the old pointer.
  harness.frame();
  EXPECT_FALSE(Localization::IsInstance());
  Localization& next = makeLocalization("Next");
  EXPECT_EQ(Localization::Instance(), &next);
}

TEST_F(LocalizationSingleton, NoInstanceLogsTheWarningAndLookupsGiveTheKey) {
  EXPECT_FALSE(Localization::IsInstance());
  // Asking for the instance is what logs the warning checked below. The static Get must also cope
  // with a null result and return the key.
  EXPECT_EQ(Localization::Instance(), nullptr);
  EXPECT_TRUE(harness.log().contains(
      "An instance of Localization is needed in the scene, but there is none."));
  EXPECT_EQ(Localization::Get("hello"), "hello");
}

using TextLocalizerTest = LocalizationFixture;

// A scene with a Localization and a world text bound to "hello" (a bound text first, so that it
// is built before the Localization it needs).
std::string sceneWithTexts(const std::string& textName) {
  return R"({ "objects": [
    { "name": ")" +
         textName + R"(", "components": [ { "type": "TextMesh" },
                                  { "type": "TextLocalizer", "key": "hello" } ] },
    { "name": "Localization", "components": [ { "type": "Localization",
        "languages": ["lang/t0", "lang/t1", "lang/t2", "lang/t3", "lang/t4"] } ] } ] })";
}

plat::GameObject& labelled(plat::testing::Harness& h, const std::string& key) {
  plat::GameObject& o = h.make("Label " + key);
  // No table contains this marker, so a text the localizer never wrote to can be recognised.
  o.addComponent<plat::Text>().text = "(unset)";
  o.addComponent<TextLocalizer>(key);
  h.frame();  // bound at its first start
  return o;
}

TEST_F(TextLocalizerTest, ShowsTheTextWhenEnabledAndRefreshesOnALanguageChange) {
  Localization& l = makeLocalization();
  GameData::getInstance().LanguageNo = 0;
  plat::GameObject& o = labelled(harness, "hello");
  plat::Text& text = *o.getComponent<plat::Text>();
  EXPECT_EQ(text.text, "Hello");
  EXPECT_TRUE(o.getComponent<TextLocalizer>()->registered());

  // The stored number and the selection are changed together. With the number left at 0, the next
  // lookup outside a notification would switch back to it.
  GameData::getInstance().LanguageNo = 2;
  l.SetLanguage(2);
  EXPECT_EQ(text.text, "Konnichiwa");

  o.setActive(false);
  // Changed while the object is inactive and without calling SetLanguage, so there is no
  // notification. The new text can come only from the lookup made on enabling.
  GameData::getInstance().LanguageNo = 4;
  o.setActive(true);
  EXPECT_EQ(text.text, "Hola");
}

TEST_F(TextLocalizerTest, AWorldTextFollowsTheLanguageToo) {
  Localization& l = makeLocalization();
  GameData::getInstance().LanguageNo = 1;
  plat::GameObject& o = harness.make("Sign");
  auto& mesh = o.addComponent<plat::TextMesh>();
  o.addComponent<TextLocalizer>("hello");
  // Adding the component does not write anything yet; the text is filled at its first start, in
  // the frame below.
  EXPECT_EQ(mesh.text, "");
  harness.frame();
  EXPECT_EQ(mesh.text, "Annyeong");
  GameData::getInstance().LanguageNo = 3;
  l.SetLanguage(3);
  EXPECT_EQ(mesh.text, "Nihao");
}

TEST_F(TextLocalizerTest, TextsOfANewSceneFollowThatScenesLocalization) {
  write("scenes/First.json", sceneWithTexts("FirstText"));
  write("scenes/Second.json", sceneWithTexts("SecondText"));
  plat::SceneManager& scenes = plat::SceneManager::get();
  GameData::getInstance().LanguageNo = 0;
  ASSERT_TRUE(scenes.loadSceneNow("First"));
  harness.frame();
  auto& first = *harness.world().find("FirstText")->getComponent<plat::TextMesh>();
  EXPECT_EQ(first.text, "Hello");
  // Kept only to be compared by address. The component it points to is gone once the second scene
  // has replaced the first, so it must not be used afterwards.
  Localization* old = Localization::Instance();

  // The second scene is built while the first still stands, then replaces it.
  auto op = scenes.loadSceneAsync("Second");
  ASSERT_TRUE(harness.until([&] { return op->isDone(); }, 100));
  ASSERT_FALSE(op->failed()) << op->error();
  plat::GameObject* text = harness.world().find("SecondText");
  ASSERT_NE(text, nullptr);
  Localization* current = Localization::Instance();
  ASSERT_NE(current, nullptr);
  EXPECT_NE(current, old);
  // Exactly one listener: SecondText registered with its own scene's Localization, although the
  // first scene's one still existed while the second was being built.
  EXPECT_EQ(current->onLocalize.size(), 1u);
  GameData::getInstance().LanguageNo = 2;
  current->SetLanguage(2);
  EXPECT_EQ(text->getComponent<plat::TextMesh>()->text, "Konnichiwa");
}

// During a notification a lookup must answer from the table just selected. One that went by the
// stored number would show "Bye" again.
TEST_F(TextLocalizerTest, ANotificationShowsTheLanguageJustSelected) {
  Localization& l = makeLocalization();
  GameData::getInstance().LanguageNo = 0;
  plat::Text& text = *labelled(harness, "bye").getComponent<plat::Text>();
  EXPECT_EQ(text.text, "Bye");
  l.SetLanguage(2);  // the stored number still says 0
  EXPECT_EQ(text.text, "Sayonara");
}

TEST_F(TextLocalizerTest, WithoutALocalizationItWarnsAndStaysUnregistered) {
  plat::GameObject& o = labelled(harness, "hello");
  EXPECT_TRUE(harness.log().contains(
      "An instance of Localization is needed in the scene, but there is none."));
  EXPECT_FALSE(o.getComponent<TextLocalizer>()->registered());
  // The lookup still ran and gave back the key, which replaced the "(unset)" marker.
  EXPECT_EQ(o.getComponent<plat::Text>()->text, "hello");

  // Registration is not retried: a Localization that appears later gets no listener, and its
  // language change leaves the text as it was, even after another frame.
  Localization& later = makeLocalization();
  EXPECT_EQ(later.onLocalize.size(), 0u);
  later.SetLanguage(1);
  harness.frame();
  EXPECT_EQ(o.getComponent<plat::Text>()->text, "hello");
}

TEST_F(TextLocalizerTest, DestroyingItUnregistersIt) {
  Localization& l = makeLocalization();
  plat::GameObject& o = labelled(harness, "hello");
  EXPECT_EQ(l.onLocalize.size(), 1u);
  harness.world().destroy(o);
  harness.frame();
  // The listener has to go with its component, or the selection below would call into a destroyed
  // object.
  EXPECT_EQ(l.onLocalize.size(), 0u);
  l.SetLanguage(3);  // nobody left to call
}

TEST_F(TextLocalizerTest, WithoutATextOrAKeyItRemovesItselfAtTheEndOfTheFrame) {
  Localization& l = makeLocalization();
  plat::GameObject& bare = harness.make("Bare");
  bare.addComponent<TextLocalizer>("hello");
  plat::GameObject& keyless = harness.make("Keyless");
  plat::Text& text = keyless.addComponent<plat::Text>();
  // Text set beforehand must survive, since a localizer without a key has nothing to put in its
  // place.
  text.text = "kept";
  keyless.addComponent<TextLocalizer>();
  harness.frame();
  // Only the component is removed. The object itself stays and can still be asked for its
  // components.
  EXPECT_EQ(bare.getComponent<TextLocalizer>(), nullptr);
  EXPECT_EQ(keyless.getComponent<TextLocalizer>(), nullptr);
  EXPECT_EQ(l.onLocalize.size(), 0u);
  l.SetLanguage(1);
  EXPECT_EQ(text.text, "kept");
}

}  // namespace
