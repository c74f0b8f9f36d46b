#pragma once
// Copies a run of literal bytes between a block and its record, the way both
// the encoder and the decoder move the stretches between pattern copies.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace codec {

// Literal runs up to this long, the most, move as one piece of this size.
inline constexpr std::size_t kShortRun = 64;

// Writes up to kShortRun (64) bytes at out and reads as many at source,
// whatever count is, but never at or past outEnd or sourceEnd.
//
// Copies count bytes from source to out. Where the source holds kShortRun
// bytes from source on (up to sourceEnd) and the destination has room for
// them (up to outEnd), a run of up to that many moves as one whole piece, the
// same work whatever its length; what the piece writes beyond the run is
// overwritten by what follows it, or lies past the end of what is kept. So a
// caller keeps no slack after its buffers: it passes their ends.
inline void CopyLiterals(std::uint8_t* out, const std::uint8_t* source, std::size_t count,
                         const std::uint8_t* sourceEnd, const std::uint8_t* outEnd) {
    if (count <= kShortRun && kShortRun <= static_cast<std::size_t>(sourceEnd - source) &&
        kShortRun <= static_cast<std::size_t>(outEnd - out)) {
        std::memcpy(out, source, kShortRun);
    } else {
        std::memcpy(out, source, count);
    }
}

}  // namespace codec
