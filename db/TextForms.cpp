#include "db/TextForms.h"

#include <QLocale>
#include <charconv>
#include <cmath>

namespace db {

QString shortDate(const QDate &date)
{
    // The ISO form is the short form, written without a format parser.
    return date.toString(Qt::ISODate);
}

QString shortDate(const QDateTime &moment)
{
    return shortDate(moment.date());
}

namespace {

// The number written by the digits at [from, from + count), -1 when any is no
// digit.
int digitsAt(QStringView text, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The forms the engines store dates in, read without a format parser:
// yyyy-MM-dd, and yyyy-MM-dd HH:mm:ss (or with a T between). An invalid
// result sends the text on to the parsers of every form.
QDate storedDate(QStringView text)
{
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-')
        return {};
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    const int day = digitsAt(text, 8, 2);
    return year < 0 || month < 0 || day < 0 ? QDate() : QDate(year, month, day);
}

} // namespace

std::optional<DateAndTime> parseStoredForm(QStringView text)
{
    const QDate date = storedDate(text);
    if (!date.isValid() || (text.size() != 10 && text.size() != 19))
        return std::nullopt;
    if (text.size() == 10)
        return DateAndTime{date, QTime(0, 0)};
    if ((text[10] != u' ' && text[10] != u'T') || text[13] != u':' || text[16] != u':')
        return std::nullopt;
    const QTime time(digitsAt(text, 11, 2), digitsAt(text, 14, 2), digitsAt(text, 17, 2));
    if (!time.isValid())
        return std::nullopt;
    return DateAndTime{date, time};
}

std::optional<QDate> parseShortDate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() == 10)
        if (const QDate d = storedDate(t); d.isValid())
            return d;
    for (const char *form : {ShortDateForm, "yyyy-M-d", "yyyy/M/d"}) {
        const QDate d = QDate::fromString(t, QLatin1String(form));
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

std::optional<QDateTime> parseDateTime(const QString &text)
{
    const QString t = text.trimmed();
    if (const auto m = parseStoredForm(t))
        return QDateTime(m->date, m->time);
    if (const auto d = parseShortDate(t))
        return QDateTime(*d, QTime(0, 0));
    for (const char *form : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz",
                             "yyyy-MM-dd HH:mm:ss.zzz"}) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(form));
        if (dt.isValid())
            return dt;
    }
    return std::nullopt;
}

QString plainNumber(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    // Fifteen significant digits as printf's %.15g writes them, without the
    // slow exact path Qt's conversion takes for some values.
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15);
    return QString::fromLatin1(digits, written.ptr - digits);
}

std::optional<double> parseNumber(const QString &text)
{
    static const QLocale strict = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    bool ok = false;
    const double v = strict.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString displayText(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return shortDate(value.toDate());
    case QMetaType::QDateTime:
        return shortDate(value.toDateTime());
    case QMetaType::Double:
    case QMetaType::Float:
        return plainNumber(value.toDouble());
    default:
        return value.toString();
    }
}

} // namespace db
