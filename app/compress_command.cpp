// Compress: the chosen file's codec stream goes under PackedName, is wrapped
// into TempName, and TempName then takes PackedName's place. The chosen file
// is only read. A stream error still ends the program, but only once the
// command's own files are gone again.
#include "app/command_files.h"
#include "app/commands.h"
#include "app/main_window.h"
#include "app/packed_file_wrapper.h"
#include "app/ui_texts.h"
#include "app/working_names.h"
#include "codec/compress_file.h"
#include "platform/change_file_name.h"
#include "platform/remove_file.h"
#include "platform/request_file.h"

namespace app {

namespace {
constexpr std::int32_t kCompressionLevel = 4;
}  // namespace

int CompressCommand() {
    RepaintMainWindow();
    ChosenPath = platform::RequestFile(std::string(UiTexts().CompressDialogTitle));
    if (ChosenPath.empty()) return 0;
    RepaintMainWindow();

    const std::int32_t saved = codec::CompressFile(ChosenPath, ChosenPath, kCompressionLevel);
    RepaintMainWindow();
    // When CompressFile wrote nothing, whatever lies under PackedName is not
    // ours to wrap or delete.
    if (saved == codec::kCompressRefused) return 0;

    PackedName = PackedNameOf(ChosenPath);
    TempName = TempNameOf(ChosenPath);
    if (!OpenStreams(PackedName, TempName)) {
        // The codec stream under the packed name is no packed file.
        platform::RemoveFile(PackedName);
        RepaintMainWindow();
        return 0;
    }
    // A packed file cut short is no packed file, and the codec stream under
    // the packed name is none either: on an error neither is left.
    RunBytePass(WrapPass, {TempName, PackedName});

    platform::RemoveFile(PackedName);
    platform::ChangeFileName(TempName, PackedName);
    RepaintMainWindow();
    return 0;
}

}  // namespace app
