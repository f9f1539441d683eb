// The castle program in a real (virtual) X display: it opens its window, renders 120 frames of
// the boot scene and quits on the window's close event with exit status 0, on SDL's default
// renderer (Mesa's OpenGL under Xvfb, what players get) and on the software one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "ChildProcess.hpp"
#include "VirtualDisplay.hpp"

namespace fs = std::filesystem;

namespace {

// The SDL_RENDER_DRIVER value of a run: empty leaves SDL its default choice.
struct WindowRun : ::testing::TestWithParam<const char*> {};

TEST_P(WindowRun, CastleOpensRendersAHundredTwentyFramesAndQuitsOnClose) {
  std::string xvfb = desktoptest::xvfbProgram();
  if (xvfb.empty())
    GTEST_SKIP() << "Xvfb is not installed (package xvfb) and cannot be installed here: the "
                    "window test needs a virtual X display";
  desktoptest::VirtualDisplay x;
  if (!x.start(xvfb)) GTEST_SKIP() << x.error << ": the window test needs a virtual X display";

  fs::path dir = fs::temp_directory_path() / ("castle_window_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string logPath = (dir / "castle.log").string();
  auto r =
      desktoptest::run(desktoptest::castlePath(), {"--frames", "120", "--data-dir", dir.string()},
                       {{"DISPLAY", ":" + std::to_string(x.display)},
                        {"WAYLAND_DISPLAY", ""},
                        {"SDL_RENDER_DRIVER", GetParam()},
                        {"SDL_AUDIODRIVER", "dummy"},
                        // In a sanitizer build: only the program's own leak suppressions, as
                        // when run by hand.
                        {"LSAN_OPTIONS", ""}},
                       logPath);
  fs::remove_all(dir);
  const std::string& log = r.output;
  ASSERT_TRUE(r.ended) << "castle did not quit:\n" << log;
  EXPECT_EQ(r.exitCode, 0) << log;
  EXPECT_NE(log.find("started scene Boot"), std::string::npos) << log;
  EXPECT_NE(log.find("window open: 1280x720"), std::string::npos) << log;
  EXPECT_NE(log.find("window closed"), std::string::npos) << log;
  EXPECT_NE(log.find("rendered 120 frames"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Window, WindowRun, ::testing::Values("", "software"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           return std::string(*i.param ? i.param : "default");
                         });

}  // namespace
