/*
 * Loads a file through one descriptor, checking its type and size before allocating and watching
 * the limit again while reading. The size from fstat sets the buffer, but the read loop trusts
 * only end of file, so a file that grows or shrinks meanwhile still gives the bytes actually read.
 * Failures after opening close the descriptor, then leave through failed, which drops partial
 * content.
 */
#include "platform/read_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static ReadResult failed(ReadResult result, std::string& content, std::string& cause, std::string text)
{
    content.clear();
    cause = std::move(text);
    return result;
}

ReadResult readWholeFile(const std::string& path, size_t limit, std::string& content, std::string& cause)
{
    // Non-blocking, so that opening a FIFO with no writer returns at once.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failed(ReadResult::CannotOpen, content, cause, "cannot open the file");
    struct stat status {};
    // Asked of the open descriptor, not the path, so the answer holds for the very file read
    // below.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return failed(ReadResult::NotRegular, content, cause, "it is not a regular file");
    }
    const std::string tooLarge = "it is larger than " + std::to_string(limit) + " bytes";
    if (static_cast<unsigned long long>(status.st_size) > limit) {
        close(fd);
        return failed(ReadResult::TooLarge, content, cause, tooLarge);
    }
    content.assign(static_cast<size_t>(status.st_size), '\0');
    size_t filled = 0;
    // One byte past the size seen, to notice a file that grew meanwhile.
    char probe = 0;
    // With 10 bytes expected, the reads fill content, then one goes to probe: 0 ends the loop,
    // while an 11th byte is appended if the limit allows and probing goes on.
    for (;;) {
        char* into = filled < content.size() ? content.data() + filled : &probe;
        const size_t room = filled < content.size() ? content.size() - filled : 1;
        const ssize_t n = read(fd, into, room);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n < 0) {
            // Taken before close, which may change errno.
            const std::string text = std::strerror(errno);
            close(fd);
            return failed(ReadResult::ReadError, content, cause, text);
        }
        if (n == 0)
            break;
        if (into == &probe) {
            if (content.size() >= limit) {
                close(fd);
                return failed(ReadResult::TooLarge, content, cause, tooLarge);
            }
            content.push_back(probe);
        }
        filled += static_cast<size_t>(n);
    }
    close(fd);
    // Cuts the zero bytes left at the end when the file shrank after fstat.
    content.resize(filled);
    return ReadResult::Read;
}

bool isRegularFile(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}
