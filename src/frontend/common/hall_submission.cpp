/*
 * Compares the score table line by line with the one the recording started from, and reads the
 * name and score out of the first line that differs.
 */
#include "frontend/common/hall_submission.h"

#include <algorithm>
#include <cstdlib>

#include "frontend/common/text_lines.h"
#include "machine/cp932.h"

bool hall_submission_of(const RecordingStart& start, const std::vector<ScriptedKey>& keys,
                        const std::string& table_now, HallSubmission& submission) {
    if (start.table.state == RecordedTable::UNRECORDED) return false;
    const std::vector<std::string> before = text_lines(start.table.bytes);
    const std::vector<std::string> after = text_lines(table_now);
    size_t i = 0;
    while (i < after.size() && i < before.size() && after[i] == before[i]) ++i;
    // Columns 1 to 16 hold the name and the score starts at 18, so 26 bytes keep both substr calls
    // in range.
    if (table_now == start.table.bytes || i == after.size() || after[i].size() < 26) return false;
    std::string name = after[i].substr(1, 16);
    // For a name of blanks only, npos is cut to the size and the name becomes empty.
    name.erase(0, std::min(name.size(), name.find_first_not_of(' ')));
    if (!cp932_to_utf8(name, submission.name)) submission.name += "?";
    submission.score = std::atol(after[i].substr(18, 9).c_str());
    submission.keys = keys.size();
    submission.recording = recording_text(start, keys);
    return true;
}
