// A writer process is killed (SIGKILL) at random moments while it writes and flushes. After each
// kill the store must open cleanly and hold one whole flush: the last one the writer reported,
// or the one after it if that commit landed before the report did. Never a mix of two. The
// writer flushes either between frames (each flush commits) or inside the frame loop, several
// times a frame (the frame's flushes commit when it ends): then what it reports is the last
// finished frame.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "../PrefsTestDir.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/SqlitePrefs.hpp"
#include "platform/scene/World.hpp"

namespace {

using plat::SqlitePrefs;

constexpr int kKeys = 40;

std::string label(int gen) { return "flush " + std::to_string(gen) + " 'of' \"the writer\""; }
// Spills over many pages, so the log fills and checkpoints run while the writer is killed.
std::string bulk(int gen) { return std::string(30000, char('a' + gen % 26)); }

// One generation, flushed after each part when `flushEach` (as several kills in one frame do),
// else once at its end.
void writeGeneration(plat::Prefs& p, int gen, bool flushEach) {
  for (int k = 0; k < kKeys; ++k) p.setInt("key" + std::to_string(k), gen);
  if (flushEach) p.flush();
  p.setString("label", label(gen));
  p.setString("bulk", bulk(gen));
  if (flushEach) p.flush();
  if (gen % 2)
    p.setInt("odd", gen);
  else
    p.deleteKey("odd");
  p.setInt("gen", gen);
  p.flush();
}

// Runs in the child: writes generation after generation, reporting each finished flush (or,
// in the frame loop, each finished frame).
[[noreturn]] void writer(const std::string& path, int reportFd, int firstGen, bool inFrames) {
  int gen = firstGen;
  const auto report = [&] {
    if (write(reportFd, &gen, sizeof gen) != sizeof gen) _exit(3);
  };
  if (!inFrames) {
    SqlitePrefs p(path);
    for (;; ++gen) {
      writeGeneration(p, gen, false);
      report();
    }
  }
  plat::Context context;
  context.setPrefs(std::make_unique<SqlitePrefs>(path));
  context.world().addSystem(plat::Phase::Animation,
                            [&] { writeGeneration(context.prefs(), gen, true); });
  for (;; ++gen) {
    context.world().runFrame(1.0f / 60.0f);
    report();
  }
}

// Checks that the store holds generation `gen` in full (0: the store is still empty).
void expectWholeFlush(SqlitePrefs& p, int gen) {
  if (gen == 0) {
    EXPECT_TRUE(p.entries().empty());
    return;
  }
  for (int k = 0; k < kKeys; ++k) EXPECT_EQ(p.getInt("key" + std::to_string(k), -1), gen) << k;
  EXPECT_EQ(p.getString("label"), label(gen));
  EXPECT_EQ(p.getString("bulk"), bulk(gen));
  EXPECT_EQ(p.hasKey("odd"), gen % 2 == 1);
  if (gen % 2) {
    EXPECT_EQ(p.getInt("odd"), gen);
  }
}

void killWriterAtRandom(bool inFrames) {
  PrefsTestDir dir;
  const std::string path = dir.file("prefs.sqlite3");
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);

  int stored = 0;  // generation found in the store after the previous kill
  int reportedTotal = 0;
  constexpr int kKills = 30;
  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      writer(path, fds[1], stored + 1, inFrames);
    }
    close(fds[1]);
    // Some kills land while the writer is still opening the store; most land mid-run.
    int last = 0;
    if (round % 4 != 0 && read(fds[0], &last, sizeof last) != sizeof last) last = 0;
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 40000));
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer failed: " << status;
    for (int gen; read(fds[0], &gen, sizeof gen) == sizeof gen;) last = gen, ++reportedTotal;
    close(fds[0]);

    const int floor = last ? last : stored;
    plat::LogCapture log;
    SqlitePrefs p(path);
    ASSERT_TRUE(p.persistent());
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
    const int gen = p.getInt("gen", 0);
    EXPECT_TRUE(gen == floor || gen == floor + 1) << "found " << gen << ", last report " << floor;
    expectWholeFlush(p, gen);
    stored = gen;
  }
  EXPECT_GT(reportedTotal, kKills);
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
}

TEST(PrefsCrashTest, KilledWriterLeavesTheLastWholeFlush) { killWriterAtRandom(false); }

TEST(PrefsCrashTest, KilledFrameLoopLeavesTheLastFinishedFrame) { killWriterAtRandom(true); }

}  // namespace
