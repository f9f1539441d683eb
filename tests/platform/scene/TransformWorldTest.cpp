// World placement through a chain of transforms stays right however the chain changes after it
// was read: moves, turns and scales of any ancestor, placing in world space, re-parenting, copies.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/scene/World.hpp"
#include "platform/testing/Harness.hpp"

using namespace plat;

namespace {

struct Placement {
  Vec3 pos;
  Mat3 linear;
  Vec3 euler;
  Vec3 scale;
};

// The world values straight from the local ones, walking up the chain.
Placement fromLocals(const Transform& t) {
  Mat3 local = Mat3::euler(t.localEulerAngles()) * Mat3::scale(t.localScale());
  if (!t.parent()) return {t.localPosition(), local, t.localEulerAngles(), t.localScale()};
  Placement p = fromLocals(*t.parent());
  return {p.pos + p.linear * t.localPosition(), p.linear * local, p.euler + t.localEulerAngles(),
          Vec3::scale(p.scale, t.localScale())};
}

void expectNear(Vec3 got, Vec3 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

void expectPlaced(const Transform& t) {
  const std::string name = t.gameObject().name();
  const Placement want = fromLocals(t);
  expectNear(t.position(), want.pos, name + " position");
  expectNear(t.eulerAngles(), want.euler, name + " eulerAngles");
  expectNear(t.lossyScale(), want.scale, name + " lossyScale");
  const Mat3 l = t.worldLinear();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(l.m[i][j], want.linear.m[i][j], 1e-5f) << name;
  const Vec3 p{1, 2, 0.5f};
  expectNear(t.transformPoint(p), want.pos + want.linear * p, name + " transformPoint");
  expectNear(t.inverseTransformPoint(want.pos + want.linear * p), p,
             name + " inverseTransformPoint");
  expectNear(t.transformDirection({1, 0, 0}), Mat3::euler(want.euler) * Vec3{1, 0, 0},
             name + " transformDirection");
}

struct Chain {
  Transform& root;
  Transform& mid;
  Transform& leaf;
  Transform& other;
};

void readAll(const Chain& c) {
  for (const Transform* t : {&c.root, &c.mid, &c.leaf, &c.other}) {
    (void)t->position();
    (void)t->transformDirection({0, 1, 0});
    (void)t->inverseTransformPoint({0, 0, 0});
  }
}

struct Change {
  const char* what;
  std::function<void(Chain&)> apply;
};

class TransformChain : public ::testing::TestWithParam<Change> {};

TEST_P(TransformChain, WorldValuesFollowEveryChangeAfterTheyWereRead) {
  plat::testing::Harness h;
  GameObject& root = h.make("root");
  GameObject& mid = h.make("mid", &root);
  GameObject& leaf = h.make("leaf", &mid);
  GameObject& other = h.make("other");
  root.transform().setLocalPosition({3, -1, 0});
  root.transform().setLocalEulerAngles({0, 0, 20});
  mid.transform().setLocalPosition({1, 2, 0});
  mid.transform().setLocalScale({2, 2, 1});
  mid.transform().setLocalEulerAngles({0, 0, -35});
  leaf.transform().setLocalPosition({0.5f, -0.25f, 1});
  other.transform().setLocalPosition({-4, 4, 0});
  other.transform().setLocalEulerAngles({0, 0, 90});
  other.transform().setLocalScale({0.5f, 3, 1});
  Chain c{root.transform(), mid.transform(), leaf.transform(), other.transform()};
  readAll(c);
  GetParam().apply(c);
  for (const Transform* t : {&c.root, &c.mid, &c.leaf, &c.other}) expectPlaced(*t);
  // Twice: what the reads above kept must not go stale on the next change either.
  readAll(c);
  GetParam().apply(c);
  for (const Transform* t : {&c.root, &c.mid, &c.leaf, &c.other}) expectPlaced(*t);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TransformChain,
    ::testing::Values(
        Change{"rootMoves", [](Chain& c) { c.root.setLocalPosition(c.root.localPosition() + Vec3{1, 1, 0}); }},
        Change{"rootTurns", [](Chain& c) { c.root.setLocalEulerAngles(c.root.localEulerAngles() + Vec3{0, 0, 30}); }},
        Change{"rootScales", [](Chain& c) { c.root.setLocalScale(Vec3::scale(c.root.localScale(), {2, 0.5f, 1})); }},
        Change{"rootTranslates", [](Chain& c) { c.root.translate({-2, 0.5f, 0}); }},
        Change{"midPlacedInTheWorld", [](Chain& c) { c.mid.setPosition(c.mid.position() + Vec3{0, 3, 0}); }},
        Change{"midTurnedInTheWorld", [](Chain& c) { c.mid.setEulerAngles(c.mid.eulerAngles() + Vec3{0, 0, 45}); }},
        Change{"leafMovesAlone", [](Chain& c) { c.leaf.setLocalPosition(c.leaf.localPosition() + Vec3{0, 0, -1}); }},
        Change{"midSwapsParentsKeepingItsPlace",
               [](Chain& c) { c.mid.setParent(c.mid.parent() == &c.root ? &c.other : &c.root); }},
        Change{"midSwapsParentsAsItWas",
               [](Chain& c) { c.mid.setParent(c.mid.parent() == &c.root ? &c.other : &c.root, false); }},
        Change{"leafLeavesAndComesBack",
               [](Chain& c) {
                 c.leaf.setParent(c.leaf.parent() ? nullptr : &c.mid);
                 c.mid.setLocalEulerAngles(c.mid.localEulerAngles() + Vec3{0, 0, 10});
               }},
        Change{"otherTakesTheRootThenMoves",
               [](Chain& c) {
                 c.root.setParent(c.root.parent() ? nullptr : &c.other);
                 c.other.setLocalPosition(c.other.localPosition() + Vec3{0.5f, 0, 0});
               }}),
    [](const ::testing::TestParamInfo<Change>& i) { return std::string(i.param.what); });

TEST(TransformWorld, CopiesArePlacedByTheirOwnChain) {
  plat::testing::Harness h;
  GameObject& holder = h.make("holder");
  GameObject& tmpl = h.make("tmpl", &holder);
  GameObject& part = h.make("part", &tmpl);
  holder.transform().setLocalPosition({5, 1, 0});
  holder.transform().setLocalEulerAngles({0, 0, 90});
  tmpl.transform().setLocalPosition({1, 0, 0});
  part.transform().setLocalPosition({0, 1, 0});
  const Vec3 partAt = part.transform().position();
  // Without a parent the copy keeps the template's world placement.
  GameObject& loose = h.world().instantiate(tmpl);
  Transform* loosePart = loose.transform().find("part");
  ASSERT_NE(loosePart, nullptr);
  expectNear(loosePart->position(), partAt, "loose part");
  expectPlaced(*loosePart);
  // Under a parent it follows that parent's later moves, and the template stays where it was.
  GameObject& under = h.world().instantiate(tmpl, &holder.transform());
  Transform* underPart = under.transform().find("part");
  ASSERT_NE(underPart, nullptr);
  (void)underPart->position();
  holder.transform().setLocalPosition({-5, 0, 0});
  expectPlaced(*underPart);
  expectPlaced(part.transform());
  expectNear(loosePart->position(), partAt, "loose part after the holder moved");
}

// A moved transform with children leaves its subtree to be marked stale later, in one pass:
// whatever reads a world value below it first (a grandchild, a child turned meanwhile, an
// ancestor read in between, a re-parenting, a destruction) still gets the values of the chain
// as it stands.
struct LaterMark {
  const char* what;
  std::function<void(Chain&, World&)> apply;
};

class TransformLaterMark : public ::testing::TestWithParam<LaterMark> {};

TEST_P(TransformLaterMark, ReadsBelowAMovedTransformSeeTheMove) {
  plat::testing::Harness h;
  GameObject& root = h.make("root");
  GameObject& mid = h.make("mid", &root);
  GameObject& leaf = h.make("leaf", &mid);
  GameObject& other = h.make("other");
  GameObject& side = h.make("side", &root);
  root.transform().setLocalEulerAngles({0, 0, 30});
  mid.transform().setLocalPosition({1, 2, 0});
  mid.transform().setLocalScale({2, 1, 1});
  leaf.transform().setLocalPosition({0.5f, -0.25f, 1});
  side.transform().setLocalPosition({-1, 0, 0});
  other.transform().setLocalPosition({-4, 4, 0});
  Chain c{root.transform(), mid.transform(), leaf.transform(), other.transform()};
  for (int round = 0; round < 3; ++round) {
    readAll(c);
    ASSERT_NE(c.root.find("side"), nullptr);
    (void)c.root.find("side")->position();
    GetParam().apply(c, h.world());
    // The deepest first: nothing between the change and this read marked the subtree.
    expectPlaced(c.leaf);
    for (const Transform* t : {&c.root, &c.mid, &c.other, c.root.find("side")}) expectPlaced(*t);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TransformLaterMark,
    ::testing::Values(
        LaterMark{"rootMoves", [](Chain& c, World&) { c.root.translate({1, -0.5f, 0}); }},
        LaterMark{"rootMovesReadMovesAgain",
                  [](Chain& c, World&) {
                    c.root.translate({1, 0, 0});
                    (void)c.root.position();  // the root is up to date, its subtree not yet
                    c.root.translate({0, 2, 0});
                  }},
        LaterMark{"rootMovesThenMidTurns",
                  [](Chain& c, World&) {
                    c.root.translate({-1, 0, 0});
                    c.mid.setLocalEulerAngles(c.mid.localEulerAngles() + Vec3{0, 0, 15});
                  }},
        LaterMark{"midMovesThenRootTurns",
                  [](Chain& c, World&) {
                    c.mid.setLocalPosition(c.mid.localPosition() + Vec3{0, 1, 0});
                    c.root.setLocalEulerAngles(c.root.localEulerAngles() + Vec3{0, 0, -20});
                  }},
        LaterMark{"rootMovesThenLeafChangesParent",
                  [](Chain& c, World&) {
                    c.root.translate({2, 2, 0});
                    c.leaf.setParent(c.leaf.parent() == &c.mid ? &c.other : &c.mid);
                  }},
        LaterMark{"rootMovesThenSideIsDestroyed",
                  [](Chain& c, World& w) {
                    c.root.translate({0, -1, 0});
                    if (Transform* s = c.root.find("side")) {
                      w.destroyImmediate(s->gameObject());
                      // Another in its place, for the next round.
                      w.createObject("side", &c.root).transform().setLocalPosition({-1, 0, 0});
                    }
                  }},
        LaterMark{"rootMovesThenMidIsCopied",
                  [](Chain& c, World& w) {
                    c.root.translate({0.5f, 0, 0});
                    GameObject& copy = w.instantiate(c.mid.gameObject(), &c.other);
                    Transform* part = copy.transform().find("leaf");
                    ASSERT_NE(part, nullptr);
                    expectPlaced(*part);
                    w.destroyImmediate(copy);
                  }},
        LaterMark{"aFrameRunsBetween",
                  [](Chain& c, World& w) {
                    c.root.translate({0, 0.25f, 0});
                    w.runFrame(1.0f / 60);
                  }}),
    [](const ::testing::TestParamInfo<LaterMark>& i) { return std::string(i.param.what); });

TEST(TransformWorld, AMovedTransformDestroyedBeforeItsSubtreeIsMarkedLeavesNothingBehind) {
  plat::testing::Harness h;
  GameObject& keep = h.make("keep");
  GameObject& keepChild = h.make("keepChild", &keep);
  for (int i = 0; i < 3; ++i) {
    GameObject& gone = h.make("gone");
    GameObject& part = h.make("part", &gone);
    (void)part.transform().position();
    gone.transform().translate({1, 0, 0});  // its subtree waits to be marked
    keep.transform().translate({0, 1, 0});
    if (i == 0) h.world().destroyImmediate(gone);
    else h.world().destroy(gone);
    h.frame();
    expectPlaced(keepChild.transform());
  }
}

// Marking passes the children it knows to be stale without reading them, by their places in
// the parent's list: a parent of more than 64 children, some read and some never, whose list
// changes in the middle (a child leaving, a reorder, a destruction, one added at the end)
// before the parent moves, still has every child and grandchild placed by its chain.
TEST(TransformWorld, ChildrenStayPlacedWhateverTheirParentsListDoes) {
  struct Case {
    const char* change;
    void (*apply)(Transform& parent, World& w);
  };
  const Case cases[] = {
      {"nothing", [](Transform&, World&) {}},
      {"a read child leaves from the middle",
       [](Transform& p, World&) { p.child(3)->setParent(nullptr); }},
      {"the last child made the first",
       [](Transform& p, World&) { p.child(p.childCount() - 1)->setAsFirstSibling(); }},
      {"a child past the 64th made the first, then another the last",
       [](Transform& p, World&) {
         p.child(66)->setSiblingIndex(0);
         p.child(1)->setAsLastSibling();
       }},
      {"a child destroyed and another added at the end",
       [](Transform& p, World& w) {
         w.destroyImmediate(p.child(6)->gameObject());
         w.createObject("late", &p).transform().setLocalPosition({0, -2, 0});
       }},
      {"a child taken from another parent",
       [](Transform& p, World& w) {
         GameObject& other = w.createObject("other");
         other.transform().setLocalPosition({5, 5, 0});
         GameObject& kid = w.createObject("adopted", &other.transform());
         kid.transform().setLocalPosition({1, 0, 0});
         (void)kid.transform().position();
         kid.transform().setParent(&p);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    plat::testing::Harness h;
    GameObject& parentObject = h.make("parent");
    Transform& parent = parentObject.transform();
    for (int i = 0; i < 70; ++i) {
      GameObject& kidObject = h.make("kid" + std::to_string(i), &parentObject);
      Transform& kid = kidObject.transform();
      kid.setLocalPosition({float(i), float(i % 5), 0});
      kid.setLocalEulerAngles({0, 0, float(i * 7)});
      if (i % 4 == 0) h.make("grandkid", &kidObject).transform().setLocalPosition({0, 1, 0});
    }
    auto readSome = [&](int every) {
      for (int i = 0; i < parent.childCount(); i += every) (void)parent.child(i)->position();
    };
    auto expectAll = [&] {
      for (const Transform* kid : parent.children()) {
        expectPlaced(*kid);
        for (const Transform* g : kid->children()) expectPlaced(*g);
      }
    };
    for (int round = 0; round < 3; ++round) {
      readSome(3);
      parent.translate({0.5f, 0, 0});
      readSome(2);
      c.apply(parent, h.world());
      parent.setLocalEulerAngles(parent.localEulerAngles() + Vec3{0, 0, 10});
      if (round == 1) h.frame();  // the marks made by the frame's own pass
      expectAll();
    }
  }
}

// The rotation matrix is the product of the three turns worked out with the library's cosine
// and sine, to the bit, also where angles are zero (of either sign) and skip the library calls.
TEST(TransformWorld, EulerMatrixMatchesTheThreeTurnsToTheBit) {
  auto turns = [](Vec3 deg) {
    const float k = kDeg2Rad;
    Mat3 rx, ry, rz;
    rx.m[1][1] = std::cos(deg.x * k), rx.m[1][2] = -std::sin(deg.x * k);
    rx.m[2][1] = std::sin(deg.x * k), rx.m[2][2] = std::cos(deg.x * k);
    ry.m[0][0] = std::cos(deg.y * k), ry.m[0][2] = std::sin(deg.y * k);
    ry.m[2][0] = -std::sin(deg.y * k), ry.m[2][2] = std::cos(deg.y * k);
    rz.m[0][0] = std::cos(deg.z * k), rz.m[0][1] = -std::sin(deg.z * k);
    rz.m[1][0] = std::sin(deg.z * k), rz.m[1][1] = std::cos(deg.z * k);
    return ry * (rx * rz);
  };
  const Vec3 angles[] = {{0, 0, 0},    {0, 0, 90},  {0, 0, -0.0f}, {-0.0f, 0, 37.5f},
                         {0, 180, 0},  {12, 0, 0},  {0, -0.0f, -45}, {30, 60, 90},
                         {0, 0, 1e-30f}, {0, 0, 360}};
  for (Vec3 a : angles) {
    const Mat3 got = Mat3::euler(a), want = turns(a);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        EXPECT_EQ(std::bit_cast<uint32_t>(got.m[i][j]), std::bit_cast<uint32_t>(want.m[i][j]))
            << a.x << " " << a.y << " " << a.z << " [" << i << "][" << j << "]";
  }
}

}  // namespace
