#pragma once
#include <string>

namespace platform {

// Shows the system's open-file dialog with this title: no file-type filter,
// no initial folder or file name, only an existing file can be chosen. The
// dialog has no owner and does not block other windows, which stay usable
// (their input becomes events); the call returns when the dialog closes.
// Returns the chosen file's full path in UTF-8, or "" when the user cancels.
std::string RequestFile(const std::string& title);

}  // namespace platform
