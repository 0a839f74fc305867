#pragma once

#include "db/DocumentCounter.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace production {

// The running number of requisition slips: the counter row of table inc
// whose id is "1".
db::DocumentCounter requisitionNumbers(db::Connection &connection);

// A requisition as it goes to print: the number it bears and its lines as the
// scratch table linliaodantemp holds them (values of RequisitionSlips::fields()).
struct PrintedRequisition {
    QString number;
    QList<QVariantList> lines;
};

// The requisition slip: composed in a grid, never stored, printed through the
// scratch table under the next requisition number.
class RequisitionSlips {
public:
    // The grid's fourteen column titles, in the order of the scratch columns.
    static const QStringList &titles();
    static const QStringList &fields();

    // Writes the lines (fourteen texts each, trimmed here) into the scratch
    // table and then takes the number, as read: "0007" is printed as 0007 and
    // 8 is stored. A quantity or date that is not one stops the print before
    // a number is taken; a missing or bad counter raises an AppError and
    // takes none. The lines returned are this workstation's own, whatever
    // another one prints at the same moment.
    static PrintedRequisition print(db::Connection &connection, const QVector<QStringList> &lines);
};

} // namespace production
