#include "support/file_dialog_answer.h"

#include <QApplication>
#include <QLineEdit>

#include "support/top_level_windows.h"

namespace qrvn_test {

namespace {
constexpr int kPollMilliseconds = 10;
// A minute: a dialog on a machine under heavy load, under the sanitizers,
// may be slow to show; a dialog that never shows is not waited on forever.
constexpr int kPollLimit = 6000;
}  // namespace

FileDialogAnswer::FileDialogAnswer(std::string path, std::function<void(QFileDialog*)> whileOpen)
    : path_(std::move(path)), whileOpen_(std::move(whileOpen)), pollsLeft_(kPollLimit) {
    connect(&timer_, &QTimer::timeout, this, &FileDialogAnswer::Poll);
    timer_.start(kPollMilliseconds);
}

void FileDialogAnswer::Poll() {
    if (--pollsLeft_ <= 0) {
        timer_.stop();
        return;
    }
    QFileDialog* dialog = OpenFileDialog();
    if (dialog == nullptr) return;
    timer_.stop();

    seen_.shown = true;
    seen_.title = dialog->windowTitle();
    seen_.modality = dialog->windowModality();
    seen_.blocksOtherWindows = QApplication::activeModalWidget() != nullptr;
    seen_.hasOwner = dialog->parentWidget() != nullptr;
    seen_.fileMode = dialog->fileMode();
    seen_.acceptMode = dialog->acceptMode();
    seen_.nameFilters = dialog->nameFilters();
    if (auto* nameBox = dialog->findChild<QLineEdit*>("fileNameEdit")) seen_.typedName = nameBox->text();

    if (whileOpen_) whileOpen_(dialog);
    if (path_.empty()) {
        dialog->reject();
    } else {
        // Typed into the name box, as a user would: selectFile() leaves the
        // box alone while it has the focus.
        const QString path = QString::fromStdString(path_);
        dialog->selectFile(path);
        if (auto* nameBox = dialog->findChild<QLineEdit*>("fileNameEdit")) nameBox->setText(path);
        static_cast<QDialog*>(dialog)->accept();  // public through QDialog
        // A refused answer must not leave the test waiting on the dialog.
        if (dialog->isVisible()) dialog->reject();
    }
}

}  // namespace qrvn_test
