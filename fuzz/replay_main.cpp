// Runs a fuzz target's checks over saved inputs, without libFuzzer: every
// file in the folders given, once each. Lets the seed corpus and any input
// a fuzzer once failed on run as plain tests in every build.
//
//   TARGET_replay FOLDER...

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <vector>

#include "tests/support/whole_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);
    std::set<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
            if (entry.is_regular_file()) inputs.insert(entry.path());
        }
    }
    for (const std::filesystem::path& input : inputs) {
        const auto bytes = qrvn_test::ReadWholeFile<std::vector<std::uint8_t>>(input);
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::printf("%zu inputs replayed\n", inputs.size());
    return inputs.empty() ? 1 : 0;
}
