// Runs one command the way the program does, for tests that need the
// process to end as the program would: on an error that nothing catches it
// writes the error's text to stderr and exits with -1.
//
//   command_runner compress|decompress <path to choose> <file-size limit in bytes>
//
// The file-size limit stands in for a full disk. The open-file dialog is
// answered with the path.
#include <sys/resource.h>

#include <QApplication>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>

#include "app/commands.h"
#include "app/main_window.h"
#include "platform/gui.h"
#include "support/file_dialog_answer.h"

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const std::string command = argv[1];
    QApplication application(argc, argv);
    app::MainWindow = platform::CreateGadget(platform::GadgetKind::Window, "QRVN", 200, 200, 90, 140, nullptr, 1);
    qrvn_test::FileDialogAnswer answer(argv[2]);

    std::signal(SIGXFSZ, SIG_IGN);
    const rlim_t size = std::stoull(argv[3]);
    const rlimit limit{size, size};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
        if (command == "compress") {
            app::CompressCommand();
        } else {
            app::DecompressCommand();
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return -1;
    }
    return 0;
}
