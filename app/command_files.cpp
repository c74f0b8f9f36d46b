/*
 * Holds the current command's shared names and streams. OpenStreams must succeed before
 * RunBytePass, which closes both streams when the pass completes, or drops them and deletes the
 * listed files when it throws.
 */
#include "app/command_files.h"

#include "platform/remove_file.h"

namespace app {

std::string ChosenPath;
std::string PackedName;
std::string TempName;
std::string BackupName;
std::string RestoredName;

std::unique_ptr<platform::TStream> InStream;
std::unique_ptr<platform::TStream> OutStream;

bool OpenStreams(const std::string& from, const std::string& to) {
    InStream = platform::TStream::OpenFile(from, "rb");
    if (InStream == nullptr) return false;
    OutStream = platform::TStream::OpenFile(to, "wb");
    if (OutStream != nullptr) return true;
    InStream.reset();
    return false;
}

void CloseStreams() {
    InStream->Close();
    OutStream->Close();
    InStream.reset();
    OutStream.reset();
}

void RunBytePass(const std::function<void()>& pass, std::initializer_list<std::string> ownFiles) {
    try {
        pass();
        // Closing sits inside the try, so a write error from closing OutStream also removes the
        // command's own files.
        CloseStreams();
    } catch (...) {
        // The streams are only let go here, not closed, so no close error is raised inside the
        // handler.
        InStream.reset();
        OutStream.reset();
        // Files are removed only after both streams are released.
        for (const std::string& file : ownFiles) platform::RemoveFile(file);
        throw;
    }
}

}  // namespace app
