/*
 * Builds the required width radio group: one button per width class, named RadioButton1 upward in
 * widthClasses() order, each labelled with its width text.
 */
#include "sales/WidthClassChoice.h"

#include "sales/QuotationListing.h"

namespace sales {

reference::Condition widthClassChoice()
{
    QVector<reference::Option> options;
    for (int w = 0; w < widthClasses().size(); ++w)
        options.append({QStringLiteral("RadioButton%1").arg(w + 1), widthClasses()[w]});
    return reference::Condition::choices(WidthClassGroup, QStringLiteral("请选择幅宽："), options)
        .required(QStringLiteral("请先选择幅宽"));
}

} // namespace sales
