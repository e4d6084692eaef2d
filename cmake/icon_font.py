#!/usr/bin/env python3
"""The icon font the program carries: Material Icons cut down to the icons it shows.

    icon_font.py <MaterialIcons.ttf> <theme.h> <icons.ttf> <family>

The code points are read from the `namespace icon { ... }` block of theme.h, the one list of icons
the screens draw from; an icon added there is in the font at the next build. The whole font holds
some two thousand glyphs (350 KB) that FreeType maps and indexes at every start for the score or
so that are drawn. Outlines, hinting and metrics of the kept glyphs stay the font's own.

The font is also given a family name of the program's own (rename_font.py): Debian installs
Material Icons as TTF, WOFF and WOFF2, and asked for by its own name the system may give its WOFF2,
which FreeType must decompress and rebuild.
"""

import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

from rename_font import rename_family


def icon_code_points(theme_header):
    with open(theme_header, encoding="utf-8") as header:
        text = header.read()
    block = re.search(r"namespace icon \{(.*?)\}", text, re.S)
    points = [int(value, 16) for value in re.findall(r"=\s*0x([0-9A-Fa-f]+)\s*;", block.group(1))] if block else []
    if not points:
        sys.exit(f"{theme_header}: no icon code points found in its namespace icon block")
    return sorted(set(points))


def main():
    source, theme_header, target, family = sys.argv[1:5]
    points = icon_code_points(theme_header)
    font = TTFont(source)
    missing = [f"U+{point:04X}" for point in points if point not in font.getBestCmap()]
    if missing:
        sys.exit(f"{source} has no glyph for {', '.join(missing)}")
    options = subset.Options()
    options.layout_features = []  # the icons are asked for by code point, never by ligature
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=points)
    subsetter.subset(font)
    rename_family(font, family)
    font.save(target)


if __name__ == "__main__":
    main()
