#pragma once
// The one place where engine texts (UTF-16 code units) meet QString.
#include <QString>
#include <string>

namespace kobri {

inline QString ToQString(const std::u16string& s) {
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

inline std::u16string FromQString(const QString& s) {
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()),
                          static_cast<size_t>(s.size()));
}

}  // namespace kobri
