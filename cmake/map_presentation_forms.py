#!/usr/bin/env python3
"""Derives an Arabic font whose every drawn glyph names its text in a PDF.

    map_presentation_forms.py <font.ttf> <derived.ttf>

A PDF writer names each glyph of a text by the character the font's character map gives for it.
Contextual letter forms and ligatures have no character of their own, so their text is lost when
the PDF is read back. The derived font:
  - maps each Arabic presentation form (U+FB50-FDFF, U+FE70-FEFF) to the glyph the font's own
    isol/init/medi/fina substitutions give for its letter, and each ligature form to the glyph the
    font's ligatures give for its letters in those forms;
  - joins lam and alef with the font's own lam-alef glyphs (a required ligature);
  - maps a character whose glyph a required substitution always replaces (Amiri's tatweel, an
    empty glyph until rlig draws it) straight to the replacing glyph;
  - leaves out the substitutions whose glyphs still have no character (contextual alternates,
    stretched tatweels), so that no drawn glyph lacks its text;
  - leaves out the kerning, which opens gaps of more than a tenth of an em between the letters of
    one word (after reh, before the dots of yeh): text extractors read such a gap as a space;
  - is named "Amiri PDF", so that it is never taken for an installed Amiri.
Glyph outlines and metrics stay the font's own.
"""

import sys
import unicodedata

from fontTools.otlLib import builder
from fontTools.ttLib import TTFont

from rename_font import rename_family

FAMILY = "Amiri PDF"
FORM_FEATURES = {"isolated": "isol", "initial": "init", "medial": "medi", "final": "fina"}
# The form each letter of a ligature takes, by the ligature's own form: (first, inner, last).
LIGATURE_FORMS = {
    "isolated": ("init", "medi", "fina"),
    "initial": ("init", "medi", "medi"),
    "medial": ("medi", "medi", "medi"),
    "final": ("medi", "medi", "fina"),
}
PRESENTATION_FORMS = [*range(0xFB50, 0xFE00), *range(0xFE70, 0xFF00)]
LAM, ALEFS = 0x0644, (0x0622, 0x0623, 0x0625, 0x0627)


def subtables(lookup):
    for subtable in lookup.SubTable:
        yield subtable.ExtSubTable if lookup.LookupType == 7 else subtable


def lookup_type(lookup):
    return lookup.SubTable[0].ExtensionLookupType if lookup.LookupType == 7 else lookup.LookupType


def feature_lookups(gsub, tag):
    return sorted({i for record in gsub.FeatureList.FeatureRecord if record.FeatureTag == tag
                   for i in record.Feature.LookupListIndex})


def single_substitutions(gsub, tag):
    """glyph -> glyph of the one-to-one substitutions of a feature (single or one-glyph multiple)."""
    mapping = {}
    for index in feature_lookups(gsub, tag):
        lookup = gsub.LookupList.Lookup[index]
        for subtable in subtables(lookup):
            if lookup_type(lookup) == 1:
                mapping.update(subtable.mapping)
            elif lookup_type(lookup) == 2:
                mapping.update({k: v[0] for k, v in subtable.mapping.items() if len(v) == 1})
    return mapping


def ligatures(gsub):
    """tuple of glyphs -> ligature glyph, over every ligature substitution of the font."""
    found = {}
    for lookup in gsub.LookupList.Lookup:
        if lookup_type(lookup) != 4:
            continue
        for subtable in subtables(lookup):
            for first, entries in subtable.ligatures.items():
                for ligature in entries:
                    found.setdefault((first, *ligature.Component), ligature.LigGlyph)
    return found


def presentation_glyphs(cmap, forms, ligature_glyphs):
    """presentation form -> glyph, for the forms the font can draw."""
    mapped = {}
    for code in PRESENTATION_FORMS:
        decomposition = unicodedata.decomposition(chr(code)).split()
        if len(decomposition) < 2 or decomposition[0].strip("<>") not in FORM_FEATURES:
            continue
        form = decomposition[0].strip("<>")
        letters = [cmap.get(int(c, 16)) for c in decomposition[1:]]
        if None in letters:
            continue
        if len(letters) == 1:
            glyph = forms[FORM_FEATURES[form]].get(letters[0], letters[0] if form == "isolated" else None)
        else:
            first, inner, last = LIGATURE_FORMS[form]
            shaped = [forms[first].get(letters[0])] + [forms[inner].get(g) for g in letters[1:-1]] \
                + [forms[last].get(letters[-1])]
            glyph = ligature_glyphs.get(tuple(shaped))
        if glyph:
            mapped[code] = glyph
    return mapped


