#pragma once
// Recordings: a run's start (time of day, date, machine models, language and the score file as
// it stood) and its keys, as a key script whose '#' header lines hold the start. A key script
// reader skips those lines, so a recording still plays as a plain key script.
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/common/key_script.h"
#include "machine/machine.h"

// Generous for hours of play, small enough to read whole.
constexpr size_t RECORDING_MAX_BYTES = size_t{4} << 20;
// Far more than ten lines of the score file; a larger file is not taken into a recording.
constexpr size_t RECORDED_TABLE_MAX_BYTES = size_t{64} << 10;
constexpr char DEFAULT_LANGUAGE[] = "ja";

// The score file a run started from. UNRECORDED: a recording from before recordings held it
// (or a file too large to hold); its replay plays over the game directory's own file.
struct RecordedTable {
    enum State { UNRECORDED, ABSENT, PRESENT };
    State state = UNRECORDED;
    std::string bytes;  // PRESENT: the file's bytes
};

struct RecordingStart {
    DateTime start;
    bool slow_clock = false;
    bool fixed_pitch = false;
    bool daily = false;  // the calendar shows `start` at the first read (see daily.h)
    std::string language = DEFAULT_LANGUAGE;
    RecordedTable table;
};

struct Recording {
    RecordingStart start;
    std::vector<ScriptedKey> keys;  // in time order
};

// The start of a run on `config` (its language included): its score file as it stands in the game
// directory now. A file that cannot be taken leaves the table UNRECORDED with the reason in
// `warning`.
RecordingStart recording_start_of(const MachineConfig& config, std::string& warning);

// The text of a recording; keys in any order.
std::string recording_text(const RecordingStart& start, std::vector<ScriptedKey> keys);
// Writes it whole or not at all; false with a message in `error`.
bool recording_write(const std::filesystem::path& path, const RecordingStart& start,
                     const std::vector<ScriptedKey>& keys, std::string& error);

// False with a one-line message for anything that is not a whole recording within the limits.
bool recording_parse(const std::string& text, Recording& recording, std::string& error);
bool recording_read(const std::filesystem::path& path, Recording& recording, std::string& error);

// A language tag a recording may carry: 2 to 8 lower-case ASCII letters.
bool language_valid(const std::string& language);
