/*
 * Creates a new SQLite file and fills it with a year of sample data ending at a given day. Every
 * choice comes from one Mersenne Twister with a fixed seed, so the same day always gives the same
 * data. Builder runs its steps in a fixed order, and later steps read what earlier ones left in
 * its members. Items feed quotations and purchases. Purchases plan deliveries, deliveries and
 * customer orders feed the stock year, shipping notes feed billing, and deliveries feed payables.
 * create() deletes the file again if any step throws.
 */
#include "sample/SampleFactory.h"

#include "accounts/PaymentRequestStatement.h"
#include "accounts/SettlementBook.h"
#include "db/AppError.h"
#include "db/Connection.h"
#include "db/SchemaBuilder.h"
#include "db/TableDataSet.h"
#include "db/TextForms.h"
#include "production/RequisitionSlips.h"
#include "production/StockIssue.h"
#include "purchasing/PurchaseOrderNumbers.h"
#include "shell/OperatorAccounts.h"
#include "shipping/ShippingNotes.h"
#include "stock/StockLedger.h"
#include "stock/StocktakingImport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>

namespace sample {

using stock::Family;

namespace {

// The seed of every choice the sample makes.
constexpr std::uint32_t Seed = 20080808;

// A customer or supplier drawn from the tables below. Its index is what the rest of the builder
// passes around.
struct Partner {
    const char *name;       // the short name the other tables carry
    // Used in the full company name and the address.
    const char *city;
};

// Thirty customers. Their index c also picks their currency, contact and phone numbers.
const Partner Customers[] = {
    {"华丰鞋业", "东莞"}, {"宝成鞋业", "东莞"}, {"裕元鞋材", "中山"}, {"丰泰鞋业", "惠州"}, {"东洋鞋厂", "东莞"},
    {"信隆鞋业", "晋江"}, {"永大鞋业", "温州"}, {"利高鞋厂", "惠州"}, {"金鹰鞋业", "晋江"}, {"志诚鞋材", "东莞"},
    {"新宝鞋厂", "中山"}, {"昌盛鞋业", "温州"}, {"隆兴鞋业", "成都"}, {"鸿福鞋厂", "东莞"}, {"嘉利鞋业", "晋江"},
    {"富达鞋材", "惠州"}, {"恒通鞋业", "温州"}, {"建业鞋厂", "东莞"}, {"美华鞋业", "中山"}, {"三元鞋业", "成都"},
    {"长江鞋厂", "温州"}, {"大华鞋业", "东莞"}, {"百利鞋材", "晋江"}, {"协和鞋业", "惠州"}, {"天成鞋厂", "东莞"},
    {"力达鞋业", "中山"}, {"万邦鞋业", "温州"}, {"伟业鞋厂", "晋江"}, {"正大鞋材", "东莞"}, {"福星鞋业", "成都"},
};

// Nine weavers of colour fabric, then six makers of auxiliary material.
const Partner Suppliers[] = {
    {"华美纺织", "绍兴"}, {"联丰布业", "佛山"}, {"新纶纺织", "苏州"}, {"远东化纤", "江阴"}, {"永兴织造", "绍兴"},
    {"锦华布业", "佛山"}, {"宏达纺织", "常州"}, {"天虹织布", "苏州"}, {"南方纺织", "广州"},
    {"海绵一厂", "东莞"}, {"信义胶业", "东莞"}, {"大成化工", "惠州"}, {"恒泰无纺", "佛山"}, {"宏利泡棉", "东莞"},
    {"金桥胶粘", "广州"},
};
// The suppliers below this index deliver colour fabric; the rest deliver auxiliary material.
// chooseItems() depends on this split.
constexpr int ColourFabricSuppliers = 9;

struct Material {
    Family family;
    const char *name;
    const char *unit;
    double price;           // the usual price of a unit
};

// The first six entries are colour fabric. writeCustomerMaterial() draws only from indices 0 to 5.
const Material Materials[] = {
    {Family::ColourFabric, "尼龙布", "Y", 12.5},     {Family::ColourFabric, "超纤皮", "Y", 38},
    {Family::ColourFabric, "网布", "Y", 9.8},        {Family::ColourFabric, "麂皮绒", "Y", 16},
    {Family::ColourFabric, "帆布", "Y", 11.2},       {Family::ColourFabric, "牛津布", "Y", 8.6},
    {Family::AuxiliaryMaterial, "热熔胶", "KG", 26}, {Family::AuxiliaryMaterial, "海绵", "SF", 1.8},
    {Family::AuxiliaryMaterial, "无纺布", "Y", 4.5}, {Family::AuxiliaryMaterial, "EVA", "张", 7.2},
    {Family::AuxiliaryMaterial, "TPU膜", "KG", 31},  {Family::AuxiliaryMaterial, "背胶", "KG", 22},
};

const char *const Colours[] = {"黑", "白", "红", "藏青", "灰", "米", "咖啡", "军绿"};
const char *const Specifications[] = {"0.8MM", "1.0MM", "1.2MM", "1.5MM", "2.0MM"};
const char *const Widths[] = {"44\"", "54\"", "60\""};
const char *const Products[] = {"超纤皮贴海绵", "网布贴EVA",    "尼龙布贴无纺布", "麂皮绒贴海绵",
                                "帆布贴TPU膜",  "牛津布贴海绵", "超纤皮贴无纺布", "网布贴海绵"};
// Each pair is an id and a name. Requisitions draw only from the first three.
const char *const Departments[][2] = {
    {"01", "贴合一车间"}, {"02", "贴合二车间"}, {"03", "裁断车间"}, {"04", "仓库"}, {"05", "业务部"}, {"06", "财务部"},
};
const char *const Managers[] = {"王建国", "李秀英", "陈志强", "张丽华"};

struct Currency {
    const char *name;
    double rate;
};
// Rate is written as the exchange value next to the currency name. Index 0, RMB, is the currency
// of all supplier business.
const Currency Currencies[] = {{"RMB", 1}, {"HKD", 0.92}, {"NTD", 0.23}};

// A stock item: the material, its key texts and the supplier that delivers it.
struct Item {
    // Index into Materials.
    int material;
    QString colour;
    QString specification;
    QString width;
    // Index into Suppliers, set by chooseItems() after the duplicate check.
    int supplier;
    // Unit price: the material's usual price times 85 to 120 percent, rounded to cents.
    double price;
};

// Kept so that requisitions and shipping notes can refer to an earlier order and its customer.
struct CustomerOrder {
    int customer;
    QString number;
    QString product;
    QDate date;
};

// One purchase-order line waiting for its delivery.
struct Delivery {
    QDate date;
    QString order;
    int item;
    // The whole quantity of the purchase-order line.
    double ordered;
    // The quantity of this part, which is what goes into stock.
    double accepted;
    // ceil(accepted / 50), so 148 accepted gives 3 pieces.
    int pieces;
};

// A row in a table's column order, set by column name.
class Row {
public:
    // Starts with one null QVariant per schema column. Columns never set stay null in the written
    // row.
    explicit Row(const QString &table) : m_table(db::Schema::table(table)), m_values(m_table.columns.size()) {}

