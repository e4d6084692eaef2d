#pragma once

#include <QString>

class QLabel;

// The teal strip, 50 high, that tells a part of the program is not available yet.
QLabel *comingSoonStrip(const QString &text);
