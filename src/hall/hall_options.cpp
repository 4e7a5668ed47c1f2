/*
 * Reads the command line into HallOptions and writes the help, both from one table, so an option
 * added there is parsed and listed at once. Each entry has the name of its value, its help text
 * and a function that checks the value and stores it. Parsing goes from left to right and stops at
 * the first error, with a message for the caller to print. Options that aren't given keep the
 * defaults of HallOptions.
 */
#include "hall/hall_options.h"

#include <functional>
#include <map>

namespace {
bool number(const std::string& text, long low, long high, long& out) {
    // Only plain digits pass, so a sign, a space or an empty text is refused. Nine digits at most,
    // 999999999, fit even a 32-bit long, so stol can't throw for range.
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    out = std::stol(text);
    return out >= low && out <= high;
}

struct Option {
    const char* value;  // nullptr: a flag
    const char* help;
    std::function<bool(HallOptions&, const std::string&)> apply;
};

// Built at the first call and then shared, so an iterator from one call can be compared with the
// end() of another. The map's order is also the order of the help.
const std::map<std::string, Option>& options() {
    static const std::map<std::string, Option> table = {
        {"--db",
         {"FILE|URL", "a SQLite file (default hall.sqlite) or postgresql://user@host/db",
          [](HallOptions& o, const std::string& v) { return !(o.db = v).empty(); }}},
        {"--listen",
         {"HOST:PORT", "where to listen (default 127.0.0.1:8080; port 0: any free one)",
          [](HallOptions& o, const std::string& v) {
              // The last colon splits host from port, so an IPv6 address keeps its own: "::1:8080"
              // gives host "::1" and port 8080. A text with no colon, or with nothing before the
              // last one, is refused.
              const size_t colon = v.rfind(':');
              long port;
              if (colon == std::string::npos || !number(v.substr(colon + 1), 0, 65535, port))
                  return false;
              o.host = v.substr(0, colon);
              o.port = static_cast<int>(port);
              return !o.host.empty();
          }}},
        {"--site",
         {"DIR", "the web page's files to serve (FILE.br and FILE.gz used when present)",
          [](HallOptions& o, const std::string& v) { return !(o.config.site = v).empty(); }}},
        {"--data",
         {"DIR", "the game's data files (default: the installed ones)",
          [](HallOptions& o, const std::string& v) {
              o.config.data_dirs.push_back(v);
              return !v.empty();
          }}},
        {"--origin",
         {"URL", "another origin whose page may send runs, e.g. https://example.org (repeatable)",
          [](HallOptions& o, const std::string& v) {
              // Repeatable options append to their list, while for the others the last one given
              // wins. The value is stored before it is checked, so after a failed parse the
              // options may hold a refused value and shouldn't be used.
              o.config.origins.push_back(v);
              return v.find("://") != std::string::npos;
          }}},
        {"--rate",
         {"N", "runs per minute from one address (default 30, burst 10; 0: no limit)",
          [](HallOptions& o, const std::string& v) {
              long n;
              if (!number(v, 0, 100000, n)) return false;
              o.config.submissions_per_minute = static_cast<double>(n);
              return true;
          }}},
        {"--replay-share",
         {"N",
          "replay budgets one address may spend at once, half back each minute (default 2; "
          "0: no limit)",
          [](HallOptions& o, const std::string& v) {
              long n;
              if (!number(v, 0, 1000, n)) return false;
              o.config.replay_share = static_cast<unsigned>(n);
              return true;
          }}},
        {"--replays",
         {"N", "replays at once (default 4; each holds a machine and a game)",
          [](HallOptions& o, const std::string& v) {
              long n;
              if (!number(v, 1, 256, n)) return false;
              o.config.replays_at_once = static_cast<unsigned>(n);
              return true;
          }}},
        {"--wall-budget",
         {"MS", "wall time a replay may take (default 2000)",
          [](HallOptions& o, const std::string& v) {
              long n;
              if (!number(v, 1, 600000, n)) return false;
              o.config.budget.wall = std::chrono::milliseconds(n);
              return true;
          }}},
        {"--daily-secret",
         {"FILE",
          "where the daily challenge's secret is (default: the credential daily-secret, "
          "else one the database keeps)",
          [](HallOptions& o, const std::string& v) { return !(o.daily_secret_file = v).empty(); }}},
        {"--deadline",
         {"MS", "time for a request's headers, and again for its body (default 10000)",
          [](HallOptions& o, const std::string& v) {
              long n;
              if (!number(v, 100, 600000, n)) return false;
              o.deadline = std::chrono::milliseconds(n);
              return true;
          }}},
        {"--trusted-proxy",
         {"ADDR", "a proxy whose X-Forwarded-For is believed, e.g. 127.0.0.1 (repeatable)",
          [](HallOptions& o, const std::string& v) {
              o.config.trusted_proxies.push_back(v);
              return !v.empty();
          }}},
        {"--help",
         {nullptr, "show this help",
          [](HallOptions& o, const std::string&) { return o.help = true; }}},
    };
    return table;
}
}  // namespace

bool hall_options_parse(int argc, char** argv, HallOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        // The whole argument must match a name: "--db=x" is unknown, as the value has to be the
        // next argument.
        const auto found = options().find(argv[i]);
        if (found == options().end()) {
            error = "unknown option '" + std::string(argv[i]) + "'";
            return false;
        }
        std::string value;
        // A flag leaves the next argument alone. An option with a value takes whatever follows,
        // even a text that begins with dashes: "--db --help" names a database "--help".
        if (found->second.value != nullptr) {
            if (i + 1 >= argc) {
                error = found->first + " needs a value (" + found->second.value + ")";
                return false;
            }
            value = argv[++i];
        }
        if (!found->second.apply(o, value)) {
            error = "bad value '" + value + "' for " + found->first;
            return false;
        }
    }
    // --help only sets its flag and parsing goes on, so a wrong option after it is still an error.
    return true;
}

std::string hall_options_help() {
    std::string text =
        "Usage: vorn-hall [OPTION]...\nA hall of fame for vorn: every run sent to it is played "
        "again from its keys.\n\n";
    for (const auto& [name, option] : options()) {
        // Help texts start at column 24: "  --db FILE|URL" is 15 long and gets 9 spaces. A left
        // part of 24 or more would get a single space, so the two never run together.
        std::string left = "  " + name + (option.value ? " " + std::string(option.value) : "");
        text +=
            left + std::string(left.size() < 24 ? 24 - left.size() : 1, ' ') + option.help + "\n";
    }
    return text;
}
