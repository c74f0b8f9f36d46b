#pragma once
// Names of the files the commands write beside the chosen file. Each is the
// chosen path with a suffix appended, or cut: no extension is looked for.

#include <string>

namespace app {

inline constexpr char kTempSuffix[] = ".temp";
inline constexpr char kBackupSuffix[] = ".cpy";

std::string PackedNameOf(const std::string& chosenPath);  // + ".qorvn"
std::string TempNameOf(const std::string& chosenPath);    // + ".temp"
std::string BackupNameOf(const std::string& chosenPath);  // + ".cpy"
// The chosen path less as many characters as ".qorvn" has, whatever they
// are; "" when the path is no longer than that.
std::string RestoredNameOf(const std::string& chosenPath);

}  // namespace app
