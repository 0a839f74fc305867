#include "db/AppError.h"
#include "db/ColumnValue.h"
#include "db/DatabaseUrl.h"
#include "db/SqlDialect.h"
#include "db/TextForms.h"

#include <QtTest>

using namespace db;

// The conversions and width rules between what the windows hold and what the
// columns store, and the texts the program writes numbers and dates as.
class ValuesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storedText_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("stored");
        const int text = int(ColumnType::Text), fixed = int(ColumnType::FixedText), wide = int(ColumnType::WideText);
        QTest::newRow("fits") << text << 10 << "abc" << "abc";
        QTest::newRow("ascii cut") << text << 4 << "abcdef" << "abcd";
        QTest::newRow("chinese counts two") << text << 4 << "客户名称" << "客户";
        QTest::newRow("never inside a character") << text << 5 << "客户名称" << "客户";
        QTest::newRow("mixed") << text << 5 << "a客户b" << "a客户";
        QTest::newRow("fixed padded") << fixed << 6 << "01" << "01    ";
        QTest::newRow("fixed chinese padded") << fixed << 10 << "客户" << "客户      ";
        QTest::newRow("fixed odd byte left") << fixed << 5 << "客户名" << "客户 ";
        QTest::newRow("fixed empty is blanks") << fixed << 3 << "" << "   ";
        QTest::newRow("wide counts characters") << wide << 3 << "客户名称" << "客户名";
        QTest::newRow("wide keeps surrogate pairs") << wide << 2 << QString::fromUtf8("a\xF0\x9F\x98\x80") << "a";
        QTest::newRow("fixed counts a surrogate pair as two bytes")
            << fixed << 5 << QString::fromUtf8("\xF0\x9F\x98\x80") << QString::fromUtf8("\xF0\x9F\x98\x80   ");
    }
    void storedText()
    {
        QFETCH(int, type);
        QFETCH(int, width);
        QFETCH(QString, input);
        QFETCH(QString, stored);
        const Column column{QStringLiteral("c"), ColumnType(type), width, {}};
        QCOMPARE(ColumnValue::toStored(column, input).toString(), stored);
    }

    void storedNumbersAndDates_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<QVariant>("stored");
        const int real = int(ColumnType::Real), integer = int(ColumnType::Integer), date = int(ColumnType::DateTime);
        QTest::newRow("real text") << real << QVariant("12.5") << QVariant(12.5);
        QTest::newRow("real trimmed") << real << QVariant(" 3 ") << QVariant(3.0);
        QTest::newRow("real empty is null") << real << QVariant("") << QVariant();
        QTest::newRow("real blanks are null") << real << QVariant("   ") << QVariant();
        QTest::newRow("integer") << integer << QVariant("42") << QVariant(42);
        QTest::newRow("date text") << date << QVariant("2026-03-05") << QVariant("2026-03-05");
        QTest::newRow("date value") << date << QVariant(QDate(2026, 3, 5)) << QVariant("2026-03-05");
        QTest::newRow("date with time") << date << QVariant(QDateTime(QDate(2026, 3, 5), QTime(14, 5)))
                                        << QVariant("2026-03-05 14:05:00");
        QTest::newRow("date midnight") << date << QVariant(QDateTime(QDate(2026, 3, 5), QTime(0, 0)))
                                       << QVariant("2026-03-05");
        QTest::newRow("date empty is null") << date << QVariant("") << QVariant();
        QTest::newRow("date text with time") << date << QVariant(" 2026-03-05 14:05:09 ") << QVariant("2026-03-05 14:05:09");
        QTest::newRow("date text at midnight") << date << QVariant("2026-03-05 00:00:00") << QVariant("2026-03-05");
        QTest::newRow("date text with slashes") << date << QVariant("2026/3/5") << QVariant("2026-03-05");
        QTest::newRow("date text with milliseconds") << date << QVariant("2026-03-05 14:05:09.250") << QVariant("2026-03-05 14:05:09");
    }
    void storedNumbersAndDates()
    {
        QFETCH(int, type);
        QFETCH(QVariant, input);
        QFETCH(QVariant, stored);
        const QVariant v = ColumnValue::toStored({QStringLiteral("c"), ColumnType(type), 0, {}}, input);
        QCOMPARE(v.isNull(), stored.isNull());
        if (!stored.isNull())
            QCOMPARE(v.toString(), stored.toString());
    }

    void refusedTextsNameTheColumn_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("input");
        QTest::newRow("letters as number") << int(ColumnType::Real) << "12a";
        QTest::newRow("thousands separator") << int(ColumnType::Real) << "1,234";
        QTest::newRow("decimal as integer") << int(ColumnType::Integer) << "3.5";
        QTest::newRow("not a date") << int(ColumnType::DateTime) << "2026-13-01";
        QTest::newRow("no such day") << int(ColumnType::DateTime) << "2026-02-29";
        QTest::newRow("no such hour") << int(ColumnType::DateTime) << "2026-03-05 24:00:00";
        QTest::newRow("words as date") << int(ColumnType::DateTime) << "明天";
    }
    void refusedTextsNameTheColumn()
    {
        QFETCH(int, type);
        QFETCH(QString, input);
        try {
            ColumnValue::toStored({QStringLiteral("exchange"), ColumnType(type), 0, QStringLiteral("汇率")}, input);
            QFAIL("the text was accepted");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("汇率")), qPrintable(e.message()));
            QVERIFY(e.message().contains(input));
        }
    }

    // What an export writes for a date column's stored value: the text that
    // stores the same value again.
    void dateTexts_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("text");
        QTest::newRow("server's moment") << QVariant(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))) << "2024-02-29 23:59:59";
        QTest::newRow("server's midnight") << QVariant(QDateTime(QDate(2024, 2, 29), QTime(0, 0))) << "2024-02-29";
        QTest::newRow("stored date") << QVariant("2024-02-29") << "2024-02-29";
        QTest::newRow("stored moment") << QVariant("2024-02-29 08:30:00") << "2024-02-29 08:30:00";
        QTest::newRow("midnight written out") << QVariant("2024-02-29 00:00:00") << "2024-02-29";
        QTest::newRow("T between date and time") << QVariant("2024-02-29T08:30:00") << "2024-02-29 08:30:00";
        QTest::newRow("older form") << QVariant("2024/2/9") << "2024-02-09";
        QTest::newRow("no date kept as it is") << QVariant("2023-02-29") << "2023-02-29";
    }
    void dateTexts()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, text);
        QCOMPARE(ColumnValue::dateText(stored), text);
    }

    void plainNumbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 220.0 << "220";
        QTest::newRow("decimal") << 220.5 << "220.5";
        QTest::newRow("negative") << -50.0 << "-50";
        QTest::newRow("small") << 0.3 << "0.3";
        QTest::newRow("sum without float noise") << (0.1 + 0.2) << "0.3";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("fifteen digits") << 123456789.123456 << "123456789.123456";
    }
    void plainNumbers()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(plainNumber(value), text);
    }

    void shortDatesSortLikeDates()
    {
        QCOMPARE(shortDate(QDate(2026, 1, 9)), QStringLiteral("2026-01-09"));
        QVERIFY(shortDate(QDate(2025, 12, 31)) < shortDate(QDate(2026, 1, 1)));
        QVERIFY(shortDate(QDate(2026, 2, 9)) < shortDate(QDate(2026, 10, 1)));
        QCOMPARE(parseShortDate(QStringLiteral("2026-1-9")), std::optional<QDate>(QDate(2026, 1, 9)));
        QVERIFY(!parseShortDate(QStringLiteral("")));
    }

    void datesAreRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("moment");
        const QDate day(2026, 2, 28);
        QTest::newRow("stored date") << "2026-02-28" << QDateTime(day, QTime(0, 0));
        QTest::newRow("stored date with blanks") << " 2026-02-28 " << QDateTime(day, QTime(0, 0));
        QTest::newRow("stored moment") << "2026-02-28 17:05:09" << QDateTime(day, QTime(17, 5, 9));
        QTest::newRow("moment with T") << "2026-02-28T17:05:09" << QDateTime(day, QTime(17, 5, 9));
        QTest::newRow("moment with milliseconds") << "2026-02-28 17:05:09.250" << QDateTime(day, QTime(17, 5, 9, 250));
        QTest::newRow("moment without seconds") << "2026-02-28 17:05" << QDateTime(day, QTime(17, 5));
        QTest::newRow("short month and day") << "2026-2-8" << QDateTime(QDate(2026, 2, 8), QTime(0, 0));
        QTest::newRow("slashes") << "2026/2/28" << QDateTime(day, QTime(0, 0));
        QTest::newRow("no such day") << "2026-02-30" << QDateTime();
        QTest::newRow("no such hour") << "2026-02-28 24:00:00" << QDateTime();
        QTest::newRow("letter among digits") << "2026-0a-28" << QDateTime();
        QTest::newRow("sign among digits") << "2026-+2-28" << QDateTime();
        QTest::newRow("no date") << "材料" << QDateTime();
    }
    void datesAreRead()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, moment);
        QCOMPARE(parseDateTime(text).value_or(QDateTime()), moment);
    }

    // The form dates travel in to both engines; no date travels as null.
    void datesTravelInOneForm()
    {
        QCOMPARE(ColumnValue::dateParameter(QDateTime(QDate(2026, 2, 8), QTime(0, 0))), QVariant(QStringLiteral("2026-02-08")));
        QCOMPARE(ColumnValue::dateParameter(QDateTime(QDate(2026, 2, 8), QTime(7, 5, 9))),
                 QVariant(QStringLiteral("2026-02-08 07:05:09")));
        QVERIFY(ColumnValue::dateParameter(QDateTime()).toString().isNull());
    }

    void statementsAreAdapted_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("run");
        QTest::newRow("delete naming the table") << "delete kucuntemp" << "delete from kucuntemp";
        QTest::newRow("two blanks") << "delete  kucuntemp" << "delete from kucuntemp";
        QTest::newRow("mixed case") << "DELETE LinLiaoDanTemp" << "DELETE from LinLiaoDanTemp";
        QTest::newRow("from kept") << "delete from inc where sa=sa  and id=:Q1" << "delete from inc where sa=sa  and id=:Q1";
        QTest::newRow("select untouched") << "select linid from inc where id=:Q1" << "select linid from inc where id=:Q1";
        QTest::newRow("Chinese aliases untouched")
            << "select pname 品名,scale 规格,number 数量  from peicun order by pname"
            << "select pname 品名,scale 规格,number 数量  from peicun order by pname";
    }
    void statementsAreAdapted()
    {
        QFETCH(QString, written);
        QFETCH(QString, run);
        QCOMPARE(SqlDialect::rewrite(written), run);
    }

    void placeholdersAreNumberedOutsideQuotes_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("numbered");
        QTest::newRow("in order") << "select a from t where b = ? and c > ?" << "select a from t where b = $1 and c > $2";
        QTest::newRow("none") << "select a from t" << "select a from t";
        QTest::newRow("within a text") << "select '?' || a from t where b = ?" << "select '?' || a from t where b = $1";
        QTest::newRow("a quote doubled") << "select 'it''s ?' from t where b = ?" << "select 'it''s ?' from t where b = $1";
        QTest::newRow("within a quoted name") << "select \"a?\" from t where b in (?, ?)"
                                              << "select \"a?\" from t where b in ($1, $2)";
    }
    void placeholdersAreNumberedOutsideQuotes()
    {
        QFETCH(QString, written);
        QFETCH(QString, numbered);
        QCOMPARE(SqlDialect::numberedPlaceholders(written), numbered);
    }

    void databaseUrls_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("postgresql");
        QTest::addColumn<QString>("display");
        QTest::newRow("path") << "/tmp/a.sqlite" << false << "sqlite:/tmp/a.sqlite";
        QTest::newRow("sqlite:") << "sqlite:/tmp/a.sqlite" << false << "sqlite:/tmp/a.sqlite";
        QTest::newRow("full postgresql") << "postgresql://yfd:secret@db.local:5433/yingfeng" << true
                                         << "postgresql://yfd:***@db.local:5433/yingfeng";
        QTest::newRow("no password") << "postgresql://yfd@db.local/yingfeng" << true
                                     << "postgresql://yfd@db.local/yingfeng";
        QTest::newRow("options") << "postgresql://yfd@db.local/yf?sslmode=require&connect_timeout=5" << true
                                 << "postgresql://yfd@db.local/yf?sslmode=require&connect_timeout=5";
        QTest::newRow("secret option masked") << "postgresql://db.local/yf?sslpassword=geheim" << true
                                              << "postgresql://db.local/yf?sslpassword=***";
        QTest::newRow("service alone") << "postgresql:///?service=yfd" << true << "postgresql:///?service=yfd";
        QTest::newRow("host only") << "postgresql://db.local/yingfeng" << true << "postgresql://db.local/yingfeng";
        QTest::newRow("socket folder") << "postgresql://yfd@%2Fvar%2Frun%2Fpostgresql/yf" << true
                                       << "postgresql://yfd@/var/run/postgresql/yf";
    }
    void databaseUrls()
    {
        QFETCH(QString, text);
        QFETCH(bool, postgresql);
        QFETCH(QString, display);
        const DatabaseUrl url = DatabaseUrl::parse(text);
        QCOMPARE(url.engine == Engine::PostgreSQL, postgresql);
        QCOMPARE(url.display(), display);
    }

    void postgresqlUrlParts()
    {
        const DatabaseUrl url = DatabaseUrl::parse(QStringLiteral("postgresql://yfd:p%40ss@127.0.0.1:54329/test"));
        QCOMPARE(url.user, QStringLiteral("yfd"));
        QCOMPARE(url.password, QStringLiteral("p@ss"));
        QCOMPARE(url.host, QStringLiteral("127.0.0.1"));
        QCOMPARE(url.port, 54329);
        QCOMPARE(url.catalog, QStringLiteral("test"));
        QVERIFY_THROWS_EXCEPTION(AppError, DatabaseUrl::parse(QStringLiteral("postgresql://host")));
        QVERIFY_THROWS_EXCEPTION(AppError, DatabaseUrl::parse(QStringLiteral("  ")));
    }

    // A URL the program refuses is named in its message, never with its password.
    void badUrlsAreRefusedWithoutTheirPassword_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("named");
        QTest::newRow("malformed") << "postgresql://yfd:geheim@host:port/db" << "yfd:***@host";
        QTest::newRow("password with slash") << "postgresql://yfd:ge/heim@host/db" << "yfd:***@host";
        QTest::newRow("unknown option") << "postgresql://yfd:geheim@host/db?sslmod=require" << "sslmod";
        QTest::newRow("option without value") << "postgresql://host/db?sslmode" << "sslmode";
        QTest::newRow("bad sslmode") << "postgresql://yfd:geheim@host/db?sslmode=always" << "always";
        QTest::newRow("timeout not a number") << "postgresql://host/db?connect_timeout=soon" << "connect_timeout";
        QTest::newRow("semicolon in a value") << "postgresql://host/db?application_name=a%3Bhost%3Devil" << "分号";
        QTest::newRow("the URL's own parts") << "postgresql://host/db?password=geheim" << "password";
        QTest::newRow("no catalog") << "postgresql://yfd:geheim@host/" << "yfd:***@host";
    }
    void badUrlsAreRefusedWithoutTheirPassword()
    {
        QFETCH(QString, text);
        QFETCH(QString, named);
        try {
            DatabaseUrl::parse(text);
            QFAIL("the URL was taken");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(named), qPrintable(e.message()));
            QVERIFY2(!e.message().contains(QLatin1String("geheim")), qPrintable(e.message()));
        }
    }

    void optionsReachTheClientInOrder()
    {
        const DatabaseUrl url = DatabaseUrl::parse(
            QStringLiteral("postgresql://db.local/yf?sslmode=verify-full&application_name=%E4%BB%93%E5%BA%93"));
        const QList<QPair<QString, QString>> expected{{QStringLiteral("sslmode"), QStringLiteral("verify-full")},
                                                      {QStringLiteral("application_name"), QStringLiteral("仓库")}};
        QCOMPARE(url.options, expected);
        QVERIFY(url.password.isEmpty());
    }
};

QTEST_GUILESS_MAIN(ValuesTest)
#include "tst_values.moc"
