#include "engine/platform/CurlWebFetch.h"

#include <curl/curl.h>

#include <algorithm>
#include <string_view>

#include "engine/core/Utf8.h"
#include "engine/platform/LinkOpener.h"

namespace engine {
namespace {

struct Transfer {
    WebReply* reply;
    std::size_t maxBytes;
    std::string body;
    bool tooLarge = false;
};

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
    if (body.find('\0') != std::string::npos || !IsUtf8(body)) return "the answer is not UTF-8 text";
    return {};
}

// Called often while a transfer waits, so a cancel ends it quickly.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->reply->cancelled() ? 1 : 0;
}

void Fetch(const std::string& url, WebReply& reply, const CurlWebFetch::Limits& limits) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        reply.Finish(false, {}, "curl could not start");
        return;
    }
    Transfer transfer{&reply, limits.maxBytes, {}};
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectMilliseconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalMilliseconds);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // timeouts without signals, safe in a thread
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    const CURLcode result = curl_easy_perform(curl);
    const char* contentType = nullptr;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &contentType);
    const std::string notText = result == CURLE_OK ? NotText(contentType, transfer.body) : std::string();
    curl_easy_cleanup(curl);
    if (result == CURLE_OK && notText.empty()) {
        reply.Finish(true, std::move(transfer.body), {});
    } else if (result == CURLE_OK) {
        reply.Finish(false, {}, notText);
    } else if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        reply.Finish(false, {}, "the answer is larger than " + std::to_string(limits.maxBytes) + " bytes");
    } else {
        reply.Finish(false, {}, error[0] ? std::string(error) : std::string(curl_easy_strerror(result)));
    }
}

}  // namespace

CurlWebFetch::CurlWebFetch(std::function<bool()> reachable, Limits limits)
    : reachable_(std::move(reachable)), limits_(limits) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

CurlWebFetch::~CurlWebFetch() {
    for (Worker& worker : workers_) worker.reply->Cancel();
    for (Worker& worker : workers_) worker.thread.join();
    curl_global_cleanup();
}

void CurlWebFetch::JoinFinished() {
    std::erase_if(workers_, [](Worker& worker) {
        if (!worker.reply->done()) return false;
        worker.thread.join();
        return true;
    });
}

std::shared_ptr<WebReply> CurlWebFetch::GetText(const std::string& url) {
    JoinFinished();
    auto reply = std::make_shared<WebReply>();
    if (!LinkOpener::IsWebLink(url)) {
        reply->Finish(false, {}, "only http and https links are fetched");
        return reply;
    }
    // The worker keeps its own copies: the reply outlives whichever side lets go first.
    workers_.push_back({reply, std::thread([url, reply, limits = limits_] { Fetch(url, *reply, limits); })});
    return reply;
}

}  // namespace engine
