// Decompress: the packed file is first copied to BackupName; its unwrapped
// codec stream then takes the packed file's name while DecompressFile
// restores from it, and at the end the copy takes that name back. From the
// copy on, the packed file's bytes are always on disk under one name or the
// other, and they are back under the packed file's name whenever the
// command ends, also when a stream error ends it (and the program with it).
#include "app/command_files.h"
#include "app/commands.h"
#include "app/main_window.h"
#include "app/packed_file_wrapper.h"
#include "app/ui_texts.h"
#include "app/working_names.h"
#include "codec/decompress_file.h"
#include "platform/change_file_name.h"
#include "platform/duplicate_file.h"
#include "platform/remove_file.h"
#include "platform/request_file.h"

namespace app {

namespace {

// The copy takes the packed file's name again, in place of the unwrapped
// codec stream.
void PutThePackedFileBack() {
    platform::RemoveFile(ChosenPath);
    platform::ChangeFileName(BackupName, ChosenPath);
}

}  // namespace

int DecompressCommand() {
    RepaintMainWindow();
    ChosenPath = platform::RequestFile(std::string(UiTexts().DecompressDialogTitle));
    if (ChosenPath.empty()) return 0;
    RepaintMainWindow();

    BackupName = BackupNameOf(ChosenPath);
    TempName = TempNameOf(ChosenPath);
    // Without a full copy the packed file must not be touched: later steps
    // delete it and rely on the copy to put it back. When the copy fails
    // (it leaves nothing then) or an open does, the command stops here.
    if (!platform::DuplicateFile(ChosenPath, BackupName)) {
        RepaintMainWindow();
        return 0;
    }
    if (!OpenStreams(ChosenPath, TempName)) {
        platform::RemoveFile(BackupName);
        RepaintMainWindow();
        return 0;
    }
    // On an error the packed file is still untouched.
    RunBytePass(
        [] {
            SkipWrapPrefix();
            RepaintMainWindow();
            UnwrapBytes();
        },
        {TempName, BackupName});

    platform::RemoveFile(ChosenPath);
    platform::ChangeFileName(TempName, ChosenPath);
    // Left only when the rename failed.
    platform::RemoveFile(TempName);

    RestoredName = RestoredNameOf(ChosenPath);
    try {
        codec::DecompressFile(ChosenPath, RestoredName);
    } catch (...) {
        PutThePackedFileBack();
        throw;
    }
    PutThePackedFileBack();
    RepaintMainWindow();
    return 0;
}

}  // namespace app
