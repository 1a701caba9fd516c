/*
 * Fetches text from web links in background threads, through a libcurl that is loaded at run time
 * when first needed. GetText checks the link, loads the library on the caller's thread and starts
 * one worker per request; the worker runs Fetch and delivers the outcome through the shared
 * WebReply. Curl's callbacks enforce the size limit and notice a cancel while the transfer runs.
 * Workers borrow the loaded library, so they are joined before it goes away.
 */
#include "engine/platform/CurlWebFetch.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/platform/LinkOpener.h"

namespace engine {

// The few libcurl calls the fetches make, found in the library once it is loaded.
class CurlLibrary {
public:
    // RTLD_NOW resolves the library's own symbols at load, so a missing dependency shows up here
    // and not in the middle of a fetch. RTLD_LOCAL keeps its symbols from serving libraries loaded
    // later.
    explicit CurlLibrary(const std::string& file) : handle_(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        if (!handle_) {
            const char* reason = dlerror();
            error_ = "libcurl cannot be loaded (" + std::string(reason ? reason : file) + ")";
            return;
        }
        // The chain stops at the first function that is missing, so error_ names that one.
        const bool found = Find(global_init, "curl_global_init") && Find(global_cleanup, "curl_global_cleanup") &&
                           Find(easy_init, "curl_easy_init") && Find(easy_setopt, "curl_easy_setopt") &&
                           Find(easy_perform, "curl_easy_perform") && Find(easy_getinfo, "curl_easy_getinfo") &&
                           Find(easy_cleanup, "curl_easy_cleanup") && Find(easy_strerror, "curl_easy_strerror");
        if (found && global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) return;
        // Empty here means that every function was found and global_init itself failed.
        if (error_.empty()) error_ = "libcurl " + file + " could not start";
        dlclose(handle_);
        // The null handle tells the destructor to skip global_cleanup and a second dlclose. The
        // function pointers may still be set but no longer point into a loaded library, so error()
        // must be checked before any call.
        handle_ = nullptr;
    }
    ~CurlLibrary() {
        if (!handle_) return;
        global_cleanup();
        dlclose(handle_);
    }
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

    // Empty once loaded and started.
    const std::string& error() const { return error_; }

    // The types come from curl's header, while decltype does not evaluate its operand, so these
    // declarations need no link to libcurl.
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_global_cleanup) global_cleanup = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;

private:
    template <class Function>
    bool Find(Function& function, const char* name) {
        function = reinterpret_cast<Function>(dlsym(handle_, name));
        if (!function) error_ = std::string("libcurl has no ") + name;
        return function != nullptr;
    }

    void* handle_;
    std::string error_;
};

namespace {

// What curl's callbacks share with Fetch. It lives on the stack of Fetch, which is enough because
// easy_perform returns after the last callback.
struct Transfer {
    WebReply* reply;
    std::size_t maxBytes;
    std::string body;
    bool tooLarge = false;
};

// Curl may deliver the body in many pieces, so the limit is checked against the running total. A
// body of exactly maxBytes passes; the piece that would go beyond it is not stored. tooLarge lets
// Fetch tell this stop from other write errors.
std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.maxBytes) {
        transfer.tooLarge = true;
        return 0;  // curl stops with a write error
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// Why a received body is no text to show, or empty when it is one. A server that names no
// type is taken at its bytes.
std::string NotText(const char* contentType, const std::string& body) {
    if (contentType && std::string_view(contentType).substr(0, 5) != "text/") {
        return "the answer is " + std::string(contentType) + ", not text";
    }
    // A zero byte is valid UTF-8, so it needs its own test.
    if (body.find('\0') != std::string::npos || !IsUtf8(body)) return "the answer is not UTF-8 text";
    return {};
}

// Called often while a transfer waits, so a cancel ends it quickly.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero return makes curl abort the transfer.
    return static_cast<Transfer*>(user)->reply->cancelled() ? 1 : 0;
}

