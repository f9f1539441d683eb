/*
 * Checks the UI widgets through their visible results: rectangles, drawn colours, text runs,
 * recorded calls. The fixtures load a JSON scene afresh for each test and look objects up by path,
 * while the plain tests build their objects in code on a harness. Input goes in as taps, drags and
 * wheel turns, and time passes only when a test asks for it. Expected positions are in canvas
 * units with y growing upwards, on a canvas of 1920 x 1080 units.
 */
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "UiProbe.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/GridLayoutGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PanelAnimation.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/ToggleGroup.hpp"
#include "platform/ui/VerticalLayoutGroup.hpp"

using namespace plat;

namespace {

// ToggleMusic has two bindings that run in the order written. The first has no "arg" and receives
// the toggle's new value; the second passes the fixed object ".", which is the toggle's own
// object. The tabs share one group and Tab0 starts on. The three toggles are set apart sideways so
// that a tap meets just one of them.
const char* kToggles = R"({"objects":[
  {"name":"EventSystem","components":[{"type":"EventSystem"}]},
  {"name":"Canvas","components":[{"type":"Canvas"},{"type":"UiProbe"}],"children":[
    {"name":"ToggleMusic","components":[{"type":"RectTransform","anchoredPosition":[-400,0]},{"type":"Image"},
      {"type":"Toggle","onValueChanged":[{"target":{"ref":"/Canvas"},"method":"OnToggle"},
                                        {"target":{"ref":"/Canvas"},"method":"OnToggleObject","arg":{"ref":"."}}]}]},
    {"name":"Tabs","components":[{"type":"ToggleGroup"}],"children":[
      {"name":"Tab0","components":[{"type":"RectTransform","anchoredPosition":[0,0]},{"type":"Image"},
        {"type":"Toggle","isOn":true,"group":{"ref":"/Canvas/Tabs#ToggleGroup"}}]},
      {"name":"Tab1","components":[{"type":"RectTransform","anchoredPosition":[200,0]},{"type":"Image"},
        {"type":"Toggle","group":{"ref":"/Canvas/Tabs#ToggleGroup"}}]}]}]}]})";

struct Toggles : UiFixture {
  void SetUp() override { load(kToggles); }
  // Returns the probe's own list, not a copy, so calls().clear() really empties the record between
  // two steps of a test.
  std::vector<std::string>& calls() { return obj("Canvas").getComponent<UiProbe>()->calls; }
  Toggle& toggle(const char* p) { return *obj(p).getComponent<Toggle>(); }
};

TEST_F(Toggles, NotifyOnlyOnChange) {
  Toggle& music = toggle("Canvas/ToggleMusic");
  music.setIsOn(false);  // already off
  EXPECT_TRUE(calls().empty());
  music.setIsOn(true);
  // The second identical call must add nothing: the two entries expected below are one change
  // heard by two bindings.
  music.setIsOn(true);
  EXPECT_EQ(calls(), (std::vector<std::string>{"toggle on", "toggle ToggleMusic"}));
  calls().clear();
  // Switches it off silently, so that the tap below has a change to make and the record holds that
  // change alone.
  music.setIsOnWithoutNotify(false);
  EXPECT_FALSE(music.isOn());
  EXPECT_TRUE(calls().empty());
  tap(centre("Canvas/ToggleMusic"));
  EXPECT_TRUE(music.isOn());
  EXPECT_EQ(calls(), (std::vector<std::string>{"toggle on", "toggle ToggleMusic"}));
  music.interactable = false;
  tap(centre("Canvas/ToggleMusic"));
  EXPECT_TRUE(music.isOn());
}

TEST_F(Toggles, GroupKeepsExactlyOneOn) {
  Toggle& t0 = toggle("Canvas/Tabs/Tab0");
  Toggle& t1 = toggle("Canvas/Tabs/Tab1");
  int changes0 = 0;
  // Counts changes of Tab0 while only Tab1 is tapped: being switched off by the group must notify
  // listeners just as a direct change does.
  t0.addListener([&](bool) { ++changes0; });
  tap(centre("Canvas/Tabs/Tab1"));
  EXPECT_TRUE(t1.isOn());
  EXPECT_FALSE(t0.isOn());
  EXPECT_EQ(changes0, 1);
  tap(centre("Canvas/Tabs/Tab1"));  // the last one on stays on
  EXPECT_TRUE(t1.isOn());
  t0.setIsOn(true);
  EXPECT_FALSE(t1.isOn());
  EXPECT_EQ(obj("Canvas/Tabs").getComponent<ToggleGroup>()->activeToggle(), &t0);
  // With this set, the group accepts having no toggle on, so switching off the last one leaves it
  // empty.
  obj("Canvas/Tabs").getComponent<ToggleGroup>()->allowSwitchOff = true;
  t0.setIsOn(false);
  EXPECT_FALSE(obj("Canvas/Tabs").getComponent<ToggleGroup>()->anyTogglesOn());
}

