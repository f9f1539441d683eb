// The result popup's weapon drops: the draw after a battle and the row of item slots showing it.
#include "battle/BattleFinishPopScript.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "battle/BattleLobbyView.hpp"
#include "battle/BattleUi.hpp"
#include "core/BattleRules.hpp"
#include "core/GameData.hpp"
#include "core/SaveKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/context/Context.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {

using B = BattleFinishPopScript;

// Draws the items a battle gives, applies them to the hero weapons and rings in GameData, and
// shows them in a row of five slots. WeaponRandomGetFunction leaves its result in GetWeaponCount
// and the two Random_ arrays; showSlots then reads these to place, show and picture the slots, so
// the draw must run first. A fill without a drop sets the count to 0 and hides the slots itself.
// Saves go to prefs, and the flush is left to the calling fill.
GameData& data() { return GameData::getInstance(); }
void saveInt(std::string_view key, int32_t v) { plat::prefs().setInt(key, v); }

// Every hero's weapon counts and levels and the rings' saved.
void saveWeaponsAndRings(GameData& gd) {
  // Writes both tables whole, 20 * 2 ring values and 10 * 20 * 2 weapon values, so the draw need
  // not track which entries it changed.
  for (int j = 0; j < 20; ++j) {
    saveInt(SaveKeys::Hero_RingCount(j), gd.Hero_RingCount[size_t(j)]);
    saveInt(SaveKeys::Hero_RingLv(j), gd.Hero_RingLv[size_t(j)]);
    for (int h = 0; h < 10; ++h) {
      saveInt(SaveKeys::HeroWeaponCount(h, j), gd.heroWeaponCount(h)[size_t(j)]);
      saveInt(SaveKeys::HeroWeaponLv(h, j), gd.heroWeaponLv(h)[size_t(j)]);
    }
  }
}

// A boss-kill milestone in a stage battle gives a tier-9 weapon instead of the drop: the hero
// given it (the weapon opened and saved), or -1 when no milestone has one left to give.
int32_t bossKillWeapon(GameData& gd) {
  if (gd.BattleMode != BattleModes::Stage) return -1;
  // Milestone k serves heroes 2k and 2k + 1, one per call: milestone 1 gives hero 2 its weapon,
  // and a later win gives hero 3. The weapon is saved here because the draw returns early and
  // skips the full save.
  for (int k = 0; k < 5; ++k) {
    if (gd.Trophy3_Need_BossKill < gd.Trophy3_Need[size_t(k)]) continue;
    for (int h : {2 * k, 2 * k + 1}) {
      if (gd.heroWeaponLv(h)[9] >= 1) continue;
      gd.heroWeaponLv(h)[9] = 1;
      saveInt(SaveKeys::HeroWeaponLv(h, 9), 1);
      return h;
    }
  }
  return -1;
}

// The ten heroes in a random order, each once.
std::array<int32_t, 10> heroOrder(plat::Random& rnd) {
  std::array<int32_t, 10> order{};
  order.fill(-1);
  for (int i = 0; i < 10; ++i) {
    int32_t v;
    // Draws again while the number is among the i already placed. At most nine are taken, so a
    // free one is left to hit.
    do v = rnd.rangeInclusive(0, 9);
    while (std::find(order.begin(), order.begin() + i, v) != order.begin() + i);
    order[size_t(i)] = v;
  }
  return order;
}

}  // namespace

// ---- weapon drops --------------------------------------------------------------------------

plat::GameObject* B::slot(int i) const {
  const plat::Ref<plat::GameObject>* s[] = {&WeaponItem0, &WeaponItem1, &WeaponItem2,
                                            &WeaponItem3, &WeaponItem4};
  return s[i]->get();
}

plat::Text* B::copyText(int i) const {
  const plat::Ref<plat::Text>* t[] = {&WeaponGetTxt0, &WeaponGetTxt1, &WeaponGetTxt2,
                                      &WeaponGetTxt3, &WeaponGetTxt4};
  return t[i]->get();
}

