// The art mapping: its loader's errors, the frame a figure's pose shows, team-colour
// recolouring, the art of an assets folder with and without the installed set, and the
// designers' check of a mapping.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/render/ArtMap.hpp"
#include "platform/sceneio/ArtLint.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/testing/Harness.hpp"

using namespace plat;

namespace {

namespace fs = std::filesystem;

// A folder standing in for the installed art set, with a few empty picture files.
struct ArtFolder {
  // The process id keeps test processes that run side by side out of each other's folder. Tests
  // within one process use the same path in turn, each after the destructor has removed it.
  fs::path root = fs::temp_directory_path() / ("castle-art-" + std::to_string(::getpid()));
  // The folder is made first, because ofstream does not create folders. One byte per file is
  // enough for checks that a file exists, but these are no pictures that could be decoded.
  ArtFolder() {
    fs::create_directories(root / "units");
    for (const char* f : {"units/a-1.png", "units/a-2.png", "units/a-3.png", "units/b.png",
                          "sounds.ogg"})
      std::ofstream(root / f) << "x";
  }
  // The overload with an error code does not throw, which matters in a destructor: an exception
  // leaving it would end the whole test run.
  ~ArtFolder() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  // Puts together a whole mapping around the parts a test cares about. sprites is the inside of
  // the "sprites" object, without its braces. extra follows that object's closing brace, so it
  // must begin with a comma, as in , "sounds": {...}. The one side defined is "enemy", so another
  // side name in a test is an unknown one.
  std::string doc(const std::string& sprites, const std::string& extra = {}) const {
    return "{\"root\": \"" + root.string() +
           "\", \"sides\": {\"enemy\": {\"color\": [\"#ff0000\", \"#ffffff\", \"#000000\"], "
           "\"mirror\": true}}, \"sprites\": {" +
           sprites + "}" + extra + "}";
  }
};

TEST(ArtMapLoader, NamesTheFileAndEntryOfEveryProblem) {
  ArtFolder art;
  // Several values here would look valid after a careless conversion. 4294967386 is 2^32 + 90 and
  // becomes 90 in 32 bits; 1e39 is beyond the largest float; and a colour followed by a NUL reads
  // as a good colour to code that stops at the NUL. Each must be refused as it is written in the
  // mapping.
  const struct {
    const char* what;
    std::string sprites, extra;
    const char* expect;  // in the one error
  } cases[] = {
      {"missing image", R"("ui/coin": {"image": "units/none.png"})", "",
       "art.json: /sprites/ui/coin/image: no such file: "},
      {"no frame there", R"("Hero/A": {"animations": {"idle": {"frames": ["units/gone.png"]}}})",
       "", "art.json: /sprites/Hero/A/animations/idle/frames/0: no such file: "},
      {"tint with a NUL", "\"Hero/A\": {\"image\": \"units/b.png\", \"tint\": \"#ff0000\\u0000zz\"}", "",
       "art.json: /sprites/Hero/A/tint: expected a colour"},
      {"flash with a NUL", "\"Hero/A\": {\"animations\": {\"idle\": {\"frames\": [\"units/b.png\"], "
       "\"motion\": {\"flash\": \"#ffffff\\u0000\"}}}}", "",
       "art.json: /sprites/Hero/A/animations/idle/motion/flash: expected a colour"},
      {"turn of 2^64 - 1", R"("Hero/A": {"image": "units/b.png", "turn": -18446744073709551615})", "",
       "art.json: /sprites/Hero/A/turn: expected degrees"},
      {"empty frame list", R"("Hero/A": {"animations": {"attack": {"frames": []}}})", "",
       "art.json: /sprites/Hero/A/animations/attack/frames: expected a list of one or more files"},
      {"times do not match", R"("Hero/A": {"animations": {"attack": {"frames": ["units/a-1.png"], "times": [0.1, 0.2]}}})",
       "", "art.json: /sprites/Hero/A/animations/attack/times: expected one time per frame (1)"},
      {"time not above 0", R"("Hero/A": {"animations": {"idle": {"frames": ["units/a-1.png"], "time": 0}}})",
       "", "art.json: /sprites/Hero/A/animations/idle/time: expected a time above 0 seconds"},
      {"frame not a name", R"("Hero/A": {"animations": {"idle": {"frames": [3]}}})", "",
       "art.json: /sprites/Hero/A/animations/idle/frames/0: expected a file name of the art set"},
      {"leaves the folder", R"("Hero/A": {"image": "../etc/passwd"})", "",
       "art.json: /sprites/Hero/A/image: \"../etc/passwd\" is not a plain relative file name"},
      {"unknown side", R"("Hero/A": {"side": "blue", "image": "units/b.png"})", "",
       "art.json: /sprites/Hero/A/side: expected the name of a side under /sides"},
      {"no picture", R"("Hero/A": {"scale": 2})", "",
       "art.json: /sprites/Hero/A: names no picture"},
      {"bad turn", R"("Hero/A": {"image": "units/b.png", "turn": 30})", "",
       "art.json: /sprites/Hero/A/turn: expected degrees"},
      {"scale beyond a float", R"("Hero/A": {"image": "units/b.png", "scale": 1e39})", "",
       "art.json: /sprites/Hero/A/scale: expected a number above 0 and at most 100"},
      {"scale huge", R"("Hero/A": {"image": "units/b.png", "scale": 1000})", "",
       "art.json: /sprites/Hero/A/scale: expected a number above 0 and at most 100"},
      {"turn that wraps to 90", R"("Hero/A": {"image": "units/b.png", "turn": 4294967386})", "",
       "art.json: /sprites/Hero/A/turn: expected degrees"},
      {"turn beyond 64 bits", R"("Hero/A": {"image": "units/b.png", "turn": 18446744073709551615})",
       "", "art.json: /sprites/Hero/A/turn: expected degrees"},
      {"bad stretch", R"("Hero/A": {"image": "units/b.png", "stretch": 1})", "",
       "art.json: /sprites/Hero/A/stretch: expected true or false"},
      {"skin of no side", R"("Hero/A": {"image": "units/b.png", "skins": {"p2": {"side": "gold", "idle": {"frames": ["units/b.png"]}}}})",
       "", "art.json: /sprites/Hero/A/skins/p2/side: expected the name of a side under /sides"},
      {"object to nothing", R"("Hero/A": {"image": "units/b.png"})",
       R"(, "objects": {"Card0/Figure": "Hero/B"})",
       "art.json: /objects/Card0/Figure: expected a sprite name under /sprites"},
      {"missing sound", R"("Hero/A": {"image": "units/b.png"})", R"(, "sounds": {"hit1": "none.ogg"})",
       "art.json: /sounds/hit1: no such file: "},
  };
  for (const auto& c : cases) {
    std::vector<std::string> errors;
    ArtMap m = ArtMap::read(art.doc(c.sprites, c.extra), "assets/art/art.json", errors);
    // Exactly one error: a fault must not set off further messages about the same entry.
    ASSERT_EQ(errors.size(), 1u) << c.what;
    EXPECT_NE(errors[0].find(c.expect), std::string::npos) << c.what << ": " << errors[0];
    // rfind with position 0 only tests the start of the string, so the message has to begin with
    // the mapping's name as it was passed in.
    EXPECT_EQ(errors[0].rfind("assets/art/art.json: ", 0), 0u) << c.what;
    // Cases without extra break something under /sprites, and there the whole entry goes, even
    // when the fault sits deep inside it, such as the side of one skin.
    if (c.extra.empty())
      EXPECT_EQ(m.find("Hero/A"), nullptr) << c.what << ": a broken entry is not kept";
    else
      EXPECT_EQ(m.sound("hit1"), nullptr) << c.what << ": a broken entry is not kept";
  }
  // Not JSON at all, and the wrong shape: one clear line each, nothing kept.
  for (const char* text : {"{\"sprites\": ", "[1, 2]"}) {
    // The first text is cut off in the middle, the second is valid JSON but a list where an object
    // is needed.
    std::vector<std::string> errors;
    ArtMap m = ArtMap::read(text, "assets/art/art.json", errors);
    ASSERT_EQ(errors.size(), 1u) << text;
    EXPECT_EQ(errors[0].rfind("assets/art/art.json: ", 0), 0u) << errors[0];
    EXPECT_TRUE(m.sprites().empty());
  }
  // Good entries beside a broken one stay.
  std::vector<std::string> errors;
  // Only ui/ruby is broken. The false given for bgmenu is no error either: it is a way to say that
  // this sound keeps its tone, and keepsTone reports it.
  ArtMap m = ArtMap::read(
      art.doc(R"("ui/coin": {"image": "units/b.png"}, "ui/ruby": {"image": "units/none.png"},
                 "hpbar": {"placeholder": true})",
              R"(, "sounds": {"hit1": "sounds.ogg", "bgmenu": false})"),
      "art.json", errors);
  EXPECT_EQ(errors.size(), 1u);
  ASSERT_NE(m.find("ui/coin"), nullptr);
  EXPECT_EQ(m.find("ui/coin")->image, "units/b.png");
  EXPECT_TRUE(m.find("hpbar")->placeholder);
  EXPECT_EQ(m.find("ui/ruby"), nullptr);
  ASSERT_NE(m.sound("hit1"), nullptr);
  EXPECT_TRUE(m.keepsTone("bgmenu"));
}

