#pragma once

#include "report/ReportDefinition.h"

#include <QDate>

namespace production {

// The production status report "产生情况报表" over a date range, A4: the kept
// lines of the processing daily report, ruled, with the sum of the completed
// quantities. Printed for one customer (named in the page header) or for all
// customers (a customer column in every line); the two differ in nothing else.
class ProductionStatusReport {
public:
    static inline const QString CustomerFormName = QStringLiteral("TJiaGongRiBaoPreF2");
    static inline const QString AllCustomersFormName = QStringLiteral("TJiaGongRiBaoPreF3");

    static report::ReportDefinition ofCustomer(const QDate &from, const QDate &to);
    static report::ReportDefinition ofAllCustomers(const QDate &from, const QDate &to);
};

} // namespace production