// No frame runs in this test, so each rectangle and scale factor must follow from the current
// values when it is read.
TEST(RectTransformTest, AnchorsPivotAndCanvasScaling) {
  plat::testing::Harness h;
  h.device().screenWidth = 960;
  h.device().screenHeight = 540;
  GameObject& canvas = h.make("Canvas");
  auto& cv = canvas.addComponent<Canvas>();
  EXPECT_FLOAT_EQ(cv.scaleFactor(), 0.5f);
  EXPECT_EQ(cv.size(), Vec2(1920, 1080));
  GameObject& panel = h.make("Panel", &canvas);
  auto& pr = panel.addComponent<RectTransform>();
  pr.anchorMin = {0, 0};
  pr.anchorMax = {1, 0};  // stretched along the bottom
  pr.pivot = {0.5f, 0};
  pr.sizeDelta = {-100, 200};
  pr.anchoredPosition = {0, 50};
  // Width is the parent's 1920 plus -100, height 0 plus 200. The pivot sits at the middle of the
  // anchors, x = 960, raised by 50, so the left edge is 960 - 1820 / 2 = 50. Screen values are
  // half of that.
  EXPECT_EQ(pr.canvasRect(), (Rect{50, 50, 1820, 200}));
  EXPECT_EQ(pr.screenRect(), (Rect{25, 25, 910, 100}));
  EXPECT_EQ(pr.offsetMin(), Vec2(50, 50));
  EXPECT_EQ(pr.offsetMax(), Vec2(-50, 250));
  // Moves only the lower left corner. The upper right one stays at (1870, 250), so the size grows
  // to 1870 x 250 and the pivot moves to x = 935.
  pr.setOffsetMin({0, 0});
  EXPECT_EQ(pr.canvasRect(), (Rect{0, 0, 1870, 250}));
  GameObject& icon = h.make("Icon", &panel);
  auto& ir = icon.addComponent<RectTransform>();
  ir.anchorMin = ir.anchorMax = {1, 1};
  ir.pivot = {1, 1};
  ir.sizeDelta = {100, 50};
  // The icon's upper right corner sits on the panel's, at (1870, 250); subtracting its size gives
  // (1770, 200).
  EXPECT_EQ(ir.canvasRect(), (Rect{1770, 200, 100, 50}));
  panel.transform().setLocalScale({2, 2, 1});  // scaled about the panel's pivot (935, 0)
  // Distances from the pivot double: 935 + 2 * (1770 - 935) = 2605 and 2 * 200 = 400. The size
  // doubles too.
  EXPECT_EQ(ir.canvasRect(), (Rect{2605, 400, 200, 100}));
  // A wider screen: the reference is matched half by width, half by height.
  h.device().screenWidth = 2400;
  h.device().screenHeight = 1080;
  // The width ratio is 1.25 and the height ratio 1; the factor is their geometric mean, about
  // 1.118, not the average 1.125.
  EXPECT_NEAR(cv.scaleFactor(), std::sqrt(2400.0f / 1920.0f), 1e-5);
}

TEST(TextTest, RichTextColoursAndLineBreaks) {
  plat::testing::Harness h;
  auto lines = Text::parse("Cost <color=#ff0000>120</color>\nok <b>now</b> <x>", Color{1, 1, 1, 1});
  ASSERT_EQ(lines.size(), 2u);
  // The closing tag stands right before the line break and must not leave an empty third run.
  ASSERT_EQ(lines[0].size(), 2u);
  EXPECT_EQ(lines[0][0], (TextRun{"Cost ", Color{1, 1, 1, 1}}));
  EXPECT_EQ(lines[0][1], (TextRun{"120", Color{1, 0, 0, 1}}));
  // Bold tags are dropped without splitting the run, since the colour is the same on both sides.
  ASSERT_EQ(lines[1].size(), 1u);
  EXPECT_EQ(lines[1][0].text, "ok now <x>");  // unknown tags stay as they are
  GameObject& o = h.make("t");
  auto& t = o.addComponent<Text>();
  t.text = "<color=#ffffff>1,000</color> / <color=#ff0000";  // an unclosed tag is text
  EXPECT_EQ(t.plainText(), "1,000 / <color=#ff0000");
  t.richText = false;
  EXPECT_EQ(t.plainText(), t.text);
  // The fallback list covers Korean, Japanese and Chinese after the Latin font.
  const auto& fonts = Text::fontFallback();
  ASSERT_GE(fonts.size(), 2u);
  bool cjk = false;
  for (const auto& f : fonts) cjk = cjk || f.find("CJK") != std::string::npos;
  EXPECT_TRUE(cjk);
  t.font = "Title";
  EXPECT_EQ(t.fonts().front(), "Title");
  // The text's own font goes in front of the fallback list and replaces nothing in it.
  EXPECT_EQ(t.fonts().size(), fonts.size() + 1);
}