// Something other than a picture in a frame's place is named for what it is, and only that
// frame goes: the figure plays its other frames. An entry left out (its only picture is not
// there) makes what names it say so, not that there is no such entry.
TEST(ArtMapLoader, OddFilesAreNamedAndOnlyTheirFrameIsLeftOut) {
  ArtFolder art;
  const fs::path odd = art.root / "odd";
  // A folder whose name ends like a picture's, so the ending alone cannot decide. The call also
  // creates odd itself, which the lines below need.
  fs::create_directories(odd / "folder.png");
  // Opening a named pipe for reading waits for a writer, and none ever comes here. A loader that
  // opened files before looking at their type would hang this test.
  ASSERT_EQ(::mkfifo((odd / "pipe.png").c_str(), 0644), 0);
  // Each link points to the other. A link may be made before its target exists, so the order of
  // the two does not matter.
  fs::create_symlink(odd / "loop-b.png", odd / "loop-a.png");
  fs::create_symlink(odd / "loop-a.png", odd / "loop-b.png");
  // This device can be read without end, so it too has to be recognised by its type and not by its
  // contents.
  fs::create_symlink("/dev/zero", odd / "zero.png");
  fs::create_symlink(odd / "nowhere.png", odd / "dangling.png");
  const struct {
    const char* file;
    const char* says;
  } cases[] = {
      {"odd/folder.png", "not a regular file (a folder)"},
      {"odd/pipe.png", "not a regular file (a named pipe)"},
      {"odd/loop-a.png", "a loop of symbolic links"},
      {"odd/zero.png", "not a regular file (a device)"},
      {"odd/dangling.png", "a symbolic link to no file"},
      {"odd/none.png", "no such file"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> errors;
    // The odd file takes three places at once: the middle one of three frames, the only image of
    // ui/only, and, through that entry, the layer of ui/both and the target of an object.
    const std::string sprites = std::string(R"("Hero/A": {"animations": {"idle": {"frames": )"
                                            R"(["units/a-1.png", ")") + c.file +
                                R"(", "units/a-2.png"]}}}, "ui/only": {"image": ")" + c.file +
                                R"("}, "ui/both": {"layers": [{"sprite": "ui/only"}]})";
    ArtMap m = ArtMap::read(art.doc(sprites, R"(, "objects": {"Card/Figure": "ui/only"})"),
                            "art.json", errors);
    // One error for the frame, one for the image, and one for each of the two places that name
    // ui/only. Their order is checked as well.
    ASSERT_EQ(errors.size(), 4u) << c.file;
    EXPECT_EQ(errors[0], "art.json: /sprites/Hero/A/animations/idle/frames/1: " +
                             std::string(c.says) + ": " + (art.root / c.file).string());
    // Searched for as a part, because the file's path follows the reason.
    EXPECT_NE(errors[1].find("/sprites/ui/only/image: " + std::string(c.says)), std::string::npos)
        << errors[1];
    EXPECT_EQ(errors[2], "art.json: /sprites/ui/both/layers/0/sprite: \"ui/only\" was left out "
                         "for the error given for it");
    EXPECT_EQ(errors[3], "art.json: /objects/Card/Figure: \"ui/only\" was left out for the error "
                         "given for it");
    // Losing one frame does not cost the figure its entry, unlike ui/only, which had no other
    // picture.
    const ArtEntry* a = m.find("Hero/A");
    ASSERT_NE(a, nullptr) << c.file << ": the figure stays";
    const ArtAnimation& idle = a->animations.at("idle");
    ASSERT_EQ(idle.frames.size(), 2u);
    EXPECT_EQ(idle.frames[0].file, "units/a-1.png");
    EXPECT_EQ(idle.frames[1].file, "units/a-2.png");
    // 0.2 s fits two frames of 0.1 s each. Had the time of the dropped frame been kept, the total
    // would be 0.3 s.
    EXPECT_FLOAT_EQ(idle.total, 0.2f);
    EXPECT_EQ(m.find("ui/only"), nullptr);
    // Its single layer named ui/only, so with that gone nothing is left to draw and the entry goes
    // as well.
    EXPECT_EQ(m.find("ui/both"), nullptr);
  }
}

