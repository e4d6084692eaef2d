/*
 * Parses the program's stored date and time texts by fixed character positions: readFields checks
 * a full time's length, separators and digits, dayAtStart reads the leading date, and the two
 * public readers wrap the result in an optional.
 */
#include "data/stored_time.h"

#include <QStringView>

namespace {

struct StoredTime {
    QDate date;
    QTime time;
};

// The value of count ASCII digits at position, or -1 when one of them is not a digit.
int digitsAt(QStringView text, qsizetype position, qsizetype count)
{
    // No bound is checked here; each caller checks the text's length first, so position + count
    // lies within it.
    int value = 0;
    for (qsizetype i = position; i < position + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The "yyyy-MM-dd" at the start of the text; an invalid date when it is not one.
QDate dayAtStart(QStringView text)
{
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-')
        return {};
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    const int day = digitsAt(text, 8, 2);
    if (year < 0 || month < 0 || day < 0)
        return {};
    return QDate(year, month, day);
}

// "yyyy-MM-ddTHH:mm:ss.zzz[uuu]" or "yyyy-MM-dd HH:mm:ss", read as written.
std::optional<StoredTime> readFields(QStringView text)
{
    const qsizetype size = text.size();
    // 19, 23 and 26 characters are the forms without a fraction, with milliseconds and with
    // microseconds, and the length alone picks the separator below.
    if (size != 19 && size != 23 && size != 26)
        return std::nullopt;
    const QChar separator = size == 19 ? u' ' : u'T';
    if (text[10] != separator || text[13] != u':' || text[16] != u':')
        return std::nullopt;
    if (size > 19 && (text[19] != u'.' || digitsAt(text, 20, size - 20) < 0))
        return std::nullopt;
    const int hours = digitsAt(text, 11, 2);
    const int minutes = digitsAt(text, 14, 2);
    const int seconds = digitsAt(text, 17, 2);
    // Only the first three fraction digits count: in 2025-03-14T10:22:33.123456 the time gets 123
    // ms and 456 is dropped.
    const int milliseconds = size > 19 ? digitsAt(text, 20, 3) : 0;
    if (hours < 0 || minutes < 0 || seconds < 0)
        return std::nullopt;
    // QDate and QTime refuse values that do not exist, so 2025-02-30 or 24:00:00 ends as nullopt
    // here.
    const StoredTime stored {dayAtStart(text), QTime(hours, minutes, seconds, milliseconds)};
    if (!stored.date.isValid() || !stored.time.isValid())
        return std::nullopt;
    return stored;
}

} // namespace

std::optional<QDateTime> readStoredTime(const QString &text)
{
    const auto stored = readFields(text);
    if (!stored)
        return std::nullopt;
    return QDateTime(stored->date, stored->time, Qt::LocalTime);
}

std::optional<QDate> readStoredDay(const QString &text)
{
    // Only a bare ten-character day is read; a text with a time reads as nothing.
    const QDate day = text.size() == 10 ? dayAtStart(text) : QDate();
    if (!day.isValid())
        return std::nullopt;
    return day;
}
