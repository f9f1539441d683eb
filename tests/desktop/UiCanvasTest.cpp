// The UI canvases through the desktop renderer: filled images, rich text, canvas-group alpha.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "PngImage.hpp"
#include "platform/backend/sdl/SdlBackend.hpp"
#include "platform/testing/Harness.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

using namespace plat;

namespace {

// The window's own background where nothing is drawn.
bool empty(SDL_Color c) { return c.r == 26 && c.g == 31 && c.b == 41; }

// Shrinks a rectangle by one pixel on every side, so that a shape's edge pixels, which rounding
// can give to either neighbour, don't count in a share. A 200 by 200 rectangle keeps 198 by 198.
Rect inner(Rect r) { return {r.x + 1, r.y + 1, r.w - 2, r.h - 2}; }

}  // namespace

TEST(UiCanvas, FilledImagesTextsAndGroupsAreDrawnOverTheWorld) {
  plat::testing::Harness h;
  sdl::SdlBackend::Options o;
  o.offscreen = true;
  o.audio = false;
  o.fixedDelta = 1.0f / 60;
  sdl::SdlBackend backend(h.context(), o);
  ASSERT_TRUE(backend.ok()) << backend.error();

  auto& canvasObj = h.make("Canvas");
  canvasObj.addComponent<RectTransform>();
  canvasObj.addComponent<Canvas>();
  // With no parent given the new object hangs under the canvas. The RectTransform is added before
  // the caller adds an Image or Text, and the returned pointer is used further down to ask for the
  // screen rectangle.
  auto place = [&](const std::string& name, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
    auto& obj = h.make(name, parent ? parent : &canvasObj);
    auto& rt = obj.addComponent<RectTransform>();
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    return &obj;
  };
  // A bar filled half way from the left.
  auto* bar = place("Bar", {-600, 300}, {300, 100});
  auto& barImg = bar->addComponent<Image>();
  barImg.color = Color(0.9f, 0.1f, 0.1f);
  barImg.imageType = ImageType::Filled;
  barImg.fillMethod = FillMethod::Horizontal;
  barImg.setFillAmount(0.5f);
  // A dial filled a quarter turn clockwise from the top: the upper right quarter.
  auto* dial = place("Dial", {0, 300}, {200, 200});
  auto& dialImg = dial->addComponent<Image>();
  dialImg.color = Color(0.1f, 0.8f, 0.2f);
  dialImg.imageType = ImageType::Filled;
  dialImg.fillMethod = FillMethod::Radial360;
  dialImg.fillOrigin = 2;
  dialImg.setFillAmount(0.25f);
  // Rich text.
  auto* label = place("Label", {0, -200}, {800, 120});
  auto& text = label->addComponent<Text>();
  text.text = "Coins <color=#ffff00>120</color>";
  text.fontSize = 72;
  text.alignment = TextAnchor::MiddleCenter;
  // Under a transparent group: not drawn.
  auto* hidden = place("Hidden", {600, -300}, {200, 200});
  hidden->addComponent<CanvasGroup>().alpha = 0;
  auto* ghost = place("Ghost", {0, 0}, {200, 200}, hidden);
  // The ghost itself is opaque white and has no group of its own. Only the alpha of its parent's
  // group can keep it from showing.
  ghost->addComponent<Image>().color = Color(1, 1, 1);

  // The process id in the name keeps test processes that run at the same time out of each other's
  // pictures.
  auto dir = std::filesystem::temp_directory_path() / ("castle_ui_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / "ui.png").string();
  backend.frame();
  // The picture is asked for between two frames, so it is the second frame that writes it. Its
  // success can be asked about only after that frame.
  backend.screenshotNextFrame(path);
  backend.frame();
  ASSERT_TRUE(backend.lastScreenshotOk());
  desktoptest::PngImage shot(path);
  // The directory goes before the next assertion, which would leave the test at once and the files
  // behind. The checks below work on the picture held by shot.
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(shot.s);

  auto red = [](SDL_Color c) { return c.r > 200 && c.g < 60; };
  auto green = [](SDL_Color c) { return c.g > 180 && c.r < 60; };
  auto yellow = [](SDL_Color c) { return c.r > 200 && c.g > 200 && c.b < 80; };
  auto notEmpty = [](SDL_Color c) { return !empty(c); };

  Rect b = bar->getComponent<RectTransform>()->screenRect();
  // Half the width must be nearly all red and the other half untouched: a fill of 0.5 cuts the bar
  // at b.x + b.w / 2.
  EXPECT_GT(shot.share(inner({b.x, b.y, b.w / 2, b.h}), red), 0.97f);
  EXPECT_EQ(shot.share(inner({b.x + b.w / 2, b.y, b.w / 2, b.h}), notEmpty), 0);

  // In these rectangles y grows upwards, so the upper half of the dial starts at d.y + hh and the
  // lower half at d.y.
  Rect d = dial->getComponent<RectTransform>()->screenRect();
  float hw = d.w / 2, hh = d.h / 2;
  EXPECT_GT(shot.share(inner({d.x + hw, d.y + hh, hw, hh}), green), 0.97f) << "upper right";
  EXPECT_EQ(shot.share(inner({d.x, d.y + hh, hw, hh}), notEmpty), 0) << "upper left";
  EXPECT_EQ(shot.share(inner({d.x, d.y, d.w, hh}), notEmpty), 0) << "lower half";

  Rect t = label->getComponent<RectTransform>()->screenRect();
  // Glyphs cover a small part of their box, so the bounds are low. The yellow count shows that the
  // colour tag was applied and not drawn as text.
  EXPECT_GT(shot.share(t, notEmpty), 0.03f);
  EXPECT_GT(shot.countIn(t, yellow), 100) << "the coloured run";

  Rect g = ghost->getComponent<RectTransform>()->screenRect();
  EXPECT_EQ(shot.share(g, notEmpty), 0) << "a transparent group hides its children";
}
