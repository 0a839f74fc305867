#include "report/SaveFileDialog.h"

namespace report {

QIcon NameOnlyIcons::icon(const QFileInfo &info) const
{
    return icon(info.isDir() ? Folder : File);
}

QString NameOnlyIcons::type(const QFileInfo &info) const
{
    if (info.isDir())
        return QStringLiteral("文件夹");
    return info.suffix().isEmpty() ? QStringLiteral("文件") : info.suffix().toUpper() + QStringLiteral(" 文件");
}

SaveFileDialog::SaveFileDialog(QWidget *parent, const QString &caption, const QString &suggestedPath,
                               const QString &filter)
    : QFileDialog(parent, caption, suggestedPath, filter)
{
    // The desktop's own dialog would list the folder with its own icons.
    setOption(QFileDialog::DontUseNativeDialog);
    // One provider for every dialog: the dialog's folder model may still ask
    // it while the dialog is being destroyed.
    static NameOnlyIcons icons;
    setIconProvider(&icons);
    setAcceptMode(QFileDialog::AcceptSave);
}

QString SaveFileDialog::ask(QWidget *parent, const QString &caption, const QString &suggestedPath,
                            const QString &filter)
{
    SaveFileDialog dialog(parent, caption, suggestedPath, filter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace report