TEST(ArtMapFrames, APoseShowsItsAnimationSpreadOverTheFiguresOwnLength) {
  ArtFolder art;
  std::vector<std::string> errors;
  // "Attack" is written with a capital here and asked for in other spellings below. The alias
  // "walking" tries walk first, which this entry lacks, and then idle.
  ArtMap m = ArtMap::read(
      art.doc(R"("Hero/A": {"animations": {
                  "idle": {"frames": ["units/b.png"]},
                  "Attack": {"frames": ["units/a-1.png", "units/a-2.png", "units/a-3.png"],
                             "times": [0.1, 0.2, 0.1]}},
                  "skins": {"p3": {"idle": {"frames": ["units/a-3.png"]}},
                            "p6": {"side": "enemy", "idle": {"frames": ["units/a-1.png"]}}}})",
              R"(, "aliases": {"walking": ["walk", "idle"], "shoot": ["attack"]})"),
      "art.json", errors);
  ASSERT_TRUE(errors.empty()) << errors[0];
  const ArtEntry& e = *m.find("Hero/A");
  // The attack's own times add up to 0.4 s, so a length of 0.8 s doubles them and the frames
  // change at 0.2 s and 0.6 s. The cases sit just before and after these points. Looping at 0.85 s
  // wraps to 0.05 s, the first frame. With length 0 the times count as written: the second frame
  // runs from 0.1 s to 0.3 s and so covers 0.25 s.
  const struct {
    const char* animation;
    const char* skin;
    float seconds, length;
    bool loop;
    const char* frame;
  } cases[] = {
      // Spread over the figure's 0.8 s in proportion 1 : 2 : 1.
      {"attack", "", 0.0f, 0.8f, false, "units/a-1.png"},
      {"attack", "", 0.19f, 0.8f, false, "units/a-1.png"},
      {"attack", "", 0.21f, 0.8f, false, "units/a-2.png"},
      {"attack", "", 0.59f, 0.8f, false, "units/a-2.png"},
      {"attack", "", 0.61f, 0.8f, false, "units/a-3.png"},
      {"attack", "", 5.0f, 0.8f, false, "units/a-3.png"},  // played out: holds the last
      {"attack", "", 0.85f, 0.8f, true, "units/a-1.png"},  // looping: round again
      {"ATTACK", "", 0.3f, 0.8f, false, "units/a-2.png"},  // names in any case
      {"shoot", "", 0.3f, 0.8f, false, "units/a-2.png"},   // an alias
      {"walking", "", 0.3f, 1.0f, true, "units/b.png"},    // alias chain ends at idle
      {"landing", "", 0.3f, 1.0f, true, "units/b.png"},    // unknown: idle
      {"idle", "p3", 0.3f, 1.0f, true, "units/a-3.png"},   // the skin's own frames
      // A skin is a figure of its own: without an attack it stands, never showing the
      // entry's frames.
      {"attack", "p3", 0.3f, 0.8f, false, "units/a-3.png"},
      {"attack", "p9", 0.3f, 0.8f, false, "units/a-2.png"},  // no such skin: the entry's
      {"attack", "", 0.25f, 0.0f, false, "units/a-2.png"},  // no length: the frames' own times
  };
  for (const auto& c : cases) {
    FigurePose p{c.animation, c.skin, c.seconds, c.length, c.loop};
    // The last argument is the clock. It stays at 0 while the frames change, since with a figure
    // the pose's own seconds decide.
    const ArtFrame* f = m.frame(e, p, 0);
    ASSERT_NE(f, nullptr) << c.animation;
    EXPECT_EQ(f->file, c.frame) << c.animation << " " << c.skin << " at " << c.seconds;
  }
  // A skin may wear other team colours.
  EXPECT_EQ(m.sideOf(e, "p6"), "enemy");
  // Neither p3 nor its entry names a side, so the result is empty and not the one side the mapping
  // defines.
  EXPECT_EQ(m.sideOf(e, "p3"), "");
  // Without a figure the frames run by the clock, round and round.
  EXPECT_EQ(m.frame(e, {}, 0.0f)->file, "units/b.png");
  // The still picture comes from the idle animation, as the entry has no image of its own.
  EXPECT_EQ(*m.still(e), "units/b.png");
}

