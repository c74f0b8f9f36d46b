// Writes the valid streams of the decoder's tests, one file each, into the
// folder given: the seed corpus of the fuzz targets (fuzz/corpus/streams).

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "codec/stream_cases.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    std::filesystem::create_directories(argv[1]);
    for (const codec_test::ValidStream& valid : codec_test::ValidStreams()) {
        std::ofstream((std::filesystem::path(argv[1]) / (valid.name + ".qs")).string(), std::ios::binary)
            .write(reinterpret_cast<const char*>(valid.stream.data()),
                   static_cast<std::streamsize>(valid.stream.size()));
    }
    return 0;
}
