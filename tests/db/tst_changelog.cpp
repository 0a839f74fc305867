/*
 * Checks the rows that writes through the data layer leave in the oplog table. The writes covered
 * are table data sets appending, updating, writing and removing customers, stock intake,
 * ChangeLog's own update, bulk insert and delete, and commands that must leave no row. init gives
 * the connection's session an operator, workstation, window class and caption, which the log rows
 * carry. logRows reads the log back in insertion order, flattening each row to action, table,
 * record key and content, so most tests compare plain strings. The content lists fields by label
 * as label：value joined by ；, and shows a change as old → new.
 */
#include "TestDatabase.h"

#include "db/ChangeLog.h"
#include "db/DocumentCounter.h"
#include "db/Schema.h"
#include "db/ScratchRows.h"
#include "db/TableDataSet.h"
#include "production/StockIssue.h"
#include "stock/StockLedger.h"

#include <QSqlQuery>
#include <QtTest>

using namespace db;

namespace {

const QString Customer = QStringLiteral("customer");

} // namespace

// The change log as the data layer writes it: what an add, a change and a
// delete leave, who and where, and that a command rolled back leaves nothing.
class ChangeLogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_db.reset();
        m_db.connection().session() = {QStringLiteral("张三"), QStringLiteral("WS-01"), QStringLiteral("TCustomerF"),
                                       QStringLiteral("客户基本资料维护")};
    }

    // In each case C1 is first appended with tel 0595 and no fax. The add lists only values that
    // are set, and a change lists only fields whose values differ, with a missing old value shown
    // as nothing before the arrow.
    void eachWriteLogsItsRecord_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("logged");
        QTest::newRow("add: every value stored")
            << "add" << "新增|customer|C1|客户编号：C1；客户名称：华丰；电话：0595";
        QTest::newRow("change: exactly the changed fields")
            << "change" << "修改|customer|C1|客户名称：华丰 → 东升；传真： → 22";
        QTest::newRow("write of columns: before and after")
            << "write" << "修改|customer|C1|电话：0595 → 0596";
        QTest::newRow("delete: the deleted values")
            << "delete" << "删除|customer|C1|客户编号：C1；客户名称：华丰；电话：0595";
    }
    void eachWriteLogsItsRecord()
    {
        QFETCH(QString, write);
        QFETCH(QString, logged);
        TableDataSet customers(m_db.connection(), Customer);
        customers.open();
        customers.append(customerRow(QStringLiteral("华丰"), {}));
        // write changes only the tel of loaded row 0, while update replaces the whole row, here
        // changing name and fax.
        if (write == QLatin1String("change"))
            customers.update(customers.loaded(0), customerRow(QStringLiteral("东升"), QStringLiteral("22")));
        else if (write == QLatin1String("write"))
            customers.write(0, {{QStringLiteral("tel"), QStringLiteral("0596")}});
        else if (write == QLatin1String("delete"))
            customers.remove(customers.loaded(0));
        QCOMPARE(logRows().last(), logged);
        // The add's log row always comes first, so every case except add leaves two rows.
        QCOMPARE(logRows().size(), write == QLatin1String("add") ? 1 : 2);
    }

    void aChangeThatChangesNothingLogsNothing()
    {
        TableDataSet customers(m_db.connection(), Customer);
        customers.open();
        customers.append(customerRow(QStringLiteral("华丰"), {}));
        // Same name and fax as appended, so no field differs.
        customers.update(customers.loaded(0), customerRow(QStringLiteral("华丰"), {}));
        QCOMPARE(logRows().size(), 1);
    }

    void theLogNamesOperatorWorkstationWindowAndTime()
    {
        TableDataSet customers(m_db.connection(), Customer);
        customers.open();
        const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
        customers.append(customerRow(QStringLiteral("华丰"), {}));
        QSqlQuery row = m_db.connection().run(QStringLiteral("select account, host, caption, logtime from oplog"));
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), QStringLiteral("张三"));
        QCOMPARE(row.value(1).toString(), QStringLiteral("WS-01"));
        QCOMPARE(row.value(2).toString(), QStringLiteral("客户基本资料维护"));
        // Depending on the engine, logtime comes back either as a date-time or as text in
        // yyyy-MM-dd HH:mm:ss, which is parsed into the same type.
        const QDateTime logged = row.value(3).typeId() == QMetaType::QDateTime
            ? row.value(3).toDateTime()
            : QDateTime::fromString(row.value(3).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY2(logged >= before && logged <= QDateTime::currentDateTime().addSecs(2), qPrintable(logged.toString()));
    }

    void aStockIntakeLogsTheStockRowBeforeAndAfter()
    {
        stock::StockLedger ledger(m_db.connection());
        // Both intakes use one receipt, so the first inserts the stock row and the second adds to
        // it, doubling 3 to 6 and 100 to 200. Each intake leaves one log row, and jian appears in
        // the content under its column name.
        const stock::Receipt receipt{QStringLiteral("厂商"), QStringLiteral("网布"), QStringLiteral("黑"),
                                     QStringLiteral("0.3MM"), QStringLiteral("54"), QStringLiteral("Y"),
                                     QStringLiteral("3"), QStringLiteral("100")};
        ledger.intake(stock::Family::ColourFabric, receipt);
        ledger.intake(stock::Family::ColourFabric, receipt);
        const QStringList rows = logRows();
        QCOMPARE(rows.size(), 2);
        QVERIFY2(rows[0].startsWith(QStringLiteral("新增|yousekucun|")), qPrintable(rows[0]));
        QVERIFY2(rows[1].startsWith(QStringLiteral("修改|yousekucun|")), qPrintable(rows[1]));
        QVERIFY2(rows[1].endsWith(QStringLiteral("|jian：3 → 6；库存数量：100 → 200")), qPrintable(rows[1]));
    }

    // A statement's assignments may hold commas of their own, in calls and
    // in texts; the record is named by its key although no assignment sets it.
    void anUpdateLogsWhatItsAssignmentsSet()
    {
        TableDataSet customers(m_db.connection(), Customer);
        customers.open();
        customers.append(customerRow(QStringLiteral("华丰"), QStringLiteral("22")));
        // The quoted "fax" still maps to the fax label. tel = tel leaves tel unchanged, so it adds
        // nothing to the content. The address goes from null to A, (B and is shown empty before
        // the arrow.
        m_db.connection().transaction([&] {
            ChangeLog(m_db.connection())
                .update(Schema::table(Customer),
                        QStringLiteral("\"fax\" = coalesce(fax, '') || ?, address = 'A, (B', tel = tel"), {QStringLiteral("-9")},
                        QStringLiteral("id = ?"), {QStringLiteral("C1")});
        });
        QCOMPARE(logRows().last(), QStringLiteral("修改|customer|C1|地址： → A, (B；传真：22 → 22-9"));
    }

    // Rows added and deleted many at a time, several to a statement, each
    // leave their own log row, also across the statements' boundaries and
    // when the log rows go to a server in several exchanges.
    void manyRowsAddedAndDeletedLogOneRowEach()
    {
        constexpr int Rows = 1700;
        const Table &customers = Schema::table(Customer);
        // Zero-padded ids such as C0007 and C1700 make the sorted log rows fall in numeric order,
        // matching the lists built in order below; without padding, C10 would sort before C2.
        const auto id = [](int n) { return QStringLiteral("C%1").arg(n, 4, 10, QLatin1Char('0')); };
        QVector<QVariantList> rows;
        for (int n = 1; n <= Rows; ++n)
            rows << QVariantList{id(n), QStringLiteral("客户%1").arg(n)};
        m_db.connection().transaction([&] {
            ChangeLog log(m_db.connection());
            log.insertAll(customers, {QStringLiteral("id"), QStringLiteral("name")}, rows);
            // remove with the condition 1=1 deletes every customer and returns the number deleted,
            // all 1700.
            QCOMPARE(log.remove(customers, QStringLiteral("1=1"), {}), Rows);
        });
        const QStringList logged = logRows();
        QCOMPARE(logged.size(), 2 * Rows);
        QStringList added;
        QStringList deleted;
        for (int n = 1; n <= Rows; ++n) {
            added << QStringLiteral("新增|customer|%1|客户编号：%1；客户名称：客户%2").arg(id(n)).arg(n);
            deleted << QStringLiteral("删除|customer|%1|客户编号：%1；客户名称：客户%2").arg(id(n)).arg(n);
        }
        // All adds are logged before any delete, so the first half holds the adds. Order within
        // each half is not checked, hence the sort.
        QStringList addedLogged = logged.mid(0, Rows);
        QStringList deletedLogged = logged.mid(Rows);
        addedLogged.sort();
        deletedLogged.sort();
        QCOMPARE(addedLogged, added);
        QCOMPARE(deletedLogged, deleted);
    }

    void aCommandRolledBackLogsNothing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("a transaction that fails after its write") << "failing transaction";
        QTest::newRow("an issue of an item without stock") << "issue without stock";
        QTest::newRow("a change refused as stale") << "stale change";
    }
    void aCommandRolledBackLogsNothing()
    {
        QFETCH(QString, command);
        Connection &connection = m_db.connection();
        TableDataSet customers(connection, Customer);
        customers.open();
        // Throwing inside transaction rolls back the append, and the append's log row with it.
        if (command == QLatin1String("failing transaction")) {
            QVERIFY_THROWS_EXCEPTION(AppError, connection.transaction([&] {
                customers.append(customerRow(QStringLiteral("华丰"), {}));
                throw AppError(QStringLiteral("失败"));
            }));
        } else if (command == QLatin1String("issue without stock")) {
            // An issue line for 网布 with 5 to issue against stock the reset database does not hold;
            // approve refuses it with AppError.
            TableDataSet lines(connection, QStringLiteral("linliaoshen"));
            lines.open();
            QVector<QVariant> line(lines.table().columns.size());
            line[lines.table().columnIndex(QStringLiteral("pname"))] = QStringLiteral("网布");
            line[lines.table().columnIndex(QStringLiteral("shinumber"))] = QStringLiteral("5");
            QVERIFY_THROWS_EXCEPTION(AppError, production::StockIssue(connection, stock::tablesOf(stock::Family::ColourFabric))
                                                   .approve(lines, line));
        } else {
            // Reads row 0, then changes it directly and clears the log, so the only row that could
            // appear is one from the refused update.
            customers.append(customerRow(QStringLiteral("华丰"), {}));
            const LoadedRow read = customers.loaded(0);
            m_db.connection().run(QStringLiteral("update customer set tel = '1'"));
            m_db.connection().run(QStringLiteral("delete from oplog"));
            QVERIFY_THROWS_EXCEPTION(StaleRowError, customers.update(read, customerRow(QStringLiteral("东升"), {})));
        }
        QCOMPARE(logRows(), QStringList());
    }

    // A log row the database refuses refuses the change it logs; on a server
    // the refusal comes with the commit, and the connection goes on working.
    void aRefusedLogRowUndoesItsChange()
    {
        Connection &connection = m_db.connection();
        // The trigger refuses only log rows whose record is C9, so the later append of C1 succeeds
        // and is the only row logged.
        refuseLogRowsOfRecord(QStringLiteral("C9"));
        TableDataSet customers(connection, Customer);
        customers.open();
        QVector<QVariant> refused = customerRow(QStringLiteral("华丰"), {});
        refused[0] = QStringLiteral("C9");
        QVERIFY_THROWS_EXCEPTION(AppError, customers.append(refused));
        QSqlQuery count = connection.run(QStringLiteral("select count(*) from customer"));
        QVERIFY(count.next());
        QCOMPARE(count.value(0).toInt(), 0);
        // Reopening the data set after the failure, the same connection stores and logs the next
        // append.
        customers.open();
        customers.append(customerRow(QStringLiteral("东升"), {}));
        QCOMPARE(logRows(), QStringList{QStringLiteral("新增|customer|C1|客户编号：C1；客户名称：东升；电话：0595")});
    }

    void scratchRowsAndDocumentCountersWriteNoLog()
    {
        // Taking a document number and filling a scratch table both write rows, yet neither may
        // leave a log row.
        DocumentCounter(m_db.connection(), QStringLiteral("1"), QStringLiteral("领料单")).take();
        ScratchRows(m_db.connection(), QStringLiteral("kucuntemp"), {QStringLiteral("pname")})
            .fill({{QStringLiteral("网布")}});
        QCOMPARE(logRows(), QStringList());
    }

