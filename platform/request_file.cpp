#include "request_file.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QPointer>

#include "gui_text.h"

namespace platform {

std::string RequestFile(const std::string& title) {
    QPointer<QWidget> hadFocus = QApplication::focusWidget();

    QFileDialog dialog(nullptr, ToQString(title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // QDialog::exec() would make the dialog application-modal; a local loop
    // over a non-modal dialog waits for the answer and leaves the other
    // windows usable.
    dialog.setWindowModality(Qt::NonModal);
    QEventLoop answered;
    QObject::connect(&dialog, &QDialog::finished, &answered, &QEventLoop::quit);
    dialog.show();
    answered.exec();

    std::string path;
    if (dialog.result() == QDialog::Accepted) {
        const QStringList files = dialog.selectedFiles();
        if (!files.isEmpty()) path = files.first().toStdString();
    }
    dialog.hide();
    if (hadFocus != nullptr) {
        hadFocus->activateWindow();
        hadFocus->setFocus();
    }
    return path;
}

}  // namespace platform
