#include "engine/platform/RotatingFile.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

// The file open for appending, with its size at the time.
class AppendHandle {
public:
    explicit AppendHandle(const std::filesystem::path& file)
        : fd_(open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644)) {
        struct stat info {};
        if (fd_ >= 0 && fstat(fd_, &info) == 0) size_ = info.st_size;
        else error_ = LastError();
    }
    ~AppendHandle() {
        if (fd_ >= 0) close(fd_);
    }
    AppendHandle(const AppendHandle&) = delete;
    AppendHandle& operator=(const AppendHandle&) = delete;

    // Why it did not open.
    std::error_code error() const { return error_; }
    std::uintmax_t size() const { return static_cast<std::uintmax_t>(size_); }

    // Writes all of `bytes`, or takes back what it wrote of them: a full disk takes part of
    // a write and refuses the rest.
    std::error_code Write(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t wrote = write(fd_, bytes.data(), bytes.size());
            if (wrote < 0 && errno == EINTR) continue;
            if (wrote < 0) {
                const std::error_code failed = LastError();
                return ftruncate(fd_, size_) == 0 ? failed : LastError();
            }
            bytes.remove_prefix(static_cast<std::size_t>(wrote));
        }
        return {};
    }

private:
    int fd_;
    off_t size_ = 0;
    std::error_code error_;
};

}  // namespace

RotatingFile::RotatingFile(std::filesystem::path file, std::uintmax_t maxBytes)
    : file_(std::move(file)), older_(file_.string() + ".1"), maxBytes_(maxBytes) {}

std::error_code RotatingFile::Append(std::string_view lines) {
    std::error_code ignored;  // a folder that cannot be made shows when the file does not open
    std::filesystem::create_directories(file_.parent_path(), ignored);
    {
        const AppendHandle out(file_);
        if (out.error()) return out.error();
        if (out.size() == 0 || out.size() + lines.size() <= maxBytes_) return out.Write(lines);
    }
    if (std::rename(file_.c_str(), older_.c_str()) != 0) return LastError();
    const AppendHandle fresh(file_);
    return fresh.error() ? fresh.error() : fresh.Write(lines);
}

}  // namespace engine
