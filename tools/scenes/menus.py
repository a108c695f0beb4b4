# SPDX-License-Identifier: MIT
"""The scenes that are not stages: Splash (the first scene), Title, StageSelect and Ending."""
import credits
from scenefile import (GOLD, NAVY, WHITE, button, button_options, click_sound, full_screen, icon_button, label, panel,
                       persistent, rect, text, write_scene)

C = "clickSound"


def backdrop(sky, pitch=-8):
    """A camera looking a little above the horizon, so the menu stands in front of a sky."""
    return [{"id": "camera", "name": "Main Camera", "rotation": [pitch, 0, 0],
             "components": [{"type": "Camera", "isMain": True, "fieldOfView": 60}]},
            {"id": "sky", "name": "RenderSettings", "components": [{"type": "RenderSettings", "sky": sky}]}]


def canvas(children):
    return {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}], "children": children}


# --- Splash ------------------------------------------------------------------------------------------

def splash():
    logo = {"id": "logo", "name": "Logo",
            "components": [rect(0, 40, 960, 360), {"type": "Image", "sprite": "ui/logo.png", "raycastTarget": False}]}
    return write_scene("Splash", [
        persistent(),
        *backdrop("Skybox2"),
        # Asks the ads manager for its first interstitial, so one is ready by the first fail.
        {"id": "splash", "name": "Splash",
         "components": [{"type": "Splash"}, {"type": "SceneTimer", "sceneName": "Title", "delaySeconds": 2.5}]},
        canvas([logo]),
    ])


# --- Title -------------------------------------------------------------------------------------------

HOW_TO_PLAY = (
    "Roll the ball to the chequered goal without falling off.\n\n"
    "Phone: tilt the phone to roll the ball. Tilting sideways also turns the view. Options > Tilt "
    "makes the way you hold it level and sets dead zone, curve, sensitivity, rumble and view.\n\n"
    "Mouse: while playing, move the mouse to tilt.\n\n"
    "Keys: arrow keys or W A S D push the ball; J / L (or Q / E) tilt sideways; I / K tilt forward "
    "and back; Space or Enter presses where the pointer is, and starts a stage. Esc pauses and "
    "resumes, and goes back from a menu; R restarts the stage. On a menu the arrow keys move the "
    "focus between buttons and Enter presses it.\n\n"
    "Controller: left stick tilts, d-pad pushes (on a menu: moves the focus), right stick moves the "
    "pointer, A presses, B or Start pauses and goes back, Y restarts.\n\n"
    "Floor switches start platforms. Jump pads throw the ball up.")


def sound_switch(oid, name, cls, operation, x, y, on, off, caption):
    switch = icon_button(oid, name, on, x, y, [(oid, cls, operation)], size=140, click=C,
                         extra=[{"type": cls, "audioMixer": "GameMixer", "onImage": on, "offImage": off}])
    caption_label = label(oid + "Label", name + "Label", caption, x + 190, y, 220, 120, size=56,
                          alignment="MiddleLeft")
    return [switch, caption_label]


# The tilt, rumble and view settings' page: each row's label, then its buttons and value.
PLAY_SETTING_LABELS = {
    "calibrationText": "calibrateBtn", "deadZoneText": "deadZoneValue", "curveText": "curveBtn",
    "sensitivityXText": "sensitivityXValue", "sensitivityYText": "sensitivityYValue",
    "invertXText": "invertXBtn", "invertYText": "invertYBtn", "rumbleText": "rumbleValue",
    "fieldOfViewText": "fieldOfViewValue",
}


ABOUT_TEXT = "\n".join([
    credits.GAME_LICENCE + ".", "",
    "Built with:", *credits.lines(credits.THIRD_PARTY), "",
    "Fonts:", *credits.lines(credits.FONTS), "",
    "Every licence text is in the copyright file shipped with the game.",
])


