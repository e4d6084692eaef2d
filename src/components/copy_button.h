#pragma once

#include <QString>

class QToolButton;

// The button beside a result that copies it: a grey copy icon, flat, the pointing-hand cursor;
// `name` is its tooltip and its accessible name.
QToolButton *copyButton(const QString &name);
