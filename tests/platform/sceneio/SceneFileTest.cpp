/*
 * Builds scenes and prefabs from JSON through SceneLoader and checks either the resulting objects
 * or the error text of a refused build. A scene comes up in two steps: the build creates the
 * objects with their roots switched off, then activate turns on the roots that the file wants on.
 * Refused builds are held against the world's object count from before them, so no partial tree
 * may stay behind. The last two tests run SceneLint over whole asset folders instead and expect an
 * empty world afterwards.
 */
#include <gtest/gtest.h>

#include <random>

#include "SioComponents.hpp"
#include "platform/resources/AssetsDir.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/sceneio/SceneLint.hpp"
#include "platform/sceneio/SceneLoader.hpp"
#include "platform/testing/Harness.hpp"

using namespace plat;

namespace {

// Also handed straight to SceneLint by the last test, which does not use the fixture.
const std::string kTestAssets = std::string(CASTLE_TEST_DIR) + "/sceneio/assets";

// GoogleTest constructs a new fixture for each test, so no test sees objects left by another. The
// harness is a member and therefore exists before the constructor body runs; the types must be
// registered before a build, because the JSON names them by string.
struct SceneFiles : ::testing::Test {
  plat::testing::Harness h;
  SceneFiles() {
    registerSioTypes();
    Resources::setRoot(kTestAssets);
  }
};

// The path is relative to o and uses slashes, so "Slot/Deep" goes two levels down. A path that
// leads nowhere gives null, which callers must check before they use the result.
GameObject* child(GameObject& o, const char* path) {
  Transform* t = o.transform().find(path);
  return t ? &t->gameObject() : nullptr;
}

TEST_F(SceneFiles, BuildsObjectsFieldsAndReferences) {
  SceneBuild b = SceneLoader::buildScene("scenes/First.json", h.world().activeScene());
  ASSERT_TRUE(b.ok) << b.error;
  ASSERT_EQ(b.roots.size(), 3u);
  // The states the roots are to have once activated. All roots are still off at this point, so
  // activeSelf could not tell them apart; the third one stays off after activate.
  EXPECT_EQ(b.rootActive, (std::vector<bool>{true, true, false}));
  GameObject& board = *b.roots[1];
  EXPECT_FALSE(board.activeInHierarchy());  // built switched off
  auto* p = board.getComponent<SioProbe>();
  ASSERT_TRUE(p);
  // Read before activate, so awake has already run inside the build, while the object was still
  // inactive.
  EXPECT_EQ(p->hpAtAwake, 7);  // plain fields come before awake
  SceneLoader::activate(b);
  EXPECT_TRUE(board.activeInHierarchy());
  EXPECT_FALSE(b.roots[2]->activeSelf());
  EXPECT_TRUE(p->markAtEnable);  // references before onEnable

  EXPECT_EQ(board.tag(), "Player");
  EXPECT_EQ(board.layer, 5);
  EXPECT_EQ(board.transform().localPosition(), Vec3(1, 2, 0));
  EXPECT_EQ(board.transform().localEulerAngles(), Vec3(0, 0, 90));
  EXPECT_EQ(board.transform().localScale(), Vec3(2, 2, 1));
  EXPECT_EQ(p->hp, 7);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->label, "board");
  // The alpha comes from a byte: 128 / 255 is about 0.502. One byte step is about 0.0039, so the
  // tolerance of 0.001 rejects 127 and 129.
  EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-3);
  GameObject* slot = child(board, "Slot");
  ASSERT_TRUE(slot);
  EXPECT_FALSE(slot->activeSelf());
  // The comparisons are by address, so a reference to an equal copy would fail. Two of the fields
  // lead to the same object, and self leads back to the owner.
  EXPECT_EQ(p->other.get(), child(board, "Slot/Deep"));
  EXPECT_EQ(p->below.get(), child(board, "Slot/Deep"));
  EXPECT_EQ(p->self.get(), &board);
  EXPECT_EQ(p->mark.get(), slot->getComponent<SioMarker>());
  ASSERT_EQ(p->marks.size(), 2u);
  EXPECT_EQ(p->marks[0].get(), slot->getComponent<SioMarker>());
  // A list entry without a target keeps its place as a null reference, so the size stays 2 and
  // later entries would not shift.
  EXPECT_FALSE(p->marks[1]);
}