def about_page():
    """The options' About page: the game's licence, the software and fonts it is built with."""
    back = button_options(button("aboutBackBtn", "AboutBackBtn", "Back", 0, -560, [("aboutBackBtn", "PanelSwitch", "Switch")],
                                 click=C, extra=[{"type": "PanelSwitch", "open": "optionsBox", "close": "aboutBox"}]),
                          cancel=True)
    return panel("aboutBox", "AboutBox", 1060, 1320, [
        label("aboutTitle", "AboutTitle", "ABOUT", 0, 560, 900, 110, size=80),
        label("aboutText", "AboutText", ABOUT_TEXT, 0, -10, 940, 960, size=38, wrap=True, alignment="UpperLeft"),
        back,
    ], active=False)


def world_board_rows(y):
    """The options' world board row: its caption over the board's host, and the On / Off switch."""
    row = "worldBoardRow"
    return [{"id": row, "name": "WorldBoardRow",
             "components": [rect(0, y, 960, 130),
                            {"type": "WorldBoardButtons", "stateText": "worldBoardBtn", "hostText": "worldBoardHost"}],
             "children": [
                 label("worldBoardLabel", "WorldBoardLabel", "World board", -270, 22, 420, 86, alignment="MiddleLeft"),
                 label("worldBoardHost", "WorldBoardHost", "No board set", -270, -40, 420, 50, size=34,
                       color=[0.3, 0.36, 0.52, 1], alignment="MiddleLeft"),
                 button("worldBoardBtn", "WorldBoardBtn", "On", 222, 0, [(row, "WorldBoardButtons", "ToggleWorldBoard")],
                        w=516, h=130, click=C),
             ]}]


def play_options_page():
    def call(op):
        return [("playSettings", "PlaySettingsButtons", op)]

    def caption(oid, name, string, y):
        return label(oid, name, string, -290, y, 420, 96, size=48, alignment="MiddleLeft")

    def stepper(key, name, string, y, down, up, value, invert=None):
        """Label, then [-] value [+], and an invert switch at the end when the row has one."""
        x0 = -30 if invert else 60
        row = [caption(key + "Label", name + "Label", string, y),
               button(key + "Down", name + "DownBtn", "−", x0, y, call(down), w=100, h=96, size=60, click=C),
               label(key + "Value", name + "Text", "", x0 + 125, y, 140, 96, size=46),
               button(key + "Up", name + "UpBtn", "+", x0 + 250, y, call(up), w=100, h=96, size=60, click=C)]
        if invert:
            row.append(button(invert[0], invert[1], "Off", 405, y, call(invert[2]), w=190, h=96, size=44, click=C))
        return row

    rows = [
        label("playOptionsTitle", "PlayOptionsTitle", "TILT AND FEEL", 0, 445, 900, 90, size=60),
        caption("calibrateLabel", "CalibrateLabel", "Level pose", 335),
        button("calibrateBtn", "CalibrateBtn", "Calibrate", 230, 335, call("Calibrate"), w=460, h=96, size=48, click=C),
        *stepper("deadZone", "DeadZone", "Dead zone", 225, "DeadZoneDown", "DeadZoneUp", "deadZoneValue"),
        caption("curveLabel", "CurveLabel", "Response", 115),
        button("curveBtn", "CurveBtn", "Linear", 230, 115, call("ToggleCurve"), w=460, h=96, size=48, click=C),
        label("invertHeading", "InvertHeading", "Invert", 405, 40, 190, 60, size=36),
        *stepper("sensitivityX", "SensitivityX", "Sideways", -20, "SensitivityXDown", "SensitivityXUp",
                 "sensitivityXValue", invert=("invertXBtn", "InvertXBtn", "ToggleInvertX")),
        *stepper("sensitivityY", "SensitivityY", "Forward", -130, "SensitivityYDown", "SensitivityYUp",
                 "sensitivityYValue", invert=("invertYBtn", "InvertYBtn", "ToggleInvertY")),
        *stepper("rumble", "Rumble", "Rumble", -240, "RumbleDown", "RumbleUp", "rumbleValue"),
        *stepper("fieldOfView", "FieldOfView", "View", -350, "FieldOfViewDown", "FieldOfViewUp", "fieldOfViewValue"),
    ]
    rows.append(button_options(button("playOptionsBack", "PlayOptionsBackBtn", "Back", 0, -465, call("ClosePage"),
                                      w=400, h=96, size=52, click=C), cancel=True))
    return panel("playOptionsBox", "PlayOptionsBox", 1060, 1060, rows, active=False)


