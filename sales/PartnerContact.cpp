/*
 * Looks up a partner by exact name in the given register table and returns the first matching
 * row's number, trimmed, with its telephone and fax as stored.
 */
#include "sales/PartnerContact.h"

#include "db/Query.h"

namespace sales {

PartnerContact PartnerContact::lookUp(db::Connection &connection, const QString &register_, const QString &name)
{
    db::Query query(connection);
    query.add(QStringLiteral("select id,tel,fax from %1 where name=:Q1").arg(register_));
    query.setParam(QStringLiteral("Q1"), name);
    query.open();
    if (!query.next())
        return {};
    return {query.valueText(0).trimmed(), query.valueText(1), query.valueText(2)};
}

} // namespace sales
