#pragma once
// Stands in for the desktop's default handler of one URL scheme while it
// lives, and records what it was asked to open.

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

namespace qrvn_test {

class UrlRecorder : public QObject {
    Q_OBJECT
public:
    explicit UrlRecorder(const QString& scheme) : scheme_(scheme) {
        QDesktopServices::setUrlHandler(scheme_, this, "Open");
    }
    ~UrlRecorder() override { QDesktopServices::unsetUrlHandler(scheme_); }

    const QList<QUrl>& Opened() const { return opened_; }

public slots:
    void Open(const QUrl& url) { opened_.append(url); }

private:
    QString scheme_;
    QList<QUrl> opened_;
};

}  // namespace qrvn_test
