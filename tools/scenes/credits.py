# SPDX-License-Identifier: MIT
"""The game's licence and the third-party software and fonts it is built with, as players read
them in the end roll and on the About page. packaging/copyright holds the full texts."""

GAME_LICENCE = "Tiltball is free software under the MIT licence"

THIRD_PARTY = [
    ("SDL2", "zlib licence"),
    ("Bullet Physics", "zlib licence"),
    ("OpenAL Soft", "LGPL 2 or later"),
    ("libsndfile", "LGPL 2.1 or later"),
    ("SQLite", "public domain"),
    ("stb", "MIT or public domain"),
    ("JSON for Modern C++", "MIT"),
    ("CLI11", "BSD 3-clause"),
]

FONTS = [
    ("DejaVu Sans", "Bitstream Vera licence"),
    ("VL Gothic", "M+, Sazanami and BSD 3-clause"),
]


def lines(pieces):
    """One readable line a piece: "name: licence"."""
    return [f"{name}: {licence}" for name, licence in pieces]
