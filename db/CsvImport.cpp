#include "db/CsvImport.h"

#include "db/AppError.h"
#include "db/ColumnValue.h"
#include "db/SchemaBuilder.h"
#include "db/SqliteStatement.h"
#include "db/SqlDialect.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <memory>

namespace db {

namespace {

// SQLite's oldest limit on the values of one statement; a batch of rows
// stays below it.
constexpr int MostValuesPerStatement = 999;

// Raised inside the import's transaction to roll it back once every file has
// been read and some value was refused. It is no std::exception, so that the
// transaction passes it on as it stands.
struct ImportRefused {};

// An insert of the given number of rows, with a ? for each of their values.
QString insertStatement(const Table &table, int rows)
{
    QStringList names;
    for (const Column &c : table.columns)
        names << SqlDialect::quoted(c.sqlName());
    const QString oneRow = QLatin1Char('(') + QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    return QStringLiteral("insert into %1 (%2) values %3")
        .arg(SqlDialect::quoted(table.name), names.join(QStringLiteral(", ")), QStringList(rows, oneRow).join(QLatin1Char(',')));
}

// Appends the rows of a table.
class RowInserter {
public:
    virtual ~RowInserter() = default;
    virtual void add(const QVariantList &row) = 0;
    // Stores the rows that add still holds.
    virtual void finish() {}
};

// On SQLite: one prepared statement per row, run through SQLite's own interface.
class SqliteRowInserter : public RowInserter {
public:
    SqliteRowInserter(Connection &connection, const Table &table) : m_insert(connection, insertStatement(table, 1)) {}

    void add(const QVariantList &row) override { m_insert.run(row); }

private:
    SqliteStatement m_insert;
};

// On a server: many rows a statement, which saves a round trip per row.
class BatchRowInserter : public RowInserter {
public:
    BatchRowInserter(Connection &connection, const Table &table)
        : m_connection(connection), m_table(table),
          m_batchRows(std::max(1, MostValuesPerStatement / int(table.columns.size())))
    {
    }

    void add(const QVariantList &row) override
    {
        m_pending += row;
        if (m_pending.size() < m_batchRows * m_table.columns.size())
            return;
        if (!m_fullBatch)
            m_fullBatch = m_connection.prepare(insertStatement(m_table, m_batchRows));
        run(*m_fullBatch);
    }

    void finish() override
    {
        if (m_pending.isEmpty())
            return;
        QSqlQuery rest = m_connection.prepare(insertStatement(m_table, int(m_pending.size() / m_table.columns.size())));
        run(rest);
    }

private:
    void run(QSqlQuery &query)
    {
        for (int i = 0; i < m_pending.size(); ++i)
            query.bindValue(i, m_pending[i]);
        m_connection.run(query);
        m_pending.clear();
    }

    Connection &m_connection;
    const Table &m_table;
    const int m_batchRows;
    std::optional<QSqlQuery> m_fullBatch;
    QVariantList m_pending;
};

// The statements that create the table's indexes other than its key's, which
// are dropped until the rows are in. On SQLite an index built at once from
// the sorted rows of a whole table takes a fraction of the time of one that
// grows row by row; the import holds the write lock throughout, and other
// workstations go on reading the indexes as they were. Appending to rows
// already stored, or on a server (where dropping an index would keep other
// workstations from reading the table), the indexes stay.
QStringList setIndexesAside(Connection &connection, const Table &table, CsvImport::Mode mode)
{
    if (connection.engine() != Engine::SQLite || mode != CsvImport::Mode::IntoEmpty)
        return {};
    QSqlQuery indexes = connection.run(
        QStringLiteral("select name, sql from sqlite_master where type = 'index' and lower(tbl_name) = ? and sql is not null"),
        {table.name.toLower()});
    QStringList names, statements;
    while (indexes.next()) {
        names << indexes.value(0).toString();
        statements << indexes.value(1).toString();
    }
    for (const QString &name : names)
        connection.run(QStringLiteral("drop index %1").arg(SqlDialect::quoted(name)));
    return statements;
}

std::unique_ptr<RowInserter> rowInserter(Connection &connection, const Table &table)
{
    if (connection.engine() == Engine::SQLite)
        return std::make_unique<SqliteRowInserter>(connection, table);
    return std::make_unique<BatchRowInserter>(connection, table);
}

// The column whose values must differ from row to row: the table's key, and
// in inc the account or counter id, which sign-in and numbering look up as
// one row. -1 when the table has none.
int uniqueColumn(const Table &table)
{
    if (table.hasKey())
        return table.columnIndex(table.key);
    if (table.name == QLatin1String("inc"))
        return table.columnIndex(QStringLiteral("id"));
    return -1;
}

// A key as the engines compare it: a fixed-width text without its padding.
QString keyText(const Column &column, const QVariant &stored)
{
    QString text = stored.toString();
    if (column.type == ColumnType::FixedText) {
        qsizetype end = text.size();
        while (end > 0 && text[end - 1] == QLatin1Char(' '))
            --end;
        text.truncate(end);
    }
    return text;
}

// The keys met so far, with the line that brought each (0: already stored).
class KeyRegister {
public:
    KeyRegister(Connection &connection, const Table &table, CsvImport::Mode mode)
        : m_index(uniqueColumn(table)), m_column(m_index < 0 ? nullptr : &table.columns[m_index])
    {
        if (!m_column || mode != CsvImport::Mode::Append)
            return;
        QSqlQuery stored = connection.run(
            QStringLiteral("select %1 from %2").arg(SqlDialect::quoted(m_column->sqlName()), SqlDialect::quoted(table.name)));
        while (stored.next())
            m_lines.insert(keyText(*m_column, stored.value(0)), 0);
    }

