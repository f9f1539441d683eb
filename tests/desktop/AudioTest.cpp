// The audio device pulls the game's samples: SDL's disk driver writes what it was given.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/backend/sdl/SdlAudio.hpp"

// One test runs the audio device on SDL's disk driver, waits until enough frames are pulled from a
// constant source, then reads the written file back; the other asks for a driver that does not
// exist and expects a plain false from opening.
TEST(Audio, TheDevicePlaysWhatTheSourceMixes) {
  auto file =
      std::filesystem::temp_directory_path() / ("castle_audio_" + std::to_string(::getpid()));
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    // The inner block ends this object's life before the file is read back and removed.
    plat::sdl::SdlAudio audio;
    ASSERT_TRUE(audio.open(44100, 512));
    audio.setSource([](float* out, int frames) {
      for (int i = 0; i < frames; ++i) {
        // Samples are interleaved, and the unequal values would expose swapped channels.
        out[2 * i] = 0.25f;
        out[2 * i + 1] = -0.5f;
      }
    });
    // The deadline turns a stalled device into a failed expectation instead of an endless wait.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (audio.framesPulled() < 4096 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GE(audio.framesPulled(), 4096);
  }
  ::unsetenv("SDL_AUDIODRIVER");
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(file);
  // Stopping here on a short file also keeps frames - 1 below from wrapping around at zero.
  ASSERT_GE(bytes.size(), 4096 * 2 * sizeof(float));
  // The last buffers hold the source's samples (the first may be silence from before it was set).
  size_t frames = bytes.size() / (2 * sizeof(float));
  float pair[2];
  // With 32768 bytes there are 4096 frames, so the last pair starts at byte 32760.
  std::memcpy(pair, bytes.data() + (frames - 1) * 2 * sizeof(float), sizeof pair);
  EXPECT_FLOAT_EQ(pair[0], 0.25f);
  EXPECT_FLOAT_EQ(pair[1], -0.5f);
}

TEST(Audio, NoDeviceIsNotAnError) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  plat::sdl::SdlAudio audio;
  EXPECT_FALSE(audio.open());
  EXPECT_FALSE(audio.isOpen());
  ::unsetenv("SDL_AUDIODRIVER");
}
