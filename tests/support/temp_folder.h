#pragma once
// A fresh folder per test, removed afterwards, with helpers to put bytes in
// files and read them back. A parameterised test adds
// ::testing::WithParamInterface to it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "tests/support/bytes.h"
#include "tests/support/whole_file.h"

namespace qrvn_test {

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> serial{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("qrvn_test_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    void WriteFile(const std::string& name, std::string_view bytes) const { WriteWholeFile(PathOf(name), bytes); }
    void WriteFile(const std::string& name, const Bytes& bytes) const { WriteWholeFile(PathOf(name), bytes); }
    std::string ReadFile(const std::string& name) const { return ReadWholeFile(PathOf(name)); }
    Bytes ReadBytes(const std::string& name) const { return ReadWholeFile<Bytes>(PathOf(name)); }

    bool Exists(const std::string& name) const {
        std::error_code ignored;
        return std::filesystem::exists(std::filesystem::symlink_status(PathOf(name), ignored));
    }
    // Every name in the folder.
    std::set<std::string> NamesInFolder() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) names.insert(entry.path().filename());
        return names;
    }
    // Empties the folder, between the cases of one test.
    void ClearFolder() const {
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) std::filesystem::remove_all(entry.path());
    }

    std::filesystem::path dir_;
};

}  // namespace qrvn_test