// Runs one transfer from start to end on the worker's thread and finishes the reply once on each
// path, including when no handle can be made.
void Fetch(const CurlLibrary& api, const std::string& url, WebReply& reply, const CurlWebFetch::Limits& limits) {
    CURL* curl = api.easy_init();
    if (!curl) {
        reply.Finish(false, {}, "curl could not start");
        return;
    }
    Transfer transfer{&reply, limits.maxBytes, {}};
    // Starts empty so that the end of the function can tell whether curl wrote a message. The
    // buffer has to stay alive until the handle is cleaned up.
    char error[CURL_ERROR_SIZE] = {};
    api.easy_setopt(curl, CURLOPT_URL, url.c_str());
    api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    api.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    api.easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    api.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectMilliseconds);
    api.easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalMilliseconds);
    // Lets curl give up early when the server announces a size over the limit; Receive covers
    // answers whose size is not known beforehand.
    api.easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    // Turns HTTP statuses of 400 and above into failures, so a server's error page is not taken
    // for the text.
    api.easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // timeouts without signals, safe in a thread
    api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, Receive);
    api.easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Curl calls the progress function just when this is switched off, and cancelling depends on
    // it.
    api.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    api.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    api.easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    api.easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    const CURLcode result = api.easy_perform(curl);
    const char* contentType = nullptr;
    api.easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &contentType);
    // The content type belongs to the curl handle, so it has to be used before easy_cleanup;
    // NotText returns its own string.
    const std::string notText = result == CURLE_OK ? NotText(contentType, transfer.body) : std::string();
    api.easy_cleanup(curl);
    if (result == CURLE_OK && notText.empty()) {
        reply.Finish(true, std::move(transfer.body), {});
    } else if (result == CURLE_OK) {
        reply.Finish(false, {}, notText);
    } else if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        reply.Finish(false, {}, "the answer is larger than " + std::to_string(limits.maxBytes) + " bytes");
    } else {
        // The buffer's text is more specific than the general one for the code, but curl does not
        // fill it for every error.
        reply.Finish(false, {}, error[0] ? std::string(error) : std::string(api.easy_strerror(result)));
    }
}

}  // namespace

CurlWebFetch::CurlWebFetch(std::function<bool()> reachable, Limits limits, std::string library)
    : reachable_(std::move(reachable)), limits_(limits), library_(std::move(library)) {}

CurlWebFetch::~CurlWebFetch() {
    // All are cancelled before the first join, so the transfers wind down side by side and not one
    // after another.
    for (Worker& worker : workers_) worker.reply->Cancel();
    for (Worker& worker : workers_) worker.thread.join();
}

// Reaps workers whose reply is done. The join waits at most for the thread's last steps after
// Finish, and it must come before the erase, since destroying a joinable std::thread ends the
// program.
void CurlWebFetch::JoinFinished() {
    std::erase_if(workers_, [](Worker& worker) {
        if (!worker.reply->done()) return false;
        worker.thread.join();
        return true;
    });
}

std::shared_ptr<WebReply> CurlWebFetch::GetText(const std::string& url) {
    // Each new request clears out earlier workers, so finished threads do not pile up over a long
    // run.
    JoinFinished();
    auto reply = std::make_shared<WebReply>();
    if (!LinkOpener::IsWebLink(url)) {
        reply->Finish(false, {}, "only http and https links are fetched");
        return reply;
    }
    // Loaded here, on the caller's thread: starting libcurl is not safe beside other threads.
    if (!curl_) {
        curl_ = std::make_unique<CurlLibrary>(library_);
        if (!curl_->error().empty()) Log::Error(curl_->error() + "; texts from the web are not fetched");
    }
    if (!curl_->error().empty()) {
        reply->Finish(false, {}, curl_->error());
        return reply;
    }
    // The worker keeps its own copies: the reply outlives whichever side lets go first.
    const CurlLibrary& api = *curl_;
    // The library is captured by reference, which holds because the destructor joins the workers
    // before the members are destroyed.
    workers_.push_back({reply, std::thread([&api, url, reply, limits = limits_] { Fetch(api, url, *reply, limits); })});
    return reply;
}

}  // namespace engine
