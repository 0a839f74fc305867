#pragma once

#include <QDir>
#include <QFileDevice>
#include <QString>

namespace reference {

// What an export says when its file cannot be written.
inline QString writeFailure(const QString &path, const QString &reason)
{
    return QStringLiteral("无法写入文件 %1：%2").arg(QDir::toNativeSeparators(path), reason);
}

inline QString writeFailure(const QFileDevice &file)
{
    return writeFailure(file.fileName(), file.errorString());
}

} // namespace reference