    Row &set(const QString &column, const QVariant &value)
    {
        // set() returns the row itself so calls can be chained.
        m_values[m_table.columnIndex(column)] = value;
        return *this;
    }
    const QVector<QVariant> &values() const { return m_values; }

private:
    // A reference into the schema's table description, so the schema must outlive the row.
    const db::Table &m_table;
    QVector<QVariant> m_values;
};

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Rounds to cents before formatting. A base of 20 times 0.85 gives 17.
QString money(double amount)
{
    return db::plainNumber(std::round(amount * 100) / 100);
}

class Builder {
public:
    // m_first is a year back plus one day. The span from m_first to today therefore holds exactly
    // one year of days, both ends included.
    Builder(db::Connection &connection, const QDate &today)
        : m_connection(connection), m_today(today), m_first(today.addYears(-1).addDays(1)), m_random(Seed)
    {
    }

    // The order is required. writePartners fills m_currency and chooseItems fills m_items, both
    // needed by the quotations and orders. Customer orders must exist before requisitions and
    // shipping notes pick one. Purchase orders plan the deliveries the stock year inspects.
    // Shipping notes must be written, unbilled, before billing collects them. Inspections fill
    // m_bought, which writePayables reads. The first operator account is created last.
    void build()
    {
        writeCodeTables();
        writePartners();
        chooseItems();
        writeQuotations();
        writeCustomerOrders();
        writePurchaseOrders();
        moveStockThroughTheYear();
        writeShippingNotes();
        billMonthByMonth();
        writePayables();
        shell::OperatorAccounts(m_connection).createFirst(DemoAccount, DemoAccount);
    }

private:
    // A whole number from low to high, both included; the same on every
    // platform for one seed.
    int between(int low, int high) { return low + int(m_random() % std::uint32_t(high - low + 1)); }
    // True in about percent cases out of 100, since between(1, 100) is uniform up to modulo bias.
    bool chance(int percent) { return between(1, 100) <= percent; }
    // A day from from to to, both included.
    QDate dayIn(const QDate &from, const QDate &to) { return from.addDays(between(0, int(from.daysTo(to)))); }

    // Opens one data set per table name on first use and keeps it for the whole build, so each
    // table is opened only once. The map owns the data sets.
    db::TableDataSet &table(const QString &name)
    {
        std::unique_ptr<db::TableDataSet> &set = m_tables[name];
        if (!set) {
            set = std::make_unique<db::TableDataSet>(m_connection, name);
            set->open();
        }
        return *set;
    }
    // Returns what the data set's append returns. inspect() uses that value as a row index into
    // the same data set.
    int append(const Row &row, const QString &name) { return table(name).append(row.values()); }

