#include "app/packed_file_wrapper.h"

#include "app/command_files.h"

namespace app {

void WrapPass() {
    for (std::uint8_t byte : kWrapPrefix) OutStream->WriteByte(byte);
    // WriteByte keeps the low 8 bits: the sum wraps modulo 256.
    while (!InStream->Eof()) OutStream->WriteByte(InStream->ReadByte() + kWrapShift);
}

void SkipWrapPrefix() {
    // A read at the end gives 0 and does nothing else, so no end test.
    for (std::size_t i = 0; i < kWrapPrefix.size(); ++i) InStream->ReadByte();
}

void UnwrapBytes() {
    while (!InStream->Eof()) OutStream->WriteByte(InStream->ReadByte() - kWrapShift);
}

void UnwrapPass() {
    SkipWrapPrefix();
    UnwrapBytes();
}

}  // namespace app