// Shoelace formula: sums the cross products of neighbouring corners, with the last joined to the
// first. The absolute value makes the winding direction irrelevant, and an empty polygon gives 0.
float area(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2& u = p[i];
    const Vec2& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return std::fabs(a) / 2;
}

// Radial fills sweep an angle; at these amounts the share of the angle is the share of the area.
TEST(ImageTest, FillAmountCoversThatShareOfTheImage) {
  plat::testing::Harness h;
  auto& img = h.make("i").addComponent<Image>();
  // A full image has area 1, so the polygon is in units of the image and an area can be compared
  // with the fill amount directly.
  EXPECT_FLOAT_EQ(area(img.fillPolygon()), 1);
  img.imageType = ImageType::Filled;
  struct Case {
    FillMethod m;
    int origin;
    bool clockwise;
    float fill;
  };
  // For example, 0.125 of a full turn is 45 degrees, a triangle with two sides of 0.5 and so an
  // area of 0.125. An amount that isn't a multiple of 45 degrees would generally miss, because the
  // outline is a square and not a circle.
  const Case cases[] = {
      {FillMethod::Horizontal, 0, true, 0.25f}, {FillMethod::Horizontal, 1, true, 0.6f},
      {FillMethod::Vertical, 0, true, 0.3f},    {FillMethod::Vertical, 1, true, 0.9f},
      {FillMethod::Radial360, 0, true, 0.5f},   {FillMethod::Radial360, 2, false, 0.125f},
      {FillMethod::Radial360, 3, true, 0.75f},  {FillMethod::Radial180, 0, true, 0.5f},
      {FillMethod::Radial90, 0, true, 0.5f},    {FillMethod::Radial90, 2, false, 1.0f}};
  for (const auto& c : cases) {
    img.fillMethod = c.m;
    img.fillOrigin = c.origin;
    img.fillClockwise = c.clockwise;
    img.setFillAmount(c.fill);
    EXPECT_NEAR(area(img.fillPolygon()), c.fill, 1e-4) << int(c.m) << " " << c.origin;
  }
  img.fillMethod = FillMethod::Horizontal;
  img.fillOrigin = 1;
  img.setFillAmount(0.25f);
  for (Vec2 p : img.fillPolygon()) EXPECT_GE(p.x, 0.75f - 1e-6f);  // from the right
  img.setFillAmount(0);
  EXPECT_TRUE(img.fillPolygon().empty());
  // Amounts above 1 are limited to 1.
  img.setFillAmount(7);
  EXPECT_EQ(img.fillAmount(), 1.0f);
}

// The grid has three columns and Content grows downwards from the top of the view. c5 is inactive,
// to show that it takes no cell. In Column the children's width of 50 is to be overruled, while
// their heights 30 and 20 are kept.
const char* kLists = R"({"objects":[
  {"name":"EventSystem","components":[{"type":"EventSystem"}]},
  {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"name":"Scroll","components":[{"type":"RectTransform","sizeDelta":[400,300]},{"type":"Image"},
        {"type":"ScrollRect","content":{"ref":"Content#RectTransform"},"horizontal":false,"inertia":false}],
     "children":[
      {"name":"Content","components":[
         {"type":"RectTransform","anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"sizeDelta":[0,0]},
         {"type":"GridLayoutGroup","cellSize":[100,100],"spacing":[10,10],"paddingLeft":5,"paddingTop":5,
          "constraint":1,"constraintCount":3,"fitContent":true}],
       "children":[
         {"name":"c0","components":[{"type":"RectTransform"}]},{"name":"c1","components":[{"type":"RectTransform"}]},
         {"name":"c2","components":[{"type":"RectTransform"}]},{"name":"c3","components":[{"type":"RectTransform"}]},
         {"name":"c4","components":[{"type":"RectTransform"}]},{"name":"c5","active":false,"components":[{"type":"RectTransform"}]},
         {"name":"c6","components":[{"type":"RectTransform"}]}]}]},
    {"name":"Column","components":[{"type":"RectTransform","sizeDelta":[200,0]},
       {"type":"VerticalLayoutGroup","spacing":4,"controlChildSize":true,"fitContent":true}],
     "children":[{"name":"a","components":[{"type":"RectTransform","sizeDelta":[50,30]}]},
                 {"name":"b","components":[{"type":"RectTransform","sizeDelta":[50,20]}]}]}]}]})";

