/*
 * Gives a test an empty folder of its own, with helpers that build paths and write or read whole
 * files in it.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with the object.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace rf::testing {

class TestFolder {
public:
    TestFolder() {
        // Shared by all objects in the process; with the process id in the name, test programs
        // running side by side stay apart too.
        static std::atomic<int> counter{0};
        m_path = std::filesystem::temp_directory_path() /
                 ("railfill_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // An earlier process with the same id may have left a folder behind.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TestFolder() {
        std::error_code ec;
        // The error_code form does not throw on a failed removal, which matters in a destructor.
        std::filesystem::remove_all(m_path, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    std::string Path() const { return m_path.string(); }
    std::string File(const std::string& name) const { return (m_path / name).string(); }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(m_path / name, std::ios::binary) << text;
    }
    // A missing file reads as an empty text.
    std::string Read(const std::string& name) const {
        std::ifstream in(m_path / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

private:
    std::filesystem::path m_path;
};

}  // namespace rf::testing