TEST_F(SceneFiles, PrefabInstancedTwiceWithOverridesGivesIndependentCopies) {
  SceneBuild b = SceneLoader::buildScene("scenes/First.json", h.world().activeScene());
  ASSERT_TRUE(b.ok) << b.error;
  SceneLoader::activate(b);
  GameObject& board = *b.roots[1];
  GameObject* a = child(board, "CardA");
  GameObject* c = child(board, "CardB");
  ASSERT_TRUE(a && c);
  auto* pa = a->getComponent<SioProbe>();
  auto* pc = c->getComponent<SioProbe>();
  EXPECT_EQ(pa->hp, 11);  // overridden
  EXPECT_EQ(pc->hp, 1);   // the prefab's value
  EXPECT_EQ(a->transform().localPosition(), Vec3(10, 0, 0));
  // Each copy's own references point into that copy.
  EXPECT_EQ(pa->mark.get(), child(*a, "Icon")->getComponent<SioMarker>());
  EXPECT_EQ(pc->mark.get(), child(*c, "Icon")->getComponent<SioMarker>());
  // Overrides reach below the prefab's root: the Icon of CardA differs in n and in its tag, while
  // the Icon of CardB keeps 1 and Untagged.
  EXPECT_EQ(pa->mark->n, 5);
  EXPECT_EQ(pc->mark->n, 1);
  EXPECT_EQ(child(*a, "Icon")->tag(), "Finish");
  EXPECT_EQ(child(*c, "Icon")->tag(), "Untagged");
  EXPECT_EQ(pc->other.get(), &board);  // a reference override resolved in the scene
  // Writing through one copy and reading through the other shows that the marker itself is not
  // shared, which equal starting values could hide.
  pa->mark->n = 99;
  EXPECT_EQ(pc->mark->n, 1);

  // At run time too.
  std::string err;
  // No activate follows here: an instance made at run time comes back already switched on. A null
  // parent is accepted, and a given transform becomes the parent.
  GameObject* x = SceneLoader::instantiatePrefab("Card", nullptr, &err);
  GameObject* y = SceneLoader::instantiatePrefab("Card", &board.transform(), &err);
  ASSERT_TRUE(x && y) << err;
  EXPECT_TRUE(x->activeInHierarchy());
  EXPECT_EQ(y->transform().parent(), &board.transform());
  EXPECT_NE(x->getComponent<SioProbe>()->mark.get(), y->getComponent<SioProbe>()->mark.get());
  EXPECT_EQ(x->getComponent<SioProbe>()->mark.get(), child(*x, "Icon")->getComponent<SioMarker>());
}

// The message is searched for inside the error, so a row may leave out the file name or the start
// of the path. The what text only labels a failed check.
struct BadCase {
  const char* what;
  const char* json;
  const char* message;  // expected fragment
};

