// Builds the character ROM source from a unifont .hex file: every Shift JIS double-byte code is
// looked up through the CP932 table, and its Unicode shape becomes a 16x16 ROM pattern.
// With --split TEXTS REST the source keeps only the symbols and kana and the characters of the
// TEXTS file (the game's own words), and REST holds the whole double-byte ROM for a page to fetch
// when a name needs it: the index (little-endian 16-bit words) and then the 32-byte shapes.
#include <iconv.h>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "machine/replace_file.h"

namespace {

using Shape = std::vector<uint8_t>;  // 16 bytes (8x16) or 32 bytes (16x16), rows top to bottom

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<uint32_t> parse_hex(const std::string& hex) {
    if (hex.empty() || hex.size() > 8) return std::nullopt;
    uint32_t value = 0;
    for (char c : hex) {
        int digit = hex_digit(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    return value;
}

std::optional<Shape> parse_hex_bits(const std::string& hex) {
    if (hex.size() != 32 && hex.size() != 64) return std::nullopt;
    Shape bytes;
    for (size_t i = 0; i < hex.size(); i += 2) {
        auto value = parse_hex(hex.substr(i, 2));
        if (!value) return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(*value));
    }
    return bytes;
}

// Lines "XXXX:bits"; anything else is skipped.
std::map<uint32_t, Shape> read_unifont(std::istream& in) {
    std::map<uint32_t, Shape> shapes;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        auto cp = parse_hex(line.substr(0, colon));
        auto bits = parse_hex_bits(line.substr(colon + 1));
        if (cp && bits) shapes[*cp] = *bits;
    }
    return shapes;
}

// One CP932 character to one Unicode code point, or nothing when the table has none.
class Cp932 {
  public:
    Cp932() : cd_(iconv_open("UTF-32LE", "CP932")) {}
    ~Cp932() {
        if (ok()) iconv_close(cd_);
    }
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    std::optional<uint32_t> decode(const std::string& bytes) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string in = bytes;
        char out[8];
        char* inp = in.data();
        char* outp = out;
        size_t inleft = in.size(), outleft = sizeof out;
        if (iconv(cd_, &inp, &inleft, &outp, &outleft) == static_cast<size_t>(-1)) return {};
        if (inleft != 0 || outleft != sizeof out - 4) return {};
        auto* u = reinterpret_cast<unsigned char*>(out);
        return u[0] | u[1] << 8 | u[2] << 16 | static_cast<uint32_t>(u[3]) << 24;
    }

  private:
    iconv_t cd_;
};

// A 16x16 pattern; a half-width shape stands centred in the square.
Shape full_pattern(const Shape& s) {
    if (s.size() == 32) return s;
    Shape out(32);
    for (int row = 0; row < 16; ++row) {
        out[2 * row] = static_cast<uint8_t>(s[row] >> 4);
        out[2 * row + 1] = static_cast<uint8_t>(s[row] << 4);
    }
    return out;
}

void emit_bytes(std::ostream& out, const Shape& bytes) {
    out << "{";
    for (size_t i = 0; i < bytes.size(); ++i) out << (i ? "," : "") << int(bytes[i]);
    out << "},\n";
}

// The CP932 codes of a UTF-8 text's double-byte characters.
std::set<uint16_t> double_byte_codes(const std::string& utf8) {
    std::set<uint16_t> codes;
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return codes;
    for (size_t i = 0; i < utf8.size();) {
        size_t n = 1;
        while (i + n < utf8.size() && (static_cast<uint8_t>(utf8[i + n]) & 0xC0) == 0x80) ++n;
        std::string in = utf8.substr(i, n);
        char out[4];
        char* inp = in.data();
        char* outp = out;
        size_t inleft = in.size(), outleft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inp, &inleft, &outp, &outleft) != static_cast<size_t>(-1) &&
            sizeof out - outleft == 2)
            codes.insert(static_cast<uint16_t>(static_cast<uint8_t>(out[0]) << 8 |
                                               static_cast<uint8_t>(out[1])));
        i += n;
    }
    iconv_close(cd);
    return codes;
}

