// The layout components: grid rows spread evenly (half-even rounding of the gap), the 16:9
// viewport with bars, and the text fade of one step a frame.
#include <gtest/gtest.h>

#include "lobby/templates/Camera17x9.hpp"
#include "lobby/templates/FFGrid.hpp"
#include "lobby/templates/FadeText.hpp"
#include "lobby/templates/GridScaler.hpp"
#include "lobby/templates/GridScaler2.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/testing/Harness.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/GridLayoutGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {

// Checks small layout and effect components, most of them by running frames in a headless harness
// and reading the result. The row gap is tested first as a pure function, then through a real grid
// whose component recomputes when its rectangle changes size. The camera, text fade and object
// gathering tests each build their own scene, so no state passes between them.
TEST(GridScaler, TheGapIsTheSpareHeightSharedByRowsPlusOneRoundedHalfToEven) {
  struct Case {
    float height, cell;
    int rows, gap;
  };
  // The gap is (height - rows x cell) / (rows + 1): (500 - 300) / 4 = 50. Ties go to the even
  // number, so 12.5 becomes 12 but 13.5 becomes 14, and -24.5 becomes -24. With -1 rows the
  // divisor would be 0, and the result is 0 instead.
  const Case cases[] = {
      {.height = 500, .cell = 100, .rows = 3, .gap = 50},
      {.height = 350, .cell = 100, .rows = 3, .gap = 12},   // 12.5
      {.height = 354, .cell = 100, .rows = 3, .gap = 14},   // 13.5
      {.height = 355, .cell = 100, .rows = 3, .gap = 14},   // 13.75
      {.height = 352, .cell = 100, .rows = 3, .gap = 13},   // 13.0
      {.height = 200, .cell = 100, .rows = 3, .gap = -25},  // lower than its rows
      {.height = 202, .cell = 100, .rows = 3, .gap = -24},  // -24.5
      {.height = 300, .cell = 100, .rows = 0, .gap = 300},
      {.height = 300, .cell = 100, .rows = -1, .gap = 0},  // a broken grid spreads nothing
  };
  for (const Case& c : cases)
    EXPECT_EQ(GridScaler::rowGap(c.height, c.cell, c.rows), c.gap) << c.height << " " << c.rows;
}

class Grid : public ::testing::Test {
 protected:
  // Builds a canvas with one grid of three cells and adds the scaler last, when the rectangle and
  // grid it works on exist. rt and grid are null until this has run, so a test calls it before
  // reading them.
  template <class Scaler>
  Scaler& make(float height) {
    plat::GameObject& canvas = h.make("Canvas");
    canvas.addComponent<plat::RectTransform>();
    canvas.addComponent<plat::Canvas>();
    plat::GameObject& o = h.make("Grid", &canvas);
    rt = &o.addComponent<plat::RectTransform>();
    rt->sizeDelta = {400, height};
    grid = &o.addComponent<plat::GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->constraint = plat::GridConstraint::FixedColumnCount;
    // One column puts the three cells in three rows, which must agree with the rows and
    // cell_height given to the scaler below.
    grid->constraintCount = 1;
    for (int i = 0; i < 3; ++i) h.make("Cell", &o).addComponent<plat::RectTransform>();
    auto& s = o.addComponent<Scaler>();
    s.rows = 3;
    s.cell_height = 100;
    // A start-up value unlike any expected gap, so a test can tell whether it was replaced.
    s.spacing = 7;
    return s;
  }
  // The cells' top edges below the grid's top.
  std::vector<float> cellTops() {
    std::vector<float> out;
    const plat::Rect g = rt->canvasRect();
    for (plat::Transform* c : rt->transform().children()) {
      const plat::Rect r = c->gameObject().getComponent<plat::RectTransform>()->canvasRect();
      // y grows upwards here, so a top edge is y + h and the distance down is the grid's top minus
      // the cell's.
      out.push_back((g.y + g.h) - (r.y + r.h));
    }
    return out;
  }
  plat::testing::Harness h;
  plat::RectTransform* rt = nullptr;
  plat::GridLayoutGroup* grid = nullptr;
};

TEST_F(Grid, RowsHaveEqualGapsAboveBetweenAndBelow) {
  make<GridScaler>(500);
  h.frames(2);
  EXPECT_EQ(grid->paddingTop, 50);
  EXPECT_EQ(grid->paddingBottom, 50);
  EXPECT_EQ(grid->spacing.x, 0) << "the first frame's recomputation drops the start-up spacing";
  EXPECT_EQ(grid->spacing.y, 50);
  // Each top is the previous one plus a cell and a gap: 50, 50 + 100 + 50 = 200, then 350.
  EXPECT_EQ(cellTops(), (std::vector<float>{50, 200, 350}));
}

