/*
 * Converts values from windows into the forms columns store, and back. toStored picks storedText,
 * storedNumber or storedDate by column kind. Texts are cut by GBK bytes or UTF-16 units, numbers
 * are checked against Largest or the 32-bit integer range, and dates become one text form.
 * Failures throw AppError through refuse or outOfRange. fromStored, dateParameter and dateText
 * read and write that date form.
 */
#include "db/ColumnValue.h"

#include "db/AppError.h"
#include "db/TextForms.h"

#include <cmath>
#include <limits>

namespace db {

namespace {

// GBK stores the ASCII range in one byte and every other character in two.
int gbkBytes(char32_t codePoint)
{
    return codePoint < 0x80 ? 1 : 2;
}

QString valueAsText(const QVariant &value)
{
    return displayText(value);
}

[[noreturn]] void refuse(const Column &column, const QString &text, const char *expected)
{
    throw AppError(QStringLiteral("“%1”列的值“%2”不是%3")
                       .arg(column.caption().trimmed(), text, QString::fromUtf8(expected)));
}

QVariant storedText(const Column &column, const QVariant &value)
{
    // A null keeps its nullness, typed as a string, so it binds as a null text rather than an
    // empty one.
    if (value.isNull())
        return QVariant(QMetaType::fromType<QString>());
    const QString text = valueAsText(value);
    switch (column.type) {
    case ColumnType::Text:
        return ColumnValue::cutToGbkBytes(text, column.width);
    case ColumnType::FixedText: {
        const QString cut = ColumnValue::cutToGbkBytes(text, column.width);
        // The cut never splits a two-byte character, so a byte left over is padded: width 5 and
        // "甲乙丙" give "甲乙" (4 bytes) plus one blank.
        return cut + QString(column.width - ColumnValue::gbkLength(cut), QLatin1Char(' '));
    }
    default:
        // Any other text type is cut by UTF-16 units, keeping a surrogate pair whole.
        return ColumnValue::cutToCharacters(text, column.width);
    }
}

// An integer column holds what the server's integer type holds.
double largestOf(const Column &column)
{
    if (column.type == ColumnType::Integer)
        return std::numeric_limits<qint32>::max();
    return ColumnValue::Largest;
}

double inRange(const Column &column, double value)
{
    // The isfinite test is needed because NaN fails every comparison and would otherwise slip past
    // the range test.
    if (!std::isfinite(value) || std::abs(value) > largestOf(column))
        throw AppError(ColumnValue::outOfRange(column.caption().trimmed(), QString::number(value, 'g', 17), largestOf(column)));
    return value;
}

QVariant storedNumber(const Column &column, const QVariant &value)
{
    if (value.isNull())
        return QVariant(QMetaType::fromType<double>());
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
        const double number = inRange(column, value.toDouble());
        if (column.type == ColumnType::Integer)
            return value.toLongLong();
        return number;
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return QVariant(QMetaType::fromType<double>());
    if (column.type == ColumnType::Integer) {
        bool ok = false;
        // A text beyond int's range, or with a fraction such as "3.5", fails toInt and is refused
        // as not an integer, not as out of range.
        const int v = text.toInt(&ok);
        if (!ok)
            refuse(column, text, "有效的整数");
        return v;
    }
    const auto v = parseNumber(text);
    if (!v)
        refuse(column, text, "有效的数字");
    // A typed text that is out of range is reported as it was typed, not as the parsed number.
    if (std::abs(*v) > ColumnValue::Largest)
        throw AppError(ColumnValue::outOfRange(column.caption().trimmed(), text, ColumnValue::Largest));
    return *v;
}

// A date as a date column stores it. A date alone is written without a time
// of day, so that it sorts and compares like the midnight it stands for.
QString storedDateText(const DateAndTime &moment)
{
    if (moment.time == QTime(0, 0))
        return shortDate(moment.date);
    // QTime's ISO form keeps seconds and drops milliseconds.
    return shortDate(moment.date) + QLatin1Char(' ') + moment.time.toString(Qt::ISODate);
}

QVariant storedDate(const Column &column, const QVariant &value)
{
    if (value.isNull())
        return QVariant(QMetaType::fromType<QString>());
    QDateTime moment;
    // A QDate becomes midnight, so it is stored without a time of day.
    if (value.typeId() == QMetaType::QDate)
        moment = QDateTime(value.toDate(), QTime(0, 0));
    else if (value.typeId() == QMetaType::QDateTime)
        moment = value.toDateTime();
    else {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return QVariant(QMetaType::fromType<QString>());
        // A text already in the stored form is normalised directly, before the looser parse is
        // tried.
        if (const auto moment = parseStoredForm(text))
            return storedDateText(*moment);
        const auto parsed = parseDateTime(text);
        if (!parsed)
            refuse(column, text, "有效的日期");
        moment = *parsed;
    }
    // An invalid moment comes back as an empty text, not null.
    return ColumnValue::dateParameter(moment);
}

} // namespace

QVariant ColumnValue::toStored(const Column &column, const QVariant &value)
{
    // Any column that is neither text nor number is handled as a date.
    if (column.isText())
        return storedText(column, value);
    if (column.isNumber())
        return storedNumber(column, value);
    return storedDate(column, value);
}

double ColumnValue::sensibleNumber(const QString &caption, double value)
{
    if (!std::isfinite(value) || std::abs(value) > Largest)
        throw AppError(outOfRange(caption, QString::number(value, 'g', 17), Largest));
    return value;
}

QString ColumnValue::outOfRange(const QString &caption, const QString &text, double largest)
{
    return QStringLiteral("“%1”的值“%2”超出了可以保存的范围：绝对值最大为 %3，没有写入。")
        .arg(caption, text, QString::number(largest, 'f', 0));
}

QVariant ColumnValue::fromStored(const Column &column, const QVariant &stored)
{
    // Only DateTime columns convert; a date text that does not parse is returned unchanged.
    if (stored.isNull() || column.type != ColumnType::DateTime)
        return stored;
    if (stored.typeId() == QMetaType::QDateTime)
        return stored;
    if (const auto moment = parseDateTime(stored.toString()))
        return *moment;
    return stored;
}

QVariant ColumnValue::dateParameter(const QDateTime &moment)
{
    // Dates travel as texts in one form on both engines: PostgreSQL reads them
    // as timestamps of the session's own clock, SQLite stores and compares the
    // texts themselves. No date is null.
    if (!moment.isValid())
        return QString();
    return storedDateText({moment.date(), moment.time()});
}

QString ColumnValue::dateText(const QVariant &stored)
{
    if (stored.typeId() == QMetaType::QDateTime)
        return dateParameter(stored.toDateTime()).toString();
    const QString text = stored.toString();
    if (const auto moment = parseStoredForm(text))
        return storedDateText(*moment);
    if (const auto moment = parseDateTime(text))
        return dateParameter(*moment).toString();
    return text;
}

int ColumnValue::gbkLength(const QString &text)
{
    // A surrogate pair is one character outside the ASCII range: its first
    // half counts the two bytes.
    int bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool secondHalf = text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate();
        // Example: "a😀" counts 1 + 2 + 0 = 3 bytes. A lone low surrogate counts 2.
        bytes += text[i].unicode() < 0x80 ? 1 : secondHalf ? 0 : 2;
    }
    return bytes;
}

