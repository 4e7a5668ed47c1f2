/*
 * Joins the C++ program to the page's JavaScript: the page_ functions convert types and units, and
 * the js_ functions under them run in the page, mostly calling its vornPage object. Pointers
 * arrive there as byte offsets into the program's memory, from which strings are decoded and
 * frames and samples viewed in place. Only the wait suspends the program; the other calls are
 * synchronous.
 */
#include "frontend/web/web_page.h"

#include <emscripten.h>

namespace {

// Counts the closing zero, so longer input is cut to 63 bytes, or 21 three-byte characters.
constexpr int INPUT_BYTES = 64;

// clang-format off
EM_JS(double, js_now_ms, (), { return vornPage.now(); });

// With no input waiting it returns 0 and leaves both buffers unwritten.
EM_JS(int, js_take_input, (char* text, int size, uint8_t* modifiers), {
    const input = vornPage.takeInput();
    if (!input) return 0;
    stringToUTF8(input.text, text, size);
    HEAPU8[modifiers] = input.modifiers;
    return input.kind;
});

// A view, not a copy: the host composes its next frame into the same memory.
EM_JS(void, js_show_frame, (const uint32_t* rgba), {
    vornPage.showFrame(HEAPU8.subarray(rgba, rgba + 640 * 400 * 4));
});

// HEAP16 counts in samples, so the byte address is halved: 4096 becomes index 2048.
EM_JS(void, js_play_sound, (const int16_t* samples, size_t count), {
    vornPage.playSound(HEAP16.subarray(samples >> 1, (samples >> 1) + count));
});

EM_JS(void, js_ended, (int code), { vornPage.ended(code); });

EM_JS(void, js_failed, (const char* why), { vornPage.failed(UTF8ToString(why)); });

EM_JS(void, js_save_failed, (const char* why), { vornPage.saveFailed(UTF8ToString(why)); });

EM_JS(void, js_submission, (const char* recording, const char* name, double score, double keys), {
    vornPage.submission(
        {recording: UTF8ToString(recording), name: UTF8ToString(name), score: score, keys: keys});
});

EM_JS(void, js_key_table, (const char* text), { vornPage.keyTable(UTF8ToString(text)); });

// The program is suspended until the promise settles, which lets the page handle its events
// meanwhile.
EM_ASYNC_JS(int, js_wait, (int ms), { return await vornPage.wait(ms); });

EM_JS(void, js_machine_time, (double ms), { vornPage.machineTime(ms); });

EM_JS(int, js_follows_text, (), { return vornPage.followsText() ? 1 : 0; });

EM_JS(void, js_publish_text, (const char* utf8), { vornPage.publishText(UTF8ToString(utf8)); });

EM_JS(void, js_language_choice, (char* text, int size), {
    stringToUTF8(vornPage.languageChoice(), text, size);
});

EM_JS(void, js_browser_language, (char* text, int size), {
    stringToUTF8(vornPage.browserLanguage(), text, size);
});

// Every double-byte code in one decode, each pair on a line of its own: a pair the table lacks
// comes out as a replacement character, perhaps with its trail byte beside it.
EM_JS(void, js_sjis_table, (uint16_t* codes), {
    const pairs = [];
    for (let lead = 0x81; lead <= 0xFC; lead++) {
        // Leads run 0x81-0x9F and 0xE0-0xFC: 60 leads of 188 trails make 11280 codes.
        if (lead == 0xA0) lead = 0xE0;
        for (let trail = 0x40; trail <= 0xFC; trail++) {
            // The line feed keeps a pair that decodes to two characters from shifting the entries
            // after it.
            if (trail != 0x7F) pairs.push(lead, trail, 0x0A);
        }
    }
    const lines = new TextDecoder('shift_jis').decode(new Uint8Array(pairs)).split('\n');
    for (let k = 0; k < pairs.length / 3; k++) {
        const s = lines[k];
        // A length of 1 means one UTF-16 unit, which fits the 16-bit entry.
        HEAPU16[(codes >> 1) + k] = s.length == 1 && s != '\uFFFD' ? s.charCodeAt(0) : 0;
    }
});
EM_JS(int, js_kanji_arrived, (), { return vornPage.kanjiArrived() ? 1 : 0; });
// clang-format on

constexpr int LANGUAGE_BYTES = 36;

}  // namespace

int64_t page_now_ns() {
    // Milliseconds to nanoseconds: 1.5 becomes 1500000.
    return static_cast<int64_t>(js_now_ms() * 1e6);
}

bool page_wait(int ms) {
    return js_wait(ms) != 0;
}

PageInput page_take_input() {
    char text[INPUT_BYTES];
    uint8_t modifiers = 0;
    PageInput input;
    const int kind = js_take_input(text, INPUT_BYTES, &modifiers);
    // Returns before `text` is read, as it is still uninitialized here; the host's drain loop ends
    // on this result.
    if (kind == 0) return input;
    input.kind = kind == 1 ? PageInputKind::KEY : PageInputKind::TEXT;
    input.text = text;
    input.modifiers = modifiers;
    return input;
}

void page_show_frame(const uint32_t* rgba) {
    js_show_frame(rgba);
}

void page_play_sound(const int16_t* samples, size_t count) {
    if (count > 0) js_play_sound(samples, count);
}

void page_key_table(const std::string& text) {
    js_key_table(text.c_str());
}

void page_machine_time(int64_t ns) {
    // Nanoseconds to milliseconds, keeping the fraction: 2500000 becomes 2.5.
    js_machine_time(static_cast<double>(ns) / 1e6);
}

void page_ended(int code) {
    js_ended(code);
}

void page_failed(const std::string& why) {
    js_failed(why.c_str());
}

void page_save_failed(const std::string& why) {
    js_save_failed(why.c_str());
}

void page_submission(const HallSubmission& s) {
    js_submission(s.recording.c_str(), s.name.c_str(), static_cast<double>(s.score),
                  static_cast<double>(s.keys));
}

bool page_follows_text() {
    return js_follows_text() != 0;
}

void page_publish_text(const std::string& utf8) {
    js_publish_text(utf8.c_str());
}

std::string page_language_choice() {
    char text[LANGUAGE_BYTES];
    js_language_choice(text, LANGUAGE_BYTES);
    return text;
}

std::string page_browser_language() {
    char text[LANGUAGE_BYTES];
    js_browser_language(text, LANGUAGE_BYTES);
    return text;
}

bool page_kanji_arrived() {
    return js_kanji_arrived() != 0;
}

void page_sjis_table(uint16_t* codes) {
    // `codes` needs room for all 11280 entries.
    js_sjis_table(codes);
}
