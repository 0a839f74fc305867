/*
 * Turns the program's argument list into StartupOptions. parse walks the arguments after the
 * program name once: plain flags set booleans, and options with a value go through optionValue,
 * which accepts both "--name VALUE" and "--name=VALUE" and advances the shared index past a
 * separate value. Any argument that matches nothing stops parsing with an AppError that carries
 * the help text. After the loop the database text is checked and turned into a DatabaseUrl.
 */
#include "shell/StartupOptions.h"

#include "db/AppError.h"

#include <optional>

namespace shell {

namespace {

// Picks the noun for the missing value in the error text: the database address for --database, a
// folder for the two CSV options (their names end in "-csv"), and a file name for every other
// option, such as --backup.
QString missingValue(const QString &option)
{
    if (option == QLatin1String("--database"))
        return QStringLiteral("数据库地址");
    if (option.endsWith(QLatin1String("-csv")))
        return QStringLiteral("文件夹");
    return QStringLiteral("文件名");
}

// The value of "--name VALUE" or "--name=VALUE" at position i, which moves
// past it; nothing when the argument is not that option.
std::optional<QString> optionValue(const QStringList &arguments, int &i, const QString &name)
{
    const QString &a = arguments[i];
    if (a == name) {
        // A separate value must follow the option: for ["prog", "--backup"] with i = 1, i + 1 is
        // 2, equal to the size, so the error reads "--backup 后面缺少文件名".
        if (i + 1 >= arguments.size())
            throw AppError(QStringLiteral("%1 后面缺少%2").arg(name, missingValue(name)));
        // Advances i onto the value so the caller's loop increment moves past it: for ["prog",
        // "--backup", "x.db"], i goes from 1 to 2, the loop makes it 3 and stops.
        return arguments[++i];
    }
    // With "--backup=x.db", mid skips the name and the "=" (9 characters) and returns "x.db".
    if (a.startsWith(name + QLatin1Char('=')))
        return a.mid(name.size() + 1);
    return std::nullopt;
}

} // namespace

StartupOptions StartupOptions::parse(const QStringList &arguments, const QString &environmentDatabase)
{
    StartupOptions options;
    QString database = environmentDatabase;
    // Starts at 1 to skip the program name; an option given twice keeps its last value.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            options.help = true;
        } else if (a == QLatin1String("--init-database")) {
            options.initDatabase = true;
        } else if (a == QLatin1String("--version")) {
            options.version = true;
        } else if (a == QLatin1String("--schema-version")) {
            options.schemaVersion = true;
        } else if (const auto url = optionValue(arguments, i, QStringLiteral("--database"))) {
            database = *url;
        } else if (const auto backup = optionValue(arguments, i, QStringLiteral("--backup"))) {
            options.backupFile = *backup;
        } else if (const auto restore = optionValue(arguments, i, QStringLiteral("--restore"))) {
            options.restoreFile = *restore;
        } else if (a == QLatin1String("--import-csv-append")) {
            options.importCsvAppend = true;
        } else if (const auto imported = optionValue(arguments, i, QStringLiteral("--import-csv"))) {
            options.importCsvFolder = *imported;
        } else if (const auto exported = optionValue(arguments, i, QStringLiteral("--export-csv"))) {
            options.exportCsvFolder = *exported;
        } else if (const auto sample = optionValue(arguments, i, QStringLiteral("--sample-database"))) {
            options.sampleDatabase = *sample;
        } else {
            throw AppError(QStringLiteral("不认识的选项：%1\n\n%2").arg(a, helpText()));
        }
    }
    // Checked after the loop, so the two options may come in either order.
    if (options.importCsvAppend && options.importCsvFolder.isEmpty())
        throw AppError(QStringLiteral("--import-csv-append 只能和 --import-csv 文件夹 一起使用"));
    // A database text that is empty or only spaces, from neither --database nor the environment,
    // falls back to the default location; anything else must parse as a URL.
    options.database = database.trimmed().isEmpty() ? db::DatabaseUrl::defaultLocation()
                                                    : db::DatabaseUrl::parse(database);
    return options;
}

QString StartupOptions::helpText()
{
    return QStringLiteral(
        "用法：yingfengda [选项]\n"
        "盈丰达贴合鞋材管理系统\n\n"
        "  --database URL     使用的数据库：文件路径、sqlite:路径，\n"
        "                     或 postgresql://[用户@]主机[:端口]/数据库[?选项=值&…]\n"
        "                     （口令由 PGPASSWORD、~/.pgpass 或登录时的提示给出）\n"
        "                     （没有此选项时用环境变量 YINGFENGDA_DATABASE，\n"
        "                     再没有时用本用户数据文件夹中的 SQLite 文件）\n"
        "  --init-database    在数据库中建立全部表后退出；已有的表不会改变，\n"
        "                     较早版本的数据库先升级到本程序的结构版本\n"
        "  --schema-version   显示数据库的结构版本后退出，不改变任何内容\n"
        "  --backup 文件      把 SQLite 数据库备份到一个新文件后退出（程序可在运行）\n"
        "  --restore 文件     检查备份文件后用它替换 SQLite 数据库的内容并退出；\n"
        "                     原来的内容留在数据库旁的 .replaced-日期 文件中\n"
        "  --version          显示程序的版本\n"
        "  --import-csv 文件夹  把文件夹中的 表名.csv（UTF-8 或 GBK，逗号或制表符分隔，\n"
        "                     第一行为列名）全部读入空的数据库后退出；\n"
        "                     有一个值不能读入时什么也不存入\n"
        "  --import-csv-append  与 --import-csv 一起用：添加到已有数据的数据库中\n"
        "  --export-csv 文件夹  把每个表写成文件夹中的 表名.csv（UTF-8）后退出\n"
        "  --sample-database 文件  建立一个新的 SQLite 样板数据库（一家贴合厂一年的\n"
        "                     资料，操作员 demo，口令 demo）后退出；不覆盖已有文件\n"
        "  --help             显示本说明\n");
}

} // namespace shell
