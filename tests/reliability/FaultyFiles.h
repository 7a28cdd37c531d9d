#pragma once
// Faults in the file system as SQLite sees it, injected through the system
// calls of its default (unix) VFS: a read-only mount, a disk that fills up,
// a file that cannot be opened for writing. Scoped: the calls are restored
// when the object goes. Faults apply only to paths below `dir` (opens) or to
// every file (writes), so one test's faults never reach another's files.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace rf::reliability {

class FaultyFiles {
public:
    struct Faults {
        std::string readOnlyBelow;        // writes to or creation of files here fail with EROFS
        std::vector<std::string> denied;  // opening these for writing fails with EACCES
        long long writeBudget = -1;       // bytes that may still be written before ENOSPC; -1: unlimited
    };

    explicit FaultyFiles(Faults faults) {
        Active() = this;
        m_faults = std::move(faults);
        m_vfs = sqlite3_vfs_find(nullptr);
        Hook("open", reinterpret_cast<sqlite3_syscall_ptr>(&Open));
        Hook("write", reinterpret_cast<sqlite3_syscall_ptr>(&Write));
        Hook("pwrite", reinterpret_cast<sqlite3_syscall_ptr>(&PWrite));
        Hook("pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&PWrite));
        Hook("ftruncate", reinterpret_cast<sqlite3_syscall_ptr>(&FTruncate));
        Hook("fallocate", reinterpret_cast<sqlite3_syscall_ptr>(&FAllocate));
        Hook("unlink", reinterpret_cast<sqlite3_syscall_ptr>(&Unlink));
    }
    ~FaultyFiles() {
        for (const auto& name : m_hooked) m_vfs->xSetSystemCall(m_vfs, name.c_str(), nullptr);
        Active() = nullptr;
    }
    FaultyFiles(const FaultyFiles&) = delete;
    FaultyFiles& operator=(const FaultyFiles&) = delete;

    // How many calls were refused, to show a test reached the fault.
    int Refused() const { return m_refused; }

private:
    static FaultyFiles*& Active() {
        static FaultyFiles* active = nullptr;
        return active;
    }

    void Hook(const char* name, sqlite3_syscall_ptr replacement) {
        if (!m_vfs->xGetSystemCall(m_vfs, name)) return;  // not in this build of SQLite
        m_vfs->xSetSystemCall(m_vfs, name, replacement);
        m_hooked.push_back(name);
    }

    bool Below(const char* path) const {
        const std::string& dir = m_faults.readOnlyBelow;
        return !dir.empty() && std::string(path).rfind(dir, 0) == 0;
    }

    int Refuse(int error) {
        ++m_refused;
        errno = error;
        return -1;
    }

    // Spends the write budget; false when the disk is full.
    bool Spend(size_t bytes) {
        if (m_faults.writeBudget < 0) return true;
        if (static_cast<long long>(bytes) > m_faults.writeBudget) return false;
        m_faults.writeBudget -= static_cast<long long>(bytes);
        return true;
    }

    static int Open(const char* path, int flags, int mode) {
        FaultyFiles* f = Active();
        bool writing = (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
        if (writing && f->Below(path)) return f->Refuse(EROFS);
        if (writing)
            for (const auto& d : f->m_faults.denied)
                if (d == path) return f->Refuse(EACCES);
        return ::open(path, flags, mode);
    }
    static ssize_t Write(int fd, const void* buf, size_t n) {
        if (!Active()->Spend(n)) return Active()->Refuse(ENOSPC);
        return ::write(fd, buf, n);
    }
    static ssize_t PWrite(int fd, const void* buf, size_t n, off_t at) {
        if (!Active()->Spend(n)) return Active()->Refuse(ENOSPC);
        return ::pwrite(fd, buf, n, at);
    }
    static int FTruncate(int fd, off_t size) {
        struct stat st;
        if (fstat(fd, &st) == 0 && size > st.st_size &&
            !Active()->Spend(static_cast<size_t>(size - st.st_size)))
            return Active()->Refuse(ENOSPC);
        return ::ftruncate(fd, size);
    }
    static int FAllocate(int fd, off_t at, off_t len) {
        if (!Active()->Spend(static_cast<size_t>(len))) return Active()->Refuse(ENOSPC);
        return ::posix_fallocate(fd, at, len);
    }
    static int Unlink(const char* path) {
        if (Active()->Below(path)) return Active()->Refuse(EROFS);
        return ::unlink(path);
    }

    Faults m_faults;
    sqlite3_vfs* m_vfs = nullptr;
    std::vector<std::string> m_hooked;
    int m_refused = 0;
};

}  // namespace rf::reliability
