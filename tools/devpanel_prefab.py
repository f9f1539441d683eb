#!/usr/bin/env python3
"""Writes the developer build's lobby additions: assets/prefabs/dev/DeveloperLobby.json.

A developer build's lobby instances this prefab under its canvas at start (a player's build
never does, and its scene checker does not read prefabs/dev/). It holds the small developer
button on the lobby and the leveling panel it opens, with the panel's question before it
deletes the saved game. Laid out at the 1920x1080 reference of the lobby canvas. Run it again
after changing a layout:

    python3 tools/devpanel_prefab.py
"""
import json
import os

from progression_prefabs import CLOSE, GOLD, button, call, image, node, rect, ref, text

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "prefabs", "dev")

ROOT = "/DeveloperLobby/"
PANEL = ROOT + "LevelTestpanel/"
WINDOW = PANEL + "Window/"

DIM = "#000000b0"
WINDOW_COLOR = "#2b3a4a"
ROW = "#33465a"
STEP = "#3a6fb0"
ACTION = "#3f8f4f"
DANGER = "#b03a3a"
DEVELOPER = "#2f7f7a"
MARK = "#ffe070"
QUIT = "#5a6478"

# Columns of a counter row: caption, minus, value, plus, and the row's own action.
CAPTION_X, MINUS_X, VALUE_X, PLUS_X, ACTION_X = -400, -30, 110, 250, 470


def panel_call(method):
    return [call(PANEL.rstrip("/"), method)]


def mark(name, x):
    """The on-mark inside a button: a box whose yellow fill the panel shows or hides."""
    return image(name, x, 0, 40, 40, MARK)


def counter_row(name, y, caption_key, value_name, minus, plus, value="", extra=()):
    """A row: its caption, "-", the value text, "+", and optionally the row's action."""
    return node(name, rect(0, y, 1300, 96), [{"type": "Image", "color": ROW}], [
        text("Caption", CAPTION_X, 0, 420, 80, "", 32, 3, key=caption_key),
        button("Minus", MINUS_X, 0, 96, 76, "-", STEP, size=44, click=panel_call(minus)),
        text(value_name, VALUE_X, 0, 170, 76, value, 40, color=GOLD),
        button("Plus", PLUS_X, 0, 96, 76, "+", STEP, size=44, click=panel_call(plus)),
    ] + list(extra))


def keyed_button(name, x, y, w, h, key, color, method, children=(), size=30):
    b = button(name, x, y, w, h, "", color, size=size, click=panel_call(method),
               children=children)
    for c in b["children"]:
        if c["name"] == "Label":
            c["components"].append({"type": "TextLocalizer", "key": key})
    return b


def delete_question():
    """The question over the whole panel before everything saved is deleted."""
    box = image("Box", 0, 0, 1000, 420, WINDOW_COLOR, raycast=True, children=[
        image("Edge", 0, 205, 1000, 10, DANGER),
        text("Question", 0, 70, 900, 160, "", 40, key="DevPanelDeleteAsk"),
        keyed_button("btnDeleteOk", -230, -120, 400, 100, "DevPanelDeleteOk", DANGER,
                     "TestDeleteOkBtn"),
        keyed_button("btnDeleteCancel", 230, -120, 400, 100, "btnCancel", STEP,
                     "TestDeleteCancelBtn")])
    return node("DeleteConfirm", rect(0, 0, 0, 0, anchor=([0, 0], [1, 1])),
                [{"type": "Image", "color": DIM, "raycastTarget": True}], [box], active=False)


def leveling_panel():
    comp = {"type": "LevelingPopScript",
            "AutoTestBtnRadio": ref(WINDOW + "AutoTestRow/AutoTestBtn/AutoTestBtnRadio", "Image"),
            "AutoTestAllUnitOpenRadio": ref(WINDOW + "Actions/TestAllUnitOpenBtn/"
                                            "AutoTestAllUnitOpenRadio", "Image"),
            "AutoTestSpeed": ref(WINDOW + "AutoTestRow/AutoTestSpeed", "Text"),
            "LevelingStageTxt": ref(WINDOW + "StageRow/LevelingStageTxt", "Text"),
            "LevelingStageTxt100": ref(WINDOW + "PresetRow/LevelingStageTxt100", "Text"),
            "DeleteConfirm": ref(PANEL + "DeleteConfirm")}
    rows = [
        counter_row("AutoTestRow", 250, "DevPanelAutoTest", "AutoTestSpeed",
                    "TestAutoSpeedMinus", "TestAutoSpeedPlus", extra=[
                        keyed_button("AutoTestBtn", ACTION_X, 0, 300, 76, "DevPanelAutoTestBtn",
                                     ACTION, "TestAutoTestBtn",
                                     children=[image("Box", -120, 0, 48, 48, "#1b2530"),
                                               mark("AutoTestBtnRadio", -120)])]),
        counter_row("PresetRow", 140, "DevPanelPreset", "LevelingStageTxt100",
                    "TestLevelingStageMinus100", "TestLevelingStagePlus100", extra=[
                        keyed_button("DataSetBtn", ACTION_X, 0, 300, 76, "DevPanelApplyPreset",
                                     ACTION, "DataSetBtn")]),
        counter_row("StageRow", 30, "DevPanelStage", "LevelingStageTxt",
                    "TestLevelingStageMinus", "TestLevelingStagePlus"),
        counter_row("EnemyRow", -80, "DevPanelEnemy", "LevelingEnemyTxt",
                    "TestLevelingMinus", "TestLevelingPlus", value="-"),
        counter_row("BossRow", -190, "DevPanelBoss", "LevelingBossTxt",
                    "TestLevelingBossMinus", "TestLevelingBossPlus", value="-"),
    ]
    actions = node("Actions", rect(0, -330, 1300, 110), [], [
        keyed_button("TestAllUnitOpenBtn", -440, 0, 400, 96, "DevPanelReload", STEP,
                     "TestAllUnitOpenBtn", children=[mark("AutoTestAllUnitOpenRadio", -170)]),
        keyed_button("TestDeleteBtn", 0, 0, 400, 96, "DevPanelDelete", DANGER, "TestDeleteBtn"),
        keyed_button("QuitGame", 440, 0, 400, 96, "lobbyExitBtn", QUIT, "QuitGame")])
    window = image("Window", 0, 0, 1400, 880, WINDOW_COLOR, raycast=True, children=[
        text("Title", 0, 375, 1000, 80, "", 50, color=GOLD, key="DevPanelTitle"),
        button("btnClose", 635, 375, 100, 80, "X", CLOSE, size=40,
               click=panel_call("CloseOnClick"))] + rows + [actions])
    return node("LevelTestpanel", rect(0, 0, 0, 0, anchor=([0, 0], [1, 1])),
                [{"type": "Image", "color": DIM, "raycastTarget": True},
                 {"type": "CanvasGroup"}, {"type": "PanelAnimation", "duration": 0.25}, comp],
                [window, delete_question()], active=False)


def developer_lobby():
    """The prefab's root covers the canvas but takes no touch: only its button and the shown
    panel do. The button sits on the left under the lobby's quit button."""
    btn = keyed_button("DeveloperBtn", -830, 255, 220, 90, "DevPanelBtn", DEVELOPER,
                       "OpenOnClick", size=28)
    return node("DeveloperLobby", rect(0, 0, 0, 0, anchor=([0, 0], [1, 1])), [],
                [btn, leveling_panel()])


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "DeveloperLobby.json"), "w", encoding="utf-8") as f:
        json.dump(developer_lobby(), f, indent=1, ensure_ascii=False)
        f.write("\n")
