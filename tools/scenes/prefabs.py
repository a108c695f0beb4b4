# SPDX-License-Identifier: MIT
"""The shared prefabs every scene is made from: Persistent (music, sound, ads) and StageFrame
(everything a stage needs except its layout, goal and sky)."""
import os

from scenefile import (GOLD, NAVY, ROOT, WHITE, button, button_options, click_sound, full_screen, icon_button,
                       label, panel, rect, text, write_scene)

PREFABS_DIR = os.path.join(ROOT, "assets", "prefabs")

# The ball. Its mass sets how hard the drive and the jump pads push it: the drive gives up to
# about 10 m/s2 on the ground, a jump pad 5 m/s upward (1.3 m high), a high jump pad 7.5 m/s.
BALL_MASS = 8
BALL_RADIUS = 0.5
ORANGE = [0.96, 0.5, 0.1, 1]


def persistent_objects():
    return [
        {"id": "music", "name": "MusicPlayer",
         "components": [{"type": "AudioOutput", "loop": True, "group": "BGM"},
                        {"type": "MusicPlayer", "BGM1": "music/menu.ogg", "BGM2": "music/stage_sunny.ogg",
                         "BGM3": "music/stage_breeze.ogg", "BGM4": "music/stage_drive.ogg",
                         "endingBGM": "music/ending.ogg"}]},
        {"id": "sound", "name": "SoundController",
         "components": [{"type": "SoundController", "audioMixer": "GameMixer"}]},
        {"id": "ads", "name": "AdmobManager", "components": [{"type": "AdmobManager"}]},
    ]


def se(oid, clip, **extra):
    return {"type": "AudioOutput", "id": oid, "clip": clip, "group": "SE", **extra}


def ball():
    return {"id": "ball", "name": "Player", "tag": "Player", "position": [0, BALL_RADIUS, 0],
            "components": [
                {"type": "RigidBody", "mass": BALL_MASS, "linearDamping": 0.1, "angularDamping": 0.05,
                 "continuousCollision": True, "interpolate": True},
                {"type": "SphereCollider", "radius": BALL_RADIUS, "friction": 0.8},
                se("rollSound", "sounds/ball_roll.wav", loop=True),
                se("woodSound", "sounds/wood_roll.wav", loop=True),
                se("impactSound", "sounds/impact.wav"),
                se("goalSound", "sounds/goal.wav"),
                se("buttonSound", "sounds/switch_click.wav"),
                se("bouncySound", "sounds/bounce.wav"),
                {"type": "Player", "playerRollerSound": "rollSound", "woodBridgeSound": "woodSound",
                 "floorWallAtackSound": "impactSound", "goalSound": "goalSound", "buttonSound": "buttonSound",
                 "bouncySound": "bouncySound"},
                {"type": "BallHaptics"},
                {"type": "BallSquash", "squash": "ballSquash", "look": "ballLook"}],
            # The look on two children, so a hard landing can flatten it without touching the body.
            "children": [{"id": "ballSquash", "name": "PlayerSquash", "children": [
                {"id": "ballLook", "name": "PlayerLook",
                 # The chequer tinted red shows the ball turning as it rolls.
                 "components": [{"type": "MeshRenderer", "mesh": "sphere", "texture": "floor_tile",
                                 "color": [1, 0.22, 0.16, 1]}]}]}]}


def ghost_ball():
    """The ghost of an earlier run: a pale see-through ball that is only drawn (no collider, no body,
    no sound). GhostBall hides it unless a ghost is raced."""
    return {"id": "ghostBall", "name": "GhostBall", "position": [0, BALL_RADIUS, 0],
            "components": [{"type": "MeshRenderer", "mesh": "sphere", "color": [0.7, 0.9, 1, 0.42],
                            "emissionColor": [0.12, 0.2, 0.3, 1], "transparent": True, "castShadows": False,
                            "receiveShadows": False},
                           {"type": "GhostBall"}]}


