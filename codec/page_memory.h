#pragma once
// Memory for the decoder's buffers straight from the system's pages, large
// pages where a buffer is large: restoring a file reads and writes every
// byte of both buffers once per pass, and with small pages the processor
// spends much of that time finding its way to them.

#include "codec/core/buffer_memory.h"

namespace codec {

BufferMemory& PageMemory();

}  // namespace codec