def language_row(y=-430):
    """Beside Back, opposite About: the language button, naming the choice (System, English,
    日本語) and stepping to the next one on each press, with a small "Language" over it."""
    choose = button("languageBtn", "LanguageBtn", "System", -430, y, [("languageBtn", "LanguageButton", "NextLanguage")],
                    w=150, h=120, size=32, click=C,
                    extra=[{"type": "LanguageButton", "valueText": "languageBtn"}])
    caption = label("languageCaption", "LanguageCaption", "Language", -430, y + 79, 220, 36, size=28)
    return [choose, caption]


def ghost_option(y=-430):
    """The options' ghost switch, between Back and About (the language button is left of Back):
    races the ghost of a best or chosen run in every stage. Remembered ("GhostRace")."""
    return button("ghostOptionBtn", "GhostOptionBtn", "Ghost\nOff", 265, y, [("ghostOptionBtn", "GhostSwitch", "Toggle")],
                  w=150, h=120, size=34, click=C,
                  extra=[{"type": "GhostSwitch", "label": "ghostOptionBtn", "prefix": "Ghost\n"}])


def replays_button(oid="replaysBtn", corner=(1, 1)):
    """In a corner of a menu (top right unless told): to the replays screen."""
    y = -40 if corner[1] == 1 else 40
    b = button(oid, "ReplaysBtn", "Replays", -40, y, [(oid, "ReplaysButton", "Open")], w=300, h=120, size=54,
               anchor=corner, click=C, extra=[{"type": "ReplaysButton"}])
    b["components"][0]["pivot"] = list(corner)
    return b