// Motion of our own where the set has no frames: a walk hops and sways, a hit flashes and
// kicks the figure back from where it faces, a death falls over backwards and fades out.
TEST(ArtMotion, WalksHopHitsFlashAndRecoilDeathsFallAndFade) {
  ArtFolder art;
  std::vector<std::string> errors;
  ArtMap m = ArtMap::read(
      art.doc(R"("Hero/A": {"animations": {
                  "idle": {"frames": ["units/b.png"]},
                  "walk": {"frames": ["units/b.png"], "motion": {"bob": 0.1, "sway": 4, "period": 0.5}},
                  "hit": {"frames": ["units/b.png"], "motion": {"flash": "#ff0000", "recoil": 0.2}},
                  "die": {"frames": ["units/b.png"], "motion": {"fall": 90, "fade": true}}}})"),
      "art.json", errors);
  ASSERT_TRUE(errors.empty()) << errors[0];
  const ArtEntry& e = *m.find("Hero/A");
  // Finds the animation for a pose without a skin and returns how the figure is moved at that
  // moment. left says that the figure faces left, which turns the sideways direction round.
  auto at = [&](const char* anim, float seconds, float length, bool loop, bool left = false) {
    FigurePose p{anim, "", seconds, length, loop};
    return ArtMap::move(*m.animation(e, p), p, left);
  };
  EXPECT_EQ(at("walk", 0, 1, true).dy, 0) << "a step starts on the ground";
  // With a bob of 0.1 and a period of 0.5 s, the hop peaks at 0.25 s and is back on the ground at
  // 0.5 s.
  EXPECT_NEAR(at("walk", 0.25f, 1, true).dy, 0.1f, 1e-4f) << "and is highest half-way";
  EXPECT_NEAR(at("walk", 0.5f, 1, true).dy, 0, 1e-4f) << "down again a period on";
  // A full sway takes two hops: 4 degrees one way at 0.25 s and 4 degrees the other at 0.75 s, so
  // it repeats after 1 s and not after the period of 0.5 s.
  EXPECT_NEAR(at("walk", 0.25f, 1, true).degrees, 4, 1e-3f) << "swaying one way";
  EXPECT_NEAR(at("walk", 0.75f, 1, true).degrees, -4, 1e-3f) << "then the other";
  EXPECT_EQ(at("idle", 0.5f, 1, true).dy, 0) << "standing keeps still";
  // The same blow at its first and last moment. A tint of 1 in every channel leaves the picture as
  // it is, so the flash starts as plain red, with green and blue at 0, and ends when both are back
  // at 1.
  const ArtMove blow = at("hit", 0, 0.4f, false), after = at("hit", 0.4f, 0.4f, false);
  EXPECT_TRUE(blow.tint.r == 1 && blow.tint.g == 0 && blow.tint.b == 0) << "red at the blow";
  EXPECT_TRUE(after.tint.g == 1 && after.tint.b == 1) << "gone by its end";
  // Half-way through its 0.4 s the kick is at about its full 0.2. The limit of 0.19 leaves a
  // little room, and the sign shows the direction.
  EXPECT_LT(at("hit", 0.2f, 0.4f, false).dx, -0.19f) << "a hero facing right is pushed left";
  EXPECT_GT(at("hit", 0.2f, 0.4f, false, true).dx, 0.19f) << "an enemy facing left, right";
  // At 0.3 of the fall the figure is already tilting but still fully opaque, so the fade must
  // start later than the fall. At the end it lies at 90 degrees with alpha 0.
  const ArtMove falling = at("die", 0.3f, 1, false), dead = at("die", 1, 1, false);
  EXPECT_TRUE(falling.fromFeet);
  EXPECT_GT(falling.degrees, 0);
  EXPECT_NEAR(dead.degrees, 90, 1e-3f);
  EXPECT_EQ(falling.tint.a, 1);
  EXPECT_EQ(dead.tint.a, 0) << "faded out at the end";
  EXPECT_LT(at("die", 1, 1, false, true).degrees, 0) << "enemies fall the other way";
  // The death animation is looked up with a real pose, but the move is asked for with an empty
  // one. That must not fade anything, or art drawn without a figure would vanish.
  EXPECT_EQ(ArtMap::move(*m.animation(e, {"die", "", 1, 1, false}), {}, false).tint.a, 1)
      << "without a figure nothing moves";
  // A motion the mapping does not know is a clear error.
  errors.clear();
  // The returned mapping is dropped on purpose; this step is about the error, which has to name
  // the unknown motion with its full path.
  ArtMap::read(art.doc(R"("Hero/A": {"animations": {"walk": {"frames": ["units/b.png"], "motion": {"wobble": 1}}}})"),
               "art.json", errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("/sprites/Hero/A/animations/walk/motion/wobble: not a motion"),
            std::string::npos) << errors[0];
}

