#include <string_view>

#include "frontend/sdl/overlay_image.h"

namespace {
constexpr char ELLIPSIS[] = "…";

// What may not begin a row, and what may not end one.
bool closes(const std::string& c) {
    constexpr std::string_view marks = "、。，．・：；？！ー」』）〕】…,.:;?!)]}";
    return c != " " && marks.find(c) != std::string_view::npos;
}
bool opens(const std::string& c) {
    constexpr std::string_view marks = "「『（〔【([{";
    return c != " " && marks.find(c) != std::string_view::npos;
}

// A piece no row breaks inside: a word of narrow characters, one wide character with the marks
// that cling to it, or a space.
struct Piece {
    std::string text;
    int width = 0;
    bool space = false;
    bool narrow_end = false;  // ends in a narrow character, which a narrow one continues
    std::string last;
};

std::vector<Piece> pieces_of(const std::string& line) {
    std::vector<Piece> out;
    for (size_t i = 0; i < line.size();) {
        const auto lead = static_cast<unsigned char>(line[i]);
        const size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const std::string c = line.substr(i, n);
        i += n;
        const int w = overlay_text_width(c);
        const bool space = c == " ";
        const bool glued =
            !out.empty() && !space && !out.back().space &&
            ((w == 8 && out.back().narrow_end) || closes(c) || opens(out.back().last));
        if (!glued) out.push_back({"", 0, space, false, ""});
        Piece& p = out.back();
        p.text += c, p.width += w, p.narrow_end = w == 8, p.last = c;
    }
    return out;
}

// The start of a piece that fits in `width` with "…" after it.
std::string cut_short(const std::string& text, int width) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const std::string c = text.substr(i, n);
        if (overlay_text_width(out + c + ELLIPSIS) > width) break;
        out += c;
        i += n;
    }
    return out + ELLIPSIS;
}

void wrap_line(const std::string& line, int width, std::vector<std::string>& rows) {
    std::string row;
    int used = 0;
    const auto end_row = [&] {
        while (!row.empty() && row.back() == ' ') row.pop_back();
        rows.push_back(row);
        row.clear();
        used = 0;
    };
    for (const Piece& p : pieces_of(line)) {
        if (p.space && used == 0) continue;
        if (used + p.width > width && used > 0) {
            end_row();
            if (p.space) continue;
        }
        const bool too_wide = p.width > width;
        row += too_wide ? cut_short(p.text, width) : p.text;
        used += too_wide ? width : p.width;
    }
    end_row();
}
}  // namespace

std::vector<std::string> overlay_wrap(const std::string& utf8, int width) {
    std::vector<std::string> rows;
    size_t from = 0;
    for (;;) {
        const size_t end = utf8.find('\n', from);
        wrap_line(utf8.substr(from, end - from), width, rows);
        if (end == std::string::npos) break;
        from = end + 1;
    }
    // a text that ends its last line is no longer for it
    if (!utf8.empty() && utf8.back() == '\n') rows.pop_back();
    return rows;
}