def add_lam_alef(gsub, cmap, forms):
    """Joins lam and alef with the font's own glyphs of the lam-alef presentation forms (isolated
    and final), as a required ligature: the font itself draws them with contextual alternates."""
    lam_alef = {}
    for code in PRESENTATION_FORMS:
        form, *letters = unicodedata.decomposition(chr(code)).split() or [""]
        if form not in ("<isolated>", "<final>") or len(letters) != 2 or code not in cmap:
            continue
        lam, alef = (int(letter, 16) for letter in letters)
        if lam != LAM or alef not in ALEFS:
            continue
        first = forms["init" if form == "<isolated>" else "medi"].get(cmap[lam])
        last = forms["fina"].get(cmap[alef])
        if first and last:
            lam_alef[(first, last)] = cmap[code]
    if not lam_alef:
        return
    lookup = builder.buildLookup([builder.buildLigatureSubstSubtable(lam_alef)],
                                 flags=builder.LOOKUP_FLAG_IGNORE_MARKS)
    gsub.LookupList.Lookup.append(lookup)
    gsub.LookupList.LookupCount = len(gsub.LookupList.Lookup)
    for record in gsub.FeatureList.FeatureRecord:
        if record.FeatureTag == "rlig":
            record.Feature.LookupListIndex.append(len(gsub.LookupList.Lookup) - 1)
            record.Feature.LookupCount = len(record.Feature.LookupListIndex)


def map_required_replacements(font, gsub):
    """Maps each character to the glyph the required substitutions (rlig) always put in place of
    its own, where that glyph has no character of its own."""
    named = set(font.getBestCmap().values())
    replaced = {}
    for index in feature_lookups(gsub, "rlig"):
        lookup = gsub.LookupList.Lookup[index]
        if lookup_type(lookup) == 1:
            for subtable in subtables(lookup):
                replaced.update({k: v for k, v in subtable.mapping.items() if v not in named})
    for table in font["cmap"].tables:
        if table.isUnicode():
            table.cmap.update({code: replaced[glyph] for code, glyph in table.cmap.items() if glyph in replaced})


def main(source, target):
    font = TTFont(source, recalcTimestamp=False)  # the same bytes from the same font
    gsub = font["GSUB"].table
    cmap = font.getBestCmap()
    forms = {tag: single_substitutions(gsub, tag) for tag in FORM_FEATURES.values()}
    add_lam_alef(gsub, cmap, forms)
    map_required_replacements(font, gsub)

    mapped = presentation_glyphs(cmap, forms, ligatures(gsub))
    for table in font["cmap"].tables:
        if table.isUnicode():
            table.cmap.update(mapped)
    prune_unnamed_substitutions(gsub, set(font.getBestCmap().values()))

    for record in font["GPOS"].table.FeatureList.FeatureRecord:
        if record.FeatureTag == "kern":
            record.Feature.LookupListIndex = []
            record.Feature.LookupCount = 0
    rename_family(font, FAMILY)
    font.save(target)


def prune_unnamed_substitutions(gsub, named):
    """Removes every substitution that gives a glyph no character names, except the letter forms
    themselves (isol, init, medi, fina): a rare letter with no presentation form keeps its joining."""
    letter_forms = {i for tag in FORM_FEATURES.values() for i in feature_lookups(gsub, tag)}
    for index, lookup in enumerate(gsub.LookupList.Lookup):
        if index in letter_forms:
            continue
        kind = lookup_type(lookup)
        for subtable in subtables(lookup):
            if kind == 1:
                subtable.mapping = {k: v for k, v in subtable.mapping.items() if v in named}
            elif kind == 2:
                subtable.mapping = {k: v for k, v in subtable.mapping.items() if set(v) <= named}
            elif kind == 3:
                subtable.alternates = {k: [g for g in v if g in named] for k, v in subtable.alternates.items()}
                subtable.alternates = {k: v for k, v in subtable.alternates.items() if v}
            elif kind == 4:
                subtable.ligatures = {k: [l for l in v if l.LigGlyph in named] for k, v in subtable.ligatures.items()}
                subtable.ligatures = {k: v for k, v in subtable.ligatures.items() if v}


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
