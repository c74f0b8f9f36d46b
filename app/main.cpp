// Start-up of both editions: the edition is chosen by the texts the program
// is linked with.
#include <QApplication>
#include <QIcon>

#include "app/main_program.h"
#include "platform/default_error_handler.h"
#include "platform/start_runtime.h"

int main(int, char** argv) {
    platform::StartRuntime();
    // The program reads no command line: Qt sees the program's name alone.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/qrvn/app_icon.png")));
    platform::RunWithDefaultErrorHandler(app::MainProgram);
    return 0;  // not reached: MainProgram never returns
}
