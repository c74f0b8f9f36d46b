#pragma once
// Answers the next open-file dialog the way a user would: waits for it to
// show, notes what it looked like, optionally acts while it is open, then
// picks the given file, or cancels when the path is empty.
#include <QFileDialog>
#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

namespace qrvn_test {

struct SeenFileDialog {
    bool shown = false;
    QString title;
    Qt::WindowModality modality = Qt::ApplicationModal;
    bool blocksOtherWindows = true;  // an application-modal widget was active
    bool hasOwner = true;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptSave;
    QStringList nameFilters;
    QString typedName;  // the file name box before the answer
};

class FileDialogAnswer : public QObject {
public:
    explicit FileDialogAnswer(std::string path, std::function<void(QFileDialog*)> whileOpen = {});
    const SeenFileDialog& Seen() const { return seen_; }

private:
    void Poll();

    std::string path_;
    std::function<void(QFileDialog*)> whileOpen_;
    QTimer timer_;
    int pollsLeft_;
    SeenFileDialog seen_;
};

}  // namespace qrvn_test
