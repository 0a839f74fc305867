#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace db { class Query; }

namespace shell {

// The grid titles of the change log, in the order its search gives them.
extern const QStringList ChangeLogTitles;

// What the change log is searched by. An empty text leaves its condition out.
struct ChangeLogFilter {
    QDate from;             // both days included
    QDate to;
    QString account;        // the operator, exactly
    QString caption;        // the window, exactly
    QString content;        // a text the content contains
};

// Writes the search of the log rows the filter passes, newest first, with
// the grid titles as the result's column names. The period and the operator
// find their rows by the log's indexes.
void writeChangeLogQuery(db::Query &query, const ChangeLogFilter &filter);

} // namespace shell
