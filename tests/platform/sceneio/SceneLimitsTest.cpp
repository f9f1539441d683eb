// Scene files that ask for too much: values out of their field's range, huge values quoted in
// messages, nested prefabs that multiply, and folders the checker is given.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "SioComponents.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/FieldTraits.hpp"
#include "platform/sceneio/EngineTypes.hpp"
#include "platform/sceneio/SceneLint.hpp"
#include "platform/sceneio/SceneLoader.hpp"
#include "platform/testing/Harness.hpp"

namespace {

namespace fs = std::filesystem;
using plat::Json;
using plat::SceneBuild;
using plat::SceneLoader;

// Stored in one byte: if 256 were cast without a range check, it would wrap to 0 and pass as
// Light.
enum class Shade : uint8_t { Light, Dark };

// Returns the error from read, which is empty on success. The value read is dropped, so this tells
// only whether the text was accepted.
template <class T>
std::string readField(const char* json) {
  T v{};
  return plat::FieldTraits<T>::read(v, Json::parse(json), nullptr);
}

// Out of range is an error, never a wrapped value.
TEST(FieldRanges, ValuesOutOfTheFieldsRangeAreRefused) {
  // Every readField instance has the same signature, so one table of function pointers covers many
  // field types. Rows sit on both sides of a limit: 2147483647 fits an int32_t and 2147483648 is
  // one too many. 18446744073709551615 would turn into -1 if cut to 32 bits, and 1e39 fits a
  // double but not a float.
  struct Case {
    std::string (*read)(const char*);
    const char* json;
    bool ok;
  } cases[] = {
      {readField<int32_t>, "2147483647", true},
      {readField<int32_t>, "-2147483648", true},
      {readField<int32_t>, "2147483648", false},
      {readField<int32_t>, "99999999999", false},
      {readField<int32_t>, "-2147483649", false},
      {readField<int32_t>, "18446744073709551615", false},
      {readField<uint8_t>, "255", true},
      {readField<uint8_t>, "256", false},
      {readField<uint32_t>, "-1", false},
      {readField<int64_t>, "9223372036854775807", true},
      {readField<int64_t>, "9223372036854775808", false},
      {readField<uint64_t>, "18446744073709551615", true},
      {readField<Shade>, "1", true},
      {readField<Shade>, "256", false},
      {readField<Shade>, "-1", false},
      {readField<float>, "3.4e38", true},
      {readField<float>, "1e300", false},
      {readField<float>, "-1e300", false},
      {readField<plat::Vec2>, "[1, 1e39]", false},
  };
  for (const Case& c : cases) {
    const std::string error = c.read(c.json);
    EXPECT_EQ(error.empty(), c.ok) << c.json << ": " << error;
  }
  // A refused value must leave the target alone. Cut to 32 bits, 99999999999 would have become
  // 1215752191, a number that looks plausible.
  int32_t kept = 7;
  plat::FieldTraits<int32_t>::read(kept, Json::parse("99999999999"), nullptr);
  EXPECT_EQ(kept, 7);
}

struct SceneLimits : ::testing::Test {
  plat::testing::Harness h;
  // The process id and the test name keep tests that run at the same time out of each other's
  // folders. The name is available here because the fixture is constructed while its test is the
  // current one.
  fs::path dir = fs::temp_directory_path() /
                 ("castle_scene_limits_" + std::to_string(::getpid()) + "_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  // The folder is removed first because an earlier process with the same id may have left one
  // behind. Both subfolders must exist before write is used, since an output stream creates files
  // but no folders.
  void SetUp() override {
    registerSioTypes();
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "prefabs");
    plat::Resources::setRoot(dir.string());
  }
  void TearDown() override { fs::remove_all(dir); }
  // The path is relative to the test's folder. The stream is a temporary that closes at the end of
  // the statement, so the text is on disk before the next line reads it.
  void write(const std::string& file, const std::string& text) {
    std::ofstream(dir / file) << text;
  }
};

TEST_F(SceneLimits, AnOutOfRangeFieldNamesTheField) {
  const SceneBuild b = SceneLoader::buildSceneText(
      R"({"objects":[{"name":"A","components":[{"type":"SioProbe","hp":99999999999}]}]})",
      "scenes/Big.json", 1);
  EXPECT_FALSE(b.ok);
  EXPECT_NE(b.error.find("/objects/0/components/0/hp: int out of range"), std::string::npos)
      << b.error;
}

// A text's size is held to what a screen can show: laying out a huge one costs seconds and
// gigabytes, so the scene is refused with the field named.
TEST_F(SceneLimits, ATextSizeBeyondTheScreenIsRefused) {
  // Needed before the first build, because the JSON below names the Text type by string.
  plat::registerEngineTypes();
  // Both ends of the range are allowed, as the first row shows. 4294967328 is 2^32 + 32: cut to 32
  // bits it would become 32, an ordinary size, so the check has to see the full number.
  const struct {
    const char* fields;
    const char* error;  // empty: loads
  } cases[] = {
      {R"("fontSize": 1000, "minFontSize": 1)", ""},
      {R"("fontSize": 30000)", "/objects/0/components/0/fontSize: expected a whole number from 1 "
                               "to 1000, got 30000"},
      {R"("fontSize": 0)", "fontSize: expected a whole number from 1 to 1000, got 0"},
      {R"("minFontSize": -5)", "minFontSize: expected a whole number from 1 to 1000, got -5"},
      {R"("fontSize": 4294967328)", "fontSize: expected a whole number from 1 to 1000"},
      {R"("fontSize": "big")", "fontSize: expected int, got \"big\""},
  };
  for (const auto& c : cases) {
    SceneBuild b = SceneLoader::buildSceneText(
        std::string(R"({"objects":[{"name":"A","components":[{"type":"Text",)") + c.fields +
            "}]}]}",
        "scenes/Big.json", 1);
    if (!*c.error) {
      EXPECT_TRUE(b.ok) << c.fields << ": " << b.error;
    } else {
      EXPECT_FALSE(b.ok) << c.fields;
      EXPECT_NE(b.error.find(c.error), std::string::npos) << b.error;
      EXPECT_NE(b.error.find("Big.json"), std::string::npos) << b.error;
    }
    // Runs for refused builds as well as loaded ones, and clears the objects of a loaded row
    // before the next row is built.
    SceneLoader::discard(b);
  }
}

TEST_F(SceneLimits, AHugeWrongValueIsQuotedShort) {
  // Each round adds 11 characters, so the wrong value is about 1.1 million characters long.
  std::string big = "[";
  for (int i = 0; i < 100000; ++i) big += "1234567890,";
  big += "0]";
  const SceneBuild b = SceneLoader::buildSceneText(
      R"({"objects":[{"name":"A","components":[{"type":"SioProbe","label":)" + big + "}]}]}",
      "scenes/Big.json", 1);
  EXPECT_FALSE(b.ok);
  // If the quote were not shortened, printing the whole error would flood the test output, so only
  // its first 200 characters are shown on failure.
  EXPECT_NE(b.error.find("label: expected string, got [1234567890, "), std::string::npos)
      << b.error.substr(0, 200);
  EXPECT_LT(b.error.size(), 300u);
}

// Ten instances of a prefab of ten instances of ... : the load stops at its limit and leaves
// nothing behind.
TEST_F(SceneLimits, NestedPrefabsThatMultiplyStopAtTheObjectLimit) {
  // P0 holds ten P1, and so on down to P5. Loading P0 would need 1 + 10 + 100 + 1000 + 10000 +
  // 100000 = 111111 objects, far above the limit.
  for (int level = 0; level < 5; ++level) {
    std::string children;
    // The comma goes before each entry except the first, which keeps the list valid JSON.
    for (int i = 0; i < 10; ++i)
      children += std::string(i ? "," : "") + R"({"prefab":"P)" + std::to_string(level + 1) +
                  R"("})";
    write("prefabs/P" + std::to_string(level) + ".json",
          R"({"name":"P","children":[)" + children + "]}");
  }
  // Ends the chain with a prefab that holds no other, so the object limit is what stops the load
  // and not a prefab containing itself.
  write("prefabs/P5.json", R"({"name":"Leaf"})");
  const size_t before = h.world().objectCount();
  std::string error;
  EXPECT_EQ(SceneLoader::instantiatePrefab("P0", nullptr, &error), nullptr);
  EXPECT_NE(error.find("one load may create at most 10000 objects"), std::string::npos) << error;
  EXPECT_EQ(h.world().objectCount(), before);
  // A smaller tree of the same files loads.
  EXPECT_NE(SceneLoader::instantiatePrefab("P3", nullptr, &error), nullptr) << error;
}

