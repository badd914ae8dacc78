#pragma once
// The binder's texts are UTF-8 with CR LF line ends; Qt's controls want
// QString with plain line feeds.
#include <QFile>
#include <QString>
#include <string>

namespace kobri::binder {

inline QString ToDisplay(const std::string& text) {
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

// File names travel as the bytes the file system uses.
inline std::string ToPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}
inline QString FromPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

}  // namespace kobri::binder
