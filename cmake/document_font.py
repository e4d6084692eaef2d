#!/usr/bin/env python3
"""Derives the documents' face from Liberation Sans and the Arabic letters of Cairo.

    document_font.py <LiberationSans.ttf> <Cairo.ttf> <derived.ttf> <family>

A PDF writer embeds each face a document uses, and Qt's writer, to name the text of the glyphs it
embeds, looks up every character of the basic plane (65,536) in each face's character map: with
Liberation Sans for the Latin text and Cairo for the Arabic names, a payslip embedded three faces
and that look-up was two thirds of its time. The derived face:
  - holds Liberation Sans for the Latin, Greek and Cyrillic scripts, punctuation, currency and
    letter-like symbols, and Cairo's Arabic letters (with their contextual forms, which Cairo also
    maps to the Arabic presentation forms so that a PDF reader can extract the text), scaled to
    Liberation's units: a document with Arabic names embeds two faces, regular and bold;
  - keeps Liberation Sans's line metrics (ascent, descent, gap), so that a line of Arabic stands as
    high as a line of Latin;
  - keeps the kerning and layout features of both fonts (Arabic joining and marks from Cairo);
  - has no hinting instructions: the documents are drawn unhinted, at the outlines' own shapes, and
    the embedded subsets are smaller without them;
  - is named as the program's own: the system's fonts are never taken for it, and Liberation's
    licence reserves its name to the unmodified font.
A letter outside those scripts is drawn from a font of the system, as a letter Liberation Sans
lacks always was.
"""

import sys
import tempfile
from pathlib import Path

from fontTools import subset
from fontTools.merge import Merger
from fontTools.ttLib import TTFont
from fontTools.ttLib.scaleUpem import scale_upem

from rename_font import rename_family

LATIN = [
    (0x0020, 0x007E),  # Basic Latin
    (0x00A0, 0x024F),  # Latin-1 Supplement, Latin Extended-A and -B
    (0x0370, 0x03FF),  # Greek
    (0x0400, 0x052F),  # Cyrillic and its supplement
    (0x1E00, 0x1EFF),  # Latin Extended Additional
    (0x2000, 0x206F),  # General Punctuation
    (0x20A0, 0x20CF),  # Currency Symbols
    (0x2100, 0x214F),  # Letterlike Symbols
]
ARABIC = [
    (0x0600, 0x06FF),  # Arabic
    (0x0750, 0x077F),  # Arabic Supplement
    (0x08A0, 0x08FF),  # Arabic Extended-A
    (0xFB50, 0xFDFF),  # Arabic Presentation Forms-A
    (0xFE70, 0xFEFF),  # Arabic Presentation Forms-B
]
LINE_METRICS = {
    "hhea": ("ascent", "descent", "lineGap"),
    "OS/2": ("sTypoAscender", "sTypoDescender", "sTypoLineGap", "usWinAscent", "usWinDescent"),
}


def subset_of(path, ranges):
    """The font at path with only the characters of ranges, without hinting."""
    font = TTFont(path)
    kept = [code for code in font.getBestCmap() if any(low <= code <= high for low, high in ranges)]
    options = subset.Options()
    options.hinting = False
    options.notdef_outline = True
    options.glyph_names = True
    options.legacy_kern = True
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.drop_tables += ["FFTM", "STAT"]  # FontForge's time stamps; a style table for one style
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=kept)
    subsetter.subset(font)
    return font


def main():
    latin_source, arabic_source, target, family = sys.argv[1:5]
    latin = subset_of(latin_source, LATIN)
    arabic = subset_of(arabic_source, ARABIC)
    scale_upem(arabic, latin["head"].unitsPerEm)
    with tempfile.TemporaryDirectory() as folder:
        parts = [str(Path(folder) / "latin.ttf"), str(Path(folder) / "arabic.ttf")]
        latin.save(parts[0])
        arabic.save(parts[1])
        font = Merger().merge(parts)
    for table, fields in LINE_METRICS.items():
        for field in fields:
            setattr(font[table], field, getattr(latin[table], field))
    rename_family(font, family)
    font.save(target)


if __name__ == "__main__":
    main()
