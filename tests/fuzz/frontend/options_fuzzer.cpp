// Feeds arbitrary command lines (arguments split at NUL bytes) to the option parser: it takes
// them or refuses with one line holding no control byte, and never crashes.
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/common/options.h"
#include "support/fuzz_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words{"vorn"};
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (!word.empty()) words.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    Options options;
    std::string error;
    if (!parse_options(static_cast<int>(argv.size()), argv.data(), options, error)) {
        check(!error.empty() && error.size() < 400);
        for (unsigned char c : error) check(c >= 0x20 && c != 0x7F);
        return 0;
    }
    check(options.args.size() == words.size() - 1);
    if (options.run_for >= 0) check(options.run_for <= 1'000'000'001LL * 1'000'000'000LL);
    return 0;
}