def title():
    actions = {"id": "titleMenu", "name": "TitleMenu",
               "components": [{"type": "TitleMenuController"}, {"type": "TitleButtonAction"},
                              {"type": "StartButton"}, {"type": "GameCenterScript"}]}
    go = lambda op: [("titleMenu", "TitleButtonAction", op)]
    main = {"id": "main", "name": "MainPanel", "components": [full_screen()], "children": [
        {"id": "logo", "name": "Logo",
         "components": [rect(0, 300, 800, 300), {"type": "Image", "sprite": "ui/logo.png", "raycastTarget": False}]},
        button("startBtn", "StartBtn", "Start", 0, 50, go("StartGameAction"), click=C),
        button("optionsBtn", "OptionsBtn", "Options", 0, -110, go("OptionsAction"), click=C),
        button("howToBtn", "HowToPlayBtn", "How to play", 0, -270, go("HowToPlayAction"), click=C),
        button("leaderboardBtn", "LeaderboardBtn", "Leaderboard", 0, -430,
               [("titleMenu", "GameCenterScript", "ShowLeaderboardUI")], click=C),
        # Bottom right, so the first key press still finds Start at the top.
        replays_button(corner=(1, 0)),
    ]}
    # The options: the music and sound switches, then the desktop settings and the world board,
    # then back.
    options = {"id": "options", "name": "OptionsPanel", "components": [full_screen()], "children": [
        panel("optionsBox", "OptionsBox", 1060, 1060, [
            *sound_switch("bgmSwitch", "BGMSwitchBtn", "BGMButtonSwitch", "BGMSwitch", -400, 457,
                          "ui/icon_music_on.png", "ui/icon_music_off.png", "Music"),
            *sound_switch("seSwitch", "SESwitchBtn", "SEButtonSwitch", "SESwitch", 60, 457,
                          "ui/icon_sound_on.png", "ui/icon_sound_off.png", "Sound"),
            {"prefab": "DesktopSettings", "id": "desktop",
             "overrides": {"": {"components": {"RectTransform": {"anchoredPosition": [0, 92]}}}}},
            *world_board_rows(-273),
            button_options(button("backBtn", "BackBtn", "Back", 0, -440, go("BackAction"), w=340, click=C), cancel=True),
            *language_row(-440),
            # Beside Back: the game's licence and what it is built with.
            button("aboutBtn", "AboutBtn", "About", 430, -440, [("aboutBtn", "PanelSwitch", "Switch")],
                   w=150, h=120, size=40, click=C,
                   extra=[{"type": "PanelSwitch", "open": "aboutBox", "close": "optionsBox"}]),
            # Beside the sound switches: the page of tilt, rumble and view settings.
            button("playOptionsBtn", "PlayOptionsBtn", "Tilt", 430, 457, [("playSettings", "PlaySettingsButtons", "OpenPage")],
                   w=150, h=120, size=46, click=C),
            ghost_option(-440),
        ]),
        play_options_page(),
        about_page(),
        {"id": "playSettings", "name": "PlaySettings",
         "components": [rect(0, 0, 0, 0), {"type": "PlaySettingsButtons", **PLAY_SETTING_LABELS,
                                           "page": "playOptionsBox", "fromPage": "optionsBox"}]},
    ]}
    how_to = {"id": "howTo", "name": "HowToPlayPanel", "components": [full_screen()], "children": [
        # 1060 tall, as the options: a landscape screen shows the whole box too.
        panel("howToBox", "HowToPlayBox", 1040, 1060, [
            label("howToTitle", "HowToPlayTitle", "HOW TO PLAY", 0, 460, 900, 100, size=72),
            label("howToText", "HowToPlayText", HOW_TO_PLAY, 0, -10, 940, 800, size=30, wrap=True,
                  alignment="UpperLeft"),
            label("howToClose", "HowToPlayClose", "Touch anywhere (or Esc) to go back", 0, -470, 900, 70, size=36,
                  color=[0.96, 0.5, 0.1, 1]),
        ]),
    ]}
    return write_scene("Title", [persistent(), *backdrop("Skybox2"), click_sound(), actions,
                                 canvas([main, options, how_to])])


# --- StageSelect -------------------------------------------------------------------------------------

BEST_TIME = [0.42, 0.16, 0.02, 1]  # dark on the open tile's orange


def world_bands():
    """A band in each world's colour behind its row of five stages, with the world's name
    running down its left end, so the screen shows the five worlds."""
    from worlds import WORLDS
    bands = []
    for row, world in enumerate(WORLDS):
        y = 330 - 170 * row
        bands.append({"id": f"world{world.number}", "name": f"World{world.number}Band",
                      "components": [rect(0, y, 1000, 164),
                                     {"type": "Image", "sprite": "ui/panel.png", "color": world.header_color,
                                      "raycastTarget": False}],
                      "children": [label(f"world{world.number}Name", f"World{world.number}Name",
                                         "\n".join(world.name.upper()), -467, 0, 56, 160, size=22, color=WHITE,
                                         lineSpacing=0.78)]})
    return bands


