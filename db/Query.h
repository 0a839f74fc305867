#pragma once

#include "db/Connection.h"

#include <QMap>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace db {

// A statement written at run time, line by line, with named parameters
// (:Q1, :Q2, ...): the query data sets and commands of the windows.
class Query {
public:
    explicit Query(Connection &connection) : m_connection(connection) {}

    void clear();
    void add(const QString &line);
    void setText(const QString &sql);
    QString text() const { return m_lines.join(QLatin1Char('\n')); }
    const QMap<QString, QVariant> &params() const { return m_params; }
    // A parameter's value as bound; raises an AppError naming a parameter
    // that has none.
    const QVariant &param(const QString &name) const;
    Connection &connection() const { return m_connection; }
    // The text with its named placeholders numbered in order of first use
    // ($1, $2, ...; a name used again keeps its number), as libpq takes a
    // statement; the values in the numbers' order go to values.
    QString numberedText(QVariantList &values) const;
    // The statement with each parameter written into it as a literal of the
    // engine, quoted by its driver: for a statement the server cannot
    // prepare with parameters, such as a cursor's declaration.
    QString inlinedText() const;
    // Dates travel in the data layer's date form; texts, numbers and nulls as they are.
    void setParam(const QString &name, const QVariant &value);

    // Runs a query; its rows are then read with next().
    void open();
    // Runs a statement that returns no rows.
    void exec();
    void close();

    bool next();
    // The names of the open result's columns, as the statement gives them
    // (its aliases, "品名", "规格"), in order.
    QStringList columnNames() const;
    QVariant value(int column) const;
    QString valueText(int column) const;   // the value as a field shows it
    int rowsAffected() const;

    // The first column of every row of a query, as texts, in the server's order.
    static QStringList texts(Connection &connection, const QString &sql, const QMap<QString, QVariant> &params = {});

private:
    void run();
    QString withPlaceholdersReplaced(const std::function<QString(const QString &name)> &replacement) const;

    Connection &m_connection;
    QStringList m_lines;
    QMap<QString, QVariant> m_params;
    QSqlQuery m_query;
    bool m_open = false;
};

} // namespace db