TEST(ArtMapObjects, AnObjectShowsTheEntryOfItsParentAndNameElseOfItsName) {
  ArtFolder art;
  std::vector<std::string> errors;
  // The keys are near misses of one another, so that a match by prefix, or one that joins parent
  // and name without the slash, shows up as a wrong sprite.
  ArtMap m = ArtMap::read(
      art.doc(R"("A": {"image": "units/a-1.png"}, "B": {"image": "units/b.png"},
                 "C": {"image": "units/a-2.png"})",
              R"(, "objects": {"Card0/Figure": "A", "Figure": "B", "Card0/Fig": "C",
                               "Card/Figure0": "C", "Card0/Figure/x": "C"})"),
      "art.json", errors);
  ASSERT_TRUE(errors.empty()) << errors[0];
  plat::testing::Harness h;
  // The parent's name, a slash and the object's name are tried first, then the name alone. "Card"
  // with "Figure" has no entry of its own and gets B from "Figure"; the longer "Card/Figure0" must
  // not match it. "Card0" with "Figure0" finds neither form and gets null. An empty parent name
  // counts as no match and falls back to the name.
  const struct {
    const char* parent;  // null: an object without one
    const char* name;
    const char* sprite;  // null: none
  } cases[] = {
      {"Card0", "Figure", "A"},  {"Card1", "Figure", "B"},     {"Card0", "Fig", "C"},
      {"Card0", "Figu", nullptr}, {"Card", "Figure0", "C"},    {"Card", "Figure", "B"},
      {nullptr, "Figure", "B"},  {"Card0", "Figure0", nullptr}, {"Card0/Figure", "x", "C"},
      {"Card0/Figure", "y", nullptr}, {"", "Figure", "B"},
  };
  for (const auto& c : cases) {
    // A name with a slash, such as "Card0/Figure", is given to a single object here. The lookup
    // joins it with the child's name like any other parent name.
    GameObject* parent = c.parent ? &h.make(c.parent) : nullptr;
    GameObject& o = h.make(c.name, parent);
    const std::string* s = m.objectSprite(o);
    const std::string where = std::string(c.parent ? c.parent : "(none)") + " / " + c.name;
    if (c.sprite) {
      ASSERT_NE(s, nullptr) << where;
      EXPECT_EQ(*s, c.sprite) << where;
    } else {
      EXPECT_EQ(s, nullptr) << where;
    }
  }
}

TEST(ArtRecolor, TurnsEveryRampColourAndNoOther) {
  // The wanted list stands between other colour lists, and a comment before it also contains
  // "magenta=". Only the real definition may be read, with its 19 colours in their order.
  const std::string cfg =
      "[color_range]\n  id=red\n  rgb=FF0000,FFFFFF,000000,FF0000\n[/color_range]\n"
      "  # magenta= in a comment is no definition\n"
      "  magenta=F49AC1,3F0016,55002A,690039,7B0045,8C0051,9E005D,B10069,C30074,D6007F,EC008C,"
      "EE3D96,EF5BA1,F172AC,F287B6,F6ADCD,F8C1D9,FAD5E5,FDE9F1\n"
      "  flag_green=00C800,00FF00\n";
  const std::vector<uint32_t> ramp = art::readPalette(cfg);
  ASSERT_EQ(ramp.size(), 19u);
  EXPECT_EQ(ramp.front(), 0xF49AC1u);
  EXPECT_EQ(ramp[10], 0xEC008Cu);
  // The three colours the ramp is mapped onto: a main one, a light end and a dark end. The ramp's
  // key colour has to land exactly on mid, here 2E419B.
  SideColors blue;
  blue.mid = {0x2e / 255.0f, 0x41 / 255.0f, 0x9b / 255.0f, 1};
  blue.max = {1, 1, 1, 1};
  blue.min = {0x0f / 255.0f, 0x0f / 255.0f, 0x0f / 255.0f, 1};
  const ColorMap map = art::sideColorMap(ramp, blue);
  ASSERT_EQ(map.size(), 19u);
  EXPECT_EQ(map.at(0xEC008C), 0x2E419Bu) << "the key colour becomes the side's own";

  // Every ramp colour, then colours next to them and the figures' usual ones.
  std::vector<uint32_t> others = {0x000000, 0xFFFFFF, 0xEC008D, 0xEB008C, 0xF49AC0,
                                  0x808080, 0x3F0017, 0xFF00FF, 0x2E419B};
  std::vector<uint8_t> px;
  // Appends one pixel as four bytes in the order red, green, blue, alpha, so 0xEC008C with alpha
  // 255 becomes EC 00 8C FF.
  auto put = [&](uint32_t c, uint8_t a) {
    px.insert(px.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), a});
  };
  for (uint32_t c : ramp) put(c, 255);
  // Some of these differ from a ramp colour by a single step, as EC008D does from EC008C, so a
  // match by nearness would fail. 2E419B is a result of the map and must not be changed again. The
  // alpha of 200 shows that half-clear pixels are left alone too.
  for (uint32_t c : others) put(c, 200);
  put(0xEC008C, 0);  // a clear pixel keeps its colour too
  const std::vector<uint8_t> before = px;
  // Works in place and takes the number of pixels, not of bytes, hence the division by 4.
  art::recolor(px.data(), px.size() / 4, map);
  for (size_t i = 0; i < ramp.size(); ++i) {
    const uint32_t now = (uint32_t(px[i * 4]) << 16) | (uint32_t(px[i * 4 + 1]) << 8) | px[i * 4 + 2];
    EXPECT_NE(now, ramp[i]) << "ramp colour " << i;
    EXPECT_EQ(now, map.at(ramp[i]));
    EXPECT_EQ(px[i * 4 + 3], 255);
    const int r = px[i * 4], b = px[i * 4 + 2];
    // Equal values are allowed, because the light and dark ends of this side are greys, in which
    // red and blue are the same.
    EXPECT_LE(r, b) << "ramp colour " << i << " is blue now, not magenta";
  }
  // Covers the nine other colours and the clear pixel at the end, 10 of the 29 pixels. All four
  // channels must be as before.
  for (size_t i = ramp.size(); i < before.size() / 4; ++i)
    for (int k = 0; k < 4; ++k) EXPECT_EQ(px[i * 4 + k], before[i * 4 + k]) << "pixel " << i;
  // No list of that name gives an empty ramp, and so does one bad entry: the good colours before
  // it are not kept as a shorter ramp.
  EXPECT_TRUE(art::readPalette("red=FF0000\n").empty());
  EXPECT_TRUE(art::readPalette("magenta=F49AC1,nothex\n").empty());
}

}  // namespace