    // Why the row's key is refused; empty when it is new.
    QString refusal(const QVariantList &row, qint64 line)
    {
        if (!m_column)
            return {};
        const QVariant &value = row[m_index];
        if (value.isNull())
            return QStringLiteral("键值为空");
        const QString key = keyText(*m_column, value);
        const auto earlier = m_lines.constFind(key);
        if (earlier == m_lines.constEnd()) {
            m_lines.insert(key, line);
            return {};
        }
        if (*earlier == 0)
            return QStringLiteral("键值“%1”已在数据库中").arg(key);
        return QStringLiteral("键值“%1”与第 %2 行重复").arg(key).arg(*earlier);
    }

    QString columnName() const { return m_column ? m_column->name : QString(); }

private:
    int m_index;
    const Column *m_column;
    QHash<QString, qint64> m_lines;
};

QString tooWide(const Column &column, const QString &text)
{
    if (column.type == ColumnType::WideText)
        return QStringLiteral("“%1”有 %2 个字符，超出了这一列的宽度 %3 个字符").arg(text).arg(text.size()).arg(column.width);
    return QStringLiteral("“%1”有 %2 个字节（GBK），超出了这一列的宽度 %3 个字节")
        .arg(text)
        .arg(ColumnValue::gbkLength(text))
        .arg(column.width);
}

// The value to store for the field; an AppError gives the reason it is
// refused. Nothing between two separators is null, a quoted "" in a text
// column the empty text.
QVariant storedValue(const Column &column, const CsvField &field)
{
    if (field.text.isEmpty() && !(column.isText() && field.quoted))
        return ColumnValue::toStored(column, QVariant());
    if (field.text.isEmpty())
        return ColumnValue::toStored(column, QStringLiteral(""));
    if (column.isText() && !ColumnValue::fitsWidth(column, field.text))
        throw AppError(tooWide(column, field.text));
    return ColumnValue::toStored(column, field.text);
}

QVariantList nullRow(const Table &table)
{
    QVariantList row;
    for (const Column &c : table.columns)
        row << ColumnValue::toStored(c, QVariant());
    return row;
}

} // namespace

QString CsvRefusal::text() const
{
    if (column.isEmpty())
        return QStringLiteral("%1 第 %2 行：%3").arg(file).arg(line).arg(reason);
    return QStringLiteral("%1 第 %2 行，%3 列：%4").arg(file).arg(line).arg(column, reason);
}

QStringList CsvImportReport::lines() const
{
    QStringList lines;
    for (const CsvTableCount &t : read)
        lines << QStringLiteral("%1 → %2：读入 %3 行，存入 %4 行").arg(t.file, t.table).arg(t.rows).arg(stored() ? t.rows : 0);
    if (!otherFiles.isEmpty())
        lines << QStringLiteral("不是本系统的表，没有读入：%1").arg(otherFiles.join(QStringLiteral(", ")));
    if (stored())
        return lines;
    lines << QStringLiteral("有 %1 处不能读入，数据库中没有存入任何一行：").arg(refusals.size());
    for (const CsvRefusal &r : refusals)
        lines << QStringLiteral("  ") + r.text();
    return lines;
}

CsvImport::CsvImport(Connection &connection, const QString &folder) : m_connection(connection), m_folder(folder)
{
}

QVector<CsvImport::TableFile> CsvImport::tableFiles(CsvImportReport &report) const
{
    const QDir folder(m_folder);
    if (!folder.exists())
        throw AppError(QStringLiteral("文件夹 %1 不存在，没有读入任何文件。").arg(m_folder));
    QHash<QString, QString> named;   // table name -> file name
    for (const QString &name : folder.entryList({QStringLiteral("*.csv")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase)) {
        const Table *table = Schema::find(name.chopped(4));
        if (!table) {
            report.otherFiles << name;
            continue;
        }
        if (named.contains(table->name))
            throw AppError(QStringLiteral("文件夹 %1 中的 %2 和 %3 都是表 %4 的文件，没有读入任何文件；请只留下一个。")
                               .arg(m_folder, named[table->name], name, table->name));
        named.insert(table->name, name);
    }
    if (named.isEmpty())
        throw AppError(QStringLiteral("文件夹 %1 中没有任何表的 CSV 文件（表名.csv），没有读入任何文件。").arg(m_folder));
    QVector<TableFile> files;
    for (const Table &t : Schema::tables()) {
        if (!named.contains(t.name))
            continue;
        const QString name = named[t.name];
        const CsvEncodingGuess guess = CsvEncodingGuess::of(folder.filePath(name));
        if (!guess.encoding)
            report.refusals.push_back({name, guess.badLine, {}, QStringLiteral("这一行既不是 UTF-8 也不是 GBK 编码的文字")});
        files.push_back({&t, name, guess.encoding});
    }
    return files;
}

void CsvImport::requireNoStoredRows()
{
    const QStringList counters = SchemaBuilder::counterIds();
    QStringList holding;
    for (const Table &t : Schema::tables()) {
        QString sql = QStringLiteral("select 1 from %1").arg(SqlDialect::quoted(t.name));
        QVariantList values;
        if (t.name == QLatin1String("inc")) {
            sql += QStringLiteral(" where id is null or id not in (%1)").arg(QStringList(counters.size(), QStringLiteral("?")).join(QLatin1Char(',')));
            for (const QString &id : counters)
                values << id;
        }
        QSqlQuery any = m_connection.run(sql + QStringLiteral(" limit 1"), values);
        if (any.next())
            holding << t.name;
    }
    if (!holding.isEmpty())
        throw AppError(QStringLiteral("数据库 %1 中已有数据（表 %2），没有读入任何文件。\n"
                                      "要把这些文件添加到已有的数据中，请加上 --import-csv-append。")
                           .arg(m_connection.url().display(), holding.join(QStringLiteral(", "))));
}

CsvImportReport CsvImport::run(Mode mode)
{
    CsvImportReport report;
    const QVector<TableFile> files = tableFiles(report);
    SchemaBuilder(m_connection).createMissing();
    try {
        m_connection.transaction([&] {
            for (const TableFile &f : files)
                m_connection.lockForWriting(f.table->name);
            if (mode == Mode::IntoEmpty) {
                requireNoStoredRows();
                // The file's counters take the place of those a new database starts with.
                if (std::any_of(files.begin(), files.end(), [](const TableFile &f) { return f.table->name == QLatin1String("inc"); }))
                    m_connection.run(QStringLiteral("delete from inc"));
            }
            for (const TableFile &f : files)
                importFile(f, mode, report);
            if (!report.stored())
                throw ImportRefused();
            SchemaBuilder::createMissingCounters(m_connection);
        });
    } catch (const ImportRefused &) {
    }
    return report;
}

void CsvImport::importFile(const TableFile &file, Mode mode, CsvImportReport &report)
{
    const Table &table = *file.table;
    const int counted = report.read.size();
    report.read.push_back({table.name, file.name, 0});
    if (!file.encoding)
        return;
    const auto refuse = [&](qint64 line, const QString &column, const QString &reason) {
        report.refusals.push_back({file.name, line, column, reason});
    };
    QFile device(QDir(m_folder).filePath(file.name));
    if (!device.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("不能打开文件 %1：%2").arg(device.fileName(), device.errorString()));
    CsvReader reader(device, *file.encoding);
    QVector<CsvField> fields;
    const auto nextRecord = [&] {
        try {
            return reader.next(fields);
        } catch (const AppError &e) {
            refuse(reader.line(), {}, e.message());
            return false;
        }
    };
    if (!nextRecord())
        return;

    // The schema column of each of the file's columns.
    QStringList header;
    QVector<int> columns;
    bool named = true;
    for (const CsvField &f : fields) {
        const QString name = f.text.trimmed();
        const int index = table.columnIndex(name);
        if (index < 0 || columns.contains(index)) {
            refuse(reader.line(), name, index < 0 ? QStringLiteral("表 %1 没有这一列").arg(table.name)
                                                  : QStringLiteral("第一行中这一列出现了不止一次"));
            named = false;
        }
        header << name;
        columns << index;
    }
    if (!named)
        return;

    KeyRegister keys(m_connection, table, mode);
    const QStringList indexes = setIndexesAside(m_connection, table, mode);
    const std::unique_ptr<RowInserter> inserter = rowInserter(m_connection, table);
    const QVariantList empty = nullRow(table);
    qint64 &rows = report.read[counted].rows;
    while (nextRecord()) {
        if (++rows % CsvProgressStep == 0 && m_progress)
            m_progress(table.name, rows);
        if (fields.size() != columns.size()) {
            refuse(reader.line(), {}, QStringLiteral("这一行有 %1 个值，第一行有 %2 个列名").arg(fields.size()).arg(columns.size()));
            continue;
        }
        QVariantList row = empty;
        bool good = true;
        for (int i = 0; i < fields.size(); ++i) {
            try {
                row[columns[i]] = storedValue(table.columns[columns[i]], fields[i]);
            } catch (const AppError &e) {
                refuse(reader.line(), header[i], e.message());
                good = false;
            }
        }
        if (!good)
            continue;
        if (const QString reason = keys.refusal(row, reader.line()); !reason.isEmpty())
            refuse(reader.line(), keys.columnName(), reason);
        else if (report.stored())
            inserter->add(row);
    }
    if (!report.stored())
        return;
    inserter->finish();
    for (const QString &statement : indexes)
        m_connection.run(statement);
}

} // namespace db
