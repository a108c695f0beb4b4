#!/usr/bin/env python3
"""Writes the menu test scenes in scenes/. Run it after changing a layout here; the JSON is committed.

Pictures and sounds (ui/*.png, sounds/*.wav) are not here: the tests write them into a
temporary folder, which they add to the asset roots.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def rect(x, y, w, h, anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def full_screen():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def press(target, component, operation):
    return {"type": "Button", "onClick": [{"target": target, "component": component, "operation": operation}]}


def music_player():
    # The game's first scene brings the player; every menu scene carries a copy so that it can be
    # started on its own, and the copy removes itself when a player already exists.
    return {"id": "music", "name": "MusicPlayer", "components": [
        {"type": "AudioOutput", "group": "BGM", "loop": True},
        {"type": "MusicPlayer", "BGM1": "sounds/menu.wav", "BGM2": "sounds/stage.wav",
         "BGM3": "sounds/stage.wav", "BGM4": "sounds/stage.wav", "endingBGM": "sounds/stage.wav"}]}


def sound_controller():
    return {"id": "sound", "name": "SoundController",
            "components": [{"type": "SoundController", "audioMixer": "GameMixer"}]}


def canvas(children):
    return {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}], "children": children}


def flatten(objects, parent=None):
    """One object per line: children become objects of their own that name their parent."""
    flat = []
    for o in objects:
        o = dict(o)
        children = o.pop("children", [])
        if parent:
            o = {"id": o.pop("id"), "parent": parent, **o}
        flat.append(o)
        flat += flatten(children, o["id"])
    return flat


def write(name, objects):
    objects = flatten(objects)
    with open(os.path.join(HERE, "scenes", name + ".json"), "w") as out:
        out.write('{\n  "objects": [\n')
        out.write(",\n".join("    " + json.dumps(o) for o in objects))
        out.write("\n  ]\n}\n")


def stage_select():
    buttons = []
    for n in range(1, 26):
        row, col = divmod(n - 1, 5)
        # Buttons 2..25 start with a look that StageClearManager must replace; button 1 keeps its own.
        label = "1" if n == 1 else "?"
        sprite = "ui/stage_first.png" if n == 1 else None
        buttons.append({
            "id": f"stage{n}", "name": f"Stage{n}Btn",
            "components": [rect(-400 + 200 * col, 500 - 200 * row, 160, 160),
                           {"type": "Image", **({"sprite": sprite} if sprite else {})},
                           press(f"stage{n}", "StageSelectLoading", "NextScene"),
                           {"type": "StageSelectLoading", "loadUI": "loading", "slider": "loadingSlider"}],
            "children": [{"id": f"text{n}", "name": f"Text{n}", "components": [full_screen(), {"type": "Text", "text": label}]}],
        })
    loading = {"id": "loading", "name": "LoadingPanel", "active": False,
               "components": [full_screen(), {"type": "Image", "color": [0, 0, 0, 0.8]}],
               "children": [{"id": "loadingSlider", "name": "LoadingSlider",
                             "components": [rect(0, -600, 800, 40), {"type": "Slider", "value": 0.75, "fillRect": "loadingFill"}],
                             "children": [{"id": "loadingFill", "name": "LoadingFill",
                                           "components": [full_screen(), {"type": "Image"}]}]}]}
    manager = {"id": "clearManager", "name": "StageClearManager",
               "components": [{"type": "StageClearManager", "clearImage": "ui/stage_open.png", "unclearImage": "ui/stage_locked.png"}]}
    write("StageSelect", [music_player(), sound_controller(), manager, canvas(buttons + [loading])])


def title():
    actions = {"id": "titleMenu", "name": "TitleMenu",
               "components": [{"type": "TitleMenuController"}, {"type": "TitleButtonAction"}, {"type": "StartButton"}]}
    main = {"id": "main", "name": "MainPanel", "components": [full_screen(), {"type": "Image", "color": [0.9, 0.9, 1, 1]}],
            "children": [
                {"id": "startBtn", "name": "StartBtn",
                 "components": [rect(0, 300, 500, 150), {"type": "Image"}, press("titleMenu", "TitleButtonAction", "StartGameAction")]},
                {"id": "optionsBtn", "name": "OptionsBtn",
                 "components": [rect(0, 100, 500, 150), {"type": "Image"}, press("titleMenu", "TitleButtonAction", "OptionsAction")]},
                {"id": "howToBtn", "name": "HowToPlayBtn",
                 "components": [rect(0, -100, 500, 150), {"type": "Image"}, press("titleMenu", "TitleButtonAction", "HowToPlayAction")]},
                {"id": "stage1Btn", "name": "PlayStage1Btn",
                 "components": [rect(0, -300, 500, 150), {"type": "Image"}, press("titleMenu", "StartButton", "startGame")]}]}
    switch = lambda oid, name, cls, op, y, on, off: {
        "id": oid, "name": name,
        "components": [rect(0, y, 300, 150), {"type": "Image"}, press(oid, cls, op),
                       {"type": cls, "audioMixer": "GameMixer", "onImage": on, "offImage": off}]}
    options = {"id": "options", "name": "OptionsPanel", "components": [full_screen(), {"type": "Image", "color": [1, 0.9, 0.9, 1]}],
               "children": [
                   switch("bgmSwitch", "BGMSwitchBtn", "BGMButtonSwitch", "BGMSwitch", 200, "ui/music_on.png", "ui/music_off.png"),
                   switch("seSwitch", "SESwitchBtn", "SEButtonSwitch", "SESwitch", 0, "ui/sound_on.png", "ui/sound_off.png"),
                   {"id": "backBtn", "name": "BackBtn",
                    "components": [rect(0, -300, 500, 150), {"type": "Image"}, press("titleMenu", "TitleButtonAction", "BackAction")]}]}
    how_to = {"id": "howTo", "name": "HowToPlayPanel", "components": [full_screen(), {"type": "Image", "color": [0.9, 1, 0.9, 1]}]}
    write("Title", [music_player(), sound_controller(), actions, canvas([main, options, how_to])])


def stages():
    # Plain stages to load: Stage12 is large enough that its load takes several frames
    # (the engine builds 48 objects a frame), so the bar has something to follow.
    write("Stage1", [{"id": "floor", "name": "Floor", "tag": "Floor"}])
    write("Stage12", [{"id": f"o{i}", "name": f"Piece{i}"} for i in range(192)])


def ending_scenes():
    fade = {"id": "endingFade", "name": "EndingFade",
            "components": [full_screen(), {"type": "Image", "color": [0.2, 0.4, 0.6, 0.7]}, {"type": "EndingFadeOut"}]}
    write("Stage25", [music_player(), canvas([fade])])
    text_panel = {"id": "textPanel", "name": "TextPanel",
                  "components": [rect(0, -1000, 900, 3000, anchor=(0.5, 0)), {"type": "Text", "text": "Thanks for playing"}]}
    roll_fade = {"id": "rollFade", "name": "EndrollFade",
                 "components": [full_screen(), {"type": "Image", "color": [1, 1, 1, 0.5]}, {"type": "EndrollFadeOutPanel"}]}
    write("Ending", [music_player(), canvas([text_panel, roll_fade])])


def object_sounds():
    se = lambda clip, **extra: dict({"type": "AudioOutput", "clip": clip, "group": "SE", "loop": True}, **extra)
    write("ObjectSounds", [
        {"id": "floor", "name": "Floor", "tag": "Floor", "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
        {"id": "ledge", "name": "Ledge", "tag": "Floor", "position": [30, 4.5, 0],
         "components": [{"type": "BoxCollider", "size": [4, 1, 4]}]},
        {"id": "destroyZone", "name": "DestroyZone", "tag": "RollerDestroyArea", "position": [0, 0, -30],
         "components": [{"type": "BoxCollider", "size": [20, 10, 2], "isTrigger": True}]},
        {"id": "roller", "name": "Roller", "position": [0, 0.5, 0],
         "components": [{"type": "RigidBody", "mass": 2}, {"type": "SphereCollider", "radius": 0.5},
                        se("sounds/roll.wav"), {"type": "RollerSound", "audioSource": "roller"}]},
        {"id": "dolly", "name": "Dolly", "position": [0, 5, 10],
         "components": [{"type": "RigidBody", "useGravity": False}, {"type": "BoxCollider", "size": [1, 1, 1]},
                        se("sounds/roll.wav"), {"type": "DollySound", "audioSource": "dolly"}]},
        {"id": "blower", "name": "Blower", "position": [10, 5, 0],
         "components": [se("sounds/roll.wav", playOnStart=True), {"type": "AfterbarnerSound"}]},
    ])


if __name__ == "__main__":
    stage_select()
    title()
    stages()
    ending_scenes()
    object_sounds()
