#pragma once
// Reading a file that came from outside (a level pack, --ads, a remote folder, a script, a sound).
// Only a regular file within a size limit is read: a FIFO would block forever and a link to a
// device such as /dev/zero would read until memory runs out.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace rf {

inline constexpr size_t kMaxJsonFileBytes = 16u << 20;
inline constexpr size_t kMaxAudioFileBytes = 32u << 20;
inline constexpr size_t kMaxTextFileBytes = kMaxJsonFileBytes;

class InputFileError : public std::runtime_error {
public:
    InputFileError(const std::string& path, const std::string& problem)
        : std::runtime_error(path + ": " + problem), m_problem(problem) {}
    const std::string& Problem() const { return m_problem; }

private:
    std::string m_problem;
};

// The whole file; throws InputFileError naming the path when it is missing, unreadable, not a
// regular file or larger than `maxBytes`.
std::string ReadInputFile(const std::string& path, size_t maxBytes);

}  // namespace rf
