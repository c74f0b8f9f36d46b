// Runs one command the way the program does, for tests that need the
// process to end as the program would: on an error that nothing catches it
// writes the error's text to stderr and exits with -1.
//
//   command_runner compress|decompress <path to choose> <file-size limit> [<disk size>]
//
// Sizes are in bytes. The file-size limit makes every write past that size
// fail, as on a full disk. A disk size puts the chosen file's folder on a
// disk of its own that size (a tmpfs in a mount namespace of the runner's
// own), holding copies of the folder's files, which are copied back when the
// command has ended; the runner exits with kNoSmallDisk when the system lets
// it make no such disk. The open-file dialog is answered with the path.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QApplication>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/commands.h"
#include "tests/app/command_runner.h"
#include "tests/support/file_dialog_answer.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/whole_file.h"

namespace fs = std::filesystem;

namespace {

using FolderFiles = std::map<std::string, std::string>;

FolderFiles ReadFolder(const fs::path& folder) {
    FolderFiles files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files[entry.path().filename()] = qrvn_test::ReadWholeFile(entry.path());
    }
    return files;
}

void WriteFolder(const fs::path& folder, const FolderFiles& files) {
    for (const auto& [name, bytes] : files) qrvn_test::WriteWholeFile(folder / name, bytes);
}

bool WriteProcFile(const char* path, const std::string& text) {
    std::ofstream file(path);
    file << text;
    file.flush();
    return static_cast<bool>(file);
}

// A mount namespace of the runner's own, in a user namespace of its own
// when it is not root.
bool EnterOwnMountNamespace() {
    if (unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = getuid();
        const gid_t gid = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        WriteProcFile("/proc/self/setgroups", "deny");
        if (!WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
            return false;
        }
    }
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Only regular files are expected in the folder.
bool MoveOntoSmallDisk(const fs::path& folder, const std::string& diskBytes) {
    const FolderFiles files = ReadFolder(folder);
    if (!EnterOwnMountNamespace()) return false;
    const std::string options = "size=" + diskBytes;
    if (mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) return false;
    WriteFolder(folder, files);
    return true;
}

// The folder as the command left it on the small disk replaces the folder
// that the test sees.
void MoveBackOffSmallDisk(const fs::path& folder) {
    const FolderFiles files = ReadFolder(folder);
    umount2(folder.c_str(), MNT_DETACH);
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
    WriteFolder(folder, files);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) return 2;
    const std::string command = argv[1];
    const fs::path folder = fs::path(argv[2]).parent_path();
    const bool smallDisk = argc == 5;
    if (smallDisk && !MoveOntoSmallDisk(folder, argv[4])) return qrvn_test::kNoSmallDisk;

    QApplication application(argc, argv);
    qrvn_test::CreateBareMainWindow();
    qrvn_test::FileDialogAnswer answer(argv[2]);

    std::signal(SIGXFSZ, SIG_IGN);
    const rlim_t unlimited = qrvn_test::LimitFileSize(std::stoull(argv[3]));
    int exitCode = 0;
    try {
        if (command == "compress") {
            app::CompressCommand();
        } else {
            app::DecompressCommand();
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        exitCode = -1;
    }
    qrvn_test::LimitFileSize(unlimited);
    if (smallDisk) MoveBackOffSmallDisk(folder);
    return exitCode;
}
