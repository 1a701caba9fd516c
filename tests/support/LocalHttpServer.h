#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

// A small HTTP server on 127.0.0.1 for tests of the web fetch, never anything outside the
// machine. It answers every request with the same body (or the same whole response), or
// holds the connection and never answers, until it is destroyed.
class LocalHttpServer {
public:
    enum class Mode { Answer, Raw, Silent };

    LocalHttpServer(Mode mode, std::string body) : mode_(mode), body_(std::move(body)) {
        listener_ = Listen(port_);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        stop_ = true;
        thread_.join();
        for (int held : held_) ::close(held);
        ::close(listener_);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/policy.txt"; }

    // A loopback address where nothing listens: connections to it are refused.
    static std::string RefusedUrl() {
        int port = 0;
        ::close(Listen(port));
        return "http://127.0.0.1:" + std::to_string(port) + "/policy.txt";
    }

private:
    static int Listen(int& port) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd, 4);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        return fd;
    }

    void Serve() {
        while (!stop_) {
            pollfd waiting{listener_, POLLIN, 0};
            if (::poll(&waiting, 1, 20) <= 0) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            if (mode_ == Mode::Silent) {
                held_.push_back(client);
                continue;
            }
            ReadRequest(client);
            // No length: the body ends with the connection, so only the reader can limit it.
            const std::string answer =
                mode_ == Mode::Raw ? body_ : "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n" + body_;
            for (std::size_t sent = 0; sent < answer.size();) {
                const ssize_t n = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            ::close(client);
        }
    }

    void ReadRequest(int client) {
        std::string request;
        char chunk[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd readable{client, POLLIN, 0};
            if (::poll(&readable, 1, 1000) <= 0) return;
            const ssize_t n = ::recv(client, chunk, sizeof chunk, 0);
            if (n <= 0) return;
            request.append(chunk, static_cast<std::size_t>(n));
        }
    }

    Mode mode_;
    std::string body_;
    int port_ = 0;
    int listener_ = -1;
    std::atomic<bool> stop_{false};
    std::vector<int> held_;  // silent connections, closed at the end
    std::thread thread_;
};
