/*
 * Draws a yes/no question with two buttons, finds which button a point lies on, and draws the
 * panel for an answer's text. layout_of works out all places of a question from its texts alone.
 * Drawing and hit test both call it, so the boxes that take a click are the ones on the screen as
 * long as both get the same Question.
 */
#include <algorithm>

#include "frontend/sdl/overlays.h"

namespace {
constexpr int PANEL_X = 8, PANEL_W = OverlayImage::W - 2 * PANEL_X;
constexpr int PAD = 12, TEXT_X = PANEL_X + PAD, TEXT_W = PANEL_W - 2 * PAD;
constexpr int ROW = 16, BLANK_ROW = 8, GAP = 8;
constexpr int BUTTON_H = 24, BUTTON_MIN_W = 112, BUTTON_GAP = 24;
constexpr int ROOM = OverlayImage::H - 8;  // the tallest panel
constexpr uint32_t TITLE_INK = 0xFF80E0FF;
constexpr uint32_t CHOSEN_FILL = 0xFF3050A0;
constexpr uint32_t BUTTON_FILL = 0xFF202040;

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    // The right and bottom edges are outside, so a box of width 112 at x 196 holds 196 to 307.
    bool holds(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// Where everything of a question goes.
struct Layout {
    Box panel, yes, no;
    std::vector<std::string> rows;  // the text, as many rows as there is room for
    int title_y = 0, text_y = 0, hint_y = 0;
};

int rows_height(const std::vector<std::string>& rows) {
    int h = 0;
    // An empty row is a paragraph gap of half height. The drawing loops step by the same rule and
    // must change with it.
    for (const std::string& r : rows) h += r.empty() ? BLANK_ROW : ROW;
    return h;
}

Layout layout_of(const Question& q) {
    Layout l;
    l.rows = overlay_wrap(q.text, TEXT_W);
    // Everything but the text: 12 + 16 + 8 + 8 + 24 + 8 + 16 + 12 = 104. Of the 392 pixels of ROOM
    // that leaves 288 for text, or 18 full rows.
    const int fixed = PAD + ROW + GAP + GAP + BUTTON_H + GAP + ROW + PAD;
    // a text too long for the window ends where the room does, with "…"
    if (rows_height(l.rows) > ROOM - fixed) {
        while (!l.rows.empty() && rows_height(l.rows) + ROW > ROOM - fixed) l.rows.pop_back();
        // The loop above has kept a full row free for this, so a long text without gaps shows 17
        // rows and then the mark.
        l.rows.push_back("…");
    }
    const int h = fixed + rows_height(l.rows);
    l.panel = {PANEL_X, (OverlayImage::H - h) / 2, PANEL_W, h};
    l.title_y = l.panel.y + PAD;
    l.text_y = l.title_y + ROW + GAP;
    const int buttons_y = l.text_y + rows_height(l.rows) + GAP;
    const int yes_w = std::max(BUTTON_MIN_W, overlay_text_width(q.yes) + 32);
    const int no_w = std::max(BUTTON_MIN_W, overlay_text_width(q.no) + 32);
    // Centres the two buttons as a pair: at the least width 112 + 24 + 112 = 248, so the first
    // starts at 196.
    const int x = (OverlayImage::W - yes_w - BUTTON_GAP - no_w) / 2;
    l.yes = {x, buttons_y, yes_w, BUTTON_H};
    l.no = {x + yes_w + BUTTON_GAP, buttons_y, no_w, BUTTON_H};
    l.hint_y = buttons_y + BUTTON_H + GAP;
    return l;
}

void button(OverlayImage& image, const Box& b, const std::string& text, bool chosen) {
    // The whole box in the frame's colour, then the inside over it, leaves a border of 2 pixels.
    image.fill(b.x, b.y, b.w, b.h, chosen ? OVERLAY_INK : OVERLAY_KEY_INK);
    image.fill(b.x + 2, b.y + 2, b.w - 4, b.h - 4, chosen ? CHOSEN_FILL : BUTTON_FILL);
    image.text(b.x + (b.w - overlay_text_width(text)) / 2, b.y + 4, text,
               chosen ? OVERLAY_INK : OVERLAY_KEY_INK);
}
}  // namespace

OverlayImage question_panel(const Question& q, bool yes_chosen) {
    const Layout l = layout_of(q);
    OverlayImage image;
    image.fill(0, 0, OverlayImage::W, OverlayImage::H, OVERLAY_DIM);
    overlay_panel(image, l.panel.x, l.panel.y, l.panel.w, l.panel.h, true);
    image.text(TEXT_X, l.title_y, q.title, TITLE_INK);
    int y = l.text_y;
    for (const std::string& row : l.rows) {
        image.text(TEXT_X, y, row, OVERLAY_INK);
        y += row.empty() ? BLANK_ROW : ROW;
    }
    button(image, l.yes, q.yes, yes_chosen);
    button(image, l.no, q.no, !yes_chosen);
    image.text((OverlayImage::W - overlay_text_width(q.hint)) / 2, l.hint_y, q.hint,
               OVERLAY_KEY_INK);
    return image;
}

std::optional<bool> question_choice_at(const Question& q, int x, int y) {
    // The same layout for either choice, as the highlighted button does not affect the sizes.
    const Layout l = layout_of(q);
    if (l.yes.holds(x, y)) return true;
    if (l.no.holds(x, y)) return false;
    return std::nullopt;
}

void answer_panel(OverlayImage& image, const std::string& heading, const std::string& text) {
    const std::vector<std::string> rows = overlay_wrap(text, TEXT_W);
    const int h = PAD + ROW + GAP + rows_height(rows) + PAD;
    // The bottom edge stays GAP above the note band and the panel grows upwards with its rows, so
    // a band on the same image remains visible.
    const int top = NOTE_BAND_Y - GAP - h;
    overlay_panel(image, PANEL_X, top, PANEL_W, h, true);
    image.text(TEXT_X, top + PAD, heading, TITLE_INK);
    int y = top + PAD + ROW + GAP;
    for (const std::string& row : rows) {
        image.text(TEXT_X, y, row, OVERLAY_INK);
        y += row.empty() ? BLANK_ROW : ROW;
    }
}