namespace {

// The art of a whole assets folder: placeholders until switched on, and without the installed
// set one message naming the folder looked in.
TEST(ArtLibraryTest, WithoutTheSetItSaysOnceWhereItLookedAndDrawsPlaceholders) {
  plat::testing::Harness process;
  ArtFolder assets;
  // The mapping lies in the assets folder, while its "root" points to the art set elsewhere. Only
  // that second folder is absent in the first half of this test.
  fs::create_directories(assets.root / "art");
  const std::string missing = (assets.root / "not-installed").string();
  std::ofstream(assets.root / "art" / "art.json")
      << "{\"root\": \"" << missing << "\", \"sprites\": {\"ui/coin\": {\"image\": \"c.png\"}}}";
  Resources::setRoot(assets.root.string());
  ArtLibrary& art = ArtLibrary::get();
  EXPECT_EQ(art.active(), nullptr) << "a context starts with placeholders";
  // While placeholders are chosen, a set that is not installed is no news, so nothing may be
  // logged before the mode changes.
  EXPECT_EQ(process.log().count("not installed"), 0);
  art.setMode(ArtLibrary::Mode::Art);
  // Asked twice on purpose: active() is called again and again while drawing, and the message must
  // still be counted once.
  EXPECT_EQ(art.active(), nullptr);
  EXPECT_EQ(art.active(), nullptr);
  EXPECT_EQ(process.log().count("looked in " + missing), 1);
  ASSERT_NE(art.mapping(), nullptr) << "the mapping itself still reads (for the checker)";
  // c.png does not exist yet, but the entry is there. A reading without the installed set leaves
  // the file check out, or every entry would be dropped.
  EXPECT_NE(art.mapping()->find("ui/coin"), nullptr);

  // Installed: the art is on, and the files are checked.
  fs::create_directories(missing);
  std::ofstream(fs::path(missing) / "c.png") << "x";
  // A new harness stands for a new start of the game. The library is fetched with get() from here
  // on, because the reference above was taken under the first harness.
  plat::testing::Harness again;
  Resources::setRoot(assets.root.string());
  ArtLibrary::get().setMode(ArtLibrary::Mode::Art);
  ASSERT_NE(ArtLibrary::get().active(), nullptr);
  EXPECT_NE(ArtLibrary::get().active()->find("ui/coin"), nullptr);
  // Switching back takes effect at once, even after the art has been loaded and used.
  ArtLibrary::get().setMode(ArtLibrary::Mode::Placeholder);
  EXPECT_EQ(ArtLibrary::get().active(), nullptr) << "--art placeholder";
}

// A folder without the set's pictures (another package of the set makes the same folder, the
// music one with its tracks) is one line naming it; a mapping file that is broken says what is wrong with it, never that the
// set is missing.
TEST(ArtLibraryTest, AnEmptySetFolderIsOneLineAndABrokenMappingSaysWhatIsWrong) {
  ArtFolder assets;
  fs::create_directories(assets.root / "art");
  const std::string empty = (assets.root / "empty-set").string();
  fs::create_directories(empty);
  // The music package alone: the set's folder with its tracks and no picture.
  const std::string musicOnly = (assets.root / "music-only").string();
  // The folder and a sound it names really exist, so a test for the folder alone would take the
  // set as installed. What decides is that no picture is there.
  fs::create_directories(musicOnly + "/sounds");
  std::ofstream(musicOnly + "/sounds/hit.ogg") << "OggS";
  // Two hundred entries, each with a frame that is not there. Checked one by one they would give
  // two hundred lines, where a single line about the folder is wanted.
  std::string sprites;
  for (int i = 0; i < 200; ++i)
    sprites += std::string(i ? "," : "") + "\"s" + std::to_string(i) + "\": {\"animations\": "
               "{\"idle\": {\"frames\": [\"units/f" + std::to_string(i) + ".png\"]}}}";
  // Keeps only warnings and errors, so that plain information in the log does not upset the count
  // of lines.
  const auto warnings = [](const LogCapture& log) {
    std::vector<std::string> out;
    for (const LogLine& l : log.lines())
      if (l.level >= LogLevel::Warning) out.push_back(l.text);
    return out;
  };
  // The number of lines is compared as well as their text. In the first case the palette and the
  // sound are absent too, and neither may add a line. The wording changes to "pictures or sounds"
  // only where the mapping names no sprites. A broken mapping gives its own error first and then
  // the line about placeholders.
  const struct {
    const char* what;
    std::string doc;
    std::vector<std::string> says;  // one warning or error line each, in order
  } cases[] = {
      {"empty folder",
       "{\"root\": \"" + empty + "\", \"palette\": \"tc.cfg\", \"sprites\": {" + sprites +
           "}, \"sounds\": {\"hit\": \"sounds/hit.ogg\"}}",
       {"art: the free art set (Debian package wesnoth-1.16-data) is not installed: looked in " +
        empty + " (no pictures of the set there); drawing placeholders"}},
      {"music only",
       "{\"root\": \"" + musicOnly + "\", \"sprites\": {" + sprites +
           "}, \"sounds\": {\"hit\": \"sounds/hit.ogg\"}}",
       {"art: the free art set (Debian package wesnoth-1.16-data) is not installed: looked in " +
        musicOnly + " (no pictures of the set there); drawing placeholders"}},
      {"sounds only named",
       "{\"root\": \"" + empty + "\", \"sprites\": {}, \"sounds\": {\"hit\": \"sounds/hit.ogg\"}}",
       {"art: the free art set (Debian package wesnoth-1.16-data) is not installed: looked in " +
        empty + " (no pictures or sounds of the set there); drawing placeholders"}},
      {"not JSON", "{\"root\": \"" + empty + "\", \"sprites\": {",
       {"art.json: ", "art.json cannot be used: drawing placeholders"}},
      {"root not a folder name", "{\"root\": 5, \"sprites\": {}}",
       {"art.json: /root: expected the folder of the art set",
        "art.json cannot be used: drawing placeholders"}},
      {"no root", "{\"sprites\": {}}",
       {"art.json names no art set folder (\"root\"): drawing placeholders"}},
  };
  for (const auto& c : cases) {
    // Each case gets its own harness, so its log starts empty and a message given once in an
    // earlier case can be given again.
    plat::testing::Harness process;
    std::ofstream(assets.root / "art" / "art.json") << c.doc;
    Resources::setRoot(assets.root.string());
    ArtLibrary::get().setMode(ArtLibrary::Mode::Art);
    EXPECT_EQ(ArtLibrary::get().active(), nullptr) << c.what;
    // The second call must not repeat the lines; the count below would show it.
    EXPECT_EQ(ArtLibrary::get().active(), nullptr) << c.what;
    const std::vector<std::string> said = warnings(process.log());
    // said can be empty when this fails, so the message must not read said[0] without asking. The
    // assertion also guards the loop, which indexes both lists by the length of one.
    ASSERT_EQ(said.size(), c.says.size()) << c.what << ": " << (said.empty() ? "" : said[0]);
    for (size_t i = 0; i < said.size(); ++i)
      EXPECT_NE(said[i].find(c.says[i]), std::string::npos) << c.what << ": " << said[i];
  }
}

}  // namespace

