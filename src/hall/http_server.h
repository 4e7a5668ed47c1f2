#pragma once
// The hall's HTTP server: Boost.Beast over Asio, made to face hostile clients. A few threads
// hold every connection without blocking; a request's headers and its body each have a
// deadline; headers are bounded in size and count (431) and a body by its Content-Length before
// it is read (413). Routes run on worker threads, the slow ones on a pool of their own, so a
// replay never holds up a read of the boards.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "hall/http_message.h"

struct HttpLimits {
    size_t header_bytes = 16 * 1024;
    size_t header_count = 64;
    size_t body_bytes = 256 * 1024;
    // The whole header, from when the server waits for it (a kept-alive connection included).
    std::chrono::milliseconds header_deadline{10000};
    std::chrono::milliseconds body_deadline{20000};
    std::chrono::milliseconds write_deadline{30000};
    std::chrono::milliseconds linger{2000};  // reading what follows a refusal, before closing
};

class HttpRoutes {
  public:
    virtual ~HttpRoutes() = default;
    // Seen once the headers are in, before any body is read: an answer refuses the request.
    virtual std::optional<HttpResponse> screen(const HttpRequest& head) = 0;
    // True for requests that may take long (they run on the slow pool).
    virtual bool slow(const HttpRequest& request) const = 0;
    virtual HttpResponse answer(const HttpRequest& request) = 0;
    // Called on every answer, the server's own refusals included.
    virtual void finish(HttpResponse& response) = 0;
};

class HttpServer {
  public:
    HttpServer(HttpRoutes& routes, const HttpLimits& limits, size_t workers, size_t slow_workers);
    ~HttpServer();
    // The port it listens on (the free one chosen for 0), or -1 with `error`.
    int listen(const std::string& host, int port, std::string& error);
    // Serves until SIGINT or SIGTERM; `io_threads` threads hold the connections.
    void run(size_t io_threads);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
