#pragma once
// Shared by the harnesses: the entry point libFuzzer calls, and a scratch folder for the ones
// whose code under test reads from a file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace rf::fuzz {

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// A folder of this process's own, emptied for each input.
inline std::filesystem::path Scratch() {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("railfill_fuzz_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Errors are expected by the thousand: keep them off the console.
inline void Quiet() {
    static bool done = [] {
        Log::SetEcho(false);
        return true;
    }();
    (void)done;
}

}  // namespace rf::fuzz
