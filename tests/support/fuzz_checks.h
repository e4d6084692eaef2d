#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

// What the fuzz targets (fuzz/) run on each input, and what fuzz_corpus_test replays on every input
// kept under tests/fuzz_corpus/<target>/. A check reads the input as UTF-8 text, hands it to the
// readers and tells what they got wrong: an empty text when nothing was (crashes and undefined
// behaviour are the sanitizers' to find).
using FuzzCheck = QString (*)(QByteArrayView input);

struct FuzzTarget {
    const char *name;
    FuzzCheck check;
};

// Every fuzz target: "elements_codec", "numbers" and "dates".
const QList<FuzzTarget> &fuzzTargets();
