#!/usr/bin/env python3
"""Writes the lobby's progression screens as prefab files under assets/prefabs/.

The hero cards and hero list, the hero upgrade popup and its level-up effect, the lab, trophy and
shop panels with their cards, the weapon pack result panel and the formation editor. Layouts are
at the 1920x1080 reference of the lobby canvas. Run it again after changing a layout:

    python3 tools/progression_prefabs.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import text_fit_marks  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "prefabs")

PANEL = "#1b2333f0"
CARD = "#2c3850"
CARD_EDGE = "#46587a"
BUTTON = "#3f8f4f"
BUTTON_BLUE = "#3a6fb0"
CLOSE = "#a03a3a"
BAR_BACK = "#111722"
BAR = "#e0b040"
GOLD = "#ffd75e"
GREY = "#9aa4b8"
LOCK = "#000000c8"
# The heroes' figures (sprite names of the art mapping), by hero number.
HERO_FIGURES = ["Hero/Sword", "Hero/Barbarian", "Hero/Centaurus", "Hero/Soldier", "Hero/Psychic",
                "Hero/Dark", "Hero/Lizardman", "Hero/Sorcerer", "Hero/Necromancer", "Hero/Batman"]


def rect(x=0, y=0, w=100, h=100, anchor=None, pivot=None):
    r = {"type": "RectTransform", "anchoredPosition": [x, y], "sizeDelta": [w, h]}
    if anchor:
        r["anchorMin"], r["anchorMax"] = anchor
    if pivot:
        r["pivot"] = pivot
    return r


def node(name, r, comps=(), children=(), active=True):
    o = {"name": name, "components": [r] + list(comps)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def text(name, x, y, w, h, s="", size=28, align=4, color="#ffffff", active=True, key=None):
    """A UI text; with `key` it shows that text key in the selected language."""
    comps = [{"type": "Text", "text": s, "fontSize": size, "alignment": align,
              "color": color, "raycastTarget": False}]
    if key:
        comps.append({"type": "TextLocalizer", "key": key})
    return node(name, rect(x, y, w, h), comps, active=active)


def image(name, x, y, w, h, color="#ffffff", sprite="", children=(), raycast=False, extra=None,
          active=True):
    img = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        img["sprite"] = sprite
    if extra:
        img.update(extra)
    return node(name, rect(x, y, w, h), [img], children, active)


def bar(name, x, y, w, h, color=BAR):
    """A horizontal bar: back plate and a filled child named "Fill"."""
    return image(name, x, y, w, h, BAR_BACK, children=[
        node("Fill", rect(0, 0, 0, 0, anchor=([0, 0], [1, 1])),
             [{"type": "Image", "color": color, "raycastTarget": False, "imageType": 3,
               "fillMethod": 0, "fillOrigin": 0, "fillAmount": 0}])])


def button(name, x, y, w, h, label="", color=BUTTON, label_name="Label", size=28, click=None,
           down=None, up=None, children=(), interactable=True):
    b = {"type": "Button"}
    if click:
        b["onClick"] = click
    if down:
        b["onPointerDown"] = down
    if up:
        b["onPointerUp"] = up
    if not interactable:
        b["interactable"] = False
    kids = [text(label_name, 0, 0, w - 16, h - 8, label, size)] if label_name else []
    return node(name, rect(x, y, w, h),
                [{"type": "Image", "color": color}, b], kids + list(children))


def call(target, method, arg=None):
    c = {"target": {"ref": target}, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def panel_anim():
    return {"type": "PanelAnimation", "duration": 0.25}


def full_panel(name, comps, children, title_key=None):
    """A panel over the whole lobby: a dim back plate that catches every touch, and the
    "Window" that holds the panel's content (the lobby names its parts by paths below it:
    "Window/TitleTxt", "Window/btnClose", the shop's "Window/btnShopMenu<k>" and
    "Window/ShopScrollpanel<k>")."""
    kids = list(children)
    if title_key is not None:
        kids.insert(0, text("TitleTxt", 0, 495, 900, 70, "", 44, color=GOLD,
                            key=title_key or None))
    window = node("Window", rect(0, 0, 1900, 1040), [], kids)
    return node(name, rect(0, 0, 0, 0, anchor=([0, 0], [1, 1])),
                [{"type": "Image", "color": PANEL, "raycastTarget": True},
                 {"type": "CanvasGroup"}, panel_anim()] + list(comps), [window], active=False)


def write(name, root):
    path = os.path.join(OUT, name + ".json")
    text_fit_marks.mark(root, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(root, f, indent=1, ensure_ascii=False)
        f.write("\n")


def ref(path, comp=None):
    return {"ref": path + ("#" + comp if comp else "")}


# ---- Hero cards and the hero list ----

def hero_card():
    c = "/HeroCard/"
    comp = {"type": "UnitCardScript", "unit_No": 0,
            "JobText": ref(c + "JobText", "Text"), "LevelTxt": ref(c + "LevelTxt", "Text"),
            "Title_ATKTxt": ref(c + "Stats/Title_ATKTxt", "Text"),
            "Title_ATKSpeedTxt": ref(c + "Stats/Title_ATKSpeedTxt", "Text"),
            "Title_CriticalTxt": ref(c + "Stats/Title_CriticalTxt", "Text"),
            "ATKTxt": ref(c + "Stats/ATKTxt", "Text"),
            "ATKSpeedTxt": ref(c + "Stats/ATKSpeedTxt", "Text"),
            "CriticalTxt": ref(c + "Stats/CriticalTxt", "Text"),
            "SkillImage": ref(c + "Skill/SkillImage", "Image"),
            "SkillName": ref(c + "Skill/SkillName", "Text"),
            "Title_SkillTimeTxt": ref(c + "Skill/Title_SkillTimeTxt", "Text"),
            "SkillTimeTxt": ref(c + "Skill/SkillTimeTxt", "Text"),
            "SkillLvTxt": ref(c + "Skill/SkillLvTxt", "Text"),
            "SkillInfoTxt1": ref(c + "Skill/SkillInfoTxt1", "Text"),
            "UpgradeBtn": ref(c + "UpgradeBtn", "Button"),
            "CostPanel": ref(c + "UpgradeBtn/CostPanel"),
            "LockPanel": ref(c + "LockPanel"),
            "UpgardeTxt": ref(c + "UpgradeBtn/UpgardeTxt", "Text"),
            "LockTxt": ref(c + "LockPanel/LockTxt", "Text"),
            "skeletonGraphic": ref(c + "Figure", "SkeletonAnimation")}
    stats = node("Stats", rect(70, 110, 190, 140), [], [
        text("Title_ATKTxt", -35, 45, 130, 36, "", 19, 3, GREY),
        text("ATKTxt", 55, 45, 90, 36, "", 24, 5),
        text("Title_ATKSpeedTxt", -35, 0, 130, 36, "", 19, 3, GREY),
        text("ATKSpeedTxt", 55, 0, 90, 36, "", 24, 5),
        text("Title_CriticalTxt", -35, -45, 130, 36, "", 19, 3, GREY),
        text("CriticalTxt", 55, -45, 90, 36, "", 24, 5)])
    skill = node("Skill", rect(0, -65, 330, 190), [], [
        image("SkillImage", -125, 55, 64, 64, "#ffffff"),
        text("SkillName", 20, 70, 210, 34, "", 24, 3, GOLD),
        text("SkillLvTxt", 20, 38, 210, 30, "", 20, 3),
        text("Title_SkillTimeTxt", -60, 2, 180, 30, "", 20, 3, GREY),
        text("SkillTimeTxt", 110, 2, 100, 30, "", 20, 5),
        text("SkillInfoTxt1", 0, -58, 320, 86, "", 17, 0)])
    return node("HeroCard", rect(0, 0, 350, 470),
                [{"type": "Image", "color": CARD}, comp], [
        image("Edge", 0, 0, 350, 470, CARD_EDGE, extra={"imageType": 0},
              children=[image("Inner", 0, 0, 342, 462, CARD)]),
        text("JobText", -40, 205, 250, 44, "", 30, 3, GOLD),
        text("LevelTxt", 130, 205, 80, 44, "", 30, 5),
        node("Figure", rect(-95, 110, 130, 150),
             [{"type": "Image", "color": "#ffffff", "sprite": HERO_FIGURES[0],
               "raycastTarget": False},
              {"type": "SkeletonAnimation", "skeleton": "LobbyHero", "skin": "p1",
               "animation": "idle"}]),
        stats, skill,
        button("UpgradeBtn", 0, -195, 300, 62, color=BUTTON, label_name=None, children=[
            text("UpgardeTxt", 0, 0, 280, 54, "", 28),
            node("CostPanel", rect(0, -40, 200, 30), [], [], active=False)]),
        image("LockPanel", 0, 0, 350, 470, LOCK, raycast=True, active=False, children=[
            text("LockIcon", 0, 40, 300, 80, "", 44, color=GREY, key="LockedTxt"),
            text("LockTxt", 0, -30, 320, 50, "", 30, color=GOLD)])])


def hero_list():
    """Two rows of five cards in "CardView", a viewport under the title that clips them; the
    wheel and a drag scroll its "Cards" to the last row."""
    cards = []
    for h in range(10):
        x = -760 + (h % 5) * 380
        y = 250 - (h // 5) * 500
        cards.append({"prefab": "HeroCard", "name": "UnitCard%d" % h,
                      "overrides": {"#UnitCardScript": {"unit_No": h},
                                    "#RectTransform": {"anchoredPosition": [x, y]},
                                    "Figure#Image": {"sprite": HERO_FIGURES[h]}}})
    view = "/UnitScrollPanel/Window/CardView"
    content = node("Cards", rect(0, 0, 1900, 990, anchor=([0.5, 1], [0.5, 1]), pivot=[0.5, 1]),
                   [], cards)
    return full_panel("UnitScrollPanel", [], [
        button("btnClose", 880, 490, 100, 80, "X", CLOSE, size=40),
        node("CardView", rect(0, -50, 1900, 920),
             [{"type": "Image", "color": "#00000000", "raycastTarget": True},
              {"type": "RectMask"},
              {"type": "ScrollRect", "content": ref(view + "/Cards"), "horizontal": False}],
             [content])], title_key="menuBtn_0")


# ---- Hero upgrade popup ----

def upgrade_pop():
    P = "/UnitUpgradePop/"
    self_arg = {"ref": "."}

    def hold(name, x, y, w, h, caption_name):
        return button(name, x, y, w, h, color=BUTTON, label_name=None,
                      down=[call("/UnitUpgradePop", "OnPointerDown", self_arg)],
                      up=[call("/UnitUpgradePop", "OnPointerUp", self_arg)],
                      children=[text(caption_name, 0, 0, w - 12, h - 8, "", 26)])

    # Left: the hero, its worn items and its six stats.
    figures = []
    for h in range(10):
        figures.append(node("Unit%d" % h, rect(0, 0, 220, 260),
                            [{"type": "Image", "color": "#ffffff", "sprite": HERO_FIGURES[h],
                              "raycastTarget": False},
                             {"type": "SkeletonAnimation", "skeleton": "LobbyHero", "skin": "p1",
                              "animation": "idle"}],
                            [text("Name", 0, -105, 220, 40, "", 22, color="#203040", key="Hero%d" % h)],
                            active=(h == 0)))
    rows = []
    for k in range(6):
        y = -40 - k * 58
        rows.append(node("Stat%d" % k, rect(0, y, 560, 54), [], [
            text("Title", -200, 0, 160, 50, "", 22, 3, GREY),
            text("Value", -30, 0, 160, 50, "", 24, 5),
            bar("Bar", 150, 0, 150, 16),
            text("Add", 255, 0, 100, 50, "", 22, 3, "#7fe08f")]))
    left = node("Hero", rect(-620, 10, 580, 900), [], [
        text("JobText", -90, 420, 380, 56, "", 40, 3, GOLD),
        text("Title_Lv", 140, 420, 80, 56, "", 28, 5, GREY, key="LevelShortTxt"),
        text("LevelTxt", 230, 420, 100, 56, "", 40, 3),
        node("Figures", rect(-140, 250, 220, 260), [], figures),
        text("DressClassTxt", -140, 100, 60, 36, "", 26, 4, GOLD),
        node("Weapon", rect(130, 320, 260, 120), [{"type": "Image", "color": CARD}], [
            image("EquipWeaponIcon", -80, 0, 90, 90),
            text("EquipWeaponNameTxt", 45, 20, 160, 60, "", 20, 3),
            text("Title_Class", 20, -35, 60, 30, "", 20, 3, GREY, key="LevelShortTxt"),
            text("EquipWeaponClassTxt", 75, -35, 60, 30, "", 22, 3)]),
        node("Ring", rect(130, 180, 260, 120), [{"type": "Image", "color": CARD}], [
            image("EmptyRingIcon", -80, 0, 90, 90, "#404a60"),
            image("EquipRingIcon", -80, 0, 90, 90),
            image("EquipRingClassIcon", -45, -35, 36, 30, "#202838"),
            text("EquipRingClassTxt", -45, -35, 36, 30, "", 20),
            text("EquipRingNameTxt", 45, 20, 160, 60, "", 20, 3),
            text("EquipRingEquipTxt", 100, -35, 40, 30, "", 22, 4, GOLD)]),
        text("UnitInfoTxt", 0, 60, 560, 70, "", 20, 0),
        text("Title_UnitStatAdd", 255, 10, 120, 36, "", 20, 3, GREY),
        node("Stats", rect(0, 0, 560, 400), [], rows)])

    # Middle: hero level and skill level.
    skill_rows = []
    for k in range(3):
        skill_rows.append(text("Title_SkillStat%d" % k, -130, -20 - k * 50, 200, 44, "", 22, 3,
                               GREY))
        skill_rows.append(text("SkillStat%d" % k, 40, -20 - k * 50, 140, 44, "", 24, 5))
        if k < 2:
            skill_rows.append(text("SkillStatAdd%d" % k, 170, -20 - k * 50, 110, 44, "", 22, 3,
                                   "#7fe08f"))
    middle = node("Upgrade", rect(-30, 10, 560, 900), [], [
        node("HeroLevel", rect(0, 330, 540, 200), [{"type": "Image", "color": CARD}], [
            image("CoinIcon", -160, 10, 40, 40, "#f0c020", "coin"),
            text("UnitUpgradeCostTxt", 0, 10, 260, 44, "", 28, 3),
            hold("UnitUpgradeBtn", 0, -55, 400, 70, "Title_UnitUpgradeBtnTxt")]),
        node("Skill", rect(0, -120, 540, 640), [{"type": "Image", "color": CARD}], [
            image("SkillIcon", -190, 250, 100, 100),
            text("SkillNameTxt", 40, 270, 320, 44, "", 28, 3, GOLD),
            text("Title_SkillLv", 10, 225, 80, 40, "", 22, 3, GREY, key="LevelShortTxt"),
            text("SkillLevelTxt", 90, 225, 120, 40, "", 26, 3),
            text("SkillClassTxt", 240, 225, 40, 40, "", 26, 3, GOLD),
            text("Title_SkillStatAdd", 170, 175, 110, 36, "", 20, 3, GREY),
            node("SkillStats", rect(0, 150, 540, 200), [], skill_rows),
            text("SkillInfoTxt1", 0, -60, 500, 150, "", 20, 0),
            image("BlueIcon", -160, -170, 40, 40, "#ffffff", "ui/bluestone"),
            text("SkillUpgradeCostTxt", 0, -170, 260, 44, "", 28, 3),
            hold("SkillUpgradeBtn", 0, -245, 400, 70, "Title_SkillUpgradeBtnTxt")])])

    # Right: the item section.
    cells = []
    for n in range(20):
        x = -216 + (n % 5) * 108
        y = 350 - (n // 5) * 108
        cells.append(button("Item%d" % n, x, y, 100, 100, color="#202838", label_name=None,
                            click=[call("/UnitUpgradePop", "WeaponBtnOnClick", n)], children=[
            image("Icon", 0, 4, 76, 76),
            image("Check", 0, 0, 100, 100, "#ffd75e60"),
            text("Equip", -32, 34, 36, 30, "", 22, 4, GOLD),
            text("Class", 30, -36, 40, 26, "", 20, 5)]))
    stat_rows = []
    for k in range(3):
        stat_rows.append(text("Title_WeaponStat%d" % k, -170, -k * 38, 200, 36, "", 20, 3, GREY))
        stat_rows.append(text("WeaponStat%d" % k, 20, -k * 38, 140, 36, "", 22, 5))
        stat_rows.append(text("WeaponStatAdd%d" % k, 160, -k * 38, 110, 36, "", 20, 3, "#7fe08f"))
    right = node("Items", rect(600, 10, 640, 900), [], [
        text("Title_ItemTitleTxt", 0, 420, 600, 50, "", 30, 3, GOLD),
        node("Cells", rect(0, 0, 640, 900), [], cells),
        node("Selected", rect(0, -255, 620, 430), [{"type": "Image", "color": CARD}], [
            text("WeaponInfoNameTxt", -60, 185, 420, 44, "", 26, 3, GOLD),
            text("Title_ItemLv", 190, 185, 60, 44, "", 22, 5, GREY, key="LevelShortTxt"),
            text("WeaponInfoClassTxt", 260, 185, 80, 44, "", 26, 3),
            text("WeaponEquipPossibleTxt", 0, 150, 580, 30, "", 18, 3, GREY),
            text("WeaponInfoTxt", 0, 112, 580, 50, "", 18, 0),
            text("WeaponAddInfoTxt", 0, 76, 580, 30, "", 18, 3, "#8fd0ff"),
            text("Title_WeaponStatAdd", 160, 46, 110, 28, "", 18, 3, GREY),
            node("WeaponStats", rect(0, 18, 600, 120), [], stat_rows),
            image("WeaponPartCostIcon", -250, -112, 46, 46),
            bar("WeaponPartProgressBarImage", -110, -112, 200, 22, "#4aa0ff"),
            text("WeaponPartUpgradeCostTxt", -110, -112, 200, 30, "", 20),
            image("CoinIcon", 60, -112, 36, 36, "#f0c020", "coin"),
            text("WeaponUpgradeCostTxt", 170, -112, 160, 40, "", 24, 3),
            hold("WeaponUpgradeBtn", -150, -175, 280, 60, "Title_WeaponUpgradeBtnTxt"),
            button("WeaponEquipBtn", 150, -175, 280, 60, color=BUTTON_BLUE, label_name=None,
                   click=[call("/UnitUpgradePop", "OnClick", self_arg)],
                   children=[text("Title_WeaponEquipBtnTxt", 0, 0, 270, 54, "", 26)])])])

    def texts(fmt, count):
        return [ref(P + fmt % k, "Text") for k in range(count)]

    comp = {"type": "UnitUpgradePop",
            "JobText": ref(P + "Window/Hero/JobText", "Text"),
            "LevelTxt": ref(P + "Window/Hero/LevelTxt", "Text"),
            "DressClassTxt": ref(P + "Window/Hero/DressClassTxt", "Text"),
            "UnitImageObject": [ref(P + "Window/Hero/Figures/Unit%d" % h) for h in range(10)],
            "skeletonGraphic": [ref(P + "Window/Hero/Figures/Unit%d" % h, "SkeletonAnimation")
                                for h in range(10)],
            "Title_UnitStatTxt": texts("Window/Hero/Stats/Stat%d/Title", 6),
            "Title_UnitStatAdd": ref(P + "Window/Hero/Title_UnitStatAdd", "Text"),
            "UnitStatTxt": texts("Window/Hero/Stats/Stat%d/Value", 6),
            "UnitStatAddTxt": texts("Window/Hero/Stats/Stat%d/Add", 6),
            "UnitStatProgressBarImage": [ref(P + "Window/Hero/Stats/Stat%d/Bar/Fill" % k, "Image")
                                         for k in range(6)],
            "EquipWeaponIcon": ref(P + "Window/Hero/Weapon/EquipWeaponIcon", "Image"),
            "EquipWeaponNameTxt": ref(P + "Window/Hero/Weapon/EquipWeaponNameTxt", "Text"),
            "EquipWeaponClassTxt": ref(P + "Window/Hero/Weapon/EquipWeaponClassTxt", "Text"),
            "EquipRingIcon": ref(P + "Window/Hero/Ring/EquipRingIcon", "Image"),
            "EquipRingClassIcon": ref(P + "Window/Hero/Ring/EquipRingClassIcon", "Image"),
            "EmptyRingIcon": ref(P + "Window/Hero/Ring/EmptyRingIcon", "Image"),
            "EquipRingNameTxt": ref(P + "Window/Hero/Ring/EquipRingNameTxt", "Text"),
            "EquipRingClassTxt": ref(P + "Window/Hero/Ring/EquipRingClassTxt", "Text"),
            "EquipRingEquipTxt": ref(P + "Window/Hero/Ring/EquipRingEquipTxt", "Text"),
            "UnitInfoTxt": ref(P + "Window/Hero/UnitInfoTxt", "Text"),
            "UnitUpgradeCostTxt": ref(P + "Window/Upgrade/HeroLevel/UnitUpgradeCostTxt", "Text"),
            "Title_UnitUpgradeBtnTxt": ref(
                P + "Window/Upgrade/HeroLevel/UnitUpgradeBtn/Title_UnitUpgradeBtnTxt", "Text"),
            "UnitUpgradeBtn": ref(P + "Window/Upgrade/HeroLevel/UnitUpgradeBtn", "Button"),
            "SkillIcon": ref(P + "Window/Upgrade/Skill/SkillIcon", "Image"),
            "SkillNameTxt": ref(P + "Window/Upgrade/Skill/SkillNameTxt", "Text"),
            "SkillLevelTxt": ref(P + "Window/Upgrade/Skill/SkillLevelTxt", "Text"),
            "Title_SkillStatTxt": texts("Window/Upgrade/Skill/SkillStats/Title_SkillStat%d", 3),
            "Title_SkillStatAdd": ref(P + "Window/Upgrade/Skill/Title_SkillStatAdd", "Text"),
            "SkillStatTxt": texts("Window/Upgrade/Skill/SkillStats/SkillStat%d", 3),
            "SkillStatAddTxt": texts("Window/Upgrade/Skill/SkillStats/SkillStatAdd%d", 2),
            "SkillClassTxt": ref(P + "Window/Upgrade/Skill/SkillClassTxt", "Text"),
            "SkillInfoTxt1": ref(P + "Window/Upgrade/Skill/SkillInfoTxt1", "Text"),
            "SkillUpgradeCostTxt": ref(P + "Window/Upgrade/Skill/SkillUpgradeCostTxt", "Text"),
            "Title_SkillUpgradeBtnTxt": ref(
                P + "Window/Upgrade/Skill/SkillUpgradeBtn/Title_SkillUpgradeBtnTxt", "Text"),
            "SkillUpgradeBtn": ref(P + "Window/Upgrade/Skill/SkillUpgradeBtn", "Button"),
            "Title_ItemTitleTxt": ref(P + "Window/Items/Title_ItemTitleTxt", "Text"),
            "WeaponItem": [ref(P + "Window/Items/Cells/Item%d" % n) for n in range(20)],
            "WeaponIcon": [ref(P + "Window/Items/Cells/Item%d/Icon" % n, "Image") for n in range(20)],
            "WeaponCheckImage": [ref(P + "Window/Items/Cells/Item%d/Check" % n, "Image")
                                 for n in range(20)],
            "WeaponEquipTxt": texts("Window/Items/Cells/Item%d/Equip", 20),
            "WeaponClassTxt": texts("Window/Items/Cells/Item%d/Class", 20)}
    S = "Window/Items/Selected/"
    for f in ["WeaponInfoNameTxt", "WeaponInfoClassTxt", "WeaponInfoTxt", "WeaponAddInfoTxt",
              "WeaponEquipPossibleTxt", "Title_WeaponStatAdd", "WeaponPartUpgradeCostTxt",
              "WeaponUpgradeCostTxt"]:
        comp[f] = ref(P + S + f, "Text")
    comp["Title_WeaponStatTxt"] = texts(S + "WeaponStats/Title_WeaponStat%d", 3)
    comp["WeaponStatTxt"] = texts(S + "WeaponStats/WeaponStat%d", 3)
    comp["WeaponStatAddTxt"] = texts(S + "WeaponStats/WeaponStatAdd%d", 3)
    comp["WeaponPartCostIcon"] = ref(P + S + "WeaponPartCostIcon", "Image")
    comp["WeaponPartProgressBarImage"] = ref(P + S + "WeaponPartProgressBarImage/Fill", "Image")
    comp["Title_WeaponUpgradeBtnTxt"] = ref(
        P + S + "WeaponUpgradeBtn/Title_WeaponUpgradeBtnTxt", "Text")
    comp["WeaponUpgradeBtn"] = ref(P + S + "WeaponUpgradeBtn", "Button")
    comp["Title_WeaponEquipBtnTxt"] = ref(P + S + "WeaponEquipBtn/Title_WeaponEquipBtnTxt", "Text")
    comp["WeaponEquipBtn"] = ref(P + S + "WeaponEquipBtn", "Button")

    back = image("Back", 0, 0, 1860, 1000, "#151c2a", raycast=True)
    return full_panel("UnitUpgradePop", [comp], [
        back, left, middle, right,
        button("btnClose", 880, 470, 90, 80, "X", CLOSE, size=40,
               click=[call("/UnitUpgradePop", "OnClick", self_arg)])])


def upgrade_effect():
    """The confirm popup's level-up effect: its caption "UpgradeText" (written by the confirmed
    action) pops, and the "levelup" animation ends with the event that closes the popup."""
    return node("UpgradeEffectObject", rect(0, 0, 0, 0, anchor=([0, 0], [1, 1])),
                [{"type": "Animator", "controller": "UpgradeEffect", "updateUnscaled": True},
                 {"type": "UpgradeEffectScript", "ConfirmPopIndex": 1,
                  "UpgradeTxtPopText": ref("/UpgradeEffectObject/UpgradeText")}],
                [text("UpgradeText", 0, 60, 900, 200, "", 90, color=GOLD)],
                active=False)



# ---- Lab ----

def lab_card():
    c = "/LabCard/"
    comp = {"type": "LabCardScript", "Lab_No": 0}
    for f in ["TitleText", "LevelTxt", "TitleLabStatTxt", "TitleLabStatAddTxt", "LabStatTxt",
              "LabStatAddTxt", "TitleLabEffectTxt"]:
        comp[f] = ref(c + f, "Text")
    comp["UpgradeBtn"] = ref(c + "UpgradeBtn", "Button")
    comp["CostTxt"] = ref(c + "UpgradeBtn/CostTxt", "Text")
    return node("LabCard", rect(0, 0, 1700, 120), [{"type": "Image", "color": CARD}, comp], [
        text("TitleText", -650, 25, 380, 50, "", 30, 3, GOLD),
        text("Title_Lv", -650, -25, 60, 40, "", 22, 3, GREY, key="LevelShortTxt"),
        text("LevelTxt", -570, -25, 120, 40, "", 26, 3),
        text("TitleLabStatTxt", -300, 25, 260, 40, "", 20, 3, GREY),
        text("LabStatTxt", -300, -20, 260, 44, "", 28, 3),
        text("TitleLabStatAddTxt", -60, 25, 200, 40, "", 20, 3, GREY),
        text("LabStatAddTxt", -60, -20, 200, 44, "", 28, 3, "#7fe08f"),
        text("TitleLabEffectTxt", 250, 0, 420, 100, "", 20, 3),
        button("UpgradeBtn", 700, 0, 260, 90, color=BUTTON, label_name=None,
               down=[call("/LabCard", "OnPointerDown")], up=[call("/LabCard", "OnPointerUp")],
               children=[image("GreenIcon", -90, 0, 40, 40, "#ffffff", "ui/greenstone"),
                         text("CostTxt", 20, 0, 160, 60, "", 30)])])


def lab_panel():
    cards = []
    for n in range(7):
        y = 360 - n * 130
        cards.append({"prefab": "LabCard", "name": "LabCard%d" % n,
                      "overrides": {"#LabCardScript": {"Lab_No": n},
                                    "#RectTransform": {"anchoredPosition": [0, y]}}})
    return full_panel("LabPanel", [], [
        button("btnClose", 880, 490, 100, 80, "X", CLOSE, size=40),
        node("Cards", rect(0, -40, 1800, 960), [], cards)], title_key="")


# ---- Trophies ----

def trophy_card():
    c = "/TrophyCard/"
    comp = {"type": "TrophyCardScript", "Trophy_No": 0,
            "ClassStarImage": [ref(c + "Stars/Star%d" % i, "Image") for i in range(5)],
            "TrophyNeedProgressBarImage": ref(c + "Bar/Fill", "Image")}
    for f in ["TrophyTitleText", "TitleTrophyNeedTxt", "TitleTrophyEffectTxt",
              "TitleTrophyStatTxt", "TitleTrophyStatAddTxt", "TrophyStatTxt", "TrophyStatAddTxt",
              "TrophyNeedTxt"]:
        comp[f] = ref(c + f, "Text")
    stars = [image("Star%d" % i, -80 + i * 40, 0, 36, 36, "#ffffff", "ui/star")
             for i in range(5)]
    return node("TrophyCard", rect(0, 0, 1700, 120), [{"type": "Image", "color": CARD}, comp], [
        text("TrophyTitleText", -640, 25, 400, 50, "", 30, 3, GOLD),
        node("Stars", rect(-640, -25, 220, 40), [], stars),
        text("TitleTrophyNeedTxt", -180, 30, 480, 40, "", 20, 3),
        bar("Bar", -180, -15, 480, 26, "#4aa0ff"),
        text("TrophyNeedTxt", -180, -15, 480, 30, "", 20),
        text("TitleTrophyEffectTxt", 250, 30, 360, 40, "", 20, 3, GREY),
        text("TitleTrophyStatTxt", 250, -20, 200, 40, "", 20, 3, GREY),
        text("TrophyStatTxt", 400, -20, 120, 44, "", 28, 3),
        text("TitleTrophyStatAddTxt", 600, 30, 200, 40, "", 20, 3, GREY),
        text("TrophyStatAddTxt", 600, -20, 200, 44, "", 28, 3, "#7fe08f")])


def trophy_panel():
    cards = []
    for n in range(7):
        cards.append({"prefab": "TrophyCard", "name": "TrophyCard%d" % n,
                      "overrides": {"#TrophyCardScript": {"Trophy_No": n},
                                    "#RectTransform": {"anchoredPosition": [0, 360 - n * 130]}}})
    return full_panel("TrophyPanel", [], [
        button("btnClose", 880, 490, 100, 80, "X", CLOSE, size=40),
        node("Cards", rect(0, -40, 1800, 960), [], cards)], title_key="")


def achievements_panel():
    """The twenty game-service achievements: four columns (the groups), five steps each, every
    entry its name over its state; a count line under the title."""
    p = "/AchievementsPanel/Window/"
    entries, names, states = [], [], []
    for g in range(4):
        for j in range(5):
            i = g * 5 + j
            name = "Entry%d" % i
            entries.append(image(name, -705 + g * 470, 270 - j * 150, 440, 130, CARD, children=[
                text("NameTxt", 0, 22, 400, 50, "", 32, color=GOLD),
                text("StateTxt", 0, -30, 400, 44, "", 28, color=GREY)]))
            names.append(ref(p + "Entries/" + name + "/NameTxt", "Text"))
            states.append(ref(p + "Entries/" + name + "/StateTxt", "Text"))
    view = {"type": "AchievementsPanel", "nameTxt": names, "stateTxt": states,
            "countTxt": ref(p + "CountTxt", "Text"), "reachedColor": GOLD, "openColor": GREY}
    return full_panel("AchievementsPanel", [view], [
        button("btnClose", 880, 490, 100, 80, "X", CLOSE, size=40,
               click=[call("/AchievementsPanel", "OnClick", {"ref": "."})]),
        text("CountTxt", 0, 425, 900, 50, "", 32, color=GREY),
        node("Entries", rect(0, -40, 1900, 900), [], entries)], title_key="achievementsTitle")


# ---- Shop ----

SHOP_TABS = [list(range(25, 34)), [12, 13, 14, 15], [16, 17, 18, 19], [20, 21, 22, 23], [34],
             [24]]


def shop_card():
    c = "/ShopCard/"
    comp = {"type": "ShopCardScript", "Shop_No": 12,
            "ShopTitleText": ref(c + "ShopTitleText", "Text"),
            "TitleShopPanel1": ref(c + "TitleShopPanel1"),
            "TitleShopStatTxt1": ref(c + "TitleShopPanel1/TitleShopStatTxt1", "Text"),
            "TitleShopStatTxt2": ref(c + "TitleShopPanel1/TitleShopStatTxt2", "Text"),
            "TitleShopStatTxt3": ref(c + "TitleShopPanel1/TitleShopStatTxt3", "Text"),
            "TitleShopPanel0": ref(c + "TitleShopPanel0"),
            "TitleShopStatTxt0": ref(c + "TitleShopPanel0/TitleShopStatTxt0", "Text"),
            "CostPanel": ref(c + "BuyBtn/CostPanel"),
            "LockPanel": ref(c + "LockPanel"),
            "BuyPanel": ref(c + "BuyBtn/BuyPanel"),
            "BuyBtn": ref(c + "BuyBtn", "Button"),
            "CostTxt": ref(c + "BuyBtn/CostPanel/CostTxt", "Text"),
            "BuyTxt": ref(c + "BuyBtn/BuyPanel/BuyTxt", "Text")}
    return node("ShopCard", rect(0, 0, 340, 360), [{"type": "Image", "color": CARD}, comp], [
        text("ShopTitleText", 0, 145, 320, 56, "", 28, 4, GOLD),
        image("Picture", 0, 55, 110, 110, "#e05050", "ui/shopitem"),
        node("TitleShopPanel0", rect(0, -45, 320, 70), [], [
            text("TitleShopStatTxt0", 0, 0, 320, 70, "", 20)]),
        node("TitleShopPanel1", rect(0, -60, 320, 90), [], [
            text("TitleShopStatTxt1", 0, 30, 320, 30, "", 18),
            text("TitleShopStatTxt2", 0, 0, 320, 30, "", 18),
            text("TitleShopStatTxt3", 0, -30, 320, 30, "", 18)], active=False),
        button("BuyBtn", 0, -135, 280, 64, color=BUTTON, label_name=None,
               click=[call("/ShopCard", "BuyBtnOnClick", 312)], children=[
            node("CostPanel", rect(0, 0, 260, 60), [], [
                image("RubyIcon", -80, 0, 40, 40, "#ffffff", "ui/ruby"),
                text("CostTxt", 20, 0, 160, 56, "", 30)]),
            node("BuyPanel", rect(0, 0, 260, 60), [], [
                text("BuyTxt", 0, 0, 260, 56, "", 30)], active=False)]),
        image("LockPanel", 0, 0, 340, 360, LOCK, active=False)])


def shop_panel():
    tabs, lists = [], []
    for k, cards in enumerate(SHOP_TABS):
        tabs.append(button("btnShopMenu%d" % k, -750 + k * 300, 400, 280, 80,
                           color=BUTTON_BLUE, label_name=None, children=[
            image("Check", 0, -44, 280, 8, GOLD),
            text("TitleTxt", 0, 0, 270, 70, "", 28)]))
        inst = []
        for i, n in enumerate(cards):
            x = -740 + (i % 5) * 370
            y = 130 - (i // 5) * 380
            inst.append({"prefab": "ShopCard", "name": "ShopCard%d" % n,
                         "overrides": {
                             "#ShopCardScript": {"Shop_No": n},
                             "#RectTransform": {"anchoredPosition": [x, y]},
                             "BuyBtn#Button": {"onClick": [
                                 {"target": {"ref": "/ShopPanel/Window/ShopScrollpanel%d/ShopCard%d"
                                             % (k, n)},
                                  "method": "BuyBtnOnClick", "arg": 300 + n}]}}})
        lists.append(node("ShopScrollpanel%d" % k, rect(0, -80, 1900, 860),
                          [panel_anim()], inst, active=(k == 0)))
    return full_panel("ShopPanel", [], [
        button("btnClose", 880, 490, 100, 80, "X", CLOSE, size=40)] + tabs + lists)


def weapon_pack_panel():
    P = "/ShopWeaponpanel/"
    items = []
    for h in range(10):
        x = -720 + (h % 5) * 360
        y = 170 - (h // 5) * 330
        finished = ([call("/ShopWeaponpanel", "Getchar_Complete_event")] if h == 9 else [])
        items.append(node("WeaponItem%d" % h, rect(x, y, 300, 300),
                          [{"type": "Image", "color": CARD},
                           {"type": "CanvasGroup"},
                           {"type": "PanelAnimation", "duration": 0.4 + 0.15 * h,
                            "startScale": [0.2, 0.2, 1], "onFinished": finished}], [
            text("Name", 0, 115, 280, 50, "", 22, color=GREY, key="Hero%d" % h),
            image("ItemImage", 0, 10, 160, 160),
            text("WeaponGetTxt%d" % h, 0, -110, 280, 60, "", 40, color=GOLD)]))
    comp = {"type": "ShopWeaponpanelScript",
            "ItemImage": [ref(P + "Window/Items/WeaponItem%d/ItemImage" % h, "Image") for h in range(10)],
            "btnWeaponGetcharOk": ref(P + "Window/btnWeaponGetcharOk"),
            "ConfirmOkBtn": ref(P + "Window/btnWeaponGetcharOk/ConfirmOkBtn", "Text")}
    for h in range(10):
        comp["WeaponGetTxt%d" % h] = ref(P + "Window/Items/WeaponItem%d/WeaponGetTxt%d" % (h, h), "Text")
        comp["WeaponItem%d" % h] = ref(P + "Window/Items/WeaponItem%d" % h)
    return full_panel("ShopWeaponpanel", [comp], [
        node("Items", rect(0, 40, 1900, 800), [], items),
        button("btnWeaponGetcharOk", 0, -420, 360, 90, color=BUTTON, label_name="ConfirmOkBtn",
               click=[call("/ShopWeaponpanel", "OnClick", {"ref": "."})])])


# ---- Formation editor ----

FIGHT_ORDER = [3, 1, 4, 0, 5, 2, 6]


def formation_pop():
    P = "/UnitReplacePop/"
    slots = []
    for i in range(10):
        if i <= 6:
            col = FIGHT_ORDER.index(i)
            x, y = -705 + col * 235, 150
        else:
            x, y = -470 + (i - 7) * 470, -260
        # The editor draws hero 1's icon 1.4 times as large: the box leaves it room above the
        # name.
        # The hero's own figure in its level's skin, as on its card.
        kids = [node("UnitIcon", rect(0, 62, 110, 110),
                     [{"type": "Image", "color": "#ffffff", "raycastTarget": False},
                      {"type": "SkeletonAnimation", "skeleton": "LobbyHero", "skin": "p1",
                       "animation": "idle"}]),
                text("Unitname", 0, -50, 220, 40, "", 22, color=GOLD),
                text("UnitLvTxt", 0, -85, 220, 36, "", 22)]
        click = lambda name: [call("/UnitReplacePop", "OnClick", {"ref": "."})]
        if i <= 6:
            kids.append(button("btnUp%d" % i, -60, -140, 90, 60, "<", BUTTON_BLUE, size=32,
                               click=click("up")))
            kids.append(button("btnDown%d" % i, 60, -140, 90, 60, ">", BUTTON_BLUE, size=32,
                               click=click("down")))
        else:
            kids.append(button("btnReplace%d" % (i - 7), 0, -140, 200, 60, "<->", BUTTON,
                               size=30, click=click("replace")))
        slots.append(node("Slot%d" % i, rect(x, y, 225, 360),
                          [{"type": "Image", "color": CARD if i <= 6 else "#3a3450"}], kids))
    comp = {"type": "UnitReplaceScript",
            "UnitIcon": [ref(P + "Window/Slots/Slot%d/UnitIcon" % i, "Image") for i in range(10)],
            "Unitspr": HERO_FIGURES,
            "UnitBtnUp": [ref(P + "Window/Slots/Slot%d/btnUp%d" % (i, i), "Button") for i in range(7)],
            "UnitBtnDown": [ref(P + "Window/Slots/Slot%d/btnDown%d" % (i, i), "Button")
                            for i in range(7)],
            "UnitBtnReplace": [ref(P + "Window/Slots/Slot%d/btnReplace%d" % (i, i - 7), "Button")
                               for i in range(7, 10)],
            "Unitname": [ref(P + "Window/Slots/Slot%d/Unitname" % i, "Text") for i in range(10)],
            "UnitLvTxt": [ref(P + "Window/Slots/Slot%d/UnitLvTxt" % i, "Text") for i in range(10)]}
    return full_panel("UnitReplacePop", [comp], [
        text("FightTitle", -520, 380, 600, 50, "", 30, 3, GREY, key="FormationBattleTxt"),
        text("ReserveTitle", -520, -40, 600, 50, "", 30, 3, GREY, key="FormationReserveTxt"),
        button("btnClose", 880, 490, 100, 80, "X", CLOSE, size=40,
               click=[call("/UnitReplacePop", "OnClick", {"ref": "."})]),
        node("Slots", rect(0, 0, 1900, 1000), [], slots)], title_key="menuBtn_10")


if __name__ == "__main__":
    write("HeroCard", hero_card())
    write("UnitScrollPanel", hero_list())
    write("UnitUpgradePop", upgrade_pop())
    write("UpgradeEffect", upgrade_effect())
    write("LabCard", lab_card())
    write("LabPanel", lab_panel())
    write("TrophyCard", trophy_card())
    write("TrophyPanel", trophy_panel())
    write("AchievementsPanel", achievements_panel())
    write("ShopCard", shop_card())
    write("ShopPanel", shop_panel())
    write("ShopWeaponpanel", weapon_pack_panel())
    write("UnitReplacePop", formation_pop())
