// codec-bench: compresses and restores real files through CompressFile and
// DecompressFile, checks the round trip and reports sizes and speeds.
//
//   codec-bench [--keep DIR] FILE...    one tab-separated line per file
//   codec-bench --restore STREAM OUT    DecompressFile alone; prints its result

#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "codec/compress_file.h"
#include "codec/decompress_file.h"
#include "codec/stream_format.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int32_t kLevel = 4;
constexpr double kBytesPerMegabyte = 1e6;

std::vector<char> ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

template <typename Work>
double SecondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double MegabytesPerSecond(std::uintmax_t bytes, double seconds) {
    return seconds > 0 ? static_cast<double>(bytes) / kBytesPerMegabyte / seconds : 0.0;
}

// The PassCount byte of the stream's header, 0 when it has none.
int PassCountOf(const std::vector<char>& stream) {
    return stream.size() >= static_cast<std::size_t>(codec::kHeaderSize)
               ? static_cast<unsigned char>(stream[codec::kSignatureSize])
               : 0;
}

// Round trip of one file; true when the restored file equals it.
bool BenchFile(const fs::path& file, const fs::path& streamDir, const fs::path& workDir) {
    const std::string name = file.filename().string();
    const fs::path base = streamDir / name;
    const fs::path stream = base.string() + codec::kPackedExtension;
    const fs::path restored = workDir / (name + ".restored");

    std::int32_t compressResult = 0;
    const double compressSeconds = SecondsOf(
        [&] { compressResult = codec::CompressFile(file.string(), base.string(), kLevel); });
    if (compressResult == codec::kCompressRefused) {
        std::fprintf(stderr, "%s: CompressFile refused the file\n", file.c_str());
        std::printf("%s\t-\t-\t-\t-\t-\tMISMATCH\n", name.c_str());
        return false;
    }
    std::int32_t decompressResult = 0;
    const double decompressSeconds = SecondsOf([&] {
        decompressResult = codec::DecompressFile(stream.string(), restored.string());
    });

    const std::vector<char> input = ReadWhole(file);
    const std::vector<char> packed = ReadWhole(stream);
    const bool same = decompressResult == codec::kDecompressOk && ReadWhole(restored) == input;
    if (decompressResult != codec::kDecompressOk) {
        std::fprintf(stderr, "%s: DecompressFile returned %d\n", file.c_str(), decompressResult);
    }
    std::printf("%s\t%zu\t%zu\t%d\t%.2f\t%.2f\t%s\n", name.c_str(), input.size(), packed.size(),
                PassCountOf(packed), MegabytesPerSecond(input.size(), compressSeconds),
                MegabytesPerSecond(input.size(), decompressSeconds), same ? "ok" : "MISMATCH");
    std::fflush(stdout);
    fs::remove(restored);
    if (streamDir == workDir) fs::remove(stream);
    return same;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: codec-bench [--keep DIR] FILE...\n"
                 "       codec-bench --restore STREAM OUT\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    std::vector<std::string> args;
    for (int i = 1; i < arguments.size(); ++i) args.push_back(arguments[i].toStdString());

    if (!args.empty() && args[0] == "--restore") {
        if (args.size() != 3) return Usage();
        std::int32_t result = 0;
        const double seconds = SecondsOf([&] { result = codec::DecompressFile(args[1], args[2]); });
        std::printf("%d\t%.3f s\n", result, seconds);
        return result == codec::kDecompressOk ? 0 : 1;
    }

    fs::path keepDir;
    std::size_t first = 0;
    if (args.size() >= 2 && args[0] == "--keep") {
        keepDir = args[1];
        first = 2;
        fs::create_directories(keepDir);
    }
    if (first >= args.size()) return Usage();

    const fs::path workDir = fs::temp_directory_path() / ("codec-bench-" + std::to_string(::getpid()));
    fs::create_directories(workDir);
    std::printf("file\tinput bytes\tstream bytes\tpasses\tcompress MB/s\tdecompress MB/s\tcheck\n");
    bool allSame = true;
    for (std::size_t i = first; i < args.size(); ++i) {
        allSame &= BenchFile(args[i], keepDir.empty() ? workDir : keepDir, workDir);
    }
    fs::remove_all(workDir);
    return allSame ? EXIT_SUCCESS : EXIT_FAILURE;
}
