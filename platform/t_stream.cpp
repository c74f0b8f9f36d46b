/*
 * Wraps an unbuffered C FILE in a stream with its own 64 KiB buffer, used either only for reading
 * or only for writing. A read stream opens only a regular file, records its size at open and
 * refills the buffer from the current position; the recorded size shrinks if the file turns out
 * shorter. A write stream removes any old entry, creates the file anew, gathers bytes in the same
 * buffer and writes them out when it fills or on Close. Close flushes and closes once and reports
 * a failure as TStreamWriteException, which the destructor swallows.
 */
#include "t_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "remove_file.h"

namespace platform {

namespace {
// With the buffer empty, reads of at least this many bytes go straight into the caller's memory.
constexpr std::size_t kStreamBufferSize = 64 * 1024;

// Opens a regular file for reading. O_NONBLOCK keeps the open of a named
// pipe from waiting for a writer; it is refused just after.
int OpenRegularFileForReading(const std::string& path, std::int64_t& size) {
    // O_CLOEXEC keeps the descriptor out of programs started later; O_NOCTTY keeps a terminal
    // device from becoming the controlling terminal.
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) return -1;
    struct stat info {};
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(descriptor);
        return -1;
    }
    // Back to blocking reads once the file is known to be regular.
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    // Taken once here; Refill and ReadBytes treat it as the end of the file.
    size = info.st_size;
    return descriptor;
}

// The stream keeps its own buffer; the C library's would only copy twice.
std::FILE* Unbuffered(int descriptor, const char* mode) {
    // On failure the descriptor is closed here, so the caller has nothing to release.
    std::FILE* file = fdopen(descriptor, mode);
    if (file == nullptr) {
        close(descriptor);
        return nullptr;
    }
    std::setvbuf(file, nullptr, _IONBF, 0);
    return file;
}
}  // namespace

std::unique_ptr<TStream> TStream::OpenFile(const std::string& path, const char* mode) {
    // Any mode starting with 'w' replaces the file: a path that cannot be cleared, such as a
    // directory, gives null; every other mode reads.
    if (mode[0] == 'w') {
        if (!RemoveFile(path)) return nullptr;
        return CreateNewFile(path, kNewFilePermissions);
    }
    std::int64_t size = 0;
    const int descriptor = OpenRegularFileForReading(path, size);
    if (descriptor < 0) return nullptr;
    std::FILE* file = Unbuffered(descriptor, "rb");
    if (file == nullptr) return nullptr;
    return std::unique_ptr<TStream>(new TStream(file, Mode::Read, size));
}

std::unique_ptr<TStream> TStream::CreateNewFile(const std::string& path, unsigned permissions) {
    // O_EXCL with O_CREAT fails on any entry at path, a link included.
    const int descriptor =
        open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, permissions);
    if (descriptor < 0) return nullptr;
    std::FILE* file = Unbuffered(descriptor, "wb");
    if (file == nullptr) return nullptr;
    // A new file starts at size 0; size_ then counts every byte accepted, buffered ones included.
    return std::unique_ptr<TStream>(new TStream(file, Mode::Write, 0));
}

TStream::TStream(std::FILE* file, Mode mode, std::int64_t size)
    : file_(file), mode_(mode), size_(size), position_(0), buffer_(kStreamBufferSize) {}

TStream::~TStream() {
    if (file_ == nullptr) return;
    try {
        Close();
    } catch (const TStreamWriteException&) {
        // Only reached while another error unwinds; that one is reported.
    }
}

// Reads at most a buffer's worth and never past the recorded size: with size 100000 and position
// 65536 it asks for 34464 bytes. Returns false at the recorded end.
bool TStream::Refill() {
    bufferBegin_ = 0;
    bufferEnd_ = 0;
    if (file_ == nullptr || position_ >= size_) return false;
    const std::size_t want = static_cast<std::size_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(buffer_.size()), size_ - position_));
    const std::size_t got = std::fread(buffer_.data(), 1, want, file_);
    if (got == 0) {
        // The file ended early (it shrank since it was opened) or failed.
        if (std::ferror(file_)) throw TStreamReadException();
        // Shrinking the size to the position makes Eof true and stops later reads from asking
        // again.
        size_ = position_;
        return false;
    }
    bufferEnd_ = got;
    return true;
}