struct Lists : UiFixture {
  void SetUp() override { load(kLists); }
  Rect rect(const std::string& p) { return obj(p).getComponent<RectTransform>()->canvasRect(); }
};

TEST_F(Lists, GridAndColumnPlaceTheirActiveChildren) {
  // The scroll view spans x 760..1160, y 390..690; the content hangs from its top.
  EXPECT_EQ(rect("Canvas/Scroll/Content/c0"), (Rect{765, 585, 100, 100}));
  EXPECT_EQ(rect("Canvas/Scroll/Content/c2"), (Rect{985, 585, 100, 100}));
  EXPECT_EQ(rect("Canvas/Scroll/Content/c3"), (Rect{765, 475, 100, 100}));
  EXPECT_EQ(rect("Canvas/Scroll/Content/c6"), (Rect{985, 475, 100, 100}));  // c5 is off
  EXPECT_FLOAT_EQ(rect("Canvas/Scroll/Content").h, 5 + 2 * 100 + 10);
  Rect col = rect("Canvas/Column");
  // Heights 30 and 20 plus one spacing of 4. The first child is on top, so a starts 20 + 4 above
  // the column's lower edge.
  EXPECT_FLOAT_EQ(col.h, 54);
  EXPECT_EQ(rect("Canvas/Column/a"), (Rect{col.x, col.y + 24, 200, 30}));
  EXPECT_EQ(rect("Canvas/Column/b"), (Rect{col.x, col.y, 200, 20}));
}

TEST_F(Lists, ScrollViewFollowsTheDragAndStopsAtTheEnds) {
  // Eight visible children make three rows: 335 units, taller than the 300 of the view.
  obj("Canvas/Scroll/Content/c5").setActive(true);
  for (int i = 0; i < 3; ++i) {
    GameObject& c = h.make("more", &obj("Canvas/Scroll/Content"));
    c.addComponent<RectTransform>();
  }
  h.frame();
  auto& sr = *obj("Canvas/Scroll").getComponent<ScrollRect>();
  EXPECT_FLOAT_EQ(rect("Canvas/Scroll/Content").h, 5 + 4 * 100 + 30);
  EXPECT_NEAR(sr.normalizedPosition().y, 1, 1e-4);  // at the top
  Vec2 c{960, 540};
  drag(c, c + Vec2{0, 100}, 5);  // pull the list up by 100
  EXPECT_NEAR(rect("Canvas/Scroll/Content").y + rect("Canvas/Scroll/Content").h, 690 + 100, 1e-3);
  // The list has already moved 100 of its 135 units, so only 35 of these 400 can take effect.
  drag(c, c + Vec2{300, 400}, 5);  // past the bottom end: stops there, no sideways motion
  Rect cr = rect("Canvas/Scroll/Content");
  EXPECT_NEAR(cr.y, 390, 1e-3);
  EXPECT_NEAR(sr.normalizedPosition().y, 0, 1e-4);
  EXPECT_FLOAT_EQ(cr.x, 760);
  // Vertical position 1 is the top and 0 the bottom, so this undoes both drags before the wheel is
  // tried.
  sr.setNormalizedPosition({0, 1});
  EXPECT_NEAR(rect("Canvas/Scroll/Content").y + rect("Canvas/Scroll/Content").h, 690, 1e-3);
  h.input().feedMouseMove(c);
  h.input().feedWheel(-1);  // the wheel turned towards the player: the list moves up
  h.frame();
  EXPECT_NEAR(rect("Canvas/Scroll/Content").y + rect("Canvas/Scroll/Content").h, 690 + 20, 1e-3);
}

