#pragma once
// What the tests in RetroArch compare: its pictures with the headless program's, its state files
// read back as the core's states.
#include <cstdint>
#include <filesystem>
#include <functional>

#include "e2e/retroarch/retroarch_session.h"
#include "frontend/libretro/save_state.h"

// The count of pixels that differ, or -1 when the two are not pictures of one size.
long differing_pixels(const std::filesystem::path& a, const std::filesystem::path& b);
// The state RetroArch wrote: the core's bytes inside RetroArch's own wrapping.
SaveState read_state(const std::filesystem::path& file);
// The keys of a state by their machine time, which a headless run takes: a state keeps them by
// the frame they came after, and playing the run again in the core's own session stamps them.
SaveState with_key_times(SaveState state, const std::filesystem::path& work);
// The headless program's frame at the machine time of frame k of the state's run.
std::filesystem::path headless_frame(const std::filesystem::path& work, const SaveState& s,
                                     uint64_t k);
// The frame among the few around frame k of the state's run (no keys came near it) that the
// picture shows, or -1 when it is none of them.
int64_t matching_frame(const std::filesystem::path& picture, const std::filesystem::path& work,
                       const SaveState& s, uint64_t k);
// Waits up to ten seconds for `file` to be there and stop growing, asking again every two.
void await_file(const std::function<std::filesystem::path()>& file,
                const std::function<void()>& ask);
void await_file(const std::filesystem::path& file, const std::function<void()>& ask);
