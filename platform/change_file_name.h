#pragma once
#include <string>

namespace platform {

// Gives the file at oldPath the name newPath. Fails, changing nothing, when
// something of the new name exists. Returns true on success.
bool ChangeFileName(const std::string& oldPath, const std::string& newPath);

}  // namespace platform
