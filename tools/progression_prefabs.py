#!/usr/bin/env python3
"""Writes the lobby's progression screens as prefab files under assets/prefabs/.

The hero cards and hero list, the hero upgrade popup and its level-up effect, the lab, trophy and
shop panels with their cards, the weapon pack result panel and the formation editor. Layouts are
at the 1920x1080 reference of the lobby canvas. Run it again after changing a layout:

    python3 tools/progression_prefabs.py
"""
import json
import os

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


def text(name, x, y, w, h, s="", size=28, align=4, color="#ffffff", active=True):
    return node(name, rect(x, y, w, h),
                [{"type": "Text", "text": s, "fontSize": size, "alignment": align,
                  "color": color, "raycastTarget": False}], active=active)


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


def full_panel(name, comps, children, title_name=None):
    """A panel over the whole lobby: a dim back plate that catches every touch."""
    kids = list(children)
    if title_name:
        kids.insert(0, text(title_name, 0, 470, 900, 80, "", 48, color=GOLD))
    return node(name, rect(0, 0, 0, 0, anchor=([0, 0], [1, 1])),
                [{"type": "Image", "color": PANEL, "raycastTarget": True},
                 {"type": "CanvasGroup"}, panel_anim()] + list(comps), kids, active=False)


def write(name, root):
    path = os.path.join(OUT, name + ".json")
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
        text("Title_ATKTxt", -45, 45, 100, 36, "", 22, 3, GREY),
        text("ATKTxt", 50, 45, 100, 36, "", 24, 5),
        text("Title_ATKSpeedTxt", -45, 0, 100, 36, "", 22, 3, GREY),
        text("ATKSpeedTxt", 50, 0, 100, 36, "", 24, 5),
        text("Title_CriticalTxt", -45, -45, 100, 36, "", 22, 3, GREY),
        text("CriticalTxt", 50, -45, 100, 36, "", 24, 5)])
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
             [{"type": "Image", "color": "#a0c4ff", "sprite": "Default/Square",
               "raycastTarget": False},
              {"type": "SkeletonAnimation", "skeleton": "LobbyHero", "skin": "p1",
               "animation": "idle"}]),
        stats, skill,
        button("UpgradeBtn", 0, -195, 300, 62, color=BUTTON, label_name=None, children=[
            text("UpgardeTxt", 0, 0, 280, 54, "", 28),
            node("CostPanel", rect(0, -40, 200, 30), [], [], active=False)]),
        image("LockPanel", 0, 0, 350, 470, LOCK, raycast=True, active=False, children=[
            text("LockIcon", 0, 40, 300, 80, "LOCK", 44, color=GREY),
            text("LockTxt", 0, -30, 320, 50, "", 30, color=GOLD)])])


