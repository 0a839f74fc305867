#pragma once

#include <QString>
#include <QStringList>

namespace db { class Connection; }

namespace stock {

// What the purchase-order lines offer the delivery entry, step by step within
// one order: its supplier and items, then the item's colours, the colour's
// specifications, their widths, and finally the chosen line's unit price.
// Each list holds one entry per order line, duplicates included, in the
// server's order.
class DeliveryLookups {
public:
    explicit DeliveryLookups(db::Connection &connection) : m_connection(connection) {}

    QStringList orderNumbers() const;
    // The supplier of the order's first line; empty when the order has none.
    QString supplierOf(const QString &order) const;
    QStringList itemsOf(const QString &order) const;
    QStringList coloursOf(const QString &order, const QString &item) const;
    QStringList specificationsOf(const QString &order, const QString &item, const QString &colour) const;
    QStringList widthsOf(const QString &order, const QString &item, const QString &colour,
                         const QString &specification) const;
    // The price of the first line that matches all six; empty when none does.
    QString priceOf(const QString &order, const QString &supplier, const QString &item, const QString &colour,
                    const QString &specification, const QString &width) const;

private:
    db::Connection &m_connection;
};

// The amount of a delivery, quantity × unit price, both read as real numbers
// and the product written as a plain number; empty when either text is not
// a number.
QString deliveryAmount(const QString &quantity, const QString &price);

} // namespace stock