def ghost_switch(c):
    """The result screen's ghost switch: "Ghost On" / "Ghost Off", for the next run."""
    return button("resultGhostBtn", "ResultGhostBtn", "Ghost Off", 0, 305, [("resultGhostBtn", "GhostSwitch", "Toggle")],
                  w=380, h=84, size=42, click=c,
                  extra=[{"type": "GhostSwitch", "label": "resultGhostBtn"}])


def stage_ui():
    c = "clickSound"
    dim = {"type": "Image", "color": [0.04, 0.07, 0.2, 0.55]}
    pause_menu = panel("pauseBox", "PauseBox", 640, 760, [
        label("pauseTitle", "PauseTitle", "PAUSE", 0, 270, 560, 120, size=90),
        button_options(button("resumeButton", "ResumeButton", "Resume", 0, 110,
                              [("resumeButton", "ResumeButton", "ResumeAction")], extra=[{"type": "ResumeButton"}],
                              click=c), cancel=True),
        button("restartButton", "RestartButton", "Restart", 0, -60,
               [("restartButton", "RestartButton", "RestartButtonAction")], extra=[{"type": "RestartButton"}], click=c),
        button("backButton", "BackMenuButton", "Title", 0, -230,
               [("backButton", "BackMenuButton", "BackMenuAction")], extra=[{"type": "BackMenuButton"}], click=c),
    ])
    return [hud()] + [
        {"id": "readyPanel", "name": "ReadyPanel",
         "components": [full_screen(), {"type": "Image", "color": [0.04, 0.07, 0.2, 0.25], "raycastTarget": False}],
         "children": [
             label("stageLabel", "StageLabel", "STAGE", 0, 200, 1000, 200, size=130, color=WHITE),
             label("readyLabel", "ReadyLabel", "Touch to start", 0, -20, 1000, 120, size=70, color=WHITE)]},
        # A new player's first stage, on a device with a tilt sensor: the pose held becomes level.
        {"id": "calibrationPrompt", "name": "CalibrationPrompt",
         "components": [rect(0, -190, 1000, 110), text("", 48, WHITE, raycastTarget=False),
                        {"type": "CalibrationPrompt", "promptText": "calibrationPrompt"}]},
        # Esc pauses; the arrow keys push the ball in play, so they leave the pause control alone.
        button_options(icon_button("pauseButton", "PauseButton", "ui/icon_pause.png", -30, -30,
                                   [("pauseButton", "PauseButton", "PauseAction")], size=140, anchor=(1, 1),
                                   pivot=(1, 1), extra=[{"type": "PauseButton"}], click=c),
                       cancel=True, focusable=False),
        {"id": "pausePanel", "name": "PausePanel", "components": [full_screen(), dim], "children": [pause_menu]},
        result_panel(c),
        {"id": "winText", "name": "WinText",
         "components": [rect(0, 470, 900, 220), {"type": "Image", "sprite": "ui/panel.png"},
                        text("STAGE CLEAR!", 110, ORANGE, raycastTarget=False)]},
        button("nextButton", "NextStageButton", "Next stage", 0, -120,
               [("nextButton", "NextStageButton", "NextScene")], w=700, extra=[{"type": "NextStageButton"}], click=c),
        # The fail panel starts transparent and darkens to 0.75 opacity over about 76 frames.
        {"id": "failPanel", "name": "GameOverPanel",
         "components": [full_screen(),
                        {"type": "Image", "color": [0.06, 0.04, 0.16, 0], "enabled": False, "raycastTarget": False},
                        {"type": "GameOverScript"}]},
        {"id": "continueText", "name": "ContinueText",
         "components": [rect(0, 250, 900, 220), {"type": "Image", "sprite": "ui/panel.png"},
                        text("Continue?", 110, NAVY, raycastTarget=False)]},
        button("continueButton", "ContinueButton", "Continue", 0, 30,
               [("continueButton", "ContinueButton", "ContinueAction")], w=560,
               extra=[{"type": "ContinueButton"}], click=c),
    ]