    const Material &materialOf(const Item &item) const { return Materials[item.material]; }
    QString supplierName(int supplier) const { return text(Suppliers[supplier].name); }
    QString customerName(int customer) const { return text(Customers[customer].name); }
    // Computed as n * 7919 % 900000 first, then added to 2100000. n = 0 gives 0769-82100000, and n
    // = 1 gives 0769-82107919.
    QString phone(int n) const { return QStringLiteral("0769-8%1").arg(2100000 + n * 7919 % 900000); }

    void writeCodeTables()
    {
        // Departments keep their given two-digit ids.
        for (const auto &d : Departments)
            append(Row("section").set("section_id", text(d[0])).set("section_name", text(d[1])), "section");
        // Material ids are zero-padded to two digits, so index 0 becomes P01. The parent text
        // files each material under colour fabric or auxiliary material by its family.
        for (int m = 0; m < int(std::size(Materials)); ++m) {
            const Material &material = Materials[m];
            append(Row("ptype")
                       .set("ptype_id", QStringLiteral("P%1").arg(m + 1, 2, 10, QLatin1Char('0')))
                       .set("ptype_name", text(material.name))
                       .set("ptype_count", QStringLiteral("按%1计").arg(text(material.unit)))
                       .set("ptype_module", text(material.unit))
                       .set("ptype_parent", material.family == Family::ColourFabric ? QStringLiteral("有色材料")
                                                                                     : QStringLiteral("副料")),
                   "ptype");
        }
        // Colour, width and specification ids are not padded: C1, W1, S1 and so on.
        for (int c = 0; c < int(std::size(Colours)); ++c)
            append(Row("color").set("color_id", QStringLiteral("C%1").arg(c + 1)).set("color_name", text(Colours[c])),
                   "color");
        for (int w = 0; w < int(std::size(Widths)); ++w)
            append(Row("width").set("width_id", QStringLiteral("W%1").arg(w + 1)).set("width_standard", text(Widths[w])),
                   "width");
        for (int s = 0; s < int(std::size(Specifications)); ++s)
            append(Row("standard")
                       .set("standard_id", QStringLiteral("S%1").arg(s + 1))
                       .set("standard", text(Specifications[s])),
                   "standard");
        for (int c = 0; c < int(std::size(Currencies)); ++c)
            append(Row("exchange")
                       .set("exchange_id", QStringLiteral("E%1").arg(c + 1))
                       .set("piece", text(Currencies[c].name))
                       .set("exchange", Currencies[c].rate),
                   "exchange");
        // Each payment term's name is paired with its number of days as text.
        const char *const ways[][2] = {{"现金", "0"}, {"月结30天", "30"}, {"月结60天", "60"}};
        for (int w = 0; w < int(std::size(ways)); ++w)
            append(Row("payway")
                       .set("payway_id", QStringLiteral("%1").arg(w + 1))
                       .set("payway_name", text(ways[w][0]))
                       .set("payway_date", text(ways[w][1])),
                   "payway");
    }

    // A register row of a customer or a supplier: its contact, and
    // telephone and fax numbers made from the number given.
    Row partnerRow(const QString &table, const QString &id, const Partner &p, const QString &street, int n)
    {
        // Draws the street number through between(), so every partner row consumes one random
        // value.
        Row row(table);
        row.set("id", id)
            .set("name", text(p.name))
            .set("firstname", QStringLiteral("%1市%2有限公司").arg(text(p.city), text(p.name)))
            .set("address", QStringLiteral("%1市%2%3号").arg(text(p.city), street).arg(between(1, 300)))
            .set("people", text(Managers[n % std::size(Managers)]))
            .set("tel", phone(n))
            .set("fax", phone(n + 100));
        return row;
    }

    // Customer ids run K001 to K030 and supplier ids F001 to F015. Suppliers pass n = s + 200, so
    // their phones differ from customers' phones.
    void writePartners()
    {
        for (int c = 0; c < int(std::size(Customers)); ++c) {
            append(partnerRow("customer", QStringLiteral("K%1").arg(c + 1, 3, 10, QLatin1Char('0')), Customers[c],
                              QStringLiteral("工业区"), c)
                       .set("manager", text(Managers[(c + 1) % std::size(Managers)])),
                   "customer");
            // Customers whose index ends in 3 pay in HKD and those ending in 7 in NTD; all others
            // pay in RMB. m_currency is indexed by customer.
            m_currency.append(c % 10 == 3 ? 1 : c % 10 == 7 ? 2 : 0);
        }
        for (int s = 0; s < int(std::size(Suppliers)); ++s)
            append(partnerRow("factory", QStringLiteral("F%1").arg(s + 1, 3, 10, QLatin1Char('0')), Suppliers[s],
                              QStringLiteral("纺织路"), s + 200),
                   "factory");
    }