namespace {

// The designers' check over a small assets folder: names kept as coded shapes are counted, and
// two heroes showing one picture (here through a skin) fail it, in any of the heroes' lists.
TEST(ArtLintTest, CountsCodedShapesAndFindsPicturesTwoHeroesShare) {
  // The assets folder lies inside the art folder, so the one destructor clears away both.
  ArtFolder art;
  const fs::path assets = art.root / "assets";
  fs::create_directories(assets / "art");
  fs::create_directories(assets / "sprites");
  // Each name listed here has an entry in the mapping written below, which is why the list of
  // missing ones has to stay empty.
  std::ofstream(assets / "sprites" / "catalog.json")
      << R"({"sprites": {"Hero/A": {}, "Hero/B": {}, "hpbar": {}, "weapon/0_0": {}, "weapon/1_0": {}}})";
  // Writes the mapping anew and checks it. The two arguments are the picture of Hero/B's skin p2
  // and that of weapon/1_0; everything else stays the same, so any sharing found comes from them.
  auto lint = [&](const std::string& heroB, const std::string& weapon1) {
    std::ofstream(assets / "art" / "art.json")
        << "{\"root\": \"" << art.root.string()
        << R"(", "sides": {"hero": {"color": ["#2e419b", "#ffffff", "#0f0f0f"]}}, "sprites": {
             "Hero/A": {"side": "hero", "animations": {"idle": {"frames": ["units/a-1.png"]}}},
             "Hero/B": {"side": "hero", "animations": {"idle": {"frames": ["units/a-2.png"]}},
                        "skins": {"p2": {"idle": {"frames": [")"
        << heroB << R"("]}}}},
             "weapon/0_0": {"image": "units/b.png"},
             "weapon/1_0": {"image": ")"
        << weapon1 << R"("},
             "hpbar": {"placeholder": true}}})";
    return lintArt(assets.string());
  };
  // Both arguments repeat a picture already in use: a-1 is the standing picture of Hero/A, and b
  // is that of weapon/0_0. That makes one fault in each list.
  ArtLintResult r = lint("units/a-1.png", "units/b.png");
  EXPECT_TRUE(r.missing.empty()) << r.missing.front();
  EXPECT_EQ(r.coded, std::vector<std::string>{"hpbar"});
  ASSERT_EQ(r.shared.size(), 2u);
  EXPECT_EQ(r.shared[0], "Hero/: heroes A and B both show units/a-1.png");
  // For names such as 1_0 the hero is the part before the underscore, so two ranks of one weapon
  // would not count as two heroes.
  EXPECT_EQ(r.shared[1], "weapon/: heroes 0 and 1 both show units/b.png");
  // Both arguments are the same picture again, but one is used under Hero/ and the other under
  // weapon/. Pictures are compared only within one list, so this is no fault.
  r = lint("units/a-3.png", "units/a-3.png");
  EXPECT_TRUE(r.shared.empty()) << r.shared.front();
}

}  // namespace

