"""Gives a font a family name of the program's own.

A font compiled into the program may also be installed on the system under the same name, in
another file: asked for by that name, the system may give its own file rather than the program's
(Debian installs Material Icons as TTF, WOFF and WOFF2; the WOFF2, which FreeType must decompress
and rebuild, cost a sixth of the program's start-up). Under a name of its own the program's copy is
the one found. Glyphs, metrics and tables other than the names stay the font's own.
"""


def rename_family(font, family):
    names = font["name"]
    style = names.getDebugName(2) or "Regular"
    for record in list(names.names):
        if record.nameID in (1, 3, 4, 6, 16, 17, 21, 22):
            names.removeNames(nameID=record.nameID)
    names.setName(family, 1, 3, 1, 0x409)
    names.setName(f"{family} {style}", 4, 3, 1, 0x409)
    names.setName(f"{family.replace(' ', '')}-{style}", 6, 3, 1, 0x409)
    names.setName(f"{names.getDebugName(5)};{family.replace(' ', '')}-{style}", 3, 3, 1, 0x409)