    // Each material in a few colours, specifications and widths; colour
    // fabric from the weavers, auxiliary material from the other suppliers.
    void chooseItems()
    {
        QSet<QString> keys;
        for (int m = 0; m < int(std::size(Materials)); ++m) {
            const bool colourFabric = Materials[m].family == Family::ColourFabric;
            // Colour fabric gets seven draws and auxiliary material four. Colour, specification,
            // width and price are drawn even when the draw is later skipped as a duplicate, so the
            // random sequence does not depend on the skips.
            for (int n = 0; n < (colourFabric ? 7 : 4); ++n) {
                Item item{m,
                          text(Colours[between(0, int(std::size(Colours)) - 1)]),
                          text(Specifications[between(0, int(std::size(Specifications)) - 1)]),
                          text(Widths[between(0, int(std::size(Widths)) - 1)]),
                          0,
                          std::round(Materials[m].price * between(85, 120)) / 100};
                // The key joins the material index, colour, specification and width. Two draws
                // with the same key would be the same stock item, so only the first is kept.
                const QString key = QStringList{QString::number(m), item.colour, item.specification, item.width}.join('|');
                if (keys.contains(key))
                    continue;
                keys.insert(key);
                const int count = int(m_items.size());
                // Suppliers are dealt out in turn by the running item count across all materials.
                // For an auxiliary item at count 40, the supplier is 9 + 40 % 6 = 13.
                item.supplier = colourFabric ? count % ColourFabricSuppliers
                                             : ColourFabricSuppliers + count % (int(std::size(Suppliers)) - ColourFabricSuppliers);
                m_items.push_back(item);
            }
        }
    }

    void writeQuotations()
    {
        for (int c = 0; c < int(std::size(Customers)); ++c) {
            for (int q = 0; q < 2; ++q) {
                // Each customer quotation scales one base price of 18.00 to 45.00. The 36, 44, 54
                // and 60 classes get 0.7, 0.85, 1 and 1.1 times the base.
                const double base = between(1800, 4500) / 100.0;
                const QDate date = dayIn(m_first, m_today);
                append(Row("cpriceform")
                           .set("c_name", customerName(c))
                           .set("c_tel", phone(c))
                           .set("c_fax", phone(c + 100))
                           .set("manager", text(Managers[c % std::size(Managers)]))
                           .set("startdate", db::shortDate(date.addDays(7)))
                           .set("color", text(Colours[between(0, int(std::size(Colours)) - 1)]))
                           .set("standard", text(Specifications[between(0, int(std::size(Specifications)) - 1)]))
                           .set("c_date", db::shortDate(date))
                           .set("pname", text(Products[between(0, int(std::size(Products)) - 1)]))
                           .set("p_module", QStringLiteral("Y"))
                           .set("piece", text(Currencies[m_currency[c]].name))
                           .set("price_36", money(base * 0.7))
                           .set("thick_36", 1.2)
                           .set("price_44", money(base * 0.85))
                           .set("thick_44", 1.2)
                           .set("price_54", money(base))
                           .set("thick_54", 1.5)
                           .set("price_60", money(base * 1.1))
                           .set("thick_60", 1.5),
                       "cpriceform");
            }
        }
        // Every second item gets a supplier quotation. Its prices use the same width factors
        // applied to the item's own price.
        for (int i = 0; i < int(m_items.size()); i += 2) {
            const Item &item = m_items[i];
            const QDate date = dayIn(m_first, m_today);
            append(Row("fpriceform")
                       .set("f_name", supplierName(item.supplier))
                       .set("f_tel", phone(item.supplier + 200))
                       .set("f_fax", phone(item.supplier + 300))
                       .set("pname", text(materialOf(item).name))
                       .set("p_module", text(materialOf(item).unit))
                       .set("standard", item.specification)
                       .set("f_date", date)
                       .set("startdate", date.addDays(10))
                       .set("piece", QStringLiteral("RMB"))
                       .set("price_36", money(item.price * 0.7))
                       .set("price_44", money(item.price * 0.85))
                       .set("price_54", money(item.price))
                       .set("price_60", money(item.price * 1.1)),
                   "fpriceform");
        }
    }

    void writeCustomerOrders()
    {
        constexpr int Orders = 200;
        const int days = int(m_first.daysTo(m_today));
        for (int o = 0; o < Orders; ++o) {
            const int c = between(0, int(std::size(Customers)) - 1);
            // Integer spacing makes the dates non-decreasing with o. For example, over 365 days
            // order 100 falls on day 182. orderBefore() relies on this date order.
            const QDate date = m_first.addDays(o * days / Orders);
            const CustomerOrder order{c, QStringLiteral("SO%1").arg(o + 1, 4, 10, QLatin1Char('0')),
                                      text(Products[between(0, int(std::size(Products)) - 1)]), date};
            const Currency &currency = Currencies[m_currency[c]];
            append(Row("indent")
                       .set("c_id", customerName(c))
                       .set("num", order.number)
                       .set("pname", order.product)
                       .set("p_module", QStringLiteral("Y"))
                       .set("standard", text(Specifications[between(0, int(std::size(Specifications)) - 1)]))
                       .set("i_count", between(5, 60) * 100)
                       .set("piece", text(currency.name))
                       .set("exchange", currency.rate)
                       .set("i_date", date)
                       .set("pdate", date.addDays(between(10, 25)))
                       .set("c_order", chance(30) ? QStringLiteral("代料") : QStringLiteral("代工")),
                   "indent");
            m_orders.push_back(order);
        }
    }

