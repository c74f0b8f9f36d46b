#pragma once
// What may stand at a name that a file is about to be written to, put there
// beforehand: the writer must replace it, never write through it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

namespace qrvn_test {

enum class Squatter { SymbolicLink, HardLink, NamedPipe };

constexpr Squatter kEverySquatter[] = {Squatter::SymbolicLink, Squatter::HardLink, Squatter::NamedPipe};

inline const char* NameOf(Squatter squatter) {
    switch (squatter) {
        case Squatter::SymbolicLink: return "symbolic link";
        case Squatter::HardLink: return "hard link";
        case Squatter::NamedPipe: return "named pipe";
    }
    return "?";
}

// Puts a link to target, or a named pipe, at the path.
inline void PutAt(const std::filesystem::path& at, Squatter squatter, const std::filesystem::path& target) {
    switch (squatter) {
        case Squatter::SymbolicLink: std::filesystem::create_symlink(target, at); break;
        case Squatter::HardLink: std::filesystem::create_hard_link(target, at); break;
        case Squatter::NamedPipe: ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); break;
    }
}

}  // namespace qrvn_test
