#!/usr/bin/env python3
"""Marks how the texts of a scene or prefab file fit their boxes, for the game and for
`scene-lint --text-fit`.

Texts that code fills get "fitKeys", the text keys the code may put there, found through the
component fields that refer to them; the ones that show sentences get "wrap"; every text that
carries a translation (a localizer's key or fitKeys) gets "bestFit" with a "minFontSize" of a
little over half its size. The prefab and scene writers call `mark` before writing; for the files
kept by hand:

    python3 tools/text_fit_marks.py assets/prefabs/Lobby.json ...
"""
import json
import os
import sys

# The text keys code fills the lobby's texts with, by the component field that refers to the
# text (a field naming a button stands for its caption).
STIP=['StageTip_*','StageTip_MAX','BossStageTip_*','SurvivalStageTip_*']
CONFIRM=['AdsDisable','ConfirmGameExit','ConfirmSkillUpgrade','ConfirmSkillUpgradeDisable','ConfirmUnitLocked',
 'ConfirmUnitUpgrade','ConfirmWeaponEquip','ConfirmWeaponUpgrade','NetworkError','PossibleDark','PossibleRank','PossibleSurvival',
 'LeaderboardBest','LeaderboardNoScore','RatingRewardGranted']
COMMON={
 'JobText':['Hero*'], 'Unitname':['Hero*'],
 'Title_ATKTxt':['Title_ATKTxt'],'Title_ATKSpeedTxt':['Title_ATKSpeedTxt'],'Title_CriticalTxt':['Title_CriticalTxt'],
 'Title_SkillTimeTxt':['Title_SkillTimeTxt'],'SkillName':['Skill_*'],
 'UpgardeTxt':['ChangeBtn','UpgradeBtn','BuyStoreBtn','ChangeDisableBtn','UpgradeTxt'],
 'TitleText':['Title_TitleLab0_Txt_*'],'TitleLabStatTxt':['Title_Lab0_StatTxt2_*'],'TitleLabStatAddTxt':['Title_Lab0_StatAdd_*'],
 'ShopTitleText':['ShopTitleText_*'],'TitleShopStatTxt0':['TitleShopStatTxt1_*'],
 'EquipWeaponNameTxt':['WeaponEquipTxt*_*'],'Title_UnitStatTxt':['Title_UnitStatTxt_*'],'Title_UnitStatAdd':['Title_UnitStatAdd'],
 'EquipRingNameTxt':['RingNameTxt_*'],'UnitInfoTxt':['UnitInfoTxt_*'],
 'Title_UnitUpgradeBtnTxt':['UnitLevelUpDisableBtn','Title_UnitUpgradeBtnTxt'],
 'SkillNameTxt':['SkillNameTxt_*'],'Title_SkillStatAdd':['Title_SkillStatAdd'],'Title_SkillStatTxt':['Title_SkillStatTxt_*'],
 'Title_SkillUpgradeBtnTxt':['Title_SkillUpgradeBtnTxt','SkillLevelUpDisableBtn'],'Title_ItemTitleTxt':['Title_ItemTitleTxt'],
 'WeaponEquipPossibleTxt':['RingEquipPossibleTxt','WeaponEquipPossibleTxt_*'],
 'WeaponInfoNameTxt':['RingNameTxt_*','WeaponEquipTxt*_*'],'WeaponInfoTxt':['RingInfoTxt_*','WeaponInfoTxt*_*'],
 'WeaponAddInfoTxt':['RingAddInfoTxt_0','WeaponAddInfoTxt0_*'],'Title_WeaponStatAdd':['Title_RingStatAdd','Title_WeaponStatAdd'],
 'Title_WeaponStatTxt':['Title_RingStatTxt_*','Title_WeaponStatTxt_*'],
 'Title_WeaponEquipBtnTxt':['Title_WeaponEquipBtnTxt','Title_WeaponEquipBtnTxt2'],
 'TrophyTitleText':['TrophyTitleText_*'],'TitleTrophyEffectTxt':['TitleTrophyEffectTxt_*'],'TitleTrophyStatTxt':['TitleTrophyStatTxt_*'],
 'TitleTrophyStatAddTxt':['TitleTrophyStatAddTxt'],'TitleTrophyNeedTxt':['TitleTrophyNeedTxt_*'],
 'ConfirmOkBtn':['ConfirmOkBtn'],
 'BattleConfirmStageTxt':['BattleConfirmStage','BattleConfirmBossStage','BattleConfirmSurvivalStage'],
 'BattleConfirmStartTxt':['BattleConfirmStart','BattleConfirmSurvivalStart','ADConfirmADStartTxt','DayConfirmADStartTxt'],
 'Title_2XTxt':['Title2XTxt'],
 'menuBtnText':['menuBtn_*'],'LabPanel_TitleTxt':['menuBtn_1'],'TrophyPanel_TitleTxt':['menuBtn_8'],
 'BattleFinishTipTxt':STIP+['StageTip_AutoStart2'],
 'ConfirmInfoText':CONFIRM,
 'tutorTxt':['tutorTxt*'], 'btnNext':['Next'], 'btnPrev':['Prev'], 'btnPlay':['gamePlay','tutorialEnd'],
 'SkillInfoTxt1':['Skill_Info_*'], 'TitleLabEffectTxt':['Lab0_StatInfoTxt_*'],
 'nameTxt':['achievementGroup*'], 'stateTxt':['achievementReached','achievementOpen'],
 'countTxt':['achievementCount'],
 'btnStart':['btn_Start'], 'loading_tip':['Loading_Tip','Loading_Tip2'], 'ThanksTxt':['ThanksTxt'],
}
# Fields whose keys differ between files.
PER_FILE={
 'BattleConfirmPop.json':{'BattleConfirmTipTxt':['StageTip_*','StageTip_MAX','SurvivalStageTip_*']},
 'ADConfirmPop.json':{'BattleConfirmTipTxt':['ADConfirmTitleTxt'],'BattleConfirmBattleTxt':['ADConfirmADTxt']},
 'DayItemConfirmPop.json':{'BattleConfirmTipTxt':['attendance_Check']},
}
# Texts drawn large enough for two lines that carry sentences: they wrap.
WRAP_FIELDS={'UnitInfoTxt','WeaponInfoTxt','WeaponAddInfoTxt','ConfirmInfoText','BattleConfirmTipTxt','BattleFinishTipTxt',
 'TitleTrophyEffectTxt','WeaponEquipPossibleTxt','BattleConfirmBattleTxt','TitleShopStatTxt0','tutorTxt','loading_tip',
 'SkillInfoTxt1','TitleLabEffectTxt'}

