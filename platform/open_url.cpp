#include "open_url.h"

#include <QByteArray>
#include <QDesktopServices>
#include <QUrl>

namespace platform {

void OpenURL(const std::string& address) {
    // Taken as already-encoded bytes so that nothing in it is re-escaped.
    const QUrl url = QUrl::fromEncoded(
        QByteArray(address.data(), static_cast<qsizetype>(address.size())), QUrl::StrictMode);
    QDesktopServices::openUrl(url);
}

}  // namespace platform
