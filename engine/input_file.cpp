#include "engine/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rf {

namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string SizeText(size_t bytes) {
    if (bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    return std::to_string(bytes) + " bytes";
}

// Closes the descriptor on every way out.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::string ReadInputFile(const std::string& path, size_t maxBytes) {
    auto fail = [&](const std::string& why) { throw InputFileError(path, why); };
    struct stat st {};
    // stat never blocks, so what the path is can be known before it is opened.
    if (::stat(path.c_str(), &st) != 0) fail("cannot be read");
    if (!S_ISREG(st.st_mode)) fail("is " + KindOf(st.st_mode) + ", not a regular file");
    // Non-blocking, so that a file swapped for a FIFO after the check still cannot hang the open.
    Fd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (f.fd < 0) fail("cannot be read (" + std::string(std::strerror(errno)) + ")");
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) fail("is not a regular file");
    if (static_cast<unsigned long long>(st.st_size) > maxBytes)
        fail("is larger than the limit of " + SizeText(maxBytes));
    std::string out;
    out.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(f.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail("cannot be read (" + std::string(std::strerror(errno)) + ")");
        if (n == 0) break;
        // The file may grow while it is read.
        if (out.size() + static_cast<size_t>(n) > maxBytes) fail("is larger than the limit of " + SizeText(maxBytes));
        out.append(buffer, static_cast<size_t>(n));
    }
    return out;
}

}  // namespace rf