private:
    // Installs a trigger on oplog that aborts an insert for the given record. SQLite takes the
    // condition on the trigger itself, while PostgreSQL needs a plpgsql function that the trigger
    // calls for each row.
    void refuseLogRowsOfRecord(const QString &record)
    {
        Connection &connection = m_db.connection();
        if (connection.engine() == Engine::SQLite) {
            connection.run(QStringLiteral("create trigger refuse_log before insert on oplog when new.record = '%1' "
                                          "begin select raise(abort, 'refused'); end")
                               .arg(record));
            return;
        }
        connection.run(QStringLiteral("create or replace function refuse_log() returns trigger language plpgsql as "
                                      "$$ begin if new.record = '%1' then raise exception 'refused'; end if; "
                                      "return new; end $$")
                           .arg(record));
        connection.run(QStringLiteral("create trigger refuse_log before insert on oplog for each row "
                                      "execute function refuse_log()"));
    }

    // A customer row in table column order: id C1, the given name, three nulls, tel 0595 and the
    // given fax. Callers pass {} for no fax.
    static QVector<QVariant> customerRow(const QString &name, const QString &fax)
    {
        return {QStringLiteral("C1"), name, {}, {}, {}, QStringLiteral("0595"), fax};
    }

    // The log rows in the order written, each as "action|table|record|content".
    QStringList logRows()
    {
        QSqlQuery rows = m_db.connection().run(
            QStringLiteral("select act, tablename, record, content from oplog order by rowid"));
        QStringList result;
        while (rows.next())
            result << QStringList{rows.value(0).toString(), rows.value(1).toString(), rows.value(2).toString(),
                                  rows.value(3).toString()}
                          .join(QLatin1Char('|'));
        return result;
    }

    TestDatabase m_db;
};

QTEST_GUILESS_MAIN(ChangeLogTest)
#include "tst_changelog.moc"