    // A hundred orders of four lines, numbered by the purchase-order counter;
    // each line is delivered (in one or two parts) a few days after its order,
    // unless that lies after today.
    void writePurchaseOrders()
    {
        constexpr int Orders = 100;
        constexpr int LinesPerOrder = 4;
        const int days = int(m_first.daysTo(m_today));
        for (int o = 0; o < Orders; ++o) {
            // Each order takes the next number from the purchase-order counter. This advances that
            // counter in the new database.
            const QString number = purchasing::purchaseOrderNumbers(m_connection).take();
            const QDate date = m_first.addDays(o * days / Orders);
            const int supplier = between(0, int(std::size(Suppliers)) - 1);
            std::vector<int> offered;
            // The line items are drawn only from items this supplier delivers, so one item may
            // appear on several lines.
            for (int i = 0; i < int(m_items.size()); ++i)
                if (m_items[i].supplier == supplier)
                    offered.push_back(i);
            for (int l = 0; l < LinesPerOrder; ++l) {
                const int i = offered[between(0, int(offered.size()) - 1)];
                const Item &item = m_items[i];
                // The quantity ranges from 200 to 1500 in steps of 50.
                const QString quantity = QString::number(between(4, 30) * 50);
                const QString price = db::plainNumber(item.price);
                append(Row("procureform")
                           .set("f_name", supplierName(supplier))
                           .set("id", number)
                           .set("manager", text(Managers[o % std::size(Managers)]))
                           .set("d_date", date)
                           .set("p_date", date.addDays(10))
                           .set("pname", text(materialOf(item).name))
                           .set("piece", item.width)
                           .set("standard", item.specification)
                           .set("color", item.colour)
                           .set("p_module", text(materialOf(item).unit))
                           .set("mount", quantity)
                           .set("price", price)
                           .set("mountprice", *purchasing::lineTotal(quantity, price)),
                       "procureform");
                planDeliveries(number, i, quantity.toDouble(), date);
            }
        }
        // The year walk matches deliveries to days with one forward cursor, so the list must be in
        // date order. The stable sort keeps deliveries of the same day in the order they were
        // planned.
        std::stable_sort(m_deliveries.begin(), m_deliveries.end(),
                         [](const Delivery &a, const Delivery &b) { return a.date < b.date; });
    }

    void planDeliveries(const QString &order, int item, double ordered, const QDate &orderDate)
    {
        // One part in four cases out of 100 times 25, otherwise two parts with 25 percent chance;
        // one delivery in five also falls 1 to 10 short of the order.
        const int parts = chance(25) ? 2 : 1;
        double left = ordered - (chance(20) ? between(1, 10) : 0);
        for (int p = 0; p < parts; ++p) {
            const QDate date = orderDate.addDays(between(3, 12) + p * between(5, 15));
            // Earlier parts get half of what is left, rounded down, and the last part gets the
            // remainder. For 295 left, the parts are 147 and 148.
            const double accepted = p + 1 == parts ? left : std::floor(left / 2);
            left -= accepted;
            // A part dated after today is not kept, so it is never inspected and never reaches
            // stock.
            if (date <= m_today)
                m_deliveries.push_back({date, order, item, ordered, accepted, int(std::ceil(accepted / 50))});
        }
    }

    // Day by day through the year: the day's deliveries are inspected and
    // written to stock, then every third day a requisition of one family is
    // approved, taking part of what its items hold; at the last month-end
    // the stock is counted.
    void moveStockThroughTheYear()
    {
        // The last day of the month before today's month.
        const QDate countDay = QDate(m_today.year(), m_today.month(), 1).addDays(-1);
        auto delivery = m_deliveries.cbegin();
        int requisitions = 0;
        for (QDate day = m_first; day <= m_today; day = day.addDays(1)) {
            // Each delivery is dated at least three days after an order dated on or after m_first,
            // and none is after today. The cursor therefore reaches every kept delivery.
            for (; delivery != m_deliveries.cend() && delivery->date == day; ++delivery)
                inspect(*delivery);
            // Runs on days 2, 5, 8 and so on counted from m_first. The families alternate,
            // starting with colour fabric.
            if (m_first.daysTo(day) % 3 == 2)
                requisition(day, requisitions++ % 2 == 0 ? Family::ColourFabric : Family::AuxiliaryMaterial);
            if (day == countDay)
                countStock(day);
        }
    }