TEST_F(SceneFiles, BadFilesFailWithFileAndJsonPathAndLeaveNothing) {
  // Indexes in the paths count from zero: /objects/1/children/0 is the first child of the second
  // root. CASTLE_TEST_DIR has to be a string literal, since the missing prefab row joins it to its
  // neighbours at compile time.
  const BadCase cases[] = {
      {"bad field", R"({"objects":[{"name":"A","components":[{"type":"SioProbe","hpp":1}]}]})",
       "assets/scenes/Bad.json: /objects/0/components/0/hpp: unknown field hpp of SioProbe"},
      {"bad reference",
       R"({"objects":[{"name":"A"},{"name":"B","children":[{"name":"C","components":[
          {"type":"SioProbe","other":{"ref":"/BattleCanvas/HUD/HpBar"}}]}]}]})",
       "assets/scenes/Bad.json: /objects/1/children/0/components/0/other: no object at "
       "/BattleCanvas/HUD/HpBar"},
      {"wrong type", R"({"objects":[{"name":"A","components":[{"type":"SioProbe","hp":"x"}]}]})",
       "assets/scenes/Bad.json: /objects/0/components/0/hp: expected int"},
      {"wrong component on reference",
       R"({"objects":[{"name":"A","components":[{"type":"SioProbe","mark":{"ref":"/A"}}]}]})",
       "/objects/0/components/0/mark: no component SioMarker on /A"},
      {"unknown type", R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})",
       "/objects/0/components/0/type: unknown component type Nope"},
      {"unknown object key", R"({"objects":[{"name":"A","position":[1,2]}]})",
       "/objects/0/position: unknown key"},
      {"wrong transform", R"({"objects":[{"name":"A","pos":[1,"y"]}]})",
       "/objects/0/pos: expected"},
      {"unknown method",
       R"({"objects":[{"name":"A","components":[{"type":"SioProbe","calls":[
          {"target":{"ref":"/A"},"method":"nope"}]}]}]})",
       "/objects/0/components/0/calls: [0]: no method nope on /A"},
      {"argument does not fit",
       R"({"objects":[{"name":"A","components":[{"type":"SioProbe","calls":[
          {"target":{"ref":"."},"method":"pick","arg":"three"}]}]}]})",
       "method pick of SioProbe takes int, the binding gives string"},
      {"missing prefab", R"({"objects":[{"prefab":"Nope"}]})",
       "assets/scenes/Bad.json: /objects/0/prefab: " CASTLE_TEST_DIR
       "/sceneio/assets/prefabs/Nope.json: no such file"},
      {"prefab in itself", R"({"objects":[{"prefab":"Loop"}]})", "prefab Loop contains itself"},
      {"bad override", R"({"objects":[{"prefab":"Card","overrides":{"Icon#SioMarker":{"m":1}}}]})",
       "/objects/0/overrides/Icon#SioMarker/m: unknown field m of SioMarker"},
      {"not a scene", R"([1,2,3])", "assets/scenes/Bad.json: expected"},
      {"children not a list", R"({"objects":[{"name":"A","children":{}}]})",
       "/objects/0/children: expected array"},
  };
  for (const auto& c : cases) {
    // Counted anew for each row, so objects left behind by one row are not blamed on the next.
    size_t before = h.world().objectCount();
    // The content comes from the string; the name given beside it is what the error message starts
    // with.
    SceneBuild b = SceneLoader::buildSceneText(c.json, "assets/scenes/Bad.json", 1);
    EXPECT_FALSE(b.ok) << c.what;
    EXPECT_NE(b.error.find(c.message), std::string::npos) << c.what << ": " << b.error;
    EXPECT_EQ(h.world().objectCount(), before) << c.what;
  }
  // Through a real file as well.
  SceneBuild b = SceneLoader::buildScene("scenes/Broken.json", 1);
  EXPECT_FALSE(b.ok);
  // The whole message is compared here, not a fragment. The build takes a path below the resource
  // root, while the message begins with the displayName of that path.
  EXPECT_EQ(b.error,
            plat::Resources::displayName("scenes/Broken.json") +
                ": /objects/1/components/0/mark: no object at /Board/Nowhere");
}

