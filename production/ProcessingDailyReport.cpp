/*
 * Holds the queries behind the processing daily report. The daily sheet's lines are written
 * through the scratch table jiaribaobiaotemp, and figuresOf() reads one p_detail line for the
 * chosen customer, order, detail and material. The status reports read jiaribaobiao over a date
 * range through statusRows(), which converts each stored value by its column's type. The title and
 * field lists are function-local statics built once and returned by reference, and sheetTitles()
 * and sheetFields() pair up index by index.
 */
#include "production/ProcessingDailyReport.h"

#include "db/ColumnValue.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "db/ScratchRows.h"
#include "db/TextForms.h"

namespace production {

namespace {

// The index of ordno in sheetFields() (cname 0, date 1, ordno 2): the one sheet cell that is not
// trimmed.
constexpr int OrderColumn = 2;

QList<QVariantList> statusRows(db::Connection &connection, const QString &customerTest, const QString &order,
                               QVariantList params, const QDate &from, const QDate &to)
{
    // customerTest is either "cname = ? and" or empty, and it is spliced in before the date test.
    // Its placeholder therefore comes first, matching params, where the customer comes before the
    // two dates.
    const QString sql = QStringLiteral("select %1 from jiaribaobiao where %2 date >= ? and date < ? order by %3")
                            .arg(ProcessingDailyReport::statusFields().join(QStringLiteral(", ")), customerTest, order);
    // A half-open range: day 1 to day 3 becomes date >= day 1 00:00 and date < day 4 00:00, so any
    // time on day 3 is still included.
    params << db::ColumnValue::dateParameter(QDateTime(from, QTime(0, 0)))
           << db::ColumnValue::dateParameter(QDateTime(to.addDays(1), QTime(0, 0)));
    const db::Table &table = db::Schema::table(QStringLiteral("jiaribaobiao"));
    QSqlQuery query = connection.run(sql, params);
    QList<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        // Value c belongs to statusFields()[c] because the select list is built from that same
        // list, joined.
        for (int c = 0; c < ProcessingDailyReport::statusFields().size(); ++c)
            row << db::ColumnValue::fromStored(table.column(ProcessingDailyReport::statusFields()[c]), query.value(c));
        rows << row;
    }
    return rows;
}

} // namespace

const QStringList &ProcessingDailyReport::sheetTitles()
{
    static const QStringList titles{
        QStringLiteral("客户名称"), QStringLiteral("加工日期"), QStringLiteral("生产指令"), QStringLiteral("加工明细"),
        QStringLiteral("代料名称"), QStringLiteral("数量"),     QStringLiteral("完成量"),   QStringLiteral("备注"),
    };
    return titles;
}

const QStringList &ProcessingDailyReport::sheetFields()
{
    static const QStringList fields{
        QStringLiteral("cname"), QStringLiteral("date"),   QStringLiteral("ordno"),     QStringLiteral("detail"),
        QStringLiteral("dname"), QStringLiteral("number"), QStringLiteral("shinumber"), QStringLiteral("memo"),
    };
    return fields;
}

QList<QVariantList> ProcessingDailyReport::sheetThroughScratchTable(db::Connection &connection,
                                                                   const QVector<QStringList> &lines)
{
    QVector<QStringList> cells;
    for (const QStringList &line : lines) {
        QStringList written;
        for (int c = 0; c < line.size(); ++c)
            written << (c == OrderColumn ? line[c] : line[c].trimmed());
        cells << written;
    }
    return db::ScratchRows(connection, QStringLiteral("jiaribaobiaotemp"), sheetFields()).fillFromLines(cells, sheetTitles());
}

ProcessingFigures ProcessingDailyReport::figuresOf(db::Connection &connection, const QStringList &choices)
{
    // The choices are customer, order, detail and material. QStringList::value gives an empty text
    // for a missing entry, so a shorter list still binds four parameters. With no order by, the
    // first line is whichever matching row the engine returns first.
    QSqlQuery query = connection.run(
        QStringLiteral("select mount, r_mount, memo from p_detail where c_name = ? and c_order = ? and detail = ? "
                       "and r_name = ?"),
        {choices.value(0), choices.value(1), choices.value(2), choices.value(3)});
    if (!query.next())
        return {};
    return {db::displayText(query.value(0)), db::displayText(query.value(1)), db::displayText(query.value(2))};
}

const QStringList &ProcessingDailyReport::statusFields()
{
    static const QStringList fields{
        QStringLiteral("cname"),  QStringLiteral("date"),      QStringLiteral("ordno"), QStringLiteral("detail"),
        QStringLiteral("dname"),  QStringLiteral("number"),    QStringLiteral("shinumber"),
        QStringLiteral("state"),  QStringLiteral("memo"),
    };
    return fields;
}

QList<QVariantList> ProcessingDailyReport::statusOfCustomer(db::Connection &connection, const QString &customer,
                                                            const QDate &from, const QDate &to)
{
    return statusRows(connection, QStringLiteral("cname = ? and"), QStringLiteral("date desc"), {customer}, from, to);
}

QList<QVariantList> ProcessingDailyReport::statusOfAllCustomers(db::Connection &connection, const QDate &from,
                                                                const QDate &to)
{
    return statusRows(connection, QString(), QStringLiteral("cname, date desc"), {}, from, to);
}

} // namespace production
