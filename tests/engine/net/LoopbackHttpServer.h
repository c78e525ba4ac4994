/*
 * Accepts connections on one background thread and answers them one at a time, so that tests can
 * use real sockets without leaving the machine. The constructor opens the listener and learns its
 * port before starting the thread, and the destructor stops the thread before closing what it
 * used. Connections for the hanging path are kept open in a list, and a counter under a mutex
 * tells a waiting test that one has arrived.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::test {

// A tiny HTTP server on 127.0.0.1 for the libcurl transport's tests. Paths: /ok answers 200
// with "hello", /missing 404, /hang accepts and never answers until the server stops.
class LoopbackHttpServer {
public:
    LoopbackHttpServer() {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener, 8);
        // The port was left at zero, so the system picked a free one at bind; it is read back here
        // for Url to use. This lets several test processes run side by side.
        socklen_t length = sizeof address;
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        // The thread starts last because Serve uses the listener at once.
        thread = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer() {
        // The order matters: once the thread has been joined, nothing else touches the list or the
        // listener, so both can be closed without a lock.
        stopping = true;
        thread.join();
        for (const int connection : hanging) {
            close(connection);
        }
        close(listener);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Blocks until a request for /hang has arrived; false if none came within the limit.
    bool WaitForHangingRequest(std::chrono::seconds limit = std::chrono::seconds(60)) {
        std::unique_lock lock(mutex);
        // The predicate is checked before waiting, so a request that arrived earlier is not
        // missed.
        return arrived.wait_for(lock, limit, [this] { return hangingCount > 0; });
    }

private:
    void Serve() {
        while (!stopping) {
            pollfd ready{listener, POLLIN, 0};
            // The wait is limited to 20 ms so that the loop looks at the stop flag regularly; a
            // plain accept could block the destructor's join for good.
            if (poll(&ready, 1, 20) <= 0) {
                continue;
            }
            const int connection = accept(listener, nullptr, nullptr);
            if (connection >= 0) {
                Answer(connection);
            }
        }
    }

    void Answer(int connection) {
        std::string request;
        char buffer[1024];
        // TCP may deliver the request in pieces, so reading goes on until the blank line that ends
        // the headers. If the client closes first or the read fails, the connection is dropped
        // unanswered.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) {
                close(connection);
                return;
            }
            request.append(buffer, static_cast<std::size_t>(got));
        }
        // The space after the path makes the match exact: a path such as /hanging would get the
        // 404.
        if (request.starts_with("GET /hang ")) {
            hanging.push_back(connection);
            // The list belongs to the server thread until the join, but the counter is also read
            // by the waiting test and needs the lock.
            const std::lock_guard lock(mutex);
            ++hangingCount;
            arrived.notify_all();
            return;
        }
        const bool ok = request.starts_with("GET /ok ");
        const std::string body = ok ? "hello" : "not here";
        const std::string reply = std::string(ok ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found") +
                                  "\r\nContent-Length: " + std::to_string(body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + body;
        // MSG_NOSIGNAL turns a write to a client that has already gone into an error instead of a
        // SIGPIPE, which would end the whole test process.
        send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
        close(connection);
    }

    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::vector<int> hanging;
    std::mutex mutex;
    std::condition_variable arrived;
    int hangingCount = 0;
    std::thread thread;
};

} // namespace engine::test
