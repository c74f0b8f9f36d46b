#pragma once
// What decoding a pass record or a whole codec stream came to. Every status
// but Ok means the bytes cannot be restored, and nothing decoded is usable.

namespace codec {

enum class DecodeStatus {
    Ok,
    WrongSignature,      // the first four bytes are not the Signature
    ShortHeader,         // fewer than the 9 CodecHeader bytes
    NoPasses,            // PassCount 0
    TruncatedRecord,     // the record ends before what its DataLength or a BlockRecord calls for
    NegativeDataLength,  // a DataLength below 0
    DataLengthTooLarge,  // a DataLength that the record's bytes cannot decode to
    BadBlockSize,        // BlockSize 0 or below for a record with data
    PatternTooLong,      // a PatternLength above kMaxDecodablePatternLength
    BodyOverrun,         // a Pattern occurrence reaches past the end of its block
    OutputTooSmall,      // the caller's output cannot hold the DataLength
};

}  // namespace codec
