/*
 * Answers the delivery entry's lookups with parameterised queries on procureform, each step
 * narrowed by the choices made before it, and works out a delivery's amount from quantity and
 * price. Every query result comes back as text, and the single-value lookups keep only the first
 * row.
 */
#include "stock/DeliveryLookups.h"

#include "db/DistinctValues.h"
#include "db/Query.h"
#include "db/TextForms.h"

#include <cmath>

namespace stock {

namespace {

// Names the values Q1, Q2, … in list order to match the :Q1, :Q2 placeholders; {order, item} binds
// order to :Q1 and item to :Q2, so the list must follow the placeholders' numbering.
QMap<QString, QVariant> parameters(const QStringList &values)
{
    QMap<QString, QVariant> params;
    for (int i = 0; i < values.size(); ++i)
        params.insert(QStringLiteral("Q%1").arg(i + 1), values[i]);
    return params;
}

} // namespace

QStringList DeliveryLookups::orderNumbers() const
{
    return db::distinctValues(m_connection, QStringLiteral("procureform"), QStringLiteral("id"));
}

QString DeliveryLookups::supplierOf(const QString &order) const
{
    // value(0) on an empty result gives an empty string instead of failing.
    return db::Query::texts(m_connection, QStringLiteral("select f_name from procureform where id=:Q1"),
                            parameters({order}))
        .value(0);
}

QStringList DeliveryLookups::itemsOf(const QString &order) const
{
    return db::Query::texts(m_connection, QStringLiteral("select pname from procureform where id=:Q1"),
                            parameters({order}));
}

QStringList DeliveryLookups::coloursOf(const QString &order, const QString &item) const
{
    return db::Query::texts(m_connection,
                            QStringLiteral("select color from procureform where id=:Q1 and pname=:Q2"),
                            parameters({order, item}));
}

QStringList DeliveryLookups::specificationsOf(const QString &order, const QString &item,
                                              const QString &colour) const
{
    return db::Query::texts(
        m_connection, QStringLiteral("select standard from procureform where id=:Q1 and pname=:Q2 and color=:Q3"),
        parameters({order, item, colour}));
}

QStringList DeliveryLookups::widthsOf(const QString &order, const QString &item, const QString &colour,
                                      const QString &specification) const
{
    return db::Query::texts(m_connection,
                            QStringLiteral("select piece from procureform where id=:Q1 and pname=:Q2 and color=:Q3 "
                                           "and standard=:Q4"),
                            parameters({order, item, colour, specification}));
}

QString DeliveryLookups::priceOf(const QString &order, const QString &supplier, const QString &item,
                                 const QString &colour, const QString &specification, const QString &width) const
{
    // The six values bind to :Q1 through :Q6 in this order, so supplier must stay second to meet
    // f_name.
    return db::Query::texts(m_connection,
                            QStringLiteral("select price from procureform where id=:Q1 and f_name=:Q2 and  "
                                           "pname=:Q3 and color=:Q4 and standard=:Q5 and piece=:Q6"),
                            parameters({order, supplier, item, colour, specification, width}))
        .value(0);
}

QString deliveryAmount(const QString &quantity, const QString &price)
{
    const auto q = db::parseNumber(quantity.trimmed());
    const auto p = db::parseNumber(price.trimmed());
    // Both texts are trimmed and must parse, and the product must be finite: "3" × "2.5" gives
    // 7.5, while "1e308" × "10" overflows to infinity and gives empty text, as does an empty
    // quantity.
    if (!q || !p || !std::isfinite(*q * *p))
        return {};
    return db::plainNumber(*q * *p);
}

} // namespace stock
