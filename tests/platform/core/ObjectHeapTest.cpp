#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "platform/core/ObjectHeap.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/testing/Harness.hpp"

namespace {

namespace heap = plat::objectheap;

bool aligned16(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % 16 == 0; }

TEST(ObjectHeap, PlacesComeBackBySizeAndKeepTheirContents) {
  const heap::Stats before = heap::stats();
  // Sizes that round to the same 16 bytes share freed places; others never do.
  void* a = heap::take(40);
  void* b = heap::take(48);
  void* c = heap::take(100);
  for (void* p : {a, b, c}) EXPECT_TRUE(aligned16(p));
  std::memset(a, 0xA5, 40);
  std::memset(b, 0x5A, 48);
  std::memset(c, 0x33, 100);
  EXPECT_EQ(heap::stats().live - before.live, 48u + 48u + 112u);
  heap::give(b, 48);
  void* d = heap::take(100);  // another size: not b's place
  EXPECT_NE(d, b);
  void* e = heap::take(33);   // rounds to 48: b's place again
  EXPECT_EQ(e, b);
  // Neither reuse wrote over what the others hold.
  for (size_t i = 0; i < 40; ++i) ASSERT_EQ(static_cast<unsigned char*>(a)[i], 0xA5);
  for (size_t i = 0; i < 100; ++i) ASSERT_EQ(static_cast<unsigned char*>(c)[i], 0x33);
  heap::give(a, 40);
  heap::give(c, 100);
  heap::give(d, 100);
  heap::give(e, 33);
  heap::give(nullptr, 16);  // nothing to give back
  EXPECT_EQ(heap::stats().live, before.live);
}

TEST(ObjectHeap, LargeObjectsAndManyChunks) {
  const heap::Stats before = heap::stats();
  // Past the largest size the general heap serves, and the heap's count does not move.
  void* big = heap::take(heap::kLargest + 1);
  std::memset(big, 1, heap::kLargest + 1);
  EXPECT_EQ(heap::stats().live, before.live);
  heap::give(big, heap::kLargest + 1);
  // More than a chunk holds: every place is distinct and writable, and all come back.
  std::vector<void*> got;
  std::set<void*> distinct;
  for (int i = 0; i < 1200; ++i) {
    void* p = heap::take(heap::kLargest);
    ASSERT_TRUE(aligned16(p));
    std::memset(p, i & 0xFF, heap::kLargest);
    got.push_back(p);
    distinct.insert(p);
  }
  EXPECT_EQ(distinct.size(), got.size());
  EXPECT_GT(heap::stats().chunks, before.chunks);
  for (size_t i = 0; i < got.size(); ++i)
    ASSERT_EQ(static_cast<unsigned char*>(got[i])[heap::kLargest - 1], i & 0xFF);
  for (void* p : got) heap::give(p, heap::kLargest);
  EXPECT_EQ(heap::stats().live, before.live);
}

// A component much larger than its base, destroyed through the base: the place goes back
// under the size it was taken with (a wrong size would hand it out again to smaller objects
// while it is still in use, or leak it).
struct Wide : plat::Component {
  PLAT_COMPONENT(Wide)
 public:
  static void describe(plat::Describe<Wide>&) {}
  char payload[700] = {};
};

TEST(ObjectHeap, SceneObjectsAndComponentsComeBackWhole) {
  if (!heap::kInUse) GTEST_SKIP() << "objects stay on the general heap in checked builds";
  plat::testing::Harness h;
  h.frame();
  const size_t live = heap::stats().live;
  for (int round = 0; round < 3; ++round) {
    plat::GameObject& parent = h.make("parent");
    plat::GameObject& child = h.make("child", &parent);
    child.addComponent<Wide>();
    parent.addComponent<Wide>();
    EXPECT_GE(heap::stats().live, live + 2 * sizeof(plat::GameObject) + 2 * sizeof(Wide));
    plat::destroy(parent);
    h.frame();
  }
  EXPECT_EQ(heap::stats().live, live);
}

}  // namespace
