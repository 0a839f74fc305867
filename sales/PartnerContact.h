#pragma once

#include <QString>

namespace db { class Connection; }

namespace sales {

// A customer's or supplier's number, telephone and fax as the register holds
// them: what a quotation copies from the register by the partner's name.
struct PartnerContact {
    QString id;
    QString telephone;
    QString fax;

    // The first register row of that name (register: Customer or factory);
    // empty texts when the register holds no partner of that name.
    static PartnerContact lookUp(db::Connection &connection, const QString &register_, const QString &name);
};

} // namespace sales
