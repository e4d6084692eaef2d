#pragma once

#include <QList>
#include <QString>

// A path that a company's logo column may hold and that names no picture the program can show.
struct BadImagePath {
    const char *name; // for a test row
    QString path;
};

// Makes in `folder` the files behind each bad path and gives the paths: a missing file, a folder,
// a text file named ".png", an empty file, a PNG of 20000 by 20000 pixels (too large to decode),
// a picture padded past the largest file that is read; on Unix also a FIFO (opening one for reading
// blocks until a writer comes) and /dev/zero (it never ends).
QList<BadImagePath> badImagePaths(const QString &folder);