TEST_F(Grid, AResizedRectangleChangesTheRowGapButNotThePadding) {
  auto& s = make<GridScaler2>(500);  // the second name behaves the same
  h.frames(2);
  // (354 - 300) / 4 = 13.5, which rounds to 14. Only the spacing follows; the padding keeps the 50
  // worked out for a height of 500.
  rt->sizeDelta.y = 354;
  h.frames(2);
  EXPECT_EQ(grid->spacing.y, 14);
  EXPECT_EQ(grid->paddingTop, 50);
  EXPECT_EQ(s.lastSize.y, 354);
  grid->spacing.y = 99;  // nothing recomputes while the size stays
  h.frame();
  EXPECT_EQ(grid->spacing.y, 99);
}

TEST(Camera17x9, FitsA169PictureWithBars) {
  struct Case {
    float w, h;
    plat::Rect want;
  };
  // A 16:9 picture 1080 high is 1920 wide, and 1920 / 2160 = 0.8889 leaves 0.0556 on each side. At
  // 1024 wide it is 576 high, and 576 / 768 = 0.75 leaves 0.125 above and below.
  const Case cases[] = {
      {.w = 2160, .h = 1080, .want = {0.0555556f, 0, 0.8888889f, 1}},  // bars left and right
      {.w = 1024, .h = 768, .want = {0, 0.125f, 1, 0.75f}},            // bars above and below
      {.w = 1920, .h = 1080, .want = {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    plat::testing::Harness h;
    // The screen size is set before the first frame, because the rectangle is read after that
    // single frame.
    h.device().screenWidth = int(c.w);
    h.device().screenHeight = int(c.h);
    plat::GameObject& o = h.make("Main Camera");
    auto& cam = o.addComponent<plat::Camera>();
    o.addComponent<Camera17x9>();
    h.frame();
    EXPECT_NEAR(cam.rect.x, c.want.x, 1e-5f) << c.w << "x" << c.h;
    EXPECT_NEAR(cam.rect.y, c.want.y, 1e-5f) << c.w << "x" << c.h;
    EXPECT_NEAR(cam.rect.w, c.want.w, 1e-5f) << c.w << "x" << c.h;
    EXPECT_NEAR(cam.rect.h, c.want.h, 1e-5f) << c.w << "x" << c.h;
  }
}

TEST(FadeText, FadesOneStepAFrameToWhiteAndStopsAtNothing) {
  plat::testing::Harness h;
  plat::GameObject& o = h.make("Hint");
  auto& text = o.addComponent<plat::Text>();
  // Green starts at 0.8 so that the turn to white can be seen; a white text would hide it.
  text.color = plat::Color(1, 0.8f, 0, 1);
  o.addComponent<FadeText>();
  h.frame();
  EXPECT_NEAR(text.color.a, 0.99f, 1e-5f);
  EXPECT_EQ(text.color.g, 1.0f) << "each step turns the text white";
  // 1 + 98 frames at 0.01 each leave about 0.01 of alpha; the next frame must land on exactly 0,
  // and later ones must not go below it.
  h.frames(98);
  EXPECT_GT(text.color.a, 0.0f) << "99 frames leave a trace";
  h.frame();
  EXPECT_EQ(text.color.a, 0.0f) << "gone after 100 frames";
  h.frames(5);
  EXPECT_EQ(text.color.a, 0.0f);
}

TEST(FFGrid, GathersObjectsWhereTheyStand) {
  plat::testing::Harness h;
  plat::GameObject& holder = h.make("Grid");
  holder.transform().setPosition({2, 1, 0});
  auto& grid = holder.addComponent<FFGrid>();
  plat::GameObject& figure = h.make("Figure");
  figure.transform().setPosition({5, 5, 0});
  // The call goes by method name, so the assertion also proves that a component on the holder
  // answers to it. The new parent must not move the figure in the world.
  ASSERT_TRUE(holder.sendMessage("AddChild", &figure));
  EXPECT_EQ(figure.transform().parent(), grid.m_myTrnsform);
  EXPECT_EQ(figure.transform().position(), (plat::Vec3{5, 5, 0}));
}

}  // namespace
