/*
 * Carries each connection through a loop of header, screening, body, answer and write, with
 * asynchronous calls on the io threads. A Connection has its handlers run on its own strand and
 * lives through the shared pointer held by its pending callbacks, so it is freed when none is
 * left. The answer itself is made off the strand, on one of two worker pools, and posted back.
 * Answers and refusals meet in send, which then starts the next header read or goes to close. Impl
 * owns the io context, the acceptor and the pools; listen must succeed before run.
 */
#include "hall/http_server.h"

#include <array>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <csignal>
#include <thread>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {
constexpr int LISTEN_BACKLOG = 4096;

// Splits the target at the first '?': "/top?limit=5" gives the path "/top" and the query
// "limit=5". The parser's views are copied into strings, since the parser is replaced for the next
// request. Repeated headers stay separate entries, in order.
HttpRequest request_of(const http::request_parser<http::string_body>& parser,
                       const std::string& remote) {
    const auto& m = parser.get();
    HttpRequest r;
    r.method = std::string(m.method_string());
    const std::string target(m.target());
    const size_t q = target.find('?');
    r.path = target.substr(0, q);
    r.query = q == std::string::npos ? "" : target.substr(q + 1);
    r.remote_addr = remote;
    for (const auto& field : m)
        r.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    return r;
}

// Why the server itself refuses what the parser found; nothing for a connection to drop.
std::optional<HttpResponse> refusal_of(const beast::error_code& ec) {
    if (ec == http::error::header_limit)
        return http_refusal(431, "headers_too_large", "the request's headers are too large");
    if (ec == http::error::body_limit)
        return http_refusal(413, "too_large", "a recording is at most 256 KB");
    if (ec == http::error::end_of_stream || ec == beast::error::timeout || ec == asio::error::eof ||
        ec == asio::error::connection_reset || ec == asio::error::operation_aborted)
        return std::nullopt;
    return http_refusal(400, "bad_request", "the request is not well-formed HTTP/1.1");
}

class Connection : public std::enable_shared_from_this<Connection> {
  public:
    Connection(tcp::socket socket, HttpRoutes& routes, const HttpLimits& limits,
               asio::thread_pool& workers, asio::thread_pool& slow_workers)
        : stream_(std::move(socket)),
          routes_(routes),
          limits_(limits),
          workers_(workers),
          slow_workers_(slow_workers) {
        // The calls that take an error code do not throw, so a peer that has already gone cannot
        // make the constructor fail; the first read then meets the error.
        beast::error_code ignored;
        const auto peer = stream_.socket().remote_endpoint(ignored);
        remote_ = peer.address().to_string();
        // Answers go out at once, not after the peer's delayed ACK.
        stream_.socket().set_option(tcp::no_delay(true), ignored);
    }

    // Kept apart from the constructor because shared_from_this works only once a shared_ptr owns
    // the object.
    void start() { read_header(); }

  private:
    void read_header() {
        // Cleared before the read: a malformed request is refused without reaching on_header's
        // assignment, and would otherwise inherit the HEAD flag of the request before it.
        head_only_ = false;
        // A parser serves one message only, so each request on a kept-alive connection gets a new
        // one, with its limits set again.
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(limits_.header_bytes));
        parser_->body_limit(limits_.body_bytes);
        stream_.expires_after(limits_.header_deadline);
        http::async_read_header(
            stream_, buffer_, *parser_,
            [self = shared_from_this()](beast::error_code ec, size_t) { self->on_header(ec); });
    }

    void on_header(const beast::error_code& ec) {
        if (ec) return refuse_or_close(ec);
        head_ = request_of(*parser_, remote_);
        // HEAD is answered as GET is, without the body.
        head_only_ = head_.method == "HEAD";
        if (head_only_) head_.method = "GET";
        // With the default limit, 64 headers pass and 65 are refused.
        if (head_.headers.size() > limits_.header_count)
            return send(http_refusal(431, "too_many_headers", "the request has too many headers"),
                        false);
        // The body is still unread here, so a refusal has to close the connection: the bytes that
        // follow would be taken for the next request.
        if (std::optional<HttpResponse> refused = routes_.screen(head_))
            return send(std::move(*refused), false);
        if (parser_->is_done()) return dispatch();
        // The body gets its full time however long the header took.
        stream_.expires_after(limits_.body_deadline);
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code ec2, size_t) {
                             if (ec2) return self->refuse_or_close(ec2);
                             self->head_.body = std::move(self->parser_->get().body());
                             self->dispatch();
                         });
    }

    void refuse_or_close(const beast::error_code& ec) {
        if (std::optional<HttpResponse> refused = refusal_of(ec))
            return send(std::move(*refused), false);
        close();
    }

    void dispatch() {
        // Read now because the parser holds the client's wish; the answer is sent later, from
        // another callback.
        keep_alive_ = parser_->get().keep_alive();
        stream_.expires_never();
        auto& pool = routes_.slow(head_) ? slow_workers_ : workers_;
        // No read is pending while the worker runs, so it can use head_ without a lock. The
        // captured pointer keeps the connection alive meanwhile.
        asio::post(pool, [self = shared_from_this()] {
            HttpResponse res;
            try {
                res = self->routes_.answer(self->head_);
            } catch (const std::exception&) {
                res = http_refusal(503, "unavailable", "the hall cannot do that now; try again");
            }
            // The stream is not thread-safe, so the worker hands the answer back to the strand
            // instead of writing it.
            asio::post(self->stream_.get_executor(), [self, res = std::move(res)]() mutable {
                self->send(std::move(res), self->keep_alive_);
            });
        });
    }

    void send(HttpResponse res, bool keep_alive) {
        // Called before the answer is copied into out, so whatever finish changes in it is what
        // goes out.
        routes_.finish(res);
        auto out = std::make_shared<http::response<http::string_body>>();
        out->version(11);
        out->result(static_cast<unsigned>(res.status));
        if (!res.content_type.empty()) out->set(http::field::content_type, res.content_type);
        // set replaces a field of the same name, so of two equal names in res.headers the later
        // one is sent.
        for (const auto& [name, value] : res.headers) out->set(name, value);
        out->body() = std::move(res.body);
        out->keep_alive(keep_alive);
        out->prepare_payload();
        // Must follow prepare_payload, so that Content-Length still gives the size of the body a
        // GET would have had.
        if (head_only_) out->body().clear();
        stream_.expires_after(limits_.write_deadline);
        // async_write only refers to the message, so the callback holds out until the write has
        // ended.
        http::async_write(
            stream_, *out,
            [self = shared_from_this(), out, keep_alive](beast::error_code ec, size_t) {
                if (ec || !keep_alive) return self->close();
                self->read_header();
            });
    }

    // What the client still sends after a refusal is read and dropped for a moment, so that
    // the kernel does not answer it with a reset that would destroy the refusal in flight.
    void close() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        auto sink = std::make_shared<std::array<char, 4096>>();
        // Set once for the whole drain, not for each read: a client that keeps sending cannot hold
        // the connection past the linger time.
        stream_.expires_after(limits_.linger);
        drain(sink);
    }

    void drain(std::shared_ptr<std::array<char, 4096>> sink) {
        stream_.async_read_some(asio::buffer(*sink),
                                [self = shared_from_this(), sink](beast::error_code ec, size_t) {
                                    if (ec) return self->stream_.close();
                                    self->drain(sink);
                                });
    }

    beast::tcp_stream stream_;
    // Outlives the parser on purpose: bytes read past the end of one request are the start of the
    // next.
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    HttpRequest head_;
    bool head_only_ = false;
    bool keep_alive_ = false;
    std::string remote_;
    HttpRoutes& routes_;
    const HttpLimits& limits_;
    asio::thread_pool& workers_;
    asio::thread_pool& slow_workers_;
};
}  // namespace

