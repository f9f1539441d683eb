// The castle program in a real (virtual) X display: it opens its window, renders 120 frames of
// the boot scene and quits on the window's close event with exit status 0.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "ChildProcess.hpp"

namespace fs = std::filesystem;

namespace {

std::string findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string d;
  while (std::getline(dirs, d, ':'))
    if (!d.empty() && ::access((d + "/" + name).c_str(), X_OK) == 0) return d + "/" + name;
  for (const char* d2 : {"/usr/bin", "/usr/local/bin"})
    if (::access((std::string(d2) + "/" + name).c_str(), X_OK) == 0)
      return std::string(d2) + "/" + name;
  return {};
}

struct VirtualDisplay {
  pid_t pid = -1;
  int display = -1;
  std::string error;

  bool start(const std::string& xvfb) {
    int fds[2];
    if (::pipe(fds) != 0) return error = "no pipe", false;
    pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      std::string fd = std::to_string(fds[1]);
      ::execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24",
              "-nolisten", "tcp", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    if (pid < 0) return ::close(fds[0]), error = "cannot fork", false;
    // Xvfb writes the display number it took once it accepts clients.
    pollfd p{fds[0], POLLIN, 0};
    std::string number;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
      if (::poll(&p, 1, 200) > 0) {
        char buf[16];
        ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        number.append(buf, size_t(n));
        if (number.find('\n') != std::string::npos) break;
      }
    }
    ::close(fds[0]);
    if (number.empty() || number[0] < '0' || number[0] > '9') {
      stop();
      return error = "Xvfb did not start", false;
    }
    display = std::atoi(number.c_str());
    return true;
  }

  void stop() {
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      int status = 0;
      desktoptest::waitFor(pid, 10, status);
      pid = -1;
    }
  }
  ~VirtualDisplay() { stop(); }
};

}  // namespace

TEST(Window, CastleOpensRendersAHundredTwentyFramesAndQuitsOnClose) {
  std::string xvfb = findProgram("Xvfb");
  if (xvfb.empty() && ::geteuid() == 0) {
    std::fprintf(stderr, "installing xvfb for the window test\n");
    int rc = std::system(
        "apt-get install -y -qq --no-install-recommends xvfb >/dev/null 2>&1 || "
        "(apt-get update -qq >/dev/null 2>&1 && "
        "apt-get install -y -qq --no-install-recommends xvfb >/dev/null 2>&1)");
    (void)rc;
    xvfb = findProgram("Xvfb");
  }
  if (xvfb.empty())
    GTEST_SKIP() << "Xvfb is not installed (package xvfb) and cannot be installed here: the "
                    "window test needs a virtual X display";
  VirtualDisplay x;
  if (!x.start(xvfb)) GTEST_SKIP() << x.error << ": the window test needs a virtual X display";

  // The players' renderer (OpenGL through the Mesa driver here) and the software one; in a
  // sanitizer build with only the program's own leak suppressions, as when run by hand.
  for (const char* driver : {"", "software"}) {
    SCOPED_TRACE(std::string("renderer ") + (*driver ? driver : "default"));
    fs::path dir = fs::temp_directory_path() / ("castle_window_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string logPath = (dir / "castle.log").string();
    auto r = desktoptest::run(
        desktoptest::castlePath(), {"--frames", "120", "--data-dir", dir.string()},
        {{"DISPLAY", ":" + std::to_string(x.display)},
         {"WAYLAND_DISPLAY", ""},
         {"SDL_RENDER_DRIVER", driver},
         {"SDL_AUDIODRIVER", "dummy"},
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
}
