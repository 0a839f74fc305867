#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

namespace db {

class Connection;
class Query;

// The rows of a statement read forward once through the client library of
// its engine, each value as a text or as a number. Columns count from 0; a
// null reads as an empty text and as 0.
class RowReader {
public:
    virtual ~RowReader() = default;
    // Moves to the next row; false at the end.
    virtual bool step() = 0;
    virtual bool isNull(int column) const = 0;
    virtual QString text(int column) const = 0;
    virtual double number(int column) const = 0;
    // Appends the value as UTF-8: a key made of several columns is built
    // without a text for each.
    virtual void appendUtf8(int column, QByteArray &bytes) const = 0;
    // The value typed as Qt's drivers type it: a whole number, a number, a
    // text (a date-time in its stored form among them), or no value.
    virtual QVariant value(int column) const = 0;

    // Every row not yet read, each a value per column as value() reads it.
    QVector<QVector<QVariant>> remainingRows(int columns);
};

// A query's rows read forward once, for the computations that read tens of
// thousands of rows: through SQLite's or PostgreSQL's own client library,
// without the copy of every row and the variant for every value that Qt's
// drivers make.
class RowStream {
public:
    // Runs the query.
    explicit RowStream(const Query &query);
    // Runs a statement with its values bound in order to its ? placeholders.
    RowStream(Connection &connection, const QString &sql, const QVariantList &values);
    ~RowStream();

    bool next() { return m_reader->step(); }
    bool isNull(int column) const { return m_reader->isNull(column); }
    QString text(int column) const { return m_reader->text(column); }
    double number(int column) const { return m_reader->number(column); }
    void appendUtf8(int column, QByteArray &bytes) const { m_reader->appendUtf8(column, bytes); }
    QVariant value(int column) const { return m_reader->value(column); }

private:
    std::unique_ptr<RowReader> m_reader;
};

} // namespace db
