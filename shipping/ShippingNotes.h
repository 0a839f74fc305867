#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

namespace shipping {

// The billing state of a shipping-note line (chuhuo.b1): every line the
// shipping-note window writes is not yet billed; a payment-request statement
// marks it billed.
inline const QString NotBilled = QStringLiteral("未请款");
inline const QString Billed = QStringLiteral("已款");
// The mark of a line (chuhuo.b2): whether customer-supplied material lines
// (chuhuodailiao with its cname, its ordno and prename equal to its pname)
// belong to it.
inline const QString WithoutMaterials = QStringLiteral("2");
inline const QString WithMaterials = QStringLiteral("1");

// 码数 × 单价 as plain decimal text, not rounded; an AppError names the field
// that holds no number.
QString shippedAmount(const QString &yards, const QString &unitPrice);

// The customer-material line (chuhuodailiao, in column order) for what was
// entered as a shipping-note line (chuhuo, in column order), belonging to the
// shipping-note line of that product. Its state stays empty.
QVector<QVariant> customerMaterialLine(const QVector<QVariant> &entered, const QString &product);

} // namespace shipping
