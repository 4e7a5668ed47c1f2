#pragma once
// HTTP as a hostile client speaks it: bytes sent exactly as given, one answer read back.
#include <string>

struct RawAnswer {
    int status = 0;    // 0: the connection closed without an answer
    std::string head;  // status line and headers
    std::string body;
};

// Sends `request` to 127.0.0.1:port and reads one answer (waiting at most `wait_ms`).
RawAnswer raw_exchange(int port, const std::string& request, int wait_ms = 5000);

// An open loopback connection, closed when it goes.
class RawConnection {
  public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool open() const { return fd_ >= 0; }
    bool send(const std::string& bytes);  // false once the server has closed it
    RawAnswer read_answer(int wait_ms);

  private:
    int fd_ = -1;
};
