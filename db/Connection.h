#pragma once

#include "db/AppError.h"
#include "db/DatabaseUrl.h"
#include "db/Session.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVector>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct sqlite3;
struct pg_conn;

namespace db {

class PostgresPreparedStatement;
class SqliteStatement;

// Another workstation kept the database locked for writing longer than this
// workstation waits: the command ends and stores nothing.
class BusyError : public AppError {
public:
    BusyError();
    static const QString Text;
};

// The server asks for a password that neither the URL nor the client's own
// sources (PGPASSWORD, the password file, the service file) supplied.
class PasswordRequired : public AppError {
public:
    using AppError::AppError;
};

// The one connection of a workstation. Every data set and statement runs on
// it. A connection lost while the program runs (the server restarted) fails the
// statement or transaction that met it with a clear message; the next
// statement reconnects.
class Connection {
public:
    // How long a statement waits for another workstation's write lock.
    static constexpr std::chrono::milliseconds DefaultWaitLimit{5000};
    // A server session that stays inside a transaction without a statement
    // this long is ended by the server, so that a frozen workstation cannot
    // hold its locks for ever.
    static constexpr std::chrono::milliseconds IdleInTransactionLimit{30000};

    explicit Connection(const DatabaseUrl &url);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Raises an AppError naming the database and the reason when it cannot be
    // opened; a PasswordRequired when the server asks for a password.
    void open();
    void close();
    bool isOpen() const;

    Engine engine() const { return m_url.engine; }
    const DatabaseUrl &url() const { return m_url; }
    // Applies at once when the connection is open, and to every reconnection.
    void setWaitLimit(std::chrono::milliseconds limit);

    // A statement prepared on the connection, in the engine's form, with
    // positional (?) or named (:Q1) placeholders.
    QSqlQuery prepare(const QString &sql);
    // Runs a prepared statement; raises an AppError with the database's text.
    void run(QSqlQuery &query);
    // Runs a statement with its values bound in order to its ? placeholders.
    QSqlQuery run(const QString &sql, const QVariantList &values = {});
    // Runs a statement as run() does, kept prepared on the connection from its
    // first run on, and gives every row it returns, each a value per result
    // column: for the few statements that every command runs again (the
    // rights, the closed month, the change log), which a server then plans
    // once and receives in one exchange each. They run through the engines'
    // own client libraries, whose binding and reading cost a fraction of
    // Qt's. The statement is finished before the rows are handed on, so that
    // it holds no read open.
    QVector<QVector<QVariant>> runKept(const QString &sql, const QVariantList &values = {});
    // Runs a kept statement that writes and returns nothing read inside the
    // transaction (a log row). On PostgreSQL inside a transaction it goes to
    // the server with the commit, in the same exchange: the command waits
    // for the server once less, and a refusal fails the commit and rolls the
    // whole transaction back. Elsewhere it runs at once.
    void runKeptAtCommit(const QString &sql, const QVariantList &values);
    // The client library's own handle of the open connection, to an SQLite
    // database or to a PostgreSQL server: for statements run too often to
    // bind their values through Qt, and for rows read in their thousands.
    sqlite3 *sqliteHandle();
    pg_conn *postgresHandle();
    // The server connection's handle while the connection is open and not
    // lost, without opening it again; null otherwise.
    pg_conn *postgresHandleIfOpen();
    // Raises the AppError that the database's error stands for, as a
    // statement run here does.
    [[noreturn]] void fail(const QSqlError &error);

    // Runs the work as one transaction: committed when it returns, rolled back
    // when it raises. On SQLite it begins as a writer, so that it waits its turn
    // behind another workstation's write instead of failing when it first writes.
    void transaction(const std::function<void()> &work);
    // Runs reads that must see the database as it stood at one moment while
    // other workstations go on writing: every table as of the first read.
    void snapshot(const std::function<void()> &work);
    // Inside a transaction: keeps other workstations from writing the table until
    // the transaction ends (a read followed by a write then counts for both).
    void lockForWriting(const QString &table);
    bool inTransaction() const { return m_inTransaction; }

    // Who works on this connection, and in which window.
    Session &session() { return m_session; }
    const Session &session() const { return m_session; }

    QStringList tableNames() const;
    // A value written as a literal of the engine's SQL, quoted and escaped by
    // its driver as it does for the parameters it binds.
    QString literal(const QVariant &value);

private:
    // The driver's handle of the open connection when its type has that name.
    void *driverHandle(const char *typeName, const QString &engineName);
    void ensureOpen();
    // The statement runKept keeps on a PostgreSQL server for the text.
    const std::shared_ptr<PostgresPreparedStatement> &keptOnPostgres(const QString &sql);
    void runInTransaction(const QString &begin, const std::function<void()> &work);
    void applySessionSettings();
    bool isAlive();
    void commit();
    void rollback();
    [[noreturn]] void lost(const QString &reason);

    DatabaseUrl m_url;
    QString m_name;
    Session m_session;
    std::chrono::milliseconds m_waitLimit = DefaultWaitLimit;
    bool m_lost = false;
    bool m_inTransaction = false;
    // The statements runKept keeps, by their text.
    QHash<QString, std::shared_ptr<SqliteStatement>> m_keptOnSqlite;
    QHash<QString, std::shared_ptr<PostgresPreparedStatement>> m_keptOnPostgres;
    // What runKeptAtCommit left for the commit, in order.
    std::vector<std::pair<std::shared_ptr<PostgresPreparedStatement>, QVariantList>> m_runAtCommit;
};

} // namespace db
