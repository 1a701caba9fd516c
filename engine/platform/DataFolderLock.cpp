#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kFileName = "instance.lock";

void WarnUnlocked(const std::filesystem::path& file, const std::string& why) {
    Log::Warning("data folder: cannot lock " + file.string() + " (" + why +
                 "); going on without it, so another copy is not kept off this folder");
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        WarnUnlocked(file, error.message());
        return;
    }
    // Not inherited by a program the game starts (a browser for a link), which would
    // otherwise keep the folder locked after the game has gone.
    file_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file_ < 0) {
        WarnUnlocked(file, std::strerror(errno));
        return;
    }
    if (flock(file_, LOCK_EX | LOCK_NB) == 0) return;
    const int why = errno;
    close(file_);
    file_ = -1;
    if (why == EWOULDBLOCK) {
        heldElsewhere_ = true;
    } else {
        WarnUnlocked(file, std::strerror(why));
    }
}

DataFolderLock::~DataFolderLock() {
    if (file_ >= 0) close(file_);
}

}  // namespace engine