// Symbols, kana and the other non-kanji rows come before the first kanji lead byte.
constexpr int FIRST_KANJI_LEAD = 0x88;

void put_u16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

bool is_lead(int b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
bool is_trail(int b) {
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

}  // namespace

int main(int argc, char** argv) {
    const bool split = argc == 6 && std::string(argv[3]) == "--split";
    if (argc != 3 && !split) {
        std::cerr << "usage: vorn_charrom_gen UNIFONT.hex OUTPUT.cpp [--split TEXTS REST.bin]\n";
        return 2;
    }
    std::set<uint16_t> kept;
    if (split) {
        std::ifstream texts(argv[4], std::ios::binary);
        std::ostringstream bytes;
        bytes << texts.rdbuf();
        if (!texts) {
            std::cerr << "vorn_charrom_gen: cannot read " << argv[4] << "\n";
            return 1;
        }
        kept = double_byte_codes(bytes.str());
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "vorn_charrom_gen: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::map<uint32_t, Shape> font = read_unifont(in);
    Cp932 cp932;
    if (!cp932.ok()) {
        std::cerr << "vorn_charrom_gen: iconv has no CP932 table\n";
        return 1;
    }
    // Written aside and renamed, so a failed run never leaves a partial source that looks current.
    std::ostringstream out;
    out << "// Generated by vorn_charrom_gen from " << argv[1] << "; do not edit.\n"
        << "#include \"machine/char_rom.h\"\n\n";

    std::vector<uint16_t> index, whole_index;
    std::vector<Shape> shapes, whole_shapes;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!is_lead(lead)) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (!is_trail(trail)) continue;
            auto cp = cp932.decode({static_cast<char>(lead), static_cast<char>(trail)});
            auto it = cp ? font.find(*cp) : font.end();
            const bool here = !split || lead < FIRST_KANJI_LEAD ||
                              kept.count(static_cast<uint16_t>(lead << 8 | trail)) > 0;
            if (it == font.end()) {
                index.push_back(0);
                whole_index.push_back(0);
                continue;
            }
            whole_shapes.push_back(full_pattern(it->second));
            whole_index.push_back(static_cast<uint16_t>(whole_shapes.size()));
            if (!here) {
                index.push_back(0);
                continue;
            }
            shapes.push_back(full_pattern(it->second));
            index.push_back(static_cast<uint16_t>(shapes.size()));
        }
    }
    out << "const uint16_t CHARROM_KANJI_INDEX[SJIS_DOUBLE_CODES] = {\n";
    for (size_t i = 0; i < index.size(); ++i) out << index[i] << (i % 24 == 23 ? ",\n" : ",");
    out << "};\n\nconst uint8_t CHARROM_KANJI_SHAPES[][32] = {\n{},\n";
    for (const Shape& s : shapes) emit_bytes(out, s);
    out << "};\n\nconst uint8_t CHARROM_HALF_SHAPES[256][16] = {\n";
    for (int b = 0; b < 256; ++b) {
        bool single = (b >= 0x20 && b <= 0x7E) || (b >= 0xA1 && b <= 0xDF);
        auto cp = single ? cp932.decode(std::string(1, static_cast<char>(b))) : std::nullopt;
        auto it = cp ? font.find(*cp) : font.end();
        if (it != font.end() && it->second.size() == 16)
            emit_bytes(out, it->second);
        else
            out << "{},\n";
    }
    out << "};\n";
    std::string error;
    if (split) {
        std::string rest;
        for (uint16_t i : whole_index) put_u16(rest, i);
        rest.append(32, '\0');
        for (const Shape& s : whole_shapes) rest.append(s.begin(), s.end());
        if (!replace_file(argv[5], rest, error)) {
            std::cerr << "vorn_charrom_gen: " << error << "\n";
            return 1;
        }
    }
    if (!replace_file(argv[2], out.str(), error)) {
        std::cerr << "vorn_charrom_gen: " << error << "\n";
        return 1;
    }
    std::cerr << "vorn_charrom_gen: " << shapes.size() << " double-byte shapes\n";
    return 0;
}
