#pragma once
// A file that takes the place of whatever stands at its destination only
// once it is complete. It is written under a private name beside the
// destination and renamed over it at the end, so that until then the
// destination stays as it was: a full disk never leaves it cut short, and a
// link or a named pipe standing there is replaced, never written through.

#include <memory>
#include <string>

#include "t_stream.h"

namespace platform {

class FileReplacement {
public:
    // Creates the private file beside destination. Null when it cannot be
    // created (no such folder, no right to write there, no name).
    static std::unique_ptr<FileReplacement> Begin(const std::string& destination);

    // Removes the private file unless Commit put it in place.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Where the new file's bytes go.
    TStream& Stream() { return *stream_; }

    // Closes the stream and renames the new file over the destination. A
    // regular file replaced there hands on its permission bits, as a file
    // written over in place would keep them. Raises TStreamWriteException
    // when the last bytes cannot be written; false when the rename fails
    // (a directory stands at the destination). Either way the private file is
    // gone again and the destination is as it was.
    bool Commit();

private:
    void RemovePrivateFile();

    FileReplacement(std::string destination, std::string privatePath, std::unique_ptr<TStream> stream,
                    int replacedPermissions);

    std::string destination_;
    std::string privatePath_;
    std::unique_ptr<TStream> stream_;
    int replacedPermissions_;  // of a regular file at the destination, or -1
    bool privateFileLeft_ = true;
};

}  // namespace platform