void B::showSlots() {
  WinItemImageInit();
  // At least one slot is shown, even with a count of 0.
  const int32_t n = std::clamp(GetWeaponCount, 1, 5);
  centreSlots(n);
  for (int i = 0; i < n; ++i) BattleUi::showPanel(slot(i));
  WinWeaponImage();
}

void B::centreSlots(int n) {
  // The laid-out places are read once, before the row is first moved; reading them later would
  // take moved places for the layout. If a slot or its transform is missing, the list is emptied,
  // nothing moves, and the next fill tries again.
  if (slotX_.empty())
    for (int i = 0; i < 5; ++i) {
      plat::GameObject* o = slot(i);
      auto* rt = o ? o->getComponent<plat::RectTransform>() : nullptr;
      if (!rt) return slotX_.clear();
      slotX_.push_back(rt->anchoredPosition.x);
    }
  // The row keeps the laid-out spacing; its middle is the five's middle, under the caption.
  const float step = slotX_[1] - slotX_[0];
  const float middle = (slotX_.front() + slotX_.back()) / 2;
  for (int i = 0; i < 5; ++i) {
    plat::GameObject* o = slot(i);
    auto* rt = o ? o->getComponent<plat::RectTransform>() : nullptr;
    if (!rt) continue;
    // With slots laid out at -200 to 200 in steps of 100, two items stand at -50 and 50, three at
    // -100, 0 and 100. Unused slots return to their own place.
    rt->anchoredPosition.x =
        i < n ? middle + (float(i) - float(n - 1) / 2) * step : slotX_[size_t(i)];
  }
  // The caption rides on the first slot: it is put back over the row's middle.
  plat::GameObject* first = slot(0);
  auto* firstRt = first ? first->getComponent<plat::RectTransform>() : nullptr;
  plat::Text* caption = BattleFinishItemsCaption.get();
  auto* captionRt = caption ? caption->getComponent<plat::RectTransform>() : nullptr;
  // The caption's x counts from its parent slot, so the slot's shift is taken off: a first slot at
  // -50 and a middle of 0 give 50.
  if (firstRt && captionRt) captionRt->anchoredPosition.x = middle - firstRt->anchoredPosition.x;
}

