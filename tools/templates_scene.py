#!/usr/bin/env python3
"""Writes the scene "Templates" (assets/scenes/Templates.json) and the result panel prefab
(assets/prefabs/PanelGameOver.json).

"Templates" is where the generic template panels and the level-select map are tried with the
mouse: a column of buttons on the left opens each panel, a stage map of level marks fills the
right, a status line on top shows the level, the level reached and the coins. Layouts are at the
1920x1080 reference of the canvas; the map is in world units of a camera 10.8 high. Run it again
after changing a layout:

    python3 tools/templates_scene.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import text_fit_marks  # noqa: E402

from progression_prefabs import call, rect, ref

ROOT = os.path.join(os.path.dirname(__file__), "..", "assets")

PANEL = "#1b2333f0"
WINDOW = "#2c3850"
DIM = "#00000090"
BUTTON = "#3f8f4f"
BUTTON_BLUE = "#3a6fb0"
CLOSE = "#a03a3a"
GOLD = "#ffd75e"
GREY = "#9aa4b8"

# The panels sit in the middle of the view; their dim plate keeps touches off the map below.
PANEL_X = 0
MAP_MARKS = [(1, 3.4, -3.6), (2, 5.0, -2.6), (3, 6.8, -3.2), (4, 8.2, -1.8), (5, 6.6, -0.6),
             (6, 4.6, 0.0), (7, 3.4, 1.4), (8, 5.0, 2.6), (9, 7.0, 2.2), (10, 8.4, 3.4)]
NOT_A_LEVEL = ("castle_2", 3.6, 3.6)  # a mark that is no level: it only bounces and clicks


def node(name, r, comps=(), children=(), active=True, pos=None):
    o = {"name": name}
    if pos:
        o["pos"] = pos
    o["components"] = [r] + list(comps)
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def text(name, x, y, w, h, size=32, align=4, color="#ffffff", key=None, extra=()):
    comps = [{"type": "Text", "text": "", "fontSize": size, "alignment": align, "color": color,
              "raycastTarget": False}]
    if key:
        comps.append({"type": "TextLocalizer", "key": key})
    return node(name, rect(x, y, w, h), comps + list(extra))


def image(name, x, y, w, h, color, children=(), raycast=False, sprite=None, active=True):
    img = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        img["sprite"] = sprite
    return node(name, rect(x, y, w, h), [img], children, active)


def button(name, x, y, w, h, clicks, key=None, color=BUTTON, size=32):
    """A button with a text child "Label" (its caption: a key, or set by its panel)."""
    return node(name, rect(x, y, w, h),
                [{"type": "Image", "color": color}, {"type": "Button", "onClick": clicks}],
                [text("Label", 0, 0, w - 16, h - 8, size, key=key)])


def panel(name, comps, children, w=900, h=640, active=False):
    """A panel over the canvas: a dim plate that catches every touch, and its window."""
    window = image("Window", PANEL_X, 0, w, h, WINDOW, children=children, raycast=True)
    return node(name, rect(0, 0, 0, 0, anchor=([0, 0], [1, 1])),
                [{"type": "Image", "color": DIM, "raycastTarget": True}] + list(comps),
                [window], active)


def clicked(path):
    return [call(path, "OnClick", {"ref": "."})]


# ---- the result panel (a prefab: it destroys itself on any button) ----

def result_prefab():
    c = "/PanelGameOver/_bg/"
    comp = {"type": "PanelGameOver"}
    for f in ["panelTitle", "txt_title", "txt_totalbuild", "txt_timeused", "txt_totalkilled",
              "txt_coin", "txt_totalscore", "txt_timeusedNum", "txt_totalArrowNum",
              "txt_totalkilledNum"]:
        comp[f] = ref(c + f, "Text")
    rows = [("txt_totalbuild", "txt_totalArrowNum"), ("txt_timeused", "txt_timeusedNum"),
            ("txt_totalkilled", "txt_totalkilledNum")]
    kids = [text("panelTitle", 0, 350, 700, 60, 44, color=GOLD),
            text("txt_title", 0, 280, 700, 60, 40),
            node("starContainer2", rect(0, 160, 420, 120), [], [
                image("star%d" % (i + 1), -130 + 130 * i, 0, 110, 110, GOLD, sprite="UI/star")
                for i in range(3)])]
    for i, (label, value) in enumerate(rows):
        y = 30 - 70 * i
        kids.append(text(label, -120, y, 420, 56, 32, 3, GREY))
        kids.append(text(value, 230, y, 200, 56, 32, 5))
    kids += [text("txt_coin", -120, -180, 420, 56, 32, 3, GREY),
             text("txt_totalscore", -120, -250, 420, 56, 32, 3, GREY),
             button("btnleft", -170, -340, 280, 80, clicked("/PanelGameOver"), "btnClose",
                    CLOSE),
             button("btnright", 170, -340, 280, 80, clicked("/PanelGameOver"))]
    bg = image("_bg", PANEL_X, -20, 900, 820, WINDOW, children=kids, raycast=True)
    return node("PanelGameOver", rect(0, 0, 0, 0, anchor=([0, 0], [1, 1])),
                [{"type": "Image", "color": DIM, "raycastTarget": True}, comp], [bg])


# ---- the panels of the scene ----

C = "/TemplatesCanvas/"


def panel_buy():
    p = C + "PanelBuy"
    bg = image("bg", PANEL_X, 0, 800, 560, WINDOW, raycast=True, children=[
        text("Text_title", 0, 210, 700, 70, 44, color=GOLD),
        image("CoinPile", 0, 40, 200, 200, GOLD, sprite="ui/coin"),
        button("btnFree", -180, -190, 300, 90, [call(p, "OnFree")], color=BUTTON_BLUE),
        button("btnOK", 180, -190, 300, 90, [call(p, "OnOKClick")], color=CLOSE)])
    bg["pos"] = [0, 1500, 0]  # waits above the screen until "showPanel" drops it in
    free = image("panelFreeCoin", PANEL_X, 0, 640, 360, PANEL, raycast=True, active=False,
                 children=[text("Title", 0, 110, 600, 60, 40, color=GOLD, key="freeCoin"),
                           text("Tip", 0, 10, 600, 110, 28, key="templatesFreeCoinTip"),
                           button("btnClose", 0, -120, 260, 80,
                                  [call(C + "TemplatesDemo", "Hide", ref(p + "/panelFreeCoin"))],
                                  "btnClose", CLOSE)])
    return node("PanelBuy", rect(0, 0, 0, 0, anchor=([0, 0], [1, 1])),
                [{"type": "Image", "color": DIM, "raycastTarget": True},
                 {"type": "PanelBuy", "panelFreeCoin": ref(p + "/panelFreeCoin")}],
                [bg, free], active=False)


def notice1():
    p = C + "PanelNotEnoughCoin1"
    w = p + "/Window/"
    return panel("PanelNotEnoughCoin1", [
        {"type": "PanelNotEnoughCoin1", "panelBuy": ref(C + "PanelBuy"),
         "title": ref(w + "title", "Text"), "tip": ref(w + "tip", "Text"),
         "btnGetCoin": ref(w + "btnGetCoin/Label", "Text")}], [
        text("title", 0, 170, 800, 70, 44, color=GOLD),
        text("tip", 0, 40, 800, 140, 32),
        button("btnGetCoin", 0, -180, 340, 90, clicked(p))], h=520)


def notice2():
    p = C + "PanelNotEnoughCoin2"
    bg = image("bg", PANEL_X, 0, 900, 520, WINDOW, raycast=True, children=[
        text("title", 0, 170, 800, 70, 44, color=GOLD),
        text("tip1", 0, 40, 800, 140, 32),
        button("btnConfirm", -170, -180, 300, 90, clicked(p)),
        button("btnClose", 170, -180, 300, 90, clicked(p), "btnClose", CLOSE)])
    return node("PanelNotEnoughCoin2", rect(0, 0, 0, 0, anchor=([0, 0], [1, 1])),
                [{"type": "Image", "color": DIM, "raycastTarget": True},
                 {"type": "PanelNotEnoughCoin2", "panelBuy": ref(C + "PanelBuy")}], [bg],
                active=False)


def pause():
    p = C + "PanelPause"
    return panel("PanelPause", [
        {"type": "PanelPause", "pauseTitle": ref(p + "/Window/pauseTitle", "Text")}], [
        text("pauseTitle", 0, 150, 800, 80, 48, color=GOLD),
        button("btnResume", 0, 0, 380, 90, clicked(p), "BattleFinishResume"),
        button("btnLevel", 0, -120, 380, 90, clicked(p), "BattleFinishHomeInfo",
               BUTTON_BLUE)], h=480)


def reset():
    p = C + "PanelReset"
    w = p + "/Window/"
    return panel("PanelReset", [
        {"type": "PanelReset", "notEnoughtCoin": ref(C + "PanelNotEnoughCoin1"),
         "confirm": ref(w + "btnConfirm/Label", "Text"),
         "cancel": ref(w + "btnCancel/Label", "Text"),
         "askReset": ref(w + "askReset", "Text"), "resetTip": ref(w + "resetTip", "Text")}], [
        text("askReset", 0, 150, 800, 80, 44, color=GOLD),
        text("resetTip", 0, 40, 800, 100, 32),
        button("btnConfirm", -170, -150, 300, 90, clicked(p)),
        button("btnCancel", 170, -150, 300, 90, clicked(p), color=CLOSE)], h=480)


def toggle(name, x, y, group, key):
    return node(name, rect(x, y, 240, 80), [
        {"type": "Image", "color": "#3a4d60"},
        {"type": "Toggle", "isOn": False, "group": ref(group, "ToggleGroup"),
         "graphic": ref("Checkmark", "Image")}], [
        image("Box", -85, 0, 50, 50, "#1b2530"),
        image("Checkmark", -85, 0, 36, 36, "#ffe070"),
        text("Label", 25, 0, 170, 70, 26, 3, key=key)])


def setting():
    p = C + "PanelSetting"
    w = p + "/Window/"
    comp = {"type": "PanelSetting", "panelFade": ref("/FadeCanvas/panelFade"),
            "panelTutor": ref(C + "PanelTutor"),
            "setTitle": ref(w + "setTitle", "Text"), "setMusic": ref(w + "setMusic", "Text"),
            "setSfx": ref(w + "setSfx", "Text"),
            "setTutorial": ref(w + "btnTutor/Label", "Text")}
    for f, path in [("toggleMusicOn", "Music/On"), ("toggleMusicOff", "Music/Off"),
                    ("toggleSFXOn", "Sfx/On"), ("toggleSFXOff", "Sfx/Off")]:
        comp[f] = ref(w + path, "Toggle")
    groups = []
    for gname, y in [("Music", 110), ("Sfx", 10)]:
        g = w + gname
        groups.append(node(gname, rect(190, y, 500, 90), [{"type": "ToggleGroup"}], [
            toggle("On", -125, 0, g, "templatesOn"), toggle("Off", 125, 0, g, "templatesOff")]))
    return panel("PanelSetting", [comp], [
        text("setTitle", 0, 230, 800, 70, 44, color=GOLD),
        text("setMusic", -240, 110, 300, 80, 32, 5),
        text("setSfx", -240, 10, 300, 80, 32, 5)] + groups + [
        button("btnResume", -280, -180, 260, 90, clicked(p), "BattleFinishResume"),
        button("btnLevel", 0, -180, 260, 90, clicked(p), "BattleFinishHomeInfo", BUTTON_BLUE),
        button("btnTutor", 280, -180, 260, 90, clicked(p), color=BUTTON_BLUE)], h=580)


def tutor():
    p = C + "PanelTutor"
    return panel("PanelTutor", [], [
        text("Title", 0, 180, 800, 70, 44, color=GOLD, key="btnTutorial"),
        text("Page", 0, 20, 800, 220, 30, key="tutorTxt0"),
        button("btnClose", 0, -180, 300, 90,
               [call(C + "TemplatesDemo", "Hide", ref(p))], "btnClose", CLOSE)], h=520)


def store():
    p = C + "PanelStrore"
    items = [button("Item_%d" % i, 0, 0, 180, 120, [call(p, "OnClick", {"ref": "."})],
                    "ShopTitleText_%d" % (12 + i), "#46587a", 22) for i in range(8)]
    grid = node("Items", rect(0, 20, 820, 360), [
        {"type": "GridLayoutGroup", "cellSize": [180, 120], "constraint": 1,
         "constraintCount": 4, "paddingLeft": 20},
        {"type": "GridScaler", "rows": 2, "cols": 4, "spacing": 20, "cell_height": 120}],
        items)
    return panel("PanelStrore", [
        {"type": "PanelStrore",
         "Item_Button": [ref(p + "/Window/Items/Item_%d" % i, "Button") for i in range(8)]}], [
        text("Title", 0, 250, 800, 70, 44, color=GOLD, key="templatesStore"),
        grid,
        button("btnShop", -170, -240, 300, 80,
               [call(C + "TemplatesDemo", "Show", ref(C + "PanelBuy")),
                call(C + "PanelBuy", "showPanel")], "titleShop", BUTTON_BLUE),
        button("btnClose", 170, -240, 300, 80,
               [call(C + "TemplatesDemo", "Hide", ref(p))], "btnClose", CLOSE)], h=620)


def video():
    p = C + "PanelWatchVideo"
    w = p + "/Window/"
    return panel("PanelWatchVideo", [
        {"type": "PanelWatchVideo", "title": ref(w + "title", "Text"),
         "btnYes": ref(w + "btnYes/Label", "Text"), "btnNo": ref(w + "btnNo/Label", "Text"),
         "btnOK": ref(w + "notCached/btnOK/Label", "Text"),
         "notCachedTitle": ref(w + "notCached/notCachedTitle", "Text"),
         "notCached": ref(w + "notCached")}], [
        text("title", 0, 230, 800, 80, 40, color=GOLD),
        button("btnYes", -170, 120, 300, 90, clicked(p)),
        button("btnNo", 170, 120, 300, 90, clicked(p), color=CLOSE),
        image("notCached", 0, -130, 820, 280, PANEL, raycast=True, children=[
            text("notCachedTitle", 0, 50, 780, 120, 30),
            button("btnOK", 0, -80, 260, 80, clicked(p))])], h=640)


def menu():
    d = C + "TemplatesDemo"
    entries = [
        ("btnWin90", "templatesWin90", [call(d, "ShowWin", 90)]),
        ("btnWin75", "templatesWin75", [call(d, "ShowWin", 75)]),
        ("btnWin60", "templatesWin60", [call(d, "ShowWin", 60)]),
        ("btnLoss", "templatesLoss", [call(d, "ShowLoss")]),
        ("btnShop", "titleShop", [call(d, "Show", ref(C + "PanelBuy")),
                                  call(C + "PanelBuy", "showPanel")]),
        ("btnNotice1", "templatesNotice1", [call(d, "Show", ref(C + "PanelNotEnoughCoin1"))]),
        ("btnNotice2", "templatesNotice2", [call(d, "Show", ref(C + "PanelNotEnoughCoin2"))]),
        ("btnPause", "templatesPause", [call(d, "Show", ref(C + "PanelPause")),
                                        call(d, "PauseGame")]),
        ("btnReset", "templatesReset", [call(d, "Show", ref(C + "PanelReset"))]),
        ("btnSetting", "setting", [call(d, "Show", ref(C + "PanelSetting")),
                                   call(d, "PauseGame")]),
        ("btnStore", "templatesStore", [call(d, "Show", ref(C + "PanelStrore"))]),
        ("btnVideo", "templatesVideo", [call(d, "Show", ref(C + "PanelWatchVideo"))]),
    ]
    kids = [button(name, 0, 0, 330, 68, clicks, key, BUTTON if i < 4 else BUTTON_BLUE, 28)
            for i, (name, key, clicks) in enumerate(entries)]
    return node("Menu", rect(-770, -30, 350, 980), [
        {"type": "Image", "color": "#00000060", "raycastTarget": False},
        {"type": "GridLayoutGroup", "cellSize": [330, 68], "constraint": 1,
         "constraintCount": 1, "paddingLeft": 10},
        {"type": "GridScaler2", "rows": len(entries), "cols": 1, "spacing": 10,
         "cell_height": 68}], kids)


def canvas():
    demo = node("TemplatesDemo", rect(0, 0, 0, 0), [
        {"type": "TemplatesDemo", "resultPrefab": "PanelGameOver",
         "resultParent": ref("/TemplatesCanvas"), "resultFade": ref("/FadeCanvas/panelFade"),
         "battleSeconds": 187, "battleShots": 342, "battleKills": 58, "castleMaxHp": 3000,
         "fades": [ref("/FadeCanvas/panelFade"), ref("/FadeCanvas/UICAM")],
         "statusText": ref(C + "Status", "Text")}])
    return node("TemplatesCanvas", {"type": "RectTransform"}, [{"type": "Canvas"}], [
        demo,
        text("Status", 0, 505, 1300, 60, 34, color=GOLD),
        text("MapTitle", 610, 440, 600, 60, 36, key="templatesMap"),
        text("Hint", 250, -500, 1300, 60, 30, key="templatesHint",
             extra=[{"type": "FadeText"}]),
        menu(), panel_buy(), notice1(), notice2(), pause(), reset(), setting(), tutor(), store(),
        video()])


def fade_canvas():
    def fade(name, active, alpha):
        return node(name, rect(0, 0, 0, 0, anchor=([0, 0], [1, 1])), [
            {"type": "Image", "color": [0, 0, 0, alpha], "raycastTarget": False},
            {"type": "PanelFade"}], active=active)
    return node("FadeCanvas", {"type": "RectTransform"},
                [{"type": "Canvas", "sortingOrder": 100}],
                [fade("panelFade", False, 1), fade("UICAM", True, 0)])


def level_map():
    marks = []
    for n, x, y in MAP_MARKS:
        marks.append(mark("roadmark_%d" % n, x, y, "Map/roadmark", str(n)))
    name, x, y = NOT_A_LEVEL
    marks.append(mark(name, x, y, "Map/castle", ""))
    road = {"name": "Road", "pos": [6.0, 0, 0],
            "components": [{"type": "SpriteRenderer", "sprite": "Map/ground",
                            "sortingLayerName": "Background"}]}
    return [road] + marks


def mark(name, x, y, sprite, label):
    o = {"name": name, "pos": [x, y, 0], "components": [
        {"type": "CircleCollider2D", "radius": 0.45},
        {"type": "SpriteRenderer", "sprite": sprite},
        {"type": "TouchLevel"}]}
    if label:
        o["children"] = [{"name": "Number", "pos": [0, 0, 0], "components": [
            {"type": "TextMesh", "text": label, "characterSize": 0.1, "fontSize": 40,
             "anchor": 4, "alignment": 1, "color": "#ffffff"}]}]
    return o


def scene():
    return {"objects": [
        # The sound host the game manager plays effects on; it does not boot the game here.
        {"name": "music", "components": [{"type": "musicScript", "enabled": False}]},
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        {"name": "Localization", "components": [
            {"type": "Localization",
             "languages": ["text/en", "text/ko", "text/ja", "text/zh-Hans", "text/es"]}]},
        {"name": "Main Camera", "tag": "MainCamera", "pos": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 5.4,
                         "backgroundColor": "#20304a"},
                        {"type": "Camera17x9"}]}] + level_map() + [canvas(), fade_canvas()]}


def write(path, root):
    text_fit_marks.mark(root, os.path.basename(path))
    with open(path, "w", encoding="utf-8") as f:
        json.dump(root, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    write(os.path.join(ROOT, "prefabs", "PanelGameOver.json"), result_prefab())
    write(os.path.join(ROOT, "scenes", "Templates.json"), scene())