TEST_F(SceneFiles, TruncatedAndRandomFilesFailCleanly) {
  auto text = Resources::loadText("scenes/First.json");
  ASSERT_TRUE(text);
  size_t base = h.world().objectCount();
  // The first cut is the empty text, and n stays below the size, so the complete file is never
  // among the cuts.
  for (size_t n = 0; n < text->size(); n += 7) {
    SceneBuild b = SceneLoader::buildSceneText(text->substr(0, n), "assets/scenes/T.json", 1);
    EXPECT_FALSE(b.ok) << n;
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // error begins with the file name.
    EXPECT_EQ(b.error.rfind("assets/scenes/T.json: ", 0), 0u) << b.error;
    EXPECT_EQ(h.world().objectCount(), base);
  }
  // A fixed seed gives the same inputs in every run, so a failure can be repeated.
  std::mt19937 rng(7);
  for (int i = 0; i < 300; ++i) {
    // Between 0 and 399 random bytes. One round in three, where i % 3 is 2, passes them on
    // unchanged; the other two rounds mix in or replace them with the real file.
    std::string junk(size_t(rng() % 400), '\0');
    for (auto& ch : junk) ch = char(rng() % 256);
    if (i % 3 == 0) junk = text->substr(0, rng() % text->size()) + junk;  // a damaged tail
    if (i % 3 == 1) {                                                     // flipped bytes
      junk = *text;
      for (int k = 0; k < 5; ++k) junk[rng() % junk.size()] = char(rng() % 256);
    }
    SceneBuild b = SceneLoader::buildSceneText(junk, "assets/scenes/R.json", 1);
    // Flipped bytes can still leave a valid file, for instance when they fall inside a name, so
    // success is allowed. The objects must then be discarded, or the count below would not return
    // to base.
    if (b.ok) SceneLoader::discard(b);
    EXPECT_EQ(h.world().objectCount(), base);
  }
  // Deep nesting neither overflows the parser nor the builder.
  std::string deep = R"({"objects":[)";
  // These 5000 levels are never closed, so only the refusal is checked, not its reason.
  for (int i = 0; i < 5000; ++i) deep += R"({"name":"n","children":[)";
  SceneBuild b = SceneLoader::buildSceneText(deep, "assets/scenes/D.json", 1);
  EXPECT_FALSE(b.ok);
  // Every level is closed this time, so the text is valid JSON and the depth of 70 is the only
  // ground for refusal. The last closing pair ends the outer objects list.
  std::string nested = R"({"objects":[)";
  for (int i = 0; i < 70; ++i) nested += R"({"name":"n","children":[)";
  for (int i = 0; i < 70; ++i) nested += "]}";
  nested += "]}";
  b = SceneLoader::buildSceneText(nested, "assets/scenes/D.json", 1);
  EXPECT_FALSE(b.ok);
  EXPECT_NE(b.error.find("nested too deep"), std::string::npos) << b.error;
  EXPECT_EQ(h.world().objectCount(), base);
}

TEST_F(SceneFiles, BindingsCallByNameWithTheirArgument) {
  // A refers to B, which comes later in the file, so references can only be resolved once all
  // objects exist.
  SceneBuild b = SceneLoader::buildSceneText(
      R"({"objects":[{"name":"A","components":[{"type":"SioProbe","calls":[
           {"target":{"ref":"/B"},"method":"pick","arg":3},{"target":{"ref":"/B"},"method":"ping"}]}]},
         {"name":"B","components":[{"type":"SioProbe"}]}]})",
      "assets/scenes/Calls.json", 1);
  ASSERT_TRUE(b.ok) << b.error;
  SceneLoader::activate(b);
  auto* a = b.roots[0]->getComponent<SioProbe>();
  // The calls belong to A but target B, so the record appears in B's probe, in the order of the
  // list.
  invokeAll(a->calls);
  EXPECT_EQ(b.roots[1]->getComponent<SioProbe>()->got,
            (std::vector<std::string>{"pick 3", "ping"}));
}

TEST(SceneAssets, EverySceneAndPrefabLoads) {
  plat::testing::Harness h;
  auto results = SceneLint(CASTLE_ASSETS_DIR).run();
  // Without this check an empty result would let the loop below pass with no file looked at.
  EXPECT_FALSE(results.empty());
  for (const auto& r : results) EXPECT_EQ(r.error, "") << r.file;
  EXPECT_EQ(h.world().objectCount(), 0u);
}

TEST(SceneAssets, LintReportsEveryBrokenFile) {
  plat::testing::Harness h;
  registerSioTypes();
  auto results = SceneLint(kTestAssets).run();
  int bad = 0;
  // Each comparison adds 0 or 1. Files that load are in the results too, with an empty error, so
  // the size of the list would not give the number of broken ones.
  for (const auto& r : results) bad += !r.error.empty();
  EXPECT_EQ(bad, 3);                       // Broken.json, SpawnerBroken.json and Loop.json
  EXPECT_EQ(h.world().objectCount(), 0u);  // nothing stays behind, not even what awake made
}

}  // namespace