struct HttpServer::Impl {
    Impl(HttpRoutes& r, const HttpLimits& l, size_t workers, size_t slow)
        : routes(r), limits(l), worker_pool(workers), slow_pool(slow) {}

    void accept() {
        // A strand for each connection keeps its handlers from running at the same time, though
        // several threads run the io context.
        acceptor.async_accept(asio::make_strand(io),
                              [this](beast::error_code ec, tcp::socket socket) {
                                  if (!ec)
                                      std::make_shared<Connection>(std::move(socket), routes,
                                                                   limits, worker_pool, slow_pool)
                                          ->start();
                                  // A failed accept costs that one connection only; the loop ends
                                  // when the acceptor is closed.
                                  if (acceptor.is_open()) accept();
                              });
    }

    HttpRoutes& routes;
    HttpLimits limits;
    asio::io_context io;
    tcp::acceptor acceptor{io};
    asio::thread_pool worker_pool, slow_pool;
};

HttpServer::HttpServer(HttpRoutes& routes, const HttpLimits& limits, size_t workers,
                       size_t slow_workers)
    : impl_(std::make_unique<Impl>(routes, limits, workers, slow_workers)) {}

HttpServer::~HttpServer() {
    // Tasks on the pools use limits and io, which are members of Impl, so both pools must finish
    // before it is freed. The routes belong to the caller and must outlive the server.
    impl_->worker_pool.join();
    impl_->slow_pool.join();
}

int HttpServer::listen(const std::string& host, int port, std::string& error) {
    beast::error_code ec;
    const auto address = asio::ip::make_address(host, ec);
    if (ec) {
        error = "not an address: " + host;
        return -1;
    }
    const tcp::endpoint at(address, static_cast<unsigned short>(port));
    tcp::acceptor& a = impl_->acceptor;
    a.open(at.protocol(), ec);
    // Lets a restarted server bind while old connections of the port are still in TIME_WAIT. Each
    // step runs only if the one before succeeded, so ec keeps the first failure.
    if (!ec) a.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) a.bind(at, ec);
    if (!ec) a.listen(LISTEN_BACKLOG, ec);
    if (ec) {
        error = ec.message();
        return -1;
    }
    return a.local_endpoint().port();
}

void HttpServer::run(size_t io_threads) {
    asio::signal_set signals(impl_->io, SIGINT, SIGTERM);
    signals.async_wait([this](beast::error_code, int) {
        beast::error_code ignored;
        impl_->acceptor.close(ignored);
        // Closing the acceptor ends new connections; stop makes every run() return without waiting
        // for open ones, whose unsent answers are dropped.
        impl_->io.stop();
    });
    impl_->accept();
    std::vector<std::thread> threads;
    // The calling thread is one of the io threads: 4 starts three more, and 0 or 1 starts none.
    for (size_t i = 1; i < io_threads; ++i) threads.emplace_back([this] { impl_->io.run(); });
    impl_->io.run();
    for (std::thread& t : threads) t.join();
}
