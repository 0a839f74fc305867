/*
 * Turns the requisition grid's lines into the rows the printed slip reads, and draws the slip's
 * number from the requisition counter. titles() and fields() are parallel lists: the nth title
 * heads the grid column whose text goes to the nth scratch field, so print() can hand both to
 * ScratchRows. print() writes the lines first and takes the number after.
 */
#include "production/RequisitionSlips.h"

#include "db/ScratchRows.h"

namespace production {

db::DocumentCounter requisitionNumbers(db::Connection &connection)
{
    // Each call builds a fresh counter over the same row: id "1", document name 领料单.
    return db::DocumentCounter(connection, QStringLiteral("1"), QStringLiteral("领料单"));
}

const QStringList &RequisitionSlips::titles()
{
    static const QStringList titles{
        QStringLiteral("领料部门"), QStringLiteral("物料类别"), QStringLiteral("领料日期"), QStringLiteral("客户名称"),
        QStringLiteral("加工单号"), QStringLiteral("品名"),     QStringLiteral("规格"),     QStringLiteral("颜色"),
        QStringLiteral("幅宽"),     QStringLiteral("单位"),     QStringLiteral("请领数量"), QStringLiteral("实发数量"),
        QStringLiteral("机长"),     QStringLiteral("备注"),
    };
    return titles;
}

const QStringList &RequisitionSlips::fields()
{
    static const QStringList fields{
        QStringLiteral("secname"), QStringLiteral("liaolei"), QStringLiteral("date"),       QStringLiteral("cname"),
        QStringLiteral("corder"),  QStringLiteral("pname"),   QStringLiteral("scale"),      QStringLiteral("color"),
        QStringLiteral("width"),   QStringLiteral("unit"),    QStringLiteral("qingnumber"), QStringLiteral("shinumber"),
        QStringLiteral("manager"), QStringLiteral("memo"),
    };
    return fields;
}

PrintedRequisition RequisitionSlips::print(db::Connection &connection, const QVector<QStringList> &lines)
{
    // Every cell is trimmed before the scratch table sees it, so a cell typed as " 12 " is written
    // as "12".
    QVector<QStringList> trimmed;
    for (const QStringList &line : lines) {
        QStringList cells;
        for (const QString &cell : line)
            cells << cell.trimmed();
        trimmed << cells;
    }
    PrintedRequisition printed;
    // The order matters. The lines are written first, so a line that cannot be written stops
    // print() here, before take() advances the counter.
    printed.lines = db::ScratchRows(connection, QStringLiteral("linliaodantemp"), fields()).fillFromLines(trimmed, titles());
    printed.number = requisitionNumbers(connection).take();
    return printed;
}

} // namespace production