    QString inspectionTable(const Item &item) const { return stock::tablesOf(materialOf(item).family).inspection; }

    void inspect(const Delivery &delivery)
    {
        const Item &item = m_items[delivery.item];
        // Each family has its own inspection table, given by stock::tablesOf.
        const QString name = inspectionTable(item);
        const int row = append(Row(name)
                                   .set("memo", delivery.order)
                                   .set("f_name", supplierName(item.supplier))
                                   .set("pname", text(materialOf(item).name))
                                   .set("color", item.colour)
                                   .set("scale", item.specification)
                                   .set("jianshu", delivery.pieces)
                                   .set("yanshu", delivery.accepted)
                                   .set("chouscale", QStringLiteral("10%"))
                                   .set("chouresult", QStringLiteral("合格"))
                                   .set("date", delivery.date)
                                   .set("b1", item.width)
                                   .set("b2", text(materialOf(item).unit))
                                   .set("dingnumber", delivery.ordered),
                               name);
        db::TableDataSet &inspections = table(name);
        // The receipt is built from the row as the data set now holds it. The ledger then books
        // exactly what was written.
        stock::StockLedger(m_connection).intake(materialOf(item).family,
                                                stock::inspectedReceipt(inspections.table(), inspections.row(row)));
        m_onHand[delivery.item] += delivery.accepted;
        // The key is year * 100 + month plus the supplier. A delivery in month 3 goes under year *
        // 100 + 3 at the item's price.
        m_bought[{delivery.date.year() * 100 + delivery.date.month(), item.supplier}] += delivery.accepted * item.price;
    }

    // A slip of up to four lines of the family's items in stock, printed
    // under the next requisition number and approved line by line.
    void requisition(const QDate &day, Family family)
    {
        // Only items of the family that hold at least 20 are candidates. If none do, the day
        // passes without a slip and no requisition number is taken.
        std::vector<int> held;
        for (const auto &[item, quantity] : m_onHand)
            if (materialOf(m_items[item]).family == family && quantity >= 20)
                held.push_back(item);
        if (held.empty())
            return;
        const CustomerOrder &order = orderBefore(day);
        QVector<QStringList> lines;
        std::vector<std::pair<int, double>> issues;
        // Up to four draws. A draw that repeats an item already on the slip is skipped, so a slip
        // can have fewer lines, but never zero.
        for (int l = 0; l < std::min<int>(4, int(held.size())); ++l) {
            const int i = held[between(0, int(held.size()) - 1)];
            if (std::any_of(issues.begin(), issues.end(), [i](const auto &issue) { return issue.first == i; }))
                continue;
            const Item &item = m_items[i];
            // Issues 20 to 60 percent of the holding, rounded down. A holding of 300 at 40 percent
            // gives 120.
            const double issued = std::floor(m_onHand[i] * between(20, 60) / 100.0);
            // In three cases out of ten the request exceeds the issue by 1 to 20.
            const double asked = issued + (chance(30) ? between(1, 20) : 0);
            // The line's fields in order: department, family, date, customer, order, material,
            // specification, colour, width, unit, asked, issued, handler and an empty last field.
            // The approval below reads them back by these positions.
            lines.append({text(Departments[between(0, 2)][1]),
                          family == Family::ColourFabric ? QStringLiteral("有色材料") : QStringLiteral("副料"),
                          db::shortDate(day), customerName(order.customer), order.number, text(materialOf(item).name),
                          item.specification, item.colour, item.width, text(materialOf(item).unit),
                          db::plainNumber(asked), db::plainNumber(issued), text(Managers[between(0, 3)]), QString()});
            issues.emplace_back(i, issued);
        }
        // Printing assigns the slip's requisition number, which every approved line then carries.
        const QString number = production::RequisitionSlips::print(m_connection, lines).number;
        const stock::FamilyTables &tables = stock::tablesOf(family);
        production::StockIssue issue(m_connection, tables);
        for (const QStringList &line : lines)
            issue.approve(table(tables.issues), Row(tables.issues)
                                                    .set("id", number)
                                                    .set("secname", line[0])
                                                    .set("b1", line[1])
                                                    .set("date", day)
                                                    .set("cname", line[3])
                                                    .set("corder", line[4])
                                                    .set("pname", line[5])
                                                    .set("width", line[8])
                                                    .set("scale", line[6])
                                                    .set("color", line[7])
                                                    .set("unit", line[9])
                                                    .set("qingnumber", line[10])
                                                    .set("shinumber", line[11])
                                                    .set("cap", line[12])
                                                    .values());
        // The holdings are reduced only after every line is approved. The quantity is the one
        // issued, not the one asked.
        for (const auto &[item, issued] : issues)
            m_onHand[item] -= issued;
    }