def hud():
    """The clock in play: stage number, running time and best time, top left inside the safe area
    (the pause control has the top right)."""
    box = {"id": "stageHud", "name": "StageHud",
           "components": [rect(30, -30, 440, 240, anchor=(0, 1), pivot=(0, 1)),
                          {"type": "Image", "color": [0.04, 0.07, 0.2, 0.5], "raycastTarget": False},
                          {"type": "StageHud", "stageText": "hudStage", "timeText": "hudTime", "bestText": "hudBest"}],
           "children": [
               label("hudStage", "HudStage", "STAGE", 0, 80, 400, 60, size=46, color=WHITE),
               label("hudTime", "HudTime", "0:00.00", 0, 8, 400, 100, size=92, color=WHITE),
               label("hudBest", "HudBest", "BEST --:--.--", 0, -80, 400, 56, size=42, color=GOLD)]}
    return {"id": "hudArea", "name": "HudArea", "components": [full_screen(), {"type": "SafeAreaBounds"}],
            "children": [box]}


def result_panel(c):
    """Shown with the win text and the next-stage control once the goal is reached: the clear time,
    the best time (or "NEW BEST!"), and Retry / Stages beside "Next stage"."""
    box = panel("resultBox", "ResultBox", 900, 900, [
        label("resultTime", "ResultTime", "TIME", 0, 200, 820, 110, size=84, color=NAVY),
        label("resultBest", "ResultBest", "BEST", 0, 80, 820, 90, size=64, color=ORANGE),
        button("retryButton", "RetryButton", "Retry", -180, -300,
               [("retryButton", "RestartButton", "RestartButtonAction")], w=340,
               extra=[{"type": "RestartButton"}], click=c),
        button("stagesButton", "StagesButton", "Stages", 180, -300,
               [("stagesButton", "BackMenuButton", "StagesAction")], w=340,
               extra=[{"type": "BackMenuButton"}], click=c),
        ghost_switch(c),
    ], y=-20)
    return {"id": "resultPanel", "name": "ResultPanel",
            "components": [full_screen(), {"type": "Image", "color": [0.04, 0.07, 0.2, 0.45]},
                           {"type": "StageResult", "timeText": "resultTime", "bestText": "resultBest"}],
            "children": [box]}


def fade_image():
    # Drawn over everything; fades from white to clear in 34 frames, then removes itself.
    return {"id": "fadeImage", "name": "FadeImage",
            "components": [full_screen(), {"type": "Image", "color": [1, 1, 1, 1]}, {"type": "FadeController"}]}


def stage_frame_objects():
    return [
        {"id": "controller", "name": "GameController", "components": [{"type": "GameController"}]},
        {"id": "gate", "name": "StartManager", "components": [{"type": "StartManager"}]},
        ball(),
        ghost_ball(),
        {"id": "camera", "name": "Main Camera", "position": [0, 4.5, -5], "rotation": [24, 0, 0],
         "components": [{"type": "Camera", "isMain": True, "fieldOfView": 60, "nearClip": 0.3, "farClip": 600,
                         "usesPlayerView": True,
                         # Walls between the camera and the ball are thinned out round it.
                         "seeThrough": "ball"},
                        {"type": "FollowPlayerCamera"}]},
        {"id": "sun", "name": "Sun", "rotation": [52, -35, 0],
         "components": [{"type": "DirectionalLight", "color": [1, 0.97, 0.9, 1], "intensity": 0.85,
                         "shadows": True, "shadowStrength": 0.6, "shadowDistance": 25}]},
        {"id": "sky", "name": "RenderSettings",
         "components": [{"type": "RenderSettings", "sky": "Skybox1", "ambientColor": [0.4, 0.43, 0.5, 1]}]},
        click_sound(),
        {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}],
         "children": stage_ui() + [fade_image()]},
    ]


def write_prefabs():
    return [write_scene("Persistent", persistent_objects(), folder=PREFABS_DIR),
            write_scene("StageFrame", stage_frame_objects(), folder=PREFABS_DIR)]
