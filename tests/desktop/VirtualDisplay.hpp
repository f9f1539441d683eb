#pragma once
// A virtual X display of its own for a test (Xvfb, which picks a free display number), and the
// search for a program on PATH.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "ChildProcess.hpp"

namespace desktoptest {

inline std::string findProgram(const std::string& name) {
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

// Xvfb, installed first when the test runs as root and it is missing; empty when there is none.
inline std::string xvfbProgram() {
  std::string xvfb = findProgram("Xvfb");
  if (xvfb.empty() && ::geteuid() == 0) {
    std::fprintf(stderr, "installing xvfb for the window tests\n");
    int rc = std::system(
        "apt-get install -y -qq --no-install-recommends xvfb >/dev/null 2>&1 || "
        "(apt-get update -qq >/dev/null 2>&1 && "
        "apt-get install -y -qq --no-install-recommends xvfb >/dev/null 2>&1)");
    (void)rc;
    xvfb = findProgram("Xvfb");
  }
  return xvfb;
}

}  // namespace desktoptest