def stage_select():
    tiles = []
    for n in range(1, 26):
        row, col = divmod(n - 1, 5)
        oid = f"stage{n}"
        # Stage 1 is always open and keeps this look; the others get theirs from StageClearManager.
        tiles.append({
            "id": oid, "name": f"Stage{n}Btn",
            "components": [rect(-360 + 180 * col, 330 - 170 * row, 150, 150),
                           {"type": "Image", "sprite": "ui/stage_clear.png" if n == 1 else "ui/stage_locked.png"},
                           {"type": "StageSelectLoading", "loadUI": "loading", "slider": "loadingSlider"},
                           {"type": "Button", "onClick": [{"target": oid, "component": "StageSelectLoading",
                                                           "operation": "NextScene"},
                                                          {"target": C, "component": "AudioOutput",
                                                           "operation": "PlayOneShot"}]}],
            # Inside the tile's 150 x 150: the number above, the best time below it, and the star
            # of a cleared stage in the top corner (StageClearMarks hides it on the others).
            "children": [{"id": f"text{n}", "name": f"Text{n}",
                          "components": [rect(0, 14, 150, 90),
                                         text(str(n) if n == 1 else "", 64, WHITE, raycastTarget=False)]},
                         # The stage's best clear time, filled in by BestTimeLabels.
                         {"id": f"bestTime{n}", "name": f"BestTime{n}",
                          "components": [rect(0, -44, 136, 34), text("", 26, BEST_TIME, raycastTarget=False)]},
                         {"id": f"clearMark{n}", "name": f"ClearMark{n}",
                          "components": [rect(52, 52, 56, 56),
                                         {"type": "Image", "sprite": "ui/stage_star.png", "raycastTarget": False}]}]})
    # Drawn over everything while a stage loads; it takes the presses, so no second load starts.
    loading = {"id": "loading", "name": "LoadingPanel", "active": False,
               "components": [full_screen(), {"type": "Image", "color": [0.04, 0.07, 0.2, 0.8]}],
               "children": [
                   label("loadingLabel", "LoadingLabel", "Loading...", 0, 80, 800, 120, size=80, color=WHITE),
                   {"id": "loadingSlider", "name": "LoadingSlider",
                    "components": [rect(0, -60, 800, 48),
                                   {"type": "Image", "sprite": "ui/slider_track.png", "raycastTarget": False},
                                   {"type": "Slider", "value": 0, "interactable": False, "fillRect": "loadingFill"}],
                    "children": [{"id": "loadingFill", "name": "LoadingFill",
                                  "components": [full_screen(),
                                                 {"type": "Image", "sprite": "ui/slider_fill.png",
                                                  "raycastTarget": False}]}]}]}
    manager = {"id": "clearManager", "name": "StageClearManager",
               "components": [{"type": "StageClearManager", "clearImage": "ui/stage_clear.png",
                               "unclearImage": "ui/stage_locked.png"},
                              {"type": "BackMenuButton"}, {"type": "BestTimeLabels"}, {"type": "StageClearMarks"}]}
    heading = label("heading", "Heading", "SELECT STAGE", 0, 482, 900, 100, size=76, color=WHITE)
    back = button_options(button("backBtn", "BackBtn", "Back", 40, -40,
                                 [("clearManager", "BackMenuButton", "StageSelectToTitleAction")],
                                 w=260, h=120, size=54, anchor=(0, 1), click=C), cancel=True)
    back["components"][0]["pivot"] = [0, 1]
    return write_scene("StageSelect", [persistent(), *backdrop("Skybox1"), click_sound(), manager,
                                       canvas([heading, back, replays_button()] + world_bands() + tiles + [loading])])


# --- Replays ------------------------------------------------------------------------------------------

