# SPDX-License-Identifier: MIT
"""The five worlds: the stages in groups of five, in the order the gimmicks are introduced, each
with its own floor and wall materials, palette, sky, sun and fog, so that a screenshot tells which
world it is. Stage geometry is the same in every world; only the look changes.

    Meadow (1-5)    tilting, paths, turns, slopes: green-and-cream tiles, terracotta walls, clear day
    Canyon (6-10)   jump pads, platforms, switches: sandstone blocks, plum walls, sunset behind the goal
    Frost (11-15)   hold switches, spinners, wind: ice panes, navy walls, a cold high sun
    Ruins (16-20)   bridges, crates, falling floors, barrels: mossy flagstones, timber walls, golden haze
    Night (21-25)   carts and everything together: slate with glowing seams, magenta walls, moonlight

The fog colour is the sky's horizon, so far pieces sink into the sky instead of standing out.
The trim runs along every edge the ball can fall from, in a colour that stands out from the floor.
"""
from dataclasses import dataclass


@dataclass(frozen=True)
class World:
    number: int
    name: str
    floor_texture: str      # the floor tops (textures/NAME.png, 4 m a picture)
    side_texture: str       # the slab sides (banded from the top edge down)
    tile_tint: list         # multiplies the floor texture
    side_tint: list
    wall_color: list
    wall_cap_color: list    # the lighter strip along a wall's top
    trim_color: list        # along every edge with a drop
    sky: str
    sun_rotation: list      # [pitch, yaw, 0]: the light travels along yaw, pitch degrees down
    sun_color: list
    sun_intensity: float
    ambient: list
    fog_color: list
    fog_start: float        # metres from the camera
    fog_end: float
    header_color: list      # the stage select screen's band behind the world's row

    @property
    def stages(self):
        return range(5 * self.number - 4, 5 * self.number + 1)


WORLDS = [
    World(1, "Meadow", "floor_meadow", "side_meadow", [1, 1, 1, 1], [1, 1, 1, 1],
          [0.72, 0.33, 0.22, 1], [0.95, 0.84, 0.68, 1], [1, 0.93, 0.45, 1],
          "Skybox1", [52, -40, 0], [1, 0.97, 0.9, 1], 0.85, [0.42, 0.45, 0.5, 1],
          [0.75, 0.87, 0.97, 1], 40, 170, [0.36, 0.66, 0.3, 0.85]),
    World(2, "Canyon", "floor_canyon", "side_canyon", [1, 1, 1, 1], [1, 1, 1, 1],
          [0.4, 0.2, 0.33, 1], [0.93, 0.62, 0.45, 1], [0.25, 0.9, 0.86, 1],
          "Skybox3", [30, 195, 0], [1, 0.76, 0.55, 1], 0.95, [0.46, 0.37, 0.4, 1],
          [0.93, 0.62, 0.45, 1], 35, 160, [0.88, 0.45, 0.2, 0.85]),
    World(3, "Frost", "floor_frost", "side_frost", [1, 1, 1, 1], [1, 1, 1, 1],
          [0.12, 0.27, 0.45, 1], [0.9, 0.96, 1, 1], [1, 0.56, 0.14, 1],
          "Skybox7", [60, 20, 0], [0.92, 0.97, 1, 1], 0.85, [0.48, 0.55, 0.63, 1],
          [0.85, 0.93, 0.96, 1], 35, 160, [0.35, 0.62, 0.85, 0.85]),
    World(4, "Ruins", "floor_ruins", "side_ruins", [1, 1, 1, 1], [1, 1, 1, 1],
          [0.43, 0.29, 0.17, 1], [0.68, 0.53, 0.33, 1], [1, 0.83, 0.22, 1],
          "Skybox8", [36, 70, 0], [1, 0.87, 0.62, 1], 0.9, [0.38, 0.41, 0.36, 1],
          [0.82, 0.8, 0.6, 1], 30, 150, [0.45, 0.52, 0.28, 0.85]),
    World(5, "Night", "floor_night", "side_night", [1, 1, 1, 1], [1, 1, 1, 1],
          [0.47, 0.16, 0.55, 1], [1, 0.5, 0.9, 1], [1, 0.35, 0.82, 1],
          "Skybox5", [48, 20, 0], [0.72, 0.8, 1, 1], 0.75, [0.32, 0.34, 0.52, 1],
          [0.17, 0.25, 0.45, 1], 30, 140, [0.4, 0.25, 0.6, 0.85]),
]


def world_of(stage_number):
    """The world a stage belongs to (stages 1-5 are world 1, and so on)."""
    return WORLDS[min(len(WORLDS), max(1, (stage_number + 4) // 5)) - 1]
