#pragma once
// Buffered binary file stream: the runtime's file stream that the codec and
// the shell read and write through.
//
// Reading at the end of the file yields 0 without an error; a read that
// fails before the end raises TStreamReadException. A write that cannot
// write its bytes raises TStreamWriteException. Nothing else throws.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

class TStreamReadException : public std::runtime_error {
public:
    TStreamReadException() : std::runtime_error("Error reading from stream") {}
};

class TStreamWriteException : public std::runtime_error {
public:
    TStreamWriteException() : std::runtime_error("Error writing to stream") {}
};

class TStream {
public:
    enum class Mode { Read, Write };

    // Opens path for reading ("rb") or for writing ("wb"). Returns null when
    // the file cannot be opened.
    //
    // Only a regular file is opened for reading, never waiting on what is
    // not one (a named pipe, a device), and a link is followed to it.
    //
    // For writing, whatever stands at path (a file, a link, a named pipe) is
    // removed as a directory entry and a new, empty file is made in its place
    // (CreateNewFile): nothing is ever written through a link, and what a
    // link pointed to stays as it was. A directory stays, and the open fails.
    static std::unique_ptr<TStream> OpenFile(const std::string& path, const char* mode);

    // The permission bits of a file the program makes, less the umask.
    static constexpr unsigned kNewFilePermissions = 0666;

    // Creates a new, empty file at path for writing, with these permission
    // bits less the process's umask. Fails, with errno telling why, when
    // anything at all stands at path (EEXIST), a link included.
    static std::unique_ptr<TStream> CreateNewFile(const std::string& path, unsigned permissions);

    ~TStream();
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;

    // Next byte, or 0 at the end of the file (the position does not move).
    std::uint8_t ReadByte();
    // Little-endian int32; bytes missing at the end of the file read as 0.
    std::int32_t ReadInt();
    // Reads up to count bytes into dst and returns how many were read;
    // fewer only at the end of the file.
    std::size_t ReadBytes(std::uint8_t* dst, std::size_t count);

    void WriteByte(int value);  // the low 8 bits
    void WriteInt(std::int32_t value);
    void WriteBytes(const std::uint8_t* src, std::size_t count);

    // True when the read position equals the size the file had when it was
    // opened. Always true for a stream opened for writing.
    bool Eof() const;
    // Size of the file when it was opened for reading; bytes written so far
    // for a stream opened for writing.
    std::int64_t Size() const;

    // Writes out what is buffered and closes the file. Raises
    // TStreamWriteException when buffered bytes cannot be written (the file
    // is closed all the same). A second close does nothing.
    void Close();

private:
    TStream(std::FILE* file, Mode mode, std::int64_t size);
    bool Refill();
    void Flush();

    std::FILE* file_;
    Mode mode_;
    std::int64_t size_;      // size at open (read), bytes accepted (write)
    std::int64_t position_;  // bytes consumed by the reader
    std::vector<std::uint8_t> buffer_;
    std::size_t bufferBegin_ = 0;
    std::size_t bufferEnd_ = 0;
};

}  // namespace platform
