#!/usr/bin/env python3
"""Derives the documents' sans-serif face from Liberation Sans.

    document_font.py <LiberationSans.ttf> <derived.ttf> <family>

A PDF writer embeds each face a document uses, and Qt's writer, to name the text of the glyphs it
embeds, looks up every character of the basic plane (65,536) in the face's character map: that
look-up was half the time of a payslip's PDF. The derived face:
  - maps only the scripts a payslip's texts are written in (Latin, Greek, Cyrillic, punctuation,
    currency and letter-like symbols), in a third as many ranges, so that each look-up is shorter;
    a letter outside them is drawn from a font of the system, as a letter Liberation Sans lacks is;
  - has no hinting instructions: the documents are drawn unhinted, at the outlines' own shapes, and
    the embedded subsets are smaller without them;
  - is named as the program's own: the system's Liberation Sans is never taken for it, and the
    font's licence reserves the name "Liberation" to the unmodified font.
Glyph outlines, metrics, kerning and layout features stay the font's own.
"""

import sys

from fontTools import subset
from fontTools.ttLib import TTFont

from rename_font import rename_family

RANGES = [
    (0x0020, 0x007E),  # Basic Latin
    (0x00A0, 0x024F),  # Latin-1 Supplement, Latin Extended-A and -B
    (0x0370, 0x03FF),  # Greek
    (0x0400, 0x052F),  # Cyrillic and its supplement
    (0x1E00, 0x1EFF),  # Latin Extended Additional
    (0x2000, 0x206F),  # General Punctuation
    (0x20A0, 0x20CF),  # Currency Symbols
    (0x2100, 0x214F),  # Letterlike Symbols
]


def main():
    source, target, family = sys.argv[1:4]
    font = TTFont(source)
    kept = [code for code in font.getBestCmap() if any(low <= code <= high for low, high in RANGES)]
    options = subset.Options()
    options.hinting = False
    options.notdef_outline = True
    options.glyph_names = True
    options.legacy_kern = True
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.drop_tables += ["FFTM"]  # FontForge's time stamps
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=kept)
    subsetter.subset(font)
    rename_family(font, family)
    font.save(target)


if __name__ == "__main__":
    main()
