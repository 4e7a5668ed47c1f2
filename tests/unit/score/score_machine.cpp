/*
 * Gives score tests a machine on a scratch directory, with helpers to write its files, schedule
 * its keys and keep one picture of its screen. Keys go to the current machine, so boot must come
 * before them. A second boot makes a new machine on the same directory, so a score file already
 * there carries over.
 */
#include "score_machine.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "machine/cp932.h"
#include "platform/graphics.h"
#include "score/score_texts.h"

std::string utf8(const std::string& sjis) {
    std::string out;
    cp932_to_utf8(sjis, out);
    return out;
}

std::string disk_line(const std::string& line) {
    std::string out = line;
    if (!out.empty() && out.back() == '\n') out.insert(out.end() - 1, '\r');
    return out;
}

std::string new_score_file() {
    std::string bytes;
    for (int i = 0; i < 10; ++i) bytes += disk_line(DEFAULT_SCORE_LINE);
    // Ten lines of 63 bytes, each with a CR added, then the DOS end-of-file byte: 10 x 64 + 1 =
    // 641 bytes.
    return bytes + "\x1A";
}

void SnapshotHost::on_retrace(Machine& m) {
    if (taken || m.now() < at) return;
    taken = true;
    dump = m.text_dump();
    display_page = m.gfx_display_page();
    tone = palette_tone();
}

void ScoreMachine::boot(const DateTime& start) {
    MachineConfig config;
    config.game_dir = dir_.path();
    config.start = start;
    m_ = std::make_unique<Machine>(config, &snapshot_);
    m_->set_time_limit(600 * NS_PER_SECOND);
    machine_bind(m_.get());
    next_key_ = NS_PER_SECOND;
}

std::string ScoreMachine::read_file() const {
    // A missing file reads as an empty string, the same as an empty one.
    std::ifstream in(dir_.path() / "vorn.scr", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ScoreMachine::write_file(const std::string& bytes) const {
    write_data("vorn.scr", bytes);
}

void ScoreMachine::write_data(const char* name, const std::string& bytes) const {
    std::ofstream out(dir_.path() / name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void ScoreMachine::type(const std::string& bytes) {
    for (char c : bytes) {
        // next_key_ carries over between calls, so typing "ab" and then calling press gives keys
        // at 1.0, 1.1 and 1.2 seconds. The cast keeps bytes above 0x7F from turning negative where
        // char is signed.
        m_->schedule_key(next_key_, HostKey{HostKeyKind::BYTE, static_cast<uint8_t>(c)});
        next_key_ += NS_PER_SECOND / 10;
    }
}

void ScoreMachine::type_together(const std::string& bytes) {
    for (char c : bytes)
        m_->schedule_key(next_key_, HostKey{HostKeyKind::BYTE, static_cast<uint8_t>(c)});
    next_key_ += NS_PER_SECOND / 10;
}

void ScoreMachine::press(HostKeyKind kind) {
    m_->schedule_key(next_key_, HostKey{kind});
    next_key_ += NS_PER_SECOND / 10;
}
