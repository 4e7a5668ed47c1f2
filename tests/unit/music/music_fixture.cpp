/*
 * Gives each music test its own machine with a 4096-byte song store, and feeds that store either
 * directly from memory or through a file in the scratch directory. The machine is bound before the
 * player starts and unbound after the player finishes.
 */
#include "music_fixture.h"

#include <fstream>
#include <vector>

#include "music/music.h"
#include "music/music_store.h"

void MusicTest::SetUp() {
    config.game_dir = dir.path();
    // The machine is built from config here, so a derived fixture must change config before it
    // calls this SetUp.
    machine_ = std::make_unique<Machine>(config);
    machine_bind(machine_.get());
    ASSERT_EQ(music_init(4096), 0);
}

void MusicTest::TearDown() {
    music_finish();
    machine_bind(nullptr);
}

int16_t MusicTest::store(const std::string& text, int16_t tempo) {
    std::vector<uint8_t> block(text.begin(), text.end());
    // store_songs is given no length; the end mark tells it where the text stops.
    block.push_back(END_MARK);
    return store_songs(block.data(), tempo, 0);
}

int16_t MusicTest::load_file(const std::string& bytes, int16_t tempo) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // music_load opens it.
    std::ofstream(dir.path() / "vorn.bgm", std::ios::binary) << bytes;
    return music_load("vorn.bgm", tempo, 0);
}

std::string MusicTest::part_text(int song, int part) const {
    // Songs count from 1, and the three parts of a song share one start offset.
    const uint8_t* text = song_store.part_buffer[part] + song_store.song_start[song];
    return reinterpret_cast<const char*>(text);
}

BeepEvent MusicTest::beeper() const {
    const std::vector<BeepEvent>& log = machine_->beep_log();
    // A beeper that never changed counts as off.
    return log.empty() ? BeepEvent{0, 0, false} : log.back();
}
