#pragma once

#include "db/DatabaseUrl.h"

#include <QString>
#include <QStringList>

namespace shell {

// What the command line asks for: which database, and whether to create the
// schema, back the database up or restore it, tell a version, bring a folder
// of CSV files in or write one out, or make the sample database, and exit
// instead of starting the program.
struct StartupOptions {
    db::DatabaseUrl database;
    bool initDatabase = false;
    QString backupFile;
    QString restoreFile;
    QString importCsvFolder;
    bool importCsvAppend = false;   // adds to a database that already holds rows
    QString exportCsvFolder;
    QString sampleDatabase;     // a new SQLite file to fill with the sample factory
    bool help = false;
    bool version = false;
    bool schemaVersion = false;

    // --database URL, else YINGFENGDA_DATABASE, else the SQLite file in the
    // user's data folder. Raises an AppError for an unknown option, an option
    // without its value or a bad URL.
    static StartupOptions parse(const QStringList &arguments, const QString &environmentDatabase);
    static QString helpText();
};

} // namespace shell
