#pragma once

#include "reference/Letterhead.h"
#include "report/PrintPreview.h"
#include "report/RuledTable.h"

namespace sales {

// The ruled table of a quotation sheet: item, unit, the prices of the four
// width classes and a remark; its titles print at 12 points. The fields name
// the columns of the rows printed; an empty remark field leaves its cells empty.
report::RuledTable quotationTable(const QString &item, const QString &unit, const QStringList &prices,
                                  const QString &remark);
constexpr qreal QuotationTitleSize = 12;
// One ruled line per row; the cells of the fields named print.
report::Band quotationDetail(const report::RuledTable &table, qreal height);

// The quotation sheet "临江盈丰达贴合鞋材有限公司报价单": the rows of the print
// list, each page under the customer and currency of the row it begins
// with, and the terms of the offer after the last row.
class QuotationSheet : public report::PrintPreview {
    Q_OBJECT
public:
    static inline const QString FormName = QStringLiteral("TRepriceF");

    QuotationSheet(const report::DataSource &printList, const reference::FirmTexts &firm, QWidget *parent = nullptr);

    static report::ReportDefinition definition(const reference::FirmTexts &firm);
};

} // namespace sales