    const CustomerOrder &orderBefore(const QDate &day)
    {
        // last ends at the latest order dated on or before day, or at 0 when no order is that
        // early.
        int last = 0;
        while (last + 1 < int(m_orders.size()) && m_orders[last + 1].date <= day)
            ++last;
        // Picks among that order and up to ten before it. For last = 3, the choice is from 0 to 3.
        return m_orders[between(std::max(0, last - 10), last)];
    }

    // One count row per item held, the counted quantity a little off the book now and then.
    void countStock(const QDate &day)
    {
        // Items whose holding has dropped to zero are still in m_onHand, so they get a count row
        // too.
        for (const auto &[i, book] : m_onHand) {
            const Item &item = m_items[i];
            // In one case out of five, an offset of -5 to 3 is added, and the result is never
            // below zero. A book of 12 with -5 is counted as 7, which gives yingkui -5.
            const double counted = std::max(0.0, book + (chance(20) ? between(-5, 3) : 0));
            const QString name = stock::stocktakingTable(materialOf(item).family);
            append(Row(name)
                       .set("facname", supplierName(item.supplier))
                       .set("pname", text(materialOf(item).name))
                       .set("scale", item.specification)
                       .set("color", item.colour)
                       .set("width", item.width)
                       .set("b1", text(materialOf(item).unit))
                       .set("kucun", book)
                       .set("pancun", counted)
                       .set("yingkui", counted - book)
                       .set("price", item.price)
                       .set("date", day)
                       .set("memo", counted == book ? QString() : QStringLiteral("盘点差异")),
                   name);
        }
    }

    // Every second day a note of one to three lines for an order of the
    // customer; a line of goods made of the customer's own material carries
    // that material on its customer-material line.
    void writeShippingNotes()
    {
        int note = 0;
        // Notes start two weeks after m_first and come every second day. Each takes an order from
        // a week before its own day.
        for (QDate day = m_first.addDays(14); day <= m_today; day = day.addDays(2)) {
            const CustomerOrder &order = orderBefore(day.addDays(-7));
            // Notes are numbered from CH00001 up, one number for all lines of a note.
            const QString number = QStringLiteral("CH%1").arg(++note, 5, 10, QLatin1Char('0'));
            const int lines = between(1, 3);
            for (int l = 0; l < lines; ++l) {
                const bool withMaterial = chance(20);
                const QString yards = QString::number(between(2, 30) * 50);
                const QString price = db::plainNumber(between(1500, 4500) / 100.0);
                const QString product = QStringLiteral("%1 %2").arg(order.product).arg(l + 1);
                Row line("chuhuo");
                line.set("Accessid", number)
                    .set("cname", customerName(order.customer))
                    .set("ordno", order.number)
                    .set("date", db::shortDate(day))
                    .set("pname", product)
                    .set("scale", QStringLiteral("%1S").arg(between(2, 8) * 10))
                    .set("number", yards)
                    .set("weight", between(50, 900))
                    .set("dnane", withMaterial ? QStringLiteral("代料") : QStringLiteral("代工"))
                    .set("price", price)
                    .set("memo", shipping::shippedAmount(yards, price))
                    .set("b1", shipping::NotBilled)
                    .set("b2", withMaterial ? shipping::WithMaterials : shipping::WithoutMaterials);
                append(line, "chuhuo");
                // The main row is already appended before the material line is made from it.
                if (withMaterial)
                    writeCustomerMaterial(line, product);
            }
        }
    }

    // The customer's own material that went into the shipped line: its
    // customer-material line, made from it as the shipping-note window makes it.
    void writeCustomerMaterial(Row line, const QString &product)
    {
        // line is a copy, so changing it here does not affect the row the caller appended.
        const QString yards = QString::number(between(2, 20) * 50);
        const QString price = db::plainNumber(between(200, 900) / 100.0);
        // Only the six colour-fabric materials are drawn, with the customer-supplied prefix in
        // front of the name.
        line.set("pname", QStringLiteral("客供%1").arg(text(Materials[between(0, 5)].name)))
            .set("number", yards)
            .set("price", price)
            .set("memo", shipping::shippedAmount(yards, price));
        table(QStringLiteral("chuhuodailiao")).append(shipping::customerMaterialLine(line.values(), product));
    }

    // At each month-end before this month every customer's notes not yet
    // billed are put on a statement and billed; the statement's total is
    // the customer's receivable of that month, paid when it is more than two
    // months old.
    void billMonthByMonth()
    {
        const accounts::SettlementBook &book = accounts::SettlementBook::receivables();
        for (const QDate &monthEnd : monthEnds()) {
            for (int c = 0; c < int(std::size(Customers)); ++c) {
                // Collects the customer's notes up to the month's end that are not yet billed.
                const QVector<QStringList> lines =
                    accounts::PaymentRequestStatement::collect(m_connection, customerName(c), monthEnd);
                if (lines.isEmpty())
                    continue;
                const double total = accounts::PaymentRequestStatement::sums(
                                         accounts::PaymentRequestStatement::throughScratchTable(m_connection, lines))
                                         .total();
                // Marking the lines billed keeps the next month-end from collecting them again.
                accounts::PaymentRequestStatement::markBilled(m_connection, lines);
                // The settlement uses the customer's currency from m_currency.
                settle(book, customerName(c), monthEnd, total, Currencies[m_currency[c]]);
            }
        }
    }