bool ColumnValue::fitsWidth(const Column &column, const QString &text)
{
    if (column.type == ColumnType::WideText)
        return text.size() <= column.width;
    return gbkLength(text) <= column.width;
}

QString ColumnValue::cutToGbkBytes(const QString &text, int bytes)
{
    int used = 0;
    int end = 0;
    while (end < text.size()) {
        // A high surrogate at the very end has no partner and is measured alone as two bytes.
        const bool pair = text[end].isHighSurrogate() && end + 1 < text.size();
        const char32_t c = pair ? QChar::surrogateToUcs4(text[end], text[end + 1]) : text[end].unicode();
        // Example: "甲a乙" with 4 bytes gives 2 + 1 = 3, then 乙 would make 5, so the result is "甲a".
        // A limit of zero or less gives an empty text.
        if (used + gbkBytes(c) > bytes)
            break;
        used += gbkBytes(c);
        end += pair ? 2 : 1;
    }
    return text.left(end);
}

QString ColumnValue::cutToCharacters(const QString &text, int characters)
{
    if (text.size() <= characters)
        return text;
    int end = characters;
    // Backing off a split pair can leave fewer units than asked: "ab😀c" cut to 3 gives "ab".
    if (end > 0 && text[end - 1].isHighSurrogate())
        --end;
    return text.left(end);
}

} // namespace db
