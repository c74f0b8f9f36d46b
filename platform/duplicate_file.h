#pragma once
#include <cstddef>
#include <string>

namespace platform {

// Copies the regular file at source to a new file at destination, in pieces
// of up to kDuplicatePieceSize bytes. Whatever stood at destination (a file,
// a link, a named pipe) is removed as a directory entry first, so the copy
// never writes through a link, least of all into the source. The copy keeps
// the source's permission bits, and is writable by its owner.
//
// Returns true when every byte was copied. Returns false, touching nothing,
// when the source cannot be opened or is no regular file, when the
// destination is the source's own name or its only one, or when a directory
// stands at the destination; false also when a read or a write fails, with
// the copy begun removed again. No error leaves this function.
bool DuplicateFile(const std::string& source, const std::string& destination);

constexpr std::size_t kDuplicatePieceSize = 4096;

}  // namespace platform