def find_path(roots, path):
    parts=[p for p in path.split('/') if p]
    cur=None; lst=roots
    for p in parts:
        nxt=None
        for o in lst:
            if isinstance(o,dict) and (o.get('name') or o.get('prefab'))==p: nxt=o; break
        if nxt is None: return None
        cur=nxt; lst=cur.get('children',[])
    return cur

def text_comp(o):
    for c in o.get('components',[]):
        if c.get('type')=='Text': return c
    return None



def mark(doc, file_name):
    """Marks `doc` (a scene with "objects" or a prefab root) in place; `file_name` as
    "Lobby.json"."""
    roots = doc["objects"] if "objects" in doc else [doc]
    mp = dict(COMMON)
    mp.update(PER_FILE.get(file_name, {}))
    hits = []

    def refs_of(o):
        if not isinstance(o, dict):
            return
        for c in o.get("components", []):
            for k, v in c.items():
                if k not in mp:
                    continue
                for r in (v if isinstance(v, list) else [v]):
                    if not (isinstance(r, dict) and "ref" in r):
                        continue
                    path, _, kind = r["ref"].partition("#")
                    if kind not in ("", "Text", "Button"):
                        continue
                    tgt = find_path(roots, path) if path.startswith("/") else \
                        find_path(o.get("children", []), path)
                    # A button's caption is the first text below it.
                    while tgt is not None and text_comp(tgt) is None:
                        kids = [ch for ch in tgt.get("children", [])
                                if isinstance(ch, dict) and "components" in ch]
                        tgt = kids[0] if kids else None
                    if tgt is not None:
                        hits.append((k, tgt))
        for ch in o.get("children", []):
            refs_of(ch)

    for r in roots:
        refs_of(r)
    for k, tgt in hits:
        t = text_comp(tgt)
        if any(c.get("type") == "TextLocalizer" for c in tgt.get("components", [])):
            continue
        old = t.get("fitKeys", [])
        merged = old + [key for key in mp[k] if key not in old]
        t["fitKeys"] = merged
        if k in WRAP_FIELDS:
            t["wrap"] = True

    def fit(o):
        if not isinstance(o, dict):
            return
        t = text_comp(o)
        if t is not None and (t.get("fitKeys") or any(
                c.get("type") == "TextLocalizer" for c in o.get("components", []))):
            t["bestFit"] = True
            t.setdefault("minFontSize", max(18, round(t.get("fontSize", 32) * 0.55)))
        for ch in o.get("children", []):
            fit(ch)

    for r in roots:
        fit(r)
    return doc


if __name__ == "__main__":
    for path in sys.argv[1:]:
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        mark(doc, os.path.basename(path))
        with open(path, "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=1, ensure_ascii=False)
            f.write("\n")
