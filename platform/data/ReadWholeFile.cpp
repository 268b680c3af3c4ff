/*
 * Reads a file to its end, with the size from fstat only a first guess for the buffer.
 */
#include "platform/data/ReadWholeFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    struct stat status {};
    const bool sized = ::fstat(descriptor, &status) == 0 && status.st_size > 0;
    // Room for the whole file at once; one that grows meanwhile is still read to its end.
    std::string bytes(sized ? static_cast<std::size_t>(status.st_size) : 0, '\0');
    std::size_t size = 0;
    ssize_t got = 0;
    do {
        // A 10-byte file fills its buffer, which then grows to 4106 so that the next read can
        // return 0.
        if (size == bytes.size()) bytes.resize(size + 4096);
        got = ::read(descriptor, bytes.data() + size, bytes.size() - size);
        if (got > 0) size += static_cast<std::size_t>(got);
    } while (got > 0 || (got < 0 && errno == EINTR));
    // close may overwrite the errno of a failed read.
    const int kept = errno;
    ::close(descriptor);
    errno = kept;
    if (got < 0) return std::nullopt;
    // Cuts the unused tail; an empty file gives an empty string, not nothing.
    bytes.resize(size);
    return bytes;
}
