#pragma once

#include <unistd.h>
#include <utility>

namespace bp::platform {

// Owns a file descriptor and closes it (dropping any lock it holds) on every
// way out of the scope. A negative descriptor, a failed open, is held as it is
// and never closed.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    // Gives the descriptor up to the caller, who closes it.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

} // namespace bp::platform
