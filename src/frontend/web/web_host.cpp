#include "frontend/web/web_host.h"

#include <algorithm>

#include "frontend/web/web_kanji.h"
#include "frontend/web/web_key_table.h"
#include "frontend/web/web_keys.h"
#include "frontend/web/web_page.h"
#include "machine/machine.h"

namespace {

// The compositor's 0xAARRGGBB as the canvas's bytes R G B A (a little-endian 0xAABBGGRR).
uint32_t canvas_pixel(uint32_t argb) {
    return (argb & 0xFF00FF00u) | (argb >> 16 & 0xFFu) | (argb & 0xFFu) << 16;
}

}  // namespace

WebHost::WebHost(uint32_t clock_hz, bool takes_keys)
    : pacer_(page_now_ns(), 0),
      synth_(clock_hz),
      takes_keys_(takes_keys),
      follow_text_(page_follows_text()),
      frame_(static_cast<size_t>(FRAME_WIDTH) * FRAME_HEIGHT) {
    page_key_table(web_bindings_text());
}

bool WebHost::drain_input(Machine& m, int64_t t) {
    // The whole ROM came: the screen is drawn again with its shapes.
    if (web_kanji_take()) redraw_ = true;
    bool entered = false;
    for (PageInput input = page_take_input(); input.kind != PageInputKind::NONE;
         input = page_take_input()) {
        const std::vector<HostKey> keys = input.kind == PageInputKind::KEY
                                              ? web_key_translate(input.text, input.modifiers)
                                              : web_text_translate(input.text);
        if (!takes_keys_) continue;
        for (const HostKey& key : keys) entered_.push_back({m.enter_key(t, key), key});
        entered |= !keys.empty();
    }
    return entered;
}

int64_t WebHost::wait_until(Machine& m, int64_t until) {
    for (;;) {
        const int64_t wall = page_now_ns();
        pacer_.catch_up(wall, m.now());
        // A change not yet shown is shown on time; otherwise nothing tells early from late.
        const bool pending = m.display_changes() != shown_changes_;
        const int64_t lead = pending ? Pacer::LEAD_NS : IDLE_LEAD_NS;
        const int64_t ahead = until - pacer_.machine_at(wall);
        if (ahead <= lead) return until;
        // The whole way, so that the next lead's worth of events runs without waking the page.
        if (page_wait(static_cast<int>((ahead + 999'999) / 1'000'000))) {
            pacer_ = Pacer(page_now_ns(), m.now());
            continue;
        }
        const int64_t t = std::clamp(pacer_.machine_at(page_now_ns()), m.now() + 1, until);
        if (drain_input(m, t)) return t;
    }
}

void WebHost::show(Machine& m) {
    shown_changes_ = m.display_changes();
    if (frame_inputs_.changed(m) == FrameInputs::Change::NONE && !redraw_) return;
    redraw_ = false;
    m.compose(frame_.data());
    std::transform(frame_.begin(), frame_.end(), frame_.begin(), canvas_pixel);
    page_show_frame(frame_.data());
    if (follow_text_) page_publish_text(m.text_dump());
}

void WebHost::play(Machine& m) {
    sound_.clear();
    synth_take(synth_, m, m.now(), sound_);
    page_play_sound(sound_.data(), sound_.size());
}

void WebHost::on_retrace(Machine& m) {
    // Input that came while the machine ran without waiting enters now.
    drain_input(m, m.now());
    show(m);
    play(m);
    page_machine_time(m.now());
    for (const std::string& e : failed_saves_.take(m)) page_save_failed(e);
}

void WebHost::finish(Machine& m) {
    show(m);
    play(m);
    for (const std::string& e : failed_saves_.take(m)) page_save_failed(e);
}
