#pragma once
// The packed file on disk: kWrapPrefix, then the codec stream with every
// byte shifted up by kWrapShift modulo 256. Nothing is tested on unwrap:
// any file unwraps alike, losing its first three bytes. codec/FORMAT.md
// shows the packed file and the stream inside it.
//
// The passes work on the command's InStream and OutStream (command_files.h),
// which must be open: InStream for reading, OutStream for writing. They
// neither open nor close a stream. One read call and one write call per
// byte; the streams buffer.

#include <array>
#include <cstdint>

namespace app {

inline constexpr std::array<std::uint8_t, 3> kWrapPrefix = {0x00, 0x01, 0x02};
// Changing it makes every packed file made before unreadable.
inline constexpr std::uint8_t kWrapShift = 0x9D;

// Writes the whole packed file of the codec stream in InStream.
void WrapPass();

// The unwrap in its two steps, so that the caller can act between them.
void SkipWrapPrefix();  // reads three bytes and drops them, whatever they are
void UnwrapBytes();     // writes every remaining byte shifted back
void UnwrapPass();      // both steps

}  // namespace app
