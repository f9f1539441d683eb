// Damaged Ogg files at the art set's places of a music track and of a sound: each is refused at
// once with one line naming the file and what is wrong, and what plays them goes on in silence.
#include <gtest/gtest.h>
#include <unistd.h>

#include <ogg/ogg.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioStream.hpp"
#include "platform/render/ArtMap.hpp"
#include "platform/testing/Harness.hpp"

using namespace plat;
namespace fs = std::filesystem;

namespace {

// A track and a sound of the free art and music sets, when they are installed.
const fs::path kTrack = "/usr/share/games/wesnoth/1.16/data/core/music/battle.ogg";
const fs::path kSound = "/usr/share/games/wesnoth/1.16/data/core/sounds/bow.ogg";

std::string bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The Ogg file `bytes` with every page moved to stream number `serial` (its checksums made
// again): a track of its own, to be chained after another.
std::string renumbered(const std::string& bytes, uint32_t serial) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char* buffer = ogg_sync_buffer(&sync, long(bytes.size()));
  std::memcpy(buffer, bytes.data(), bytes.size());
  ogg_sync_wrote(&sync, long(bytes.size()));
  std::string out;
  ogg_page page;
  while (ogg_sync_pageout(&sync, &page) == 1) {
    for (int i = 0; i < 4; ++i) page.header[14 + i] = static_cast<unsigned char>(serial >> (8 * i));
    ogg_page_checksum_set(&page);
    out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
  }
  ogg_sync_clear(&sync);
  return out;
}

class DamagedOgg : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kTrack) || !fs::exists(kSound))
      GTEST_SKIP() << "the free art and music sets are not installed";
    dir_ = fs::temp_directory_path() / ("castle_ogg_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  // `bytes` under `name`, then grown with zeros to `size` when it is larger (a sparse file).
  std::string put(const std::string& name, const std::string& bytes, uintmax_t size = 0) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << bytes;
    if (size > bytes.size()) fs::resize_file(p, size);
    return name;
  }
  // The art set's recordings of a music place and a sound place are these files of the test's
  // folder. (Loaded clips are kept for the process: each case has names of its own.)
  void useSet(const std::string& musicName, const std::string& music, const std::string& soundName,
              const std::string& sound) {
    std::vector<std::string> errors;
    const std::string doc = "{\"root\": \"" + dir_.string() + "\", \"sprites\": {}, \"sounds\": "
                            "{\"" + musicName + "\": \"" + music + "\", \"" + soundName + "\": \"" +
                            sound + "\"}}";
    ArtLibrary::get().use(ArtMap::read(doc, "art.json", errors, true));
    ASSERT_TRUE(errors.empty()) << errors.front();
  }
  fs::path dir_;
};

TEST_F(DamagedOgg, PaddedAndCutTracksAndSoundsAreRefusedAtOnceWithOneLineEach) {
  const std::string track = bytesOf(kTrack), sound = bytesOf(kSound);
  ASSERT_GT(track.size(), AudioClip::kStreamFileBytes) << "a track that streams";
  ASSERT_LT(sound.size(), AudioClip::kStreamFileBytes) << "a sound read whole";
  const struct {
    const char* what;
    std::string music, sound;  // file names in the folder
    const char* says;
  } cases[] = {
      {"a track's head padded to 100 MB", put("m1.ogg", track.substr(0, 65536), 100u << 20),
       put("s1.ogg", sound), "damaged or padded: no Ogg page at its end"},
      {"a whole track padded", put("m2.ogg", track, track.size() + (3u << 20)), put("s2.ogg", sound),
       "damaged or padded"},
      {"a track cut short", put("m3.ogg", track.substr(0, track.size() / 2)), put("s3.ogg", sound),
       "cut short"},
      {"a sound padded with 70 MB", put("m4.ogg", track), put("s4.ogg", sound, sound.size() + (70u << 20)),
       "damaged or padded: no Ogg page at its end"},
      {"a sound cut short", put("m5.ogg", track), put("s5.ogg", sound.substr(0, sound.size() / 2)),
       "cut short"},
      {"a wave file under an Ogg name", put("m6.ogg", track), put("s6.ogg", "RIFF\x04\0\0\0WAVE"),
       "not an Ogg Vorbis file"},
      {"two tracks one after the other", put("m7.ogg", track + renumbered(track, 0x5eed)),
       put("s7.ogg", sound), "a chain of Ogg streams"},
  };
  int n = 0;
  for (const auto& c : cases) {
    plat::testing::Harness h;
    const std::string musicName = "damaged_track_" + std::to_string(n);
    const std::string soundName = "damaged_sound_" + std::to_string(n++);
    useSet(musicName, c.music, soundName, c.sound);
    const auto t0 = std::chrono::steady_clock::now();
    AudioClip::Ptr music = AudioClip::load("sound/" + musicName);
    AudioClip::Ptr bow = AudioClip::load("sound/" + soundName);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_LT(seconds, 1.0) << c.what;
    const bool musicBad = c.music.rfind("m1", 0) == 0 || c.music.rfind("m2", 0) == 0 ||
                          c.music.rfind("m3", 0) == 0 || c.music.rfind("m7", 0) == 0;
    const std::string bad = (dir_ / (musicBad ? c.music : c.sound)).string();
    const AudioClip::Ptr& good = musicBad ? bow : music;
    EXPECT_NE(good, nullptr) << c.what;
    const AudioClip::Ptr& refused = musicBad ? music : bow;
    EXPECT_EQ(refused, nullptr) << c.what;
    int lines = 0;
    for (const LogLine& l : h.log().lines())
      if (l.level >= LogLevel::Warning) {
        ++lines;
        EXPECT_EQ(l.text.rfind("audio: " + bad + ": ", 0), 0u) << c.what << ": " << l.text;
        EXPECT_NE(l.text.find(c.says), std::string::npos) << c.what << ": " << l.text;
      }
    EXPECT_EQ(lines, 1) << c.what;
    // Whatever plays the refused clip goes on.
    auto& speaker = h.make("speaker").addComponent<AudioSource>();
    speaker.setClip(refused);
    speaker.loop = true;
    speaker.play();
    h.frames(30);
    EXPECT_EQ(AudioClip::load("sound/" + (musicBad ? musicName : soundName)), nullptr);
    int after = 0;
    for (const LogLine& l : h.log().lines()) after += l.level >= LogLevel::Warning;
    EXPECT_EQ(after, 1) << c.what << ": a refused file is not tried again";
  }
}

// Each file of the installed sets is one whole stream by the end and chain checks (none is
// refused).
TEST_F(DamagedOgg, EveryInstalledRecordingEndsItsStream) {
  int checked = 0;
  for (const fs::path& folder : {kTrack.parent_path(), kSound.parent_path()})
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
      if (e.path().extension() != ".ogg") continue;
      const std::string b = bytesOf(e.path());
      const size_t n = std::min(b.size(), AudioStream::kTailBytes);
      const auto* bytes = reinterpret_cast<const unsigned char*>(b.data());
      EXPECT_EQ(AudioStream::oggEndProblem(bytes, b.size(), bytes + (b.size() - n), n), "")
          << e.path();
      EXPECT_EQ(AudioStream::chainProblem(e.path().string()), "") << e.path();
      ++checked;
    }
  EXPECT_GT(checked, 100);
}

}  // namespace
