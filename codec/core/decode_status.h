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

// The status's name, as spelt above. Every status has a case and there is
// no default, so that a status added without a name is a compiler warning.
constexpr const char* DecodeStatusName(DecodeStatus status) {
    switch (status) {
        case DecodeStatus::Ok: return "Ok";
        case DecodeStatus::WrongSignature: return "WrongSignature";
        case DecodeStatus::ShortHeader: return "ShortHeader";
        case DecodeStatus::NoPasses: return "NoPasses";
        case DecodeStatus::TruncatedRecord: return "TruncatedRecord";
        case DecodeStatus::NegativeDataLength: return "NegativeDataLength";
        case DecodeStatus::DataLengthTooLarge: return "DataLengthTooLarge";
        case DecodeStatus::BadBlockSize: return "BadBlockSize";
        case DecodeStatus::PatternTooLong: return "PatternTooLong";
        case DecodeStatus::BodyOverrun: return "BodyOverrun";
        case DecodeStatus::OutputTooSmall: return "OutputTooSmall";
    }
    return "unknown";  // only a value outside the enum gets here
}

}  // namespace codec