std::uint8_t TStream::ReadByte() {
    // Past the end it returns 0 without advancing, so ReadInt with only 0x34 0x12 left yields
    // 0x1234.
    if (bufferBegin_ == bufferEnd_ && !Refill()) return 0;
    ++position_;
    return buffer_[bufferBegin_++];
}

std::int32_t TStream::ReadInt() {
    std::uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        value |= static_cast<std::uint32_t>(ReadByte()) << shift;
    }
    return static_cast<std::int32_t>(value);
}

std::size_t TStream::ReadBytes(std::uint8_t* dst, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        if (bufferBegin_ == bufferEnd_) {
            // Large reads go straight into the caller's memory.
            const std::size_t left = count - done;
            // With 200000 bytes asked at position 0 of a 150000-byte file, this reads 150000
            // directly; the next pass finds Refill false and returns 150000.
            if (left >= buffer_.size() && file_ != nullptr && position_ < size_) {
                const std::size_t want = static_cast<std::size_t>(
                    std::min<std::int64_t>(static_cast<std::int64_t>(left), size_ - position_));
                const std::size_t got = std::fread(dst + done, 1, want, file_);
                if (got == 0) {
                    if (std::ferror(file_)) throw TStreamReadException();
                    size_ = position_;
                    break;
                }
                done += got;
                position_ += static_cast<std::int64_t>(got);
                continue;
            }
            if (!Refill()) break;
        }
        const std::size_t take = std::min(count - done, bufferEnd_ - bufferBegin_);
        std::memcpy(dst + done, buffer_.data() + bufferBegin_, take);
        bufferBegin_ += take;
        done += take;
        position_ += static_cast<std::int64_t>(take);
    }
    return done;
}

// Loops over partial writes; on failure the buffer is emptied before throwing, so Close does not
// write those bytes again.
void TStream::Flush() {
    std::size_t done = 0;
    while (done < bufferEnd_) {
        const std::size_t wrote = std::fwrite(buffer_.data() + done, 1, bufferEnd_ - done, file_);
        if (wrote == 0) {
            bufferEnd_ = 0;
            throw TStreamWriteException();
        }
        done += wrote;
    }
    bufferEnd_ = 0;
}

void TStream::WriteByte(int value) {
    // Writing to a read stream or a closed one throws instead of doing nothing.
    if (file_ == nullptr || mode_ != Mode::Write) throw TStreamWriteException();
    if (bufferEnd_ == buffer_.size()) Flush();
    buffer_[bufferEnd_++] = static_cast<std::uint8_t>(value);
    ++size_;
}

void TStream::WriteInt(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Low byte first: 0x12345678 goes out as 78 56 34 12.
    for (int shift = 0; shift < 32; shift += 8) WriteByte(static_cast<int>((bits >> shift) & 0xFF));
}

void TStream::WriteBytes(const std::uint8_t* src, std::size_t count) {
    if (file_ == nullptr || mode_ != Mode::Write) throw TStreamWriteException();
    if (count == 0) return;
    if (bufferEnd_ + count <= buffer_.size()) {
        std::memcpy(buffer_.data() + bufferEnd_, src, count);
        bufferEnd_ += count;
        size_ += static_cast<std::int64_t>(count);
        return;
    }
    // Flushing first keeps file order; the whole block is then written directly, even the part
    // that would have fitted.
    Flush();
    std::size_t done = 0;
    while (done < count) {
        const std::size_t wrote = std::fwrite(src + done, 1, count - done, file_);
        if (wrote == 0) throw TStreamWriteException();
        done += wrote;
        // Grows with each partial write, so after a throw it counts what reached the file.
        size_ += static_cast<std::int64_t>(wrote);
    }
}

bool TStream::Eof() const {
    // A write stream always reports end of file.
    return mode_ == Mode::Write || position_ >= size_;
}

std::int64_t TStream::Size() const { return size_; }

void TStream::Close() {
    if (file_ == nullptr) return;
    std::FILE* file = file_;
    bool failed = false;
    if (mode_ == Mode::Write) {
        try {
            Flush();
        } catch (const TStreamWriteException&) {
            failed = true;
        }
    }
    // Cleared before fclose so that neither a throw below nor a second Close closes the file
    // again.
    file_ = nullptr;
    if (std::fclose(file) != 0 && mode_ == Mode::Write) failed = true;
    // fclose runs even when Flush failed; one exception reports either failure, and a failed
    // fclose counts only for write streams.
    if (failed) throw TStreamWriteException();
}

}  // namespace platform
