/*
 * Speaks HTTP over a plain loopback socket, so a test can send malformed or partial requests. A
 * connection that cannot be opened keeps fd_ at -1, and reading stops at the deadline, at a close
 * or once the announced body is complete.
 */
#include "raw_http.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

RawConnection::RawConnection(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<uint16_t>(port));
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) ::close(fd_);
}

bool RawConnection::send(const std::string& bytes) {
    for (size_t sent = 0; sent < bytes.size();) {
        // A send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return instead of a SIGPIPE that would end the test.
        const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

RawAnswer RawConnection::read_answer(int wait_ms) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::milliseconds(wait_ms);
    std::string in;
    size_t head_end = std::string::npos, want = std::string::npos;
    while (Clock::now() < end && (want == std::string::npos || in.size() < want)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) break;
        char buf[8192];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) break;
        in.append(buf, static_cast<size_t>(n));
        if (head_end == std::string::npos &&
            (head_end = in.find("\r\n\r\n")) != std::string::npos) {
            const size_t cl = in.find("\r\nContent-Length: ");
            // 18 is the length of the searched text. A head ending at 100 with a length of 12
            // gives 100 + 4 + 12 = 116 bytes; without the header the body counts as empty.
            want = head_end + 4 +
                   (cl < head_end ? std::strtoul(in.c_str() + cl + 18, nullptr, 10) : 0);
        }
    }
    RawAnswer a;
    if (head_end == std::string::npos || in.compare(0, 5, "HTTP/") != 0) return a;
    // The status code starts after the nine characters of "HTTP/1.1 ".
    a.status = std::atoi(in.c_str() + 9);
    a.head = in.substr(0, head_end);
    a.body = in.substr(head_end + 4);
    return a;
}

RawAnswer raw_exchange(int port, const std::string& request, int wait_ms) {
    RawConnection c(port);
    if (!c.open()) return {};
    // The result is not checked, because the server may have answered before it stopped reading.
    c.send(request);
    return c.read_answer(wait_ms);
}
