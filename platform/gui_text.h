#pragma once
// Texts cross into Qt as UTF-8.
#include <QString>
#include <string>

namespace platform {

inline QString ToQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace platform