TEST_F(SceneLimits, TheCheckerRefusesAMissingOrEmptyFolderAndReportsOddEntries) {
  // A problem with the folder as a whole is told by error(), and the list of results stays empty.
  // Problems with single files go into the results instead.
  plat::SceneLint missing((dir / "nowhere").string());
  EXPECT_TRUE(missing.run().empty());
  EXPECT_NE(missing.error().find("nowhere: no such folder"), std::string::npos);

  // SetUp has already made both subfolders, so this is the case of folders that exist but hold no
  // files.
  plat::SceneLint empty(dir.string());
  EXPECT_TRUE(empty.run().empty());
  EXPECT_NE(empty.error().find("no scene or prefab files"), std::string::npos);

  write("scenes/Fine.json", R"({"objects":[{"name":"A"}]})");
  fs::create_directories(dir / "scenes" / "Folder.json");
  // Opening a pipe for reading normally waits until something opens it for writing, so the checker
  // has to look at the kind of entry before it opens it.
  ASSERT_EQ(::mkfifo((dir / "prefabs" / "Pipe.json").c_str(), 0600), 0);
  plat::SceneLint lint(dir.string());
  const auto results = lint.run();
  EXPECT_TRUE(lint.error().empty()) << lint.error();
  // Entries that are not regular files are reported, not skipped. The scenes folder comes before
  // prefabs, so the order is Fine, Folder, Pipe.
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].file, (dir / "scenes" / "Fine.json").string());
  EXPECT_TRUE(results[0].error.empty()) << results[0].error;  // sorted: Fine, Folder
  EXPECT_NE(results[1].error.find("Folder.json"), std::string::npos);
  EXPECT_NE(results[1].error.find("not a regular file"), std::string::npos) << results[1].error;
  EXPECT_NE(results[2].error.find("not a regular file"), std::string::npos) << results[2].error;
}

// A build's own files in a subfolder: read only when the checker is given that folder.
TEST_F(SceneLimits, TheCheckerReadsASubfolderOnlyWhenToldTo) {
  write("prefabs/Fine.json", R"({"name":"Fine"})");
  fs::create_directories(dir / "prefabs" / "dev");
  // The component type is not registered, so this file gives an error if it is read at all. A
  // clean run therefore proves that it was left out.
  write("prefabs/dev/Own.json", R"({"name":"Own","components":[{"type":"NoSuchClass"}]})");
  const auto plain = plat::SceneLint(dir.string()).run();
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_TRUE(plain[0].error.empty()) << plain[0].error;

  // The given list sets both the folders and their order, which puts Own.json after Fine.json. The
  // scenes folder is empty here, and that does not stop the run.
  const auto with = plat::SceneLint(dir.string(), {"scenes", "prefabs", "prefabs/dev"}).run();
  ASSERT_EQ(with.size(), 2u);
  EXPECT_EQ(with[1].file, (dir / "prefabs" / "dev" / "Own.json").string());
  EXPECT_NE(with[1].error.find("NoSuchClass"), std::string::npos) << with[1].error;
}

}  // namespace
