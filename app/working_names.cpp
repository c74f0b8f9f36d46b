/*
 * Derives the side file names by appending a fixed suffix to the chosen path or cutting one off.
 */
#include "app/working_names.h"

#include "codec/compress_file.h"
#include "platform/text_chars.h"

namespace app {

namespace {
// sizeof counts the terminator, hence the minus one: 6 for ".qorvn", so "a.qorvn" (7 characters)
// restores to "a".
constexpr std::int64_t kPackedExtensionChars = sizeof(codec::kPackedExtension) - 1;
}

std::string PackedNameOf(const std::string& chosenPath) { return chosenPath + codec::kPackedExtension; }

std::string TempNameOf(const std::string& chosenPath) { return chosenPath + kTempSuffix; }

std::string BackupNameOf(const std::string& chosenPath) { return chosenPath + kBackupSuffix; }

std::string RestoredNameOf(const std::string& chosenPath) {
    return platform::FirstChars(chosenPath, platform::CharCount(chosenPath) - kPackedExtensionChars);
}

}  // namespace app
