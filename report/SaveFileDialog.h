#pragma once

#include <QFileDialog>
#include <QFileIconProvider>

namespace report {

// Icons and types from a file's name alone. Qt's own provider reads a file's
// first bytes to tell its type; closing that read drops every lock the program
// holds on the file, and the SQLite database and its write-ahead log are files
// a clerk's folder may show.
class NameOnlyIcons : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;
};

// The dialog that asks where a file is saved. It lists a folder without
// opening any file in it.
class SaveFileDialog : public QFileDialog {
    Q_OBJECT
public:
    SaveFileDialog(QWidget *parent, const QString &caption, const QString &suggestedPath, const QString &filter);

    // The chosen path, or an empty text when the clerk cancels.
    static QString ask(QWidget *parent, const QString &caption, const QString &suggestedPath,
                       const QString &filter);
};

} // namespace report
