// Restores arbitrary bytes through DecompressFile, files and progress window
// included, on Qt's offscreen platform. Checks that a failure leaves no
// destination, that a success writes what the in-memory decoder restores,
// and that no window stays open either way.

#include <unistd.h>

#include <QApplication>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "codec/core/stream_decoder.h"
#include "codec/decompress_file.h"
#include "decode_budget.h"
#include "tests/support/top_level_windows.h"
#include "tests/support/whole_file.h"

namespace {

std::filesystem::path workDirectory;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The offscreen platform's notes on every window would drown the log.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static QApplication application(*argc, *argv);
    workDirectory = std::filesystem::temp_directory_path() /
                    ("decompress_file_fuzzer_" + std::to_string(::getpid()));
    std::filesystem::create_directories(workDirectory);
    std::atexit([] { std::filesystem::remove_all(workDirectory); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!fuzz::DecodesWithinBudget({data, size})) return 0;
    const std::string source = (workDirectory / "packed").string();
    const std::string destination = (workDirectory / "restored").string();
    qrvn_test::WriteWholeFile(source, std::span<const std::uint8_t>(data, size));
    std::filesystem::remove(destination);

    const std::int32_t result = codec::DecompressFile(source, destination);
    if (!qrvn_test::VisibleTopLevelWindows().empty()) std::abort();
    if (result == codec::kDecompressOk) {
        const auto written = qrvn_test::ReadWholeFile<std::vector<std::uint8_t>>(destination);
        const codec::StreamDecodeResult expected = codec::DecodeStream({data, size});
        if (expected.status != codec::DecodeStatus::Ok || written != expected.bytes) std::abort();
    } else {
        if (result != codec::kDecompressWrongSignature && result != codec::kDecompressCorruptStream) {
            std::abort();
        }
        if (std::filesystem::exists(destination)) std::abort();
    }
    return 0;
}
