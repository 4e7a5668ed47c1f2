// vorn-hall against hostile requests: every answer is the one it must be, with the hall's own
// reason and its security headers, and no file outside the site is ever served.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "hall_process.h"
#include "raw_http.h"
#include "support/scratch_dir.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* SECRET = "NOT-FOR-THE-WEB";

std::string get(const std::string& path) {
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
}

std::string post(const std::string& head, const std::string& body) {
    return "POST /api/runs HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + head +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string text_post(const std::string& head, const std::string& body) {
    return post("Content-Type: text/plain\r\n" + head, body);
}

// A site beside files it must never show: a secret next to it, symlinks out of it.
struct Site {
    ScratchDir dir;
    fs::path root = dir.path() / "site";
    Site() {
        fs::create_directories(root / "sub");
        std::ofstream(root / "index.html") << "<p>vorn</p>";
        std::ofstream(root / "sub" / "page.txt") << "inside";
        std::ofstream(dir.path() / "secret.txt") << SECRET;
        fs::create_symlink(dir.path() / "secret.txt", root / "link.txt");
        fs::create_symlink(dir.path(), root / "out");
        fs::create_symlink("index.html", root / "alias.html");
    }
};

class HallHostile : public ::testing::Test {
  protected:
    Site site;
    HallProcess hall{{"--db", (site.dir.path() / "h.sqlite").string(), "--site", site.root.string(),
                      "--origin", "https://page.example", "--rate", "0", "--deadline", "1000"}};

    void expect_answer(const std::string& request, int status, const std::string& error) {
        const RawAnswer a = raw_exchange(hall.port(), request);
        const std::string shown = request.substr(0, 160);
        EXPECT_EQ(a.status, status) << shown << "\n" << a.head;
        EXPECT_EQ(a.body.find(SECRET), std::string::npos) << shown;
        EXPECT_EQ(a.body.find("root:"), std::string::npos) << shown;
        EXPECT_EQ(a.body.find("PATH="), std::string::npos) << shown;
        if (!error.empty()) {
            const json body = json::parse(a.body, nullptr, false);
            EXPECT_EQ(body.is_object() ? body.value("error", "") : "", error) << shown;
        }
        if (a.status != 0) {
            for (const char* header :
                 {"Content-Security-Policy: ", "X-Content-Type-Options: nosniff",
                  "Referrer-Policy: no-referrer", "frame-ancestors 'none'"})
                EXPECT_NE(a.head.find(header), std::string::npos) << header << "\n" << a.head;
        }
    }
};

TEST_F(HallHostile, PathsOutsideTheSiteAreNotFound) {
    ASSERT_NE(hall.port(), 0) << hall.output();
    const std::pair<const char*, int> paths[] = {
        {"/", 200},
        {"/sub/page.txt", 200},
        {"/alias.html", 200},  // a symlink that stays inside
        {"//etc/passwd", 404},
        {"///etc/passwd", 404},
        {"//proc/self/environ", 404},
        {"/%2Fetc/passwd", 404},
        {"/%2fetc%2fpasswd", 404},
        {"/sub%2fpage.txt", 404},
        {"/../secret.txt", 404},
        {"/sub/../../secret.txt", 404},
        {"/%2e%2e/secret.txt", 404},
        {"/.%2e/secret.txt", 404},
        {"/sub//page.txt", 404},
        {"/./index.html", 404},
        {"/\\..\\secret.txt", 404},
        {"/sub\\page.txt", 404},
        {"/link.txt", 404},  // a symlink out of the site
        {"/out/secret.txt", 404},
        {"/h.sqlite", 404},
    };
    for (const auto& [path, status] : paths)
        expect_answer(get(path), status, status == 404 ? "not_found" : "");
}