TEST(PanelAnimationTest, PlaysOnRealTimeResetsAndReportsItsEnd) {
  plat::testing::Harness h;
  GameObject& panel = h.make("Popup");
  panel.transform().setLocalScale({2, 2, 1});
  auto& group = panel.addComponent<CanvasGroup>();
  auto& probe = panel.addComponent<UiProbe>();
  auto& anim = panel.addComponent<PanelAnimation>();
  anim.duration = 0.5f;
  // A factor on the panel's own scale, not a scale of its own: 2 * 0.5 = 1 is where play() begins,
  // and the end is the panel's scale of 2.
  anim.startScale = {0.5f, 0.5f, 1};
  anim.finishedMessage = "panelDone";
  int ends = 0;
  anim.setOnFinished([&] { ++ends; });
  h.time().timeScale = 0;  // a popup pauses the game
  anim.play();
  EXPECT_EQ(panel.transform().localScale(), Vec3(1, 1, 1));
  EXPECT_EQ(group.alpha, 0);
  h.realSeconds(0.25f);
  EXPECT_TRUE(anim.isPlaying());
  EXPECT_GT(panel.transform().localScale().x, 1.0f);
  // 0.25 + 0.3 = 0.55 s is past the duration of 0.5 s. The callback and the named message must
  // each come once.
  h.realSeconds(0.3f);
  EXPECT_FALSE(anim.isPlaying());
  EXPECT_EQ(panel.transform().localScale(), Vec3(2, 2, 1));
  EXPECT_EQ(group.alpha, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(probe.calls, (std::vector<std::string>{"panel done"}));
  // Closed half way, reset, shown again: it starts over from the beginning.
  anim.play();
  h.realSeconds(0.2f);
  panel.setActive(false);
  // Must return to the start scale of 1, computed from the panel's own 2. Taking the half-grown
  // size as the base would make the popup end at a wrong size after each interruption.
  anim.reset();
  EXPECT_EQ(panel.transform().localScale(), Vec3(1, 1, 1));
  panel.setActive(true);
  anim.play();
  EXPECT_FLOAT_EQ(anim.progress(), 0);
  h.realSeconds(0.6f);
  // Two and not three: the run that was interrupted never reports an end.
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(panel.transform().localScale(), Vec3(2, 2, 1));
}

}  // namespace

namespace {

// Own names no target graphic, so its button acts on the Image beside it. Named points to its
// child Face, which leaves its own Image and the Label as the ones that must not change.
const char* kSwitchedOff = R"({"objects":[
  {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"name":"Own","components":[{"type":"RectTransform"},{"type":"Image","color":"#80c0ff"},{"type":"Button"}]},
    {"name":"Named","components":[{"type":"RectTransform"},{"type":"Image","color":"#ffffff"},
      {"type":"Button","targetGraphic":{"ref":"/Canvas/Named/Face#Image"}}],
     "children":[{"name":"Face","components":[{"type":"RectTransform"},{"type":"Image","color":"#ffffff"}]},
                 {"name":"Label","components":[{"type":"RectTransform"},{"type":"Text","text":"OK"}]}]}]}]})";

struct SwitchedOff : UiFixture {
  void SetUp() override { load(kSwitchedOff); }
  // Asks for the base type Graphic, so the same call serves an Image and a Text.
  Color drawn(const std::string& path) { return obj(path).getComponent<Graphic>()->drawColor(); }
};

TEST_F(SwitchedOff, AButtonThatIsNotInteractableGreysTheGraphicThatShowsIt) {
  // Copies taken while both buttons are interactable, to compare with later.
  const Color own = drawn("Canvas/Own"), face = drawn("Canvas/Named/Face");
  obj("Canvas/Own").getComponent<Button>()->interactable = false;
  obj("Canvas/Named").getComponent<Button>()->interactable = false;
  const Color tint = obj("Canvas/Own").getComponent<Button>()->disabledColor;
  // The tint is multiplied into the image's colour channel by channel, alpha included, rather than
  // replacing it.
  EXPECT_EQ(drawn("Canvas/Own"), Color(own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a));
  EXPECT_LT(drawn("Canvas/Named/Face").r, face.r) << "the named graphic is greyed";
  EXPECT_EQ(drawn("Canvas/Named"), Color(1, 1, 1, 1)) << "the button's own image is not named";
  EXPECT_EQ(drawn("Canvas/Named/Label"), Color(1, 1, 1, 1)) << "the caption keeps its colour";
  obj("Canvas/Own").getComponent<Button>()->interactable = true;
  // The tint must not be written into the image's stored colour, or the original could not come
  // back here.
  EXPECT_EQ(drawn("Canvas/Own"), own);
}

}  // namespace