def replays():
    """One stage's kept runs (best, recent, imported, the world's best): watch, race, export; and import."""
    screen = "replayScreen"
    rows = []
    for i in range(6):
        y = 250 - 112 * i
        row = f"row{i}"
        call = lambda op: [(row, "ReplayRow", op)]
        rows.append({"id": row, "name": f"ReplayRow{i}",
                     "components": [rect(0, y, 1000, 104),
                                    {"type": "Image", "color": [0.93, 0.95, 1, 0.85], "raycastTarget": False},
                                    {"type": "ReplayRow", "screen": screen, "index": i, "caption": f"{row}Text",
                                     "watchBtn": f"{row}Watch", "raceBtn": f"{row}Race", "exportBtn": f"{row}Export"}],
                     "children": [
                         label(f"{row}Text", f"ReplayRow{i}Text", "", -245, 0, 470, 96, size=38, alignment="MiddleLeft"),
                         button(f"{row}Watch", f"ReplayRow{i}WatchBtn", "Watch", 80, 0, call("Watch"), w=170, h=88,
                                size=40, click=C),
                         button(f"{row}Race", f"ReplayRow{i}RaceBtn", "Race", 260, 0, call("Race"), w=170, h=88,
                                size=40, click=C),
                         button(f"{row}Export", f"ReplayRow{i}ExportBtn", "Export", 425, 0, call("Export"), w=140,
                                h=88, size=34, click=C)]})
    manager = {"id": screen, "name": "ReplayScreen",
               "components": [{"type": "ReplayScreen", "stageText": "replayStage", "statusText": "replayStatus"},
                              {"type": "BackMenuButton"}]}
    go = lambda op: [(screen, "ReplayScreen", op)]
    heading = label("heading", "Heading", "REPLAYS", 0, 482, 900, 100, size=76, color=WHITE)
    back = button_options(button("backBtn", "BackBtn", "Back", 40, -40,
                                 [(screen, "BackMenuButton", "StageSelectToTitleAction")],
                                 w=260, h=120, size=54, anchor=(0, 1), click=C), cancel=True)
    back["components"][0]["pivot"] = [0, 1]
    stage_row = [
        button("prevStage", "PreviousStageBtn", "<", -300, 370, go("PreviousStage"), w=120, h=100, size=60, click=C),
        label("replayStage", "ReplayStageText", "Stage 1", 0, 370, 420, 100, size=64, color=WHITE),
        button("nextStage", "NextStageBtn", ">", 300, 370, go("NextStage"), w=120, h=100, size=60, click=C),
    ]
    bottom = [
        button("importBtn", "ImportBtn", "Import", -370, -430, go("Import"), w=260, h=100, size=48, click=C),
        label("replayStatus", "ReplayStatusText", "", 130, -430, 700, 120, size=28, color=WHITE, wrap=True,
              alignment="MiddleLeft"),
    ]
    return write_scene("Replays", [persistent(), *backdrop("Skybox4"), click_sound(), manager,
                                   canvas([heading, back] + stage_row + rows + bottom)])


# --- Ending ------------------------------------------------------------------------------------------

CREDITS = [
    ("TILTBALL", 110), ("", 40),
    ("You rolled through all 25 stages!", 56), ("", 120),
    ("Stage design", 48), ("The Tiltball team", 64), ("", 90),
    ("Programming", 48), ("The Tiltball team", 64), ("", 90),
    ("Music and sound", 48), ("Generated by the game itself", 56), ("", 90),
    ("Pictures and skies", 48), ("Generated by the game itself", 56), ("", 90),
    ("Built with", 48), *[(line, 40) for line in credits.lines(credits.THIRD_PARTY)], ("", 60),
    ("Fonts", 48), *[(line, 40) for line in credits.lines(credits.FONTS)], ("", 60),
    (credits.GAME_LICENCE, 44),
    ("", 160),
    ("Thank you for playing", 80),
]


def ending():
    # The credits rise from below the screen at 120 canvas units a second; when the top of the
    # panel reaches 4000 the end-roll fade runs and the title follows (about 33 s in all).
    lines, y = [], 0
    for i, (line, size) in enumerate(CREDITS):
        if line:
            lines.append(label(f"credit{i}", "CreditLine", line, 0, y - size * 0.7, 1000, size * 1.4, size=size,
                               color=WHITE, anchor=(0.5, 1)))
        y -= size * 1.4 + 20
    panel_height = -y
    text_panel = {"id": "textPanel", "name": "TextPanel",
                  "components": [rect(0, 0, 1000, panel_height, anchor=(0.5, 0), pivot=(0.5, 1)),
                                 {"type": "Mover", "velocity": [0, 120, 0]}],
                  "children": lines}
    fade = {"id": "endrollFade", "name": "EndrollFade",
            "components": [full_screen(), {"type": "Image", "color": [1, 1, 1, 0], "raycastTarget": False},
                           {"type": "EndrollFadeOutPanel"}]}
    return write_scene("Ending", [persistent(), *backdrop("Skybox5", pitch=-20), canvas([text_panel, fade])])


SCENES = {"Splash": splash, "Title": title, "StageSelect": stage_select, "Replays": replays, "Ending": ending}
