// Feeds arbitrary settings files to their reader: what it takes it writes back to the same
// settings, and a refusal is one line with no control byte in it.
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/common/settings.h"
#include "support/fuzz_machine.h"

namespace {
void check_message(const std::string& text) {
    check(!text.empty() && text.size() < 400);
    for (unsigned char c : text) check(c >= 0x20 && c != 0x7F);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Options options;
    std::vector<std::string> warnings;
    std::string error;
    if (!settings_apply(text, "vorn.conf", {}, options, warnings, error)) {
        check_message(error);
        return 0;
    }
    for (const std::string& w : warnings) check_message(w);
    const std::string written = settings_text(options);
    Options again;
    warnings.clear();
    check(settings_apply(written, "vorn.conf", {}, again, warnings, error));
    check(warnings.empty());
    check(settings_text(again) == written);
    return 0;
}