TEST_F(HallHostile, FloodsLiesWrongTypesAndForeignOriginsGetTheirRefusals) {
    ASSERT_NE(hall.port(), 0) << hall.output();
    std::string flood;
    for (int i = 0; i < 10000; ++i) flood += "X-" + std::to_string(i) + ": 1\r\n";
    std::string many;
    for (int i = 0; i < 100; ++i) many += "X-" + std::to_string(i) + ": 1\r\n";
    const std::string huge_field = "X-Big: " + std::string(100 * 1024, 'a') + "\r\n";
    const struct {
        std::string request;
        int status;
        const char* error;
    } cases[] = {
        {"GET /api/top HTTP/1.1\r\nHost: x\r\n" + flood + "\r\n", 431, "headers_too_large"},
        {"GET /api/top HTTP/1.1\r\nHost: x\r\n" + huge_field + "\r\n", 431, "headers_too_large"},
        {"GET /api/top HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + many + "\r\n", 431,
         "too_many_headers"},
        // a Content-Length beyond the limit is refused before any of the body is sent
        {"POST /api/runs HTTP/1.1\r\nHost: x\r\nContent-Type: text/plain\r\n"
         "Content-Length: 2147483648\r\n\r\n",
         413, "too_large"},
        {text_post("", std::string(256 * 1024 + 1, '#')), 413, "too_large"},
        {"POST /api/runs HTTP/1.1\r\nHost: x\r\nContent-Type: text/plain\r\n"
         "Content-Length: -5\r\n\r\n",
         400, "bad_request"},
        {"POST /api/runs HTTP/1.1\r\nHost: x\r\nContent-Type: text/plain\r\n"
         "Content-Length: 5\r\nContent-Length: 7\r\n\r\n1 UP\n\n\n",
         400, "bad_request"},
        // shorter than it says: the body's deadline ends the connection
        {"POST /api/runs HTTP/1.1\r\nHost: x\r\nContent-Type: text/plain\r\n"
         "Content-Length: 100\r\n\r\n1 UP\n",
         0, ""},
        // headers that never end: their deadline ends the connection
        {"GET /api/top HTTP/1.1\r\nHost: x\r\nX-Slow: ", 0, ""},
        {post("", "1 UP\n"), 415, "wrong_content_type"},
        {post("Content-Type: application/x-www-form-urlencoded\r\n", "1 UP\n"), 415,
         "wrong_content_type"},
        {post("Content-Type: text/plainx\r\n", "1 UP\n"), 415, "wrong_content_type"},
        {text_post("Origin: https://evil.example\r\n", "1 UP\n"), 403, "foreign_origin"},
        {text_post("Origin: null\r\n", "1 UP\n"), 403, "foreign_origin"},
        {text_post("Origin: http://127.0.0.1.evil.example\r\n", "1 UP\n"), 403, "foreign_origin"},
        // the hall's own origin, a listed one, a charset: on to the recording, which is not one
        {text_post("Origin: http://127.0.0.1\r\n", "1 UP\n"), 400, "malformed"},
        {text_post("Origin: https://page.example\r\n", "1 UP\n"), 400, "malformed"},
        {post("Content-Type: text/plain; charset=utf-8\r\n", "1 UP\n"), 400, "malformed"},
        {"DELETE /api/runs HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 405,
         "method_not_allowed"},
        {"PUT /index.html HTTP/1.1\r\nHost: x\r\nContent-Length: 1\r\n\r\nx", 405,
         "method_not_allowed"},
        {"GET /api/top HTTP/1.1\r\nHost: x\r\n\r\n", 200, ""},
    };
    for (const auto& c : cases) expect_answer(c.request, c.status, c.error);
}

TEST(HallForwardedFor, BelievedOnlyFromATrustedProxy) {
    ScratchDir dir;
    const std::string db = (dir.path() / "h.sqlite").string();
    // a burst of ten runs per address: the eleventh from one address is refused
    for (const bool trusted : {false, true}) {
        std::vector<std::string> args{"--db", db, "--rate", "1"};
        if (trusted) args.insert(args.end(), {"--trusted-proxy", "127.0.0.1"});
        HallProcess hall(args);
        ASSERT_NE(hall.port(), 0) << hall.output();
        int limited = 0;
        for (int i = 0; i < 11; ++i) {
            const RawAnswer a = raw_exchange(
                hall.port(),
                text_post("X-Forwarded-For: 203.0.113." + std::to_string(i) + "\r\n", "1 UP\n"));
            limited += a.status == 429;
        }
        EXPECT_EQ(limited, trusted ? 0 : 1) << (trusted ? "behind a trusted proxy" : "direct");
    }
}
}  // namespace
