// codec-bench: compresses and restores real files through CompressFile and
// DecompressFile, checks the round trip and reports sizes and times.
//
//   codec-bench [--runs N] [--keep DIR] FILE...   one tab-separated line per file
//   codec-bench --compress SOURCE BASE            CompressFile alone; prints its result
//   codec-bench --restore STREAM OUT              DecompressFile alone, the first of the
//                                                 process; prints its result and page faults

#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <algorithm>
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
#include "codec/core/stream_format.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int32_t kLevel = 4;
constexpr double kBytesPerMegabyte = 1e6;
constexpr double kMillisecondsPerSecond = 1e3;
constexpr std::size_t kWarmUpBytes = 5000;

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

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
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

// One untimed round trip of a small file first: in the program the main
// window is up before any command runs, so the toolkit's first-window costs
// do not belong to either call.
void WarmUp(const fs::path& workDir) {
    const fs::path input = workDir / "warm-up";
    std::ofstream(input, std::ios::binary) << std::string(kWarmUpBytes, 'w');
    codec::CompressFile(input.string(), input.string(), kLevel);
    codec::DecompressFile(input.string() + codec::kPackedExtension, input.string() + ".restored");
    fs::remove(input);
    fs::remove(input.string() + codec::kPackedExtension);
    fs::remove(input.string() + ".restored");
}

// Only the toolkit's first window, shown and drawn, as the main window is in
// the program before its first command: the codec itself stays cold, so
// that the call timed after it is the process's first.
void WarmUpToolkitOnly(QWidget& window) {
    window.resize(458, 100);
    auto* button = new QPushButton("Decompress", &window);
    button->move(10, 10);
    window.show();
    QApplication::processEvents();
}

// The process's page faults and processor time (user and system) so far.
struct ProcessUsage {
    long faults = 0;
    double cpuSeconds = 0;
};

ProcessUsage UsageSoFar() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return {usage.ru_minflt + usage.ru_majflt, seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

// runs round trips of one file; true when every restored file equals it.
bool BenchFile(const fs::path& file, int runs, const fs::path& streamDir, const fs::path& workDir) {
    const std::string name = file.filename().string();
    const fs::path base = streamDir / name;
    const fs::path stream = base.string() + codec::kPackedExtension;
    const fs::path restored = workDir / (name + ".restored");
    const std::vector<char> input = ReadWhole(file);

    std::vector<double> compressSeconds;
    std::vector<double> decompressSeconds;
    std::vector<char> packed;
    bool same = true;
    for (int run = 0; run < runs && same; ++run) {
        // Each call writes a new file, as every call does that is not a
        // repeat made at once: a file written a moment before is still being
        // written out, and replacing it waits for that (up to a millisecond
        // for a MB on ext4).
        fs::remove(stream);
        std::int32_t compressResult = 0;
        compressSeconds.push_back(SecondsOf(
            [&] { compressResult = codec::CompressFile(file.string(), base.string(), kLevel); }));
        if (compressResult == codec::kCompressRefused) {
            std::fprintf(stderr, "%s: CompressFile refused the file\n", file.c_str());
            std::printf("%s\t-\t-\t-\t-\t-\t-\t-\tMISMATCH\n", name.c_str());
            return false;
        }
        std::int32_t decompressResult = 0;
        decompressSeconds.push_back(SecondsOf([&] {
            decompressResult = codec::DecompressFile(stream.string(), restored.string());
        }));
        if (decompressResult != codec::kDecompressOk) {
            std::fprintf(stderr, "%s: DecompressFile returned %d\n", file.c_str(), decompressResult);
        }
        const std::vector<char> thisStream = ReadWhole(stream);
        same = decompressResult == codec::kDecompressOk && ReadWhole(restored) == input &&
               (packed.empty() || thisStream == packed);
        packed = thisStream;
        fs::remove(restored);
    }
    const double compress = Median(compressSeconds);
    const double decompress = Median(decompressSeconds);
    std::printf("%s\t%zu\t%zu\t%d\t%.1f\t%.1f\t%.2f\t%.2f\t%s\n", name.c_str(), input.size(),
                packed.size(), PassCountOf(packed), compress * kMillisecondsPerSecond,
                decompress * kMillisecondsPerSecond, MegabytesPerSecond(input.size(), compress),
                MegabytesPerSecond(input.size(), decompress), same ? "ok" : "MISMATCH");
    std::fflush(stdout);
    if (streamDir == workDir) fs::remove(stream);
    return same;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: codec-bench [--runs N] [--keep DIR] FILE...\n"
                 "       codec-bench --compress SOURCE BASE\n"
                 "       codec-bench --restore STREAM OUT\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    std::vector<std::string> args;
    for (int i = 1; i < arguments.size(); ++i) args.push_back(arguments[i].toStdString());

    const fs::path workDir = fs::temp_directory_path() / ("codec-bench-" + std::to_string(::getpid()));
    fs::create_directories(workDir);
    struct RemoveWorkDir {
        fs::path dir;
        ~RemoveWorkDir() { fs::remove_all(dir); }
    } removeWorkDir{workDir};

    // The restore alone, the first call of the codec in the process: what a
    // user waits for after one Decompress click in a program just started.
    if (!args.empty() && args[0] == "--restore") {
        if (args.size() != 3) return Usage();
        QWidget mainWindow;
        WarmUpToolkitOnly(mainWindow);
        std::int32_t result = 0;
        const ProcessUsage before = UsageSoFar();
        const double seconds = SecondsOf([&] { result = codec::DecompressFile(args[1], args[2]); });
        const ProcessUsage after = UsageSoFar();
        std::printf("%d\t%.1f ms\t%ld faults\t%.1f cpu-ms\n", result, seconds * kMillisecondsPerSecond,
                    after.faults - before.faults, (after.cpuSeconds - before.cpuSeconds) * kMillisecondsPerSecond);
        return result == codec::kDecompressOk ? EXIT_SUCCESS : EXIT_FAILURE;
    }

    WarmUp(workDir);

    // CompressFile alone: for measuring its peak memory.
    if (!args.empty() && args[0] == "--compress") {
        if (args.size() != 3) return Usage();
        std::int32_t result = 0;
        const double seconds = SecondsOf([&] { result = codec::CompressFile(args[1], args[2], kLevel); });
        std::printf("%d\t%.1f ms\n", result, seconds * kMillisecondsPerSecond);
        return result != codec::kCompressRefused ? EXIT_SUCCESS : EXIT_FAILURE;
    }

    fs::path keepDir;
    int runs = 1;
    std::size_t first = 0;
    while (first + 1 < args.size() && (args[first] == "--keep" || args[first] == "--runs")) {
        if (args[first] == "--keep") {
            keepDir = args[first + 1];
            fs::create_directories(keepDir);
        } else {
            runs = std::max(1, std::atoi(args[first + 1].c_str()));
        }
        first += 2;
    }
    if (first >= args.size()) return Usage();

    std::printf("file\tinput bytes\tstream bytes\tpasses\tcompress ms\tdecompress ms\t"
                "compress MB/s\tdecompress MB/s\tcheck\n");
    bool allSame = true;
    for (std::size_t i = first; i < args.size(); ++i) {
        allSame &= BenchFile(args[i], runs, keepDir.empty() ? workDir : keepDir, workDir);
    }
    return allSame ? EXIT_SUCCESS : EXIT_FAILURE;
}
