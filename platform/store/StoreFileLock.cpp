#include "platform/store/StoreFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

int OpenForLock(const std::filesystem::path& file) {
    // Not O_CREAT first: a file that exists but cannot be written is still a
    // file to lock, and a read-only folder must not turn into "cannot create".
    int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    }
    if (fd < 0 && errno == ELOOP) {  // a link to the store: lock what it names
        fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    }
    if (fd < 0 && errno == ENOENT) fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    return fd;
}

}  // namespace

StoreFileLock::Taking StoreFileLock::Take(const std::filesystem::path& file) {
    const int fd = OpenForLock(file);
    if (fd < 0) {
        const int error = errno;
        // Nothing can be made there, or this process may not open what is
        // there: no game of this user can be writing it, and opening the
        // store will say what is wrong with it.
        if (error == ENOENT || error == EACCES || error == EROFS || error == EPERM) {
            return {StoreFileLock(-1), Refusal::None, {}, 0};
        }
        return {std::nullopt, Refusal::Unreachable, std::strerror(error), error};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return {std::nullopt, Refusal::InUse, "another game has it open", error};
        return {std::nullopt, Refusal::Unreachable, std::strerror(error), error};
    }
    return {StoreFileLock(fd), Refusal::None, {}, 0};
}

StoreFileLock::StoreFileLock(int fd) : _fd(fd) {
    struct stat held;
    if (_fd >= 0 && ::fstat(_fd, &held) == 0) {
        _device = held.st_dev;
        _inode = held.st_ino;
    }
}

StoreFileLock::StoreFileLock(StoreFileLock&& other) noexcept
    : _fd(std::exchange(other._fd, -1)), _device(other._device), _inode(other._inode) {}

StoreFileLock& StoreFileLock::operator=(StoreFileLock&& other) noexcept {
    if (this != &other) {
        if (_fd >= 0) ::close(_fd);
        _fd = std::exchange(other._fd, -1);
        _device = other._device;
        _inode = other._inode;
    }
    return *this;
}

StoreFileLock::~StoreFileLock() {
    if (_fd >= 0) ::close(_fd);
}

bool StoreFileLock::StillNames(const std::filesystem::path& file) const {
    if (_fd < 0) return true;
    struct stat named;
    if (::stat(file.c_str(), &named) != 0) return false;
    return named.st_dev == _device && named.st_ino == _inode;
}
