// Files the program reads: only regular files within their size limit, messages that name the
// real file, JSON nesting limited before any value is built, bounded excerpts in messages.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../PrefsTestDir.hpp"
#include "platform/animation/AssetReader.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/JsonText.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/testing/Harness.hpp"

namespace {

namespace fs = std::filesystem;

struct FileReading : ::testing::Test {
  plat::testing::Harness process;
  PrefsTestDir dir;
  void SetUp() override {
    plat::Resources::setRoot(dir.path());
    for (const char* folder : {"animators", "skeletons", "sound", "text"})
      fs::create_directories(dir.file(folder));
  }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir.file(name), std::ios::binary) << text;
  }
};

// Whatever stands in place of a file: each is refused at once with its reason, never read.
TEST_F(FileReading, OnlyRegularFilesWithinTheLimitAreRead) {
  fs::create_directories(dir.file("text/folder.txt"));
  ASSERT_EQ(::mkfifo(dir.file("text/pipe.txt").c_str(), 0600), 0);
  write("text/big.txt", std::string(5000, 'x'));
  write("text/fine.txt", "hello");
  struct Case {
    std::string file;
    size_t limit;
    const char* says;  // empty: read
  } cases[] = {
      {dir.file("text/folder.txt"), 1000, "not a regular file"},
      {dir.file("text/pipe.txt"), 1000, "not a regular file"},  // returns, never waits
      {"/dev/zero", 1000, "not a regular file"},
      {dir.file("text/big.txt"), 4096, "larger than"},
      {dir.file("text/none.txt"), 1000, "no such file"},
      {dir.file("text/fine.txt"), 5, ""},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto text = plat::Resources::readFile(c.file, error, c.limit);
    if (*c.says == 0) {
      ASSERT_TRUE(text) << c.file << ": " << error;
      EXPECT_EQ(*text, "hello");
    } else {
      EXPECT_FALSE(text) << c.file;
      EXPECT_NE(error.find(c.says), std::string::npos) << c.file << ": " << error;
    }
  }
}

// The animation, skeleton and sound loaders read through the same reader: a folder or a pipe
// under an asset's name is a message naming the real file (under the chosen assets folder).
TEST_F(FileReading, AnimationFilesInPlaceOfAFolderOrPipeAreReportedByTheirRealPath) {
  fs::create_directories(dir.file("animators/knight.json"));
  ASSERT_EQ(::mkfifo(dir.file("skeletons/dragon.json").c_str(), 0600), 0);
  write("animators/big.json", std::string(plat::Resources::kMaxTextBytes + 1, ' '));
  struct Case {
    const char *folder, *name, *says;
  } cases[] = {{"animators", "knight", "not a regular file (a folder)"},
               {"skeletons", "dragon", "not a regular file (a named pipe)"},
               {"animators", "big", "larger than 32 MB"},
               {"animators", "missing", "no such file"}};
  for (const Case& c : cases) {
    plat::Json doc;
    std::string error;
    EXPECT_FALSE(plat::AssetReader::load(c.folder, c.name, doc, error));
    const std::string real = dir.path() + "/" + c.folder + "/" + c.name + ".json";
    EXPECT_EQ(error, real + ": " + c.says);
  }
}

TEST_F(FileReading, ASoundFolderInPlaceOfAWaveFileIsReportedNotFatal) {
  fs::create_directories(dir.file("sound/boom.wav"));
  plat::LogCapture log;
  EXPECT_EQ(plat::AudioClip::load("sound/boom"), nullptr);
  EXPECT_TRUE(log.contains(dir.file("sound/boom.wav") + ": not a regular file"));
}

TEST(JsonText, NestingIsLimitedBeforeAnythingIsBuilt) {
  struct Case {
    std::string text;
    bool ok;
  } cases[] = {
      {std::string(200, '[') + std::string(200, ']'), true},
      {std::string(201, '[') + std::string(201, ']'), false},
      {std::string(100000, '['), false},  // what would overflow the stack of a printer
      {"{\"a\":" + std::string(250, '{') + std::string(250, '}') + "}", false},
      // Brackets inside texts are no nesting.
      {"[\"" + std::string(1000, '[') + "\"]", true},
      {"[\"\\\"" + std::string(1000, '{') + "\"]", true},
  };
  for (const Case& c : cases) {
    nlohmann::ordered_json j;
    std::string error;
    EXPECT_EQ(plat::parseJson(c.text, j, error), c.ok) << c.text.substr(0, 40) << ": " << error;
    if (!c.ok) {
      EXPECT_NE(error.find("nested deeper than 200 levels"), std::string::npos);
    }
  }
  nlohmann::json j;
  std::string error;
  EXPECT_FALSE(plat::parseJson("{\"a\": tru}", j, error));
  EXPECT_EQ(error.rfind("not valid JSON: ", 0), 0u) << error;
  // A broken text of any length gives a message of bounded length.
  EXPECT_FALSE(plat::parseJson("\"" + std::string(1 << 20, 'x') + "\\q\"", j, error));
  EXPECT_LT(error.size(), 300u);
}

// An object of up to 10,000 members is read; one more (and the hundred thousand names that
// took seconds to read in order) is refused before anything is built. Arrays and commas inside
// texts are no members.
TEST(JsonText, TheMembersOfAnObjectAreLimited) {
  const auto object = [](size_t members) {
    std::string list = "1";
    for (int i = 0; i < 20000; ++i) list += ",1";
    std::string t = "{\"list\": [" + list + "], \"text\": \"" + std::string(20000, ',') + "\"";
    for (size_t i = 2; i < members; ++i) t += ", \"k" + std::to_string(i) + "\": 1";
    return t + "}";
  };
  for (const size_t members : {size_t(10000), size_t(10001), size_t(100000)}) {
    nlohmann::ordered_json j;
    std::string error;
    const bool ok = plat::parseJson(object(members), j, error);
    EXPECT_EQ(ok, members <= 10000) << members << ": " << error;
    if (ok) {
      EXPECT_EQ(j.size(), members);
    } else {
      EXPECT_EQ(error, "an object of more than 10000 members (line 1)");
    }
  }
}

TEST(JsonText, ExcerptsAreBounded) {
  const auto big = nlohmann::ordered_json::parse("[" + std::string(199, '[') + "\"" +
                                                 std::string(100000, 'x') + "\"" +
                                                 std::string(200, ']'));
  EXPECT_LE(plat::jsonExcerpt(big).size(), plat::kJsonExcerptChars + 3);
  EXPECT_EQ(plat::jsonExcerpt(nlohmann::json::parse(R"({"a": [1, 2], "b": "c"})")),
            R"({"a": [1, 2], "b": "c"})");
  // A cut never splits a character.
  const std::string korean = plat::jsonExcerpt(nlohmann::json("한국어한국어한국어한국어"), 8);
  EXPECT_EQ(korean, "\"한국...");
}

TEST(LogLines, ControlCharactersArePrintedEscaped) {
  EXPECT_EQ(plat::log::printable("a\nb\rc\x1b[31md\te\x7f"), "a\\nb\\rc\\x1b[31md\te\\x7f");
  EXPECT_EQ(plat::log::printable("Boot 한국"), "Boot 한국");
}

}  // namespace
