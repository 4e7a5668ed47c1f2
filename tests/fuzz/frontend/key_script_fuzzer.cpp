// Feeds arbitrary key scripts and recordings to their readers: a script that reads is written
// back to keys that write the same, and a refusal names its line with no control byte in the
// message.
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/common/key_script.h"
#include "frontend/common/recording_start.h"
#include "support/fuzz_machine.h"

namespace {

void check_message(const std::string& error) {
    check(!error.empty() && error.size() < 400);
    for (unsigned char c : error) check(c >= 0x20 && c != 0x7F);
}

bool in_time_order(const std::vector<ScriptedKey>& keys) {
    for (size_t i = 1; i < keys.size(); ++i) {
        if (keys[i].t < keys[i - 1].t) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptedKey> keys;
    std::string error;
    if (parse_key_script(text, keys, error)) {
        // only a script in time order writes back the same: the writer sorts nothing
        if (in_time_order(keys)) {
            const std::string written = format_key_script(keys);
            std::vector<ScriptedKey> again;
            check(parse_key_script(written, again, error));
            check(again.size() == keys.size());
            // a control byte typed as text comes back as the key of that code: the same to the
            // machine, and written the same
            check(format_key_script(again) == written);
        }
    } else {
        check_message(error);
    }
    Options options;
    error.clear();
    if (!recording_start_apply(text, options, error)) check_message(error);
    return 0;
}