def hero_list():
    cards = []
    for h in range(10):
        x = -760 + (h % 5) * 380
        y = 215 - (h // 5) * 500
        cards.append({"prefab": "HeroCard", "name": "UnitCard%d" % h,
                      "overrides": {"#UnitCardScript": {"unit_No": h},
                                    "#RectTransform": {"anchoredPosition": [x, y]}}})
    return full_panel("UnitScrollPanel", [], [
        text("Title", 0, 505, 900, 70, "", 44, color=GOLD),
        button("btnClose", 880, 490, 100, 80, "X", CLOSE, size=40),
        node("Cards", rect(0, -20, 1900, 1000), [], cards)])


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
                            [{"type": "Image", "color": "#a0c4ff", "sprite": "Default/Square",
                              "raycastTarget": False},
                             {"type": "SkeletonAnimation", "skeleton": "LobbyHero", "skin": "p1",
                              "animation": "idle"}],
                            [text("Name", 0, -105, 220, 40, "Hero%d" % h, 22, color="#203040")],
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
        text("Title_Lv", 140, 420, 80, 56, "Lv.", 28, 5, GREY),
        text("LevelTxt", 230, 420, 100, 56, "", 40, 3),
        node("Figures", rect(-140, 250, 220, 260), [], figures),
        text("Title_Dress", -140, 100, 120, 36, "Dress", 22, 3, GREY),
        text("DressClassTxt", -70, 100, 60, 36, "", 26, 3, GOLD),
        node("Weapon", rect(130, 320, 260, 120), [{"type": "Image", "color": CARD}], [
            image("EquipWeaponIcon", -80, 0, 90, 90),
            text("EquipWeaponNameTxt", 45, 20, 160, 60, "", 20, 3),
            text("Title_Class", 20, -35, 60, 30, "Lv", 20, 3, GREY),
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
            text("Title", 0, 70, 500, 44, "Hero Lv", 26, 3, GREY),
            image("CoinIcon", -160, 10, 40, 40, "#f0c020", "coin"),
            text("UnitUpgradeCostTxt", 0, 10, 260, 44, "", 28, 3),
            hold("UnitUpgradeBtn", 0, -55, 400, 70, "Title_UnitUpgradeBtnTxt")]),
        node("Skill", rect(0, -120, 540, 640), [{"type": "Image", "color": CARD}], [
            image("SkillIcon", -190, 250, 100, 100),
            text("SkillNameTxt", 40, 270, 320, 44, "", 28, 3, GOLD),
            text("Title_SkillLv", 10, 225, 80, 40, "Lv.", 22, 3, GREY),
            text("SkillLevelTxt", 90, 225, 120, 40, "", 26, 3),
            text("Title_SkillClass", 170, 225, 80, 40, "Class", 20, 3, GREY),
            text("SkillClassTxt", 240, 225, 40, 40, "", 26, 3, GOLD),
            text("Title_SkillStatAdd", 170, 150, 110, 36, "", 20, 3, GREY),
            node("SkillStats", rect(0, 150, 540, 200), [], skill_rows),
            text("SkillInfoTxt1", 0, -60, 500, 150, "", 20, 0),
            image("BlueIcon", -160, -170, 40, 40, "#4aa0ff", "Default/Diamond"),
            text("SkillUpgradeCostTxt", 0, -170, 260, 44, "", 28, 3),
            hold("SkillUpgradeBtn", 0, -245, 400, 70, "Title_SkillUpgradeBtnTxt")])])

    # Right: the item section.
    cells = []
    for n in range(20):
        x = -240 + (n % 5) * 120
        y = 300 - (n // 5) * 120
        cells.append(button("Item%d" % n, x, y, 110, 110, color="#202838", label_name=None,
                            click=[call("/UnitUpgradePop", "WeaponBtnOnClick", n)], children=[
            image("Icon", 0, 6, 84, 84),
            image("Check", 0, 0, 110, 110, "#ffd75e60"),
            text("Equip", -36, 38, 36, 30, "", 22, 4, GOLD),
            text("Class", 34, -40, 40, 26, "", 20, 5)]))
    stat_rows = []
    for k in range(3):
        stat_rows.append(text("Title_WeaponStat%d" % k, -170, -k * 42, 200, 40, "", 20, 3, GREY))
        stat_rows.append(text("WeaponStat%d" % k, 20, -k * 42, 140, 40, "", 22, 5))
        stat_rows.append(text("WeaponStatAdd%d" % k, 160, -k * 42, 110, 40, "", 20, 3, "#7fe08f"))
    right = node("Items", rect(600, 10, 640, 900), [], [
        text("Title_ItemTitleTxt", 0, 420, 600, 50, "", 30, 3, GOLD),
        node("Cells", rect(0, 0, 640, 900), [], cells),
        node("Selected", rect(0, -230, 620, 420), [{"type": "Image", "color": CARD}], [
            text("WeaponInfoNameTxt", -60, 180, 420, 44, "", 26, 3, GOLD),
            text("Title_ItemLv", 190, 180, 60, 44, "Lv", 22, 5, GREY),
            text("WeaponInfoClassTxt", 260, 180, 80, 44, "", 26, 3),
            text("WeaponEquipPossibleTxt", 0, 140, 580, 34, "", 18, 3, GREY),
            text("WeaponInfoTxt", 0, 100, 580, 50, "", 18, 0),
            text("WeaponAddInfoTxt", 0, 60, 580, 34, "", 18, 3, "#8fd0ff"),
            text("Title_WeaponStatAdd", 160, 30, 110, 30, "", 18, 3, GREY),
            node("WeaponStats", rect(0, 0, 600, 120), [], stat_rows),
            image("WeaponPartCostIcon", -250, -110, 50, 50),
            bar("WeaponPartProgressBarImage", -110, -110, 200, 22, "#4aa0ff"),
            text("WeaponPartUpgradeCostTxt", -110, -110, 200, 30, "", 20),
            image("CoinIcon", 60, -110, 36, 36, "#f0c020", "coin"),
            text("WeaponUpgradeCostTxt", 170, -110, 160, 40, "", 24, 3),
            hold("WeaponUpgradeBtn", -150, -175, 280, 60, "Title_WeaponUpgradeBtnTxt"),
            button("WeaponEquipBtn", 150, -175, 280, 60, color=BUTTON_BLUE, label_name=None,
                   click=[call("/UnitUpgradePop", "OnClick", self_arg)],
                   children=[text("Title_WeaponEquipBtnTxt", 0, 0, 270, 54, "", 26)])])])

    def texts(fmt, count):
        return [ref(P + fmt % k, "Text") for k in range(count)]

    comp = {"type": "UnitUpgradePop",
            "JobText": ref(P + "Box/Hero/JobText", "Text"),
            "LevelTxt": ref(P + "Box/Hero/LevelTxt", "Text"),
            "DressClassTxt": ref(P + "Box/Hero/DressClassTxt", "Text"),
            "UnitImageObject": [ref(P + "Box/Hero/Figures/Unit%d" % h) for h in range(10)],
            "skeletonGraphic": [ref(P + "Box/Hero/Figures/Unit%d" % h, "SkeletonAnimation")
                                for h in range(10)],
            "Title_UnitStatTxt": texts("Box/Hero/Stats/Stat%d/Title", 6),
            "Title_UnitStatAdd": ref(P + "Box/Hero/Title_UnitStatAdd", "Text"),
            "UnitStatTxt": texts("Box/Hero/Stats/Stat%d/Value", 6),
            "UnitStatAddTxt": texts("Box/Hero/Stats/Stat%d/Add", 6),
            "UnitStatProgressBarImage": [ref(P + "Box/Hero/Stats/Stat%d/Bar/Fill" % k, "Image")
                                         for k in range(6)],
            "EquipWeaponIcon": ref(P + "Box/Hero/Weapon/EquipWeaponIcon", "Image"),
            "EquipWeaponNameTxt": ref(P + "Box/Hero/Weapon/EquipWeaponNameTxt", "Text"),
            "EquipWeaponClassTxt": ref(P + "Box/Hero/Weapon/EquipWeaponClassTxt", "Text"),
            "EquipRingIcon": ref(P + "Box/Hero/Ring/EquipRingIcon", "Image"),
            "EquipRingClassIcon": ref(P + "Box/Hero/Ring/EquipRingClassIcon", "Image"),
            "EmptyRingIcon": ref(P + "Box/Hero/Ring/EmptyRingIcon", "Image"),
            "EquipRingNameTxt": ref(P + "Box/Hero/Ring/EquipRingNameTxt", "Text"),
            "EquipRingClassTxt": ref(P + "Box/Hero/Ring/EquipRingClassTxt", "Text"),
            "EquipRingEquipTxt": ref(P + "Box/Hero/Ring/EquipRingEquipTxt", "Text"),
            "UnitInfoTxt": ref(P + "Box/Hero/UnitInfoTxt", "Text"),
            "UnitUpgradeCostTxt": ref(P + "Box/Upgrade/HeroLevel/UnitUpgradeCostTxt", "Text"),
            "Title_UnitUpgradeBtnTxt": ref(
                P + "Box/Upgrade/HeroLevel/UnitUpgradeBtn/Title_UnitUpgradeBtnTxt", "Text"),
            "UnitUpgradeBtn": ref(P + "Box/Upgrade/HeroLevel/UnitUpgradeBtn", "Button"),
            "SkillIcon": ref(P + "Box/Upgrade/Skill/SkillIcon", "Image"),
            "SkillNameTxt": ref(P + "Box/Upgrade/Skill/SkillNameTxt", "Text"),
            "SkillLevelTxt": ref(P + "Box/Upgrade/Skill/SkillLevelTxt", "Text"),
            "Title_SkillStatTxt": texts("Box/Upgrade/Skill/SkillStats/Title_SkillStat%d", 3),
            "Title_SkillStatAdd": ref(P + "Box/Upgrade/Skill/Title_SkillStatAdd", "Text"),
            "SkillStatTxt": texts("Box/Upgrade/Skill/SkillStats/SkillStat%d", 3),
            "SkillStatAddTxt": texts("Box/Upgrade/Skill/SkillStats/SkillStatAdd%d", 2),
            "SkillClassTxt": ref(P + "Box/Upgrade/Skill/SkillClassTxt", "Text"),
            "SkillInfoTxt1": ref(P + "Box/Upgrade/Skill/SkillInfoTxt1", "Text"),
            "SkillUpgradeCostTxt": ref(P + "Box/Upgrade/Skill/SkillUpgradeCostTxt", "Text"),
            "Title_SkillUpgradeBtnTxt": ref(
                P + "Box/Upgrade/Skill/SkillUpgradeBtn/Title_SkillUpgradeBtnTxt", "Text"),
            "SkillUpgradeBtn": ref(P + "Box/Upgrade/Skill/SkillUpgradeBtn", "Button"),
            "Title_ItemTitleTxt": ref(P + "Box/Items/Title_ItemTitleTxt", "Text"),
            "WeaponItem": [ref(P + "Box/Items/Cells/Item%d" % n) for n in range(20)],
            "WeaponIcon": [ref(P + "Box/Items/Cells/Item%d/Icon" % n, "Image") for n in range(20)],
            "WeaponCheckImage": [ref(P + "Box/Items/Cells/Item%d/Check" % n, "Image")
                                 for n in range(20)],
            "WeaponEquipTxt": texts("Box/Items/Cells/Item%d/Equip", 20),
            "WeaponClassTxt": texts("Box/Items/Cells/Item%d/Class", 20)}
    S = "Box/Items/Selected/"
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

    box = node("Box", rect(0, 0, 1860, 1000), [{"type": "Image", "color": "#151c2a",
                                                  "raycastTarget": True}],
               [left, middle, right,
                button("btnClose", 880, 470, 90, 80, "X", CLOSE, size=40,
                       click=[call("/UnitUpgradePop", "OnClick", self_arg)])])
    return full_panel("UnitUpgradePop", [comp], [box])


def upgrade_effect():
    """The confirm popup's level-up effect: the "LEVEL UP" text pops, the "levelup" animation
    ends with the event that closes the popup."""
    return node("UpgradeEffectObject", rect(0, 0, 0, 0, anchor=([0, 0], [1, 1])),
                [{"type": "Animator", "controller": "UpgradeEffect", "updateUnscaled": True},
                 {"type": "UpgradeEffectScript", "ConfirmPopIndex": 1,
                  "UpgradeTxtPopText": ref("/UpgradeEffectObject/UpgradeTxtPopText")}],
                [node("UpgradeTxtPopText", rect(0, 60, 700, 160), [], [
                    text("Label", 0, 0, 700, 160, "LEVEL UP!", 90, color=GOLD)])],
                active=False)


if __name__ == "__main__":
    write("HeroCard", hero_card())
    write("UnitScrollPanel", hero_list())
    write("UnitUpgradePop", upgrade_pop())
    write("UpgradeEffect", upgrade_effect())