    // Each supplier's deliveries of a month, at their prices, owed at the month's end.
    void writePayables()
    {
        const accounts::SettlementBook &book = accounts::SettlementBook::payables();
        for (const QDate &monthEnd : monthEnds()) {
            for (int s = 0; s < int(std::size(Suppliers)); ++s) {
                // Suppliers with no delivery in that month get no settlement row.
                const auto bought = m_bought.find({monthEnd.year() * 100 + monthEnd.month(), s});
                if (bought != m_bought.end())
                    settle(book, supplierName(s), monthEnd, bought->second, Currencies[0]);
            }
        }
    }

    // The month-ends of the year before today, oldest first.
    QVector<QDate> monthEnds() const
    {
        QVector<QDate> ends;
        // Stepping through the first of the month avoids calling addMonths on a 30th or 31st,
        // which QDate clamps. Month-end plus one month would then drift to an earlier day.
        // Stepping stops before the month-end that reaches today.
        for (QDate end = QDate(m_first.year(), m_first.month(), 1).addMonths(1).addDays(-1); end < m_today;
             end = QDate(end.year(), end.month(), 1).addMonths(2).addDays(-1))
            ends.append(end);
        return ends;
    }

    // A settlement of the partner at the month's end: paid in full and marked
    // settled when older than two months, otherwise open, partly paid now and then.
    void settle(const accounts::SettlementBook &book, const QString &partner, const QDate &monthEnd, double due,
                const Currency &currency)
    {
        // Only month-ends more than two months before today count as paid.
        const bool paid = monthEnd.addMonths(2) < m_today;
        // An open month is partly paid in one case out of four, a third of what is due rounded
        // down. For example, 1000 due gives 333 received.
        const double received = paid ? due : chance(25) ? std::floor(due / 3) : 0;
        // Every row is written open first. Paid rows are then settled through the book, so they
        // pass through the book's own settling step.
        append(Row(book.table)
                   .set(book.partner, partner)
                   .set("date", monthEnd)
                   .set("bibie", text(currency.name))
                   .set("exchange", currency.rate)
                   .set("yingshou", money(due))
                   .set("shishou", money(received))
                   .set("memo", QStringLiteral("%1月结").arg(monthEnd.month()))
                   .set("state", book.open),
               book.table);
        // The month-end is passed both as the settlement's date and as the settling date.
        if (paid)
            book.markSettled(m_connection, partner, monthEnd, monthEnd);
    }

    db::Connection &m_connection;
    const QDate m_today;
    const QDate m_first;
    // std::mt19937 is fully specified by the standard, so one seed gives the same raw sequence
    // everywhere.
    std::mt19937 m_random;
    std::map<QString, std::unique_ptr<db::TableDataSet>> m_tables;
    std::vector<Item> m_items;
    // The value 0 selects RMB, 1 HKD and 2 NTD.
    QVector<int> m_currency;                    // per customer, an index of Currencies
    std::vector<CustomerOrder> m_orders;        // in date order
    std::vector<Delivery> m_deliveries;         // in date order
    // Items appear here once they are first delivered. Issues lower the value, and it can reach
    // zero.
    std::map<int, double> m_onHand;             // by item, as the stock rows hold it
    std::map<std::pair<int, int>, double> m_bought;     // by month (yyyyMM) and supplier
};

} // namespace

void SampleFactory::create(const QString &path, const QDate &today)
{
    // An existing file is never opened or touched.
    if (QFileInfo::exists(path))
        throw AppError(QStringLiteral("文件 %1 已经存在。样板数据库只建在新文件中，原有文件没有改变。")
                           .arg(QDir::toNativeSeparators(path)));
    db::DatabaseUrl url;
    url.engine = db::Engine::SQLite;
    url.path = path;
    try {
        // The connection lives inside the try block, so it is closed before the handler removes
        // the files.
        db::Connection connection(url);
        connection.open();
        db::SchemaBuilder(connection).createMissing();
        fill(connection, today);
    } catch (...) {
        // Removes the database together with its SQLite journal, write-ahead log and shared-memory
        // files, then rethrows the original exception.
        for (const QString &ending : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(path + ending);
        throw;
    }
}

void SampleFactory::fill(db::Connection &connection, const QDate &today)
{
    // The whole build runs as one call inside connection.transaction, with a fresh Builder seeded
    // the same way each time.
    connection.transaction([&] { Builder(connection, today).build(); });
}

} // namespace sample
