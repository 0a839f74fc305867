#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace db {

// The one short-date form of the whole program: year first and zero-padded,
// so that the text order of two dates is their date order. Displays, date
// texts stored in columns and every date-range search use it.
inline constexpr const char *ShortDateForm = "yyyy-MM-dd";

QString shortDate(const QDate &date);
QString shortDate(const QDateTime &moment);
std::optional<QDate> parseShortDate(const QString &text);
// A date with an optional time of day, as a date column or a date text field holds it.
std::optional<QDateTime> parseDateTime(const QString &text);

// A date and its time of day, midnight for a date alone.
struct DateAndTime {
    QDate date;
    QTime time;
};
// A date in a form the engines store dates in, read without a format parser
// and without the time-zone work of a QDateTime: yyyy-MM-dd, alone or with
// HH:mm:ss (a blank or a T between). Nothing for any other text, nor for a
// day or a time of day that does not exist.
std::optional<DateAndTime> parseStoredForm(QStringView text);

// A number as the program writes it into texts and statements: up to 15
// significant digits, no thousands separators, no trailing zeros.
QString plainNumber(double value);
std::optional<double> parseNumber(const QString &text);

// Whether the value is a number of any of Qt's number types.
bool isNumber(const QVariant &value);

// The text a value shows in a field or a grid cell: dates in the short-date
// form, numbers plain, null as nothing.
QString displayText(const QVariant &value);

} // namespace db
