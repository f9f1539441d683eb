// The files of the tile-map module read like every other file of the game: only a regular file
// within the size limit, JSON nested no deeper than the game's limit, and a message that names
// the real file under the chosen assets folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/testing/Harness.hpp"
#include "tilemap/StateMap.hpp"
#include "tilemap/TileSheet.hpp"
#include "tilemap/TownTileMap.hpp"

namespace Delve {
namespace {

namespace fs = std::filesystem;

class MapFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("castle_map_files_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "maps");
    plat::Resources::setRoot(dir_.string());
    // What can stand under a map file's name: a folder, a pipe (which would never give an end
    // of file), a file over the limit (sparse: nothing is written) and a value nested too deep.
    fs::create_directories(dir_ / "maps" / "folder.json");
    ASSERT_EQ(::mkfifo((dir_ / "maps" / "pipe.json").c_str(), 0600), 0);
    { std::ofstream(dir_ / "maps" / "huge.json"); }
    fs::resize_file(dir_ / "maps" / "huge.json", plat::Resources::kMaxTextBytes + 1);
    std::ofstream(dir_ / "maps" / "deep.json")
        << R"({"Notes": )" << std::string(300, '[') << std::string(300, ']') << "}";
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Real(const std::string& name) const { return (dir_ / "maps" / name).string(); }

  plat::testing::Harness h;
  fs::path dir_;
};

const struct {
  const char* file;
  const char* says;
} kBadFiles[] = {
    {"folder.json", "not a regular file"},
    {"pipe.json", "not a regular file"},
    {"huge.json", "larger than 32 MB"},
    {"deep.json", "nested deeper than 200 levels"},
};

TEST_F(MapFiles, ATileSheetThatIsNoFileOrTooBigOrTooDeepIsRefusedByItsRealPath) {
  for (const auto& c : kBadFiles) {
    TileSheet sheet;
    sheet.Width = 5;
    std::string error;
    EXPECT_FALSE(TileSheet::Load(c.file, sheet, error)) << c.file;
    EXPECT_EQ(error.rfind(Real(c.file) + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(sheet.Width, 5) << c.file;  // the sheet it had is kept
  }
}

TEST_F(MapFiles, AMapStateThatIsNoFileOrTooBigOrTooDeepGivesTheFallbackRoomAndSaysWhy) {
  for (const auto& c : kBadFiles) {
    plat::GameObject& obj = h.make("Town");
    obj.setActive(false);
    TownTileMap& map = obj.addComponent<TownTileMap>();
    map.LayerNames = {"Back",           "Blood",        "Fore",   "Flower",    "SplitBack",
                      "SplitBackWater", "SplitBackFog", "Tree",   "SplitFore", "SplitForeWater",
                      "SplitForeFog",   "Top",          "Effect", "Light",     "Edge"};
    map.MapJsonToLoad = c.file;
    h.log().clear();
    EXPECT_FALSE(map.BuildMap()) << c.file;
    EXPECT_EQ(map.State.Width, 7) << c.file;  // the fallback room
    bool named = false;
    for (const plat::LogLine& line : h.log().lines())
      named = named || (line.text.find(Real(c.file) + ": ") != std::string::npos &&
                        line.text.find(c.says) != std::string::npos);
    EXPECT_TRUE(named) << c.file;
    h.world().destroyImmediate(obj);
  }
}

// A saved state is read with the same limit, whatever place it comes from.
TEST(MapStateText, NestingDeeperThanTheGameAllowsIsRefusedBeforeAnythingIsRead) {
  StateMap state;
  state.Width = 3;
  std::string error;
  const std::string deep =
      R"({"Width": 9, "Extra": )" + std::string(201, '{') + std::string(201, '}') + "}";
  EXPECT_FALSE(state.ReadJson(deep, error));
  EXPECT_EQ(error, "map state is nested deeper than 200 levels (line 1)");
  EXPECT_EQ(state.Width, 3);
  const std::string fine =
      R"({"Width": 9, "Extra": )" + std::string(150, '[') + std::string(150, ']') + "}";
  EXPECT_TRUE(state.ReadJson(fine, error)) << error;
  EXPECT_EQ(state.Width, 9);
}

}  // namespace
}  // namespace Delve