void B::WeaponRandomGetFunction(int32_t p) {
  GameData& gd = data();
  plat::Random& rnd = plat::random();
  // Full hundreds are sure items and the rest is the chance of one more: 250 gives 2, or 3 when
  // the draw is below 50.
  int32_t n = gd.WeaponPlus / 100;
  if (gd.WeaponPlus % 100 >= 1 && rnd.rangeExclusive(0, 100) < gd.WeaponPlus % 100) n += 1;
  plat::log::debug("GameData.getInstance().WeaponPlus " + std::to_string(gd.WeaponPlus));
  if (gd.BattleMode == BattleModes::Survival) n = rnd.rangeInclusive(4, 5);
  n = std::clamp(n, 1, 5);

  const auto copyTexts = [this](int32_t copies) {
    for (int i = 0; i < 5; ++i)
      if (plat::Text* t = copyText(i)) t->text = "x" + std::to_string(copies);
  };

  // A milestone weapon replaces the normal drop entirely: one item, one copy, whatever p is.
  if (const int32_t h = bossKillWeapon(gd); h >= 0) {
    Random_GetWeaponNo[0] = h;
    Random_GetWeaponClass[0] = 9;
    GetWeaponCount = temp_GetWeaponCount = 1;
    copyTexts(1);
    return;
  }

  std::array<int32_t, 10> order = heroOrder(rnd);
  if (gd.BattleMode == BattleModes::Boss) {
    // Entry 10 stands for a ring. It comes first and n is 1, so the loop ends before it reaches a
    // hero.
    order[0] = 10;
    n = 1;
  }
  const int32_t open = int32_t(std::count_if(gd.UnitOpen.begin(), gd.UnitOpen.end(),
                                             [](int32_t o) { return o > 0; }));
  // No more items than open heroes. With none open the count is 0, and a boss win then gives no
  // ring either.
  n = std::min(n, open);
  temp_GetWeaponCount = GetWeaponCount = n;

  // Fills the arrays from the back: of three items the first goes to index 2, the last to index 0.
  // Entries past the count keep old values, which the picture code does not read.
  const auto record = [this](int32_t w, int32_t c) {
    temp_GetWeaponCount -= 1;
    Random_GetWeaponNo[size_t(temp_GetWeaponCount)] = w;
    Random_GetWeaponClass[size_t(temp_GetWeaponCount)] = c;
  };
  // A further pass gives heroes a second item when others were skipped for having no weapon. A
  // pass with one able hero places at least one item, so five passes cover the largest count, and
  // the limit ends the loop when no hero can take any.
  for (int pass = 0; pass < 5 && temp_GetWeaponCount > 0; ++pass) {
    for (int32_t e : order) {
      if (temp_GetWeaponCount <= 0) break;
      if (e == 10) {
        // The ring repeats every ten boss levels: 1 and 11 give ring 0, 10 and 20 give ring 9. The
        // added 10 keeps the index in range for a level of 0.
        const size_t r = size_t(((gd.OldBoss_currentLevel - 1) % 10 + 10) % 10);
        // The first drop of a ring just opens it at level 1; the p copies count from the second
        // drop on.
        if (gd.Hero_RingLv[r] < 1)
          gd.Hero_RingLv[r] = 1;
        else
          gd.Hero_RingCount[r] += p;
        record(10, int32_t(r));
        continue;
      }
      if (gd.UnitOpen[size_t(e)] != 1) continue;
      auto& lv = gd.heroWeaponLv(e);
      auto& count = gd.heroWeaponCount(e);
      // Finds the highest tier the hero owns; the drop goes to that tier or opens the next.
      int t = 9;
      while (t >= 0 && lv[size_t(t)] < 1) --t;
      if (t < 0) continue;
      const int32_t v = lv[size_t(t)];
      if (v <= 9) {
        count[size_t(t)] += p;
        record(e, t);
      } else if (t <= 7) {
        // A weapon at level 10 or more opens the next tier instead of gaining copies: tier 3 at
        // level 10 opens tier 4 at level 1.
        lv[size_t(t + 1)] = 1;
        record(e, t + 1);
      } else if (t == 8) {
        // Tier 9 is not opened by this path but by bossKillWeapon, so a full tier 8 gains a single
        // copy.
        count[8] += 1;
        record(e, 8);
      } else {
        count[9] += p;
        record(e, 9);
      }
    }
  }
  saveWeaponsAndRings(gd);
  copyTexts(p);
}

int32_t B::SameWeaponRandomGetFunction() const {
  const GameData& gd = data();
  if (gd.BattleMode != BattleModes::Boss) return 5;
  // Ten boss levels share one table entry: 1 to 10 use entry 0, 11 to 20 entry 1. Levels beyond
  // the table use its last entry.
  const int32_t band = std::clamp((gd.OldBoss_currentLevel - 1) / 10, 0,
                                  int32_t(gd.RingGet.size()) - 1);
  return gd.RingGet[size_t(band)];
}

void B::WinItemImageInit() {
  for (int i = 0; i < 5; ++i)
    if (plat::GameObject* s = slot(i)) {
      s->setActive(false);
      // DontRequire lets a slot without a handler for the message pass.
      s->sendMessage("reset", {}, plat::Send::DontRequire);
    }
}

void B::WinWeaponImage() {
  const BattleLobbyView* lobbyC = lobbyController();
  if (!lobbyC) return;
  for (int i = 0; i < GetWeaponCount && i < 5; ++i) {
    const int32_t w = Random_GetWeaponNo[size_t(i)], c = Random_GetWeaponClass[size_t(i)];
    if (w < 0 || w > 10) continue;  // not a drop record: the slot keeps its picture
    // Rings are table 0, hero w's weapons table w + 1.
    const std::vector<std::string>* table = lobbyC->weaponSprites(w == 10 ? 0 : w + 1);
    plat::Image* img = ItemImage[size_t(i)].get();
    // A class outside the sprite table leaves the slot's picture unchanged.
    if (img && table && c >= 0 && size_t(c) < table->size()) img->sprite = (*table)[size_t(c)];
  }
}
