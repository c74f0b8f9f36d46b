#include "app/command_files.h"

namespace app {

std::string ChosenPath;
std::string PackedName;
std::string TempName;
std::string BackupName;
std::string RestoredName;

std::unique_ptr<platform::TStream> InStream;
std::unique_ptr<platform::TStream> OutStream;

void CloseStreams() {
    InStream->Close();
    OutStream->Close();
    InStream.reset();
    OutStream.reset();
}

void DropStreams() {
    InStream.reset();
    OutStream.reset();
}

}  // namespace app
