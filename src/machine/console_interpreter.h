#pragma once
// The console's byte-stream interpreter: escape sequences, control codes and Shift JIS pairs,
// acted out on a TextScreen. It keeps its state between writes, so a sequence or a double-byte
// character may be split across them.
#include <array>
#include <cstdint>

class TextScreen;

enum class ConsoleEvent : uint8_t { NONE, BELL };

class ConsoleInterpreter {
  public:
    // The bell is left to the caller, which sounds it through the tone services.
    ConsoleEvent feed(uint8_t byte, TextScreen& screen);

  private:
    enum class State : uint8_t { GROUND, LEAD, ESC, CSI, ESC_ROW, ESC_COL };
    static constexpr int MAX_PARAMS = 16;

    void ground(uint8_t byte, TextScreen& screen, ConsoleEvent& event);
    void csi(uint8_t byte, TextScreen& screen);
    void csi_final(uint8_t final, TextScreen& screen);
    void select_attributes(TextScreen& screen) const;
    void private_mode(uint8_t final, TextScreen& screen) const;
    int param(int i, int fallback) const;

    State state_ = State::GROUND;
    uint8_t lead_ = 0;
    uint8_t esc_row_ = 0;
    std::array<int, MAX_PARAMS> params_{};
    int param_count_ = 0;
    bool param_open_ = false;
    bool private_ = false;  // the '>' of ESC [ > n h
};