namespace {

// A hero's six skins must read as six figures of one hero: each fault put back into a clean
// mapping fails the check and names the hero and the skin (the pictures' rows come from a
// made-up measure, so no picture is decoded).
TEST(ArtLintTest, SkinFaultsNameTheHeroAndTheSkin) {
  // The check puts several files together: the catalogue, the prefab and the mapping, besides the
  // art folder. All are built here by hand, so the clean version must pass before any single fault
  // can mean something.
  ArtFolder art;
  const fs::path assets = art.root / "assets";
  fs::create_directories(assets / "art");
  fs::create_directories(assets / "sprites");
  fs::create_directories(assets / "prefabs");
  fs::create_directories(art.root / "units" / "line");
  fs::create_directories(art.root / "portraits");
  for (const char* f : {"units/line/page.png", "units/line/squire.png", "units/line/knight.png",
                        "units/line/baron.png", "units/line/duke.png", "units/line/king.png",
                        "units/line/king-raised.png", "portraits/squire.png",
                        "portraits/ogre.png"})
    std::ofstream(art.root / f) << "x";
  std::ofstream(assets / "sprites" / "catalog.json") << R"({"sprites": {"Hero/A": {}}})";
  // Ties the two names of the hero together: the object that shows the sprite Hero/A also carries
  // unit_No 0, and the portrait of that hero is the entry hero/0.
  std::ofstream(assets / "prefabs" / "Hero00.json")
      << R"({"name": "Hero00", "children": [{"name": "image", "components": [
           {"type": "SpriteRenderer", "sprite": "Hero/A"},
           {"type": "HeroScript", "unit_No": 0}]}]})";
  // Every picture shows rows 20 to 80 of 100, but a raised sword reaches the top.
  const PictureMeasure measure = [](const ArtMap&, const std::string& file) {
    // First row, last row and picture height. The usual figure covers 60 rows and the raised one
    // 80, and 80 / 60 is 1.33: the 33 % in the fault expected below.
    return file.find("raised") != std::string::npos ? PictureRows{0, 80, 100}
                                                     : PictureRows{20, 80, 100};
  };
  // Skins p2 to p6. The first figure, p1, is not listed, because it is the entry's own idle
  // animation with page.png; together they make six different pictures.
  const std::map<std::string, std::string> clean = {
      {"p2", "units/line/squire.png"}, {"p3", "units/line/knight.png"},
      {"p4", "units/line/baron.png"},  {"p5", "units/line/duke.png"},
      {"p6", "units/line/king.png"}};
  // Writes a mapping with the given skins and returns only the skin faults. extraP6 goes to the
  // front of the p6 object, so when it is not empty it must end with a comma. skins is taken by
  // value, and the caller's map stays as it was.
  auto lint = [&](std::map<std::string, std::string> skins, const std::string& extraP6,
                  const std::string& portrait) {
    std::string doc = "{\"root\": \"" + art.root.string() +
                      R"(", "sides": {"hero": {"color": ["#2e419b", "#ffffff", "#0f0f0f"]},
                        "gold": {"color": ["#d9a520", "#fff6c0", "#1a1000"]}}, "sprites": {
           "hero/0": {"image": ")" + portrait + R"("},
           "Hero/A": {"side": "hero", "animations": {"idle": {"frames": ["units/line/page.png"]}},
                      "skins": {)";
    bool first = true;
    // The map is sorted by key, so the skins are written from p2 to p6 whatever order the caller
    // filled it in.
    for (const auto& [skin, picture] : skins) {
      // The picture is pasted between quotes as it is. A text that closes the quote and opens
      // another, as the case of the raised sword does, therefore becomes two frames.
      doc += (first ? "" : ",") + ("\"" + skin + "\": {") + (skin == "p6" ? extraP6 : "") +
             "\"idle\": {\"frames\": [\"" + picture + "\"]}}";
      first = false;
    }
    doc += "}}}}";
    std::ofstream(assets / "art" / "art.json") << doc;
    return lintArt(assets.string(), measure).skinFaults;
  };
  // The portrait shows the squire, whom the hero wears as p2. A portrait may thus match a later
  // skin and need not show the first figure.
  EXPECT_EQ(lint(clean, "", "portraits/squire.png"), std::vector<std::string>{});
  // Without pictures to measure, the heights are not compared.
  EXPECT_TRUE(lintArt(assets.string()).skinFaults.empty());

  // skins lists only what differs from the clean set, and an empty picture means that the skin is
  // taken out. Other team colours do not excuse a repeated picture: p6 in gold still counts as p5.
  // A skin left out is reported as standing in p1's picture.
  const struct {
    const char* what;
    std::map<std::string, std::string> skins;
    std::string p6, portrait;
    std::string fault;
  } cases[] = {
      {"one picture in two colours", {{"p5", "units/line/duke.png"}, {"p6", "units/line/duke.png"}},
       R"("side": "gold", )", "portraits/squire.png",
       "hero A skin p6 stands in the same picture as skin p5 (units/line/duke.png)"},
      {"a skin left out shows the first", {{"p4", ""}}, "", "portraits/squire.png",
       "hero A skin p4 stands in the same picture as skin p1 (units/line/page.png)"},
      {"a standing frame a head taller", {{"p6", "units/line/king.png\", \"units/line/king-raised.png"}},
       "", "portraits/squire.png",
       "hero A skin p1 stands 33 % taller than skin p6 (at most 15 % apart)"},
      {"a portrait of another figure", {}, "", "portraits/ogre.png",
       "hero A portrait hero/0 (portraits/ogre.png) is of no figure the hero wears in its skins"},
  };
  for (const auto& c : cases) {
    // Starts from a copy of the clean set each time, so a case holds its own fault and nothing
    // left over from the one before.
    std::map<std::string, std::string> skins = clean;
    for (const auto& [skin, picture] : c.skins) {
      if (picture.empty()) skins.erase(skin);
      else skins[skin] = picture;
    }
    // Compared with the whole list, so a case also fails when its fault sets off a second one or
    // is reported twice.
    EXPECT_EQ(lint(skins, c.p6, c.portrait), std::vector<std::string>{c.fault}) << c.what;
  }
}

}  // namespace
