/*
 * Decodes UTF-8 one code point at a time and builds trimming, validation, log escaping and
 * conversion to UTF-16 on that one decoder. Malformed bytes come back as a marker value: trimming
 * and escaping treat them as text, validation answers false, and conversion throws
 * std::invalid_argument. In the other direction one template joins surrogate pairs and writes
 * UTF-8, reading its units through a callback so that 16-bit text and little-endian bytes share
 * it. No state is kept between calls; the trimmed result is a view, so it lives only as long as
 * the caller's text.
 */
#include "platform/core/Text.h"

#include <stdexcept>

namespace platform {

namespace {

// Lies above U+10FFFF, so no decoded code point can equal it. IsWhiteSpace is false for it, which
// is what makes Trim stop at malformed bytes.
constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decodes one code point at `pos` and advances `pos`; kInvalid (advancing one byte) when the bytes
// there are not well-formed UTF-8.
char32_t DecodeAt(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length;
    char32_t code;
    // The smallest code point that needs this length; a smaller result is an overlong form. E0 80
    // AF decodes to 0x2F, below 0x800, and is refused.
    char32_t minimum;
    // The lead ranges leave out 80-BF (continuation bytes), C0 and C1 (overlong forms only) and F5
    // upwards (beyond U+10FFFF).
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++pos;
        return kInvalid;
    }
    // Callers pass `pos` below the size, so the subtraction cannot wrap. The test keeps the reads
    // in the loop below inside the text.
    if (text.size() - pos < length) {
        ++pos;
        return kInvalid;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = byte(pos + k);
        if ((next & 0xC0) != 0x80) {
            // Skips the lead byte only, so that what follows is decoded afresh: C3 41 gives
            // kInvalid, then 'A'.
            ++pos;
            return kInvalid;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        code = (code << 6) | (next & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++pos;
        return kInvalid;
    }
    pos += length;
    return code;
}

// Start of the last code point ending at `end`, and that code point (kInvalid when malformed).
char32_t DecodeBefore(std::string_view text, std::size_t end, std::size_t& start) {
    // Needs `end` above 0; Trim calls this only while `end` is greater than `begin`.
    std::size_t s = end - 1;
    // A code point is at most four bytes: step back over up to three continuation bytes.
    while (s > 0 && end - s < 4 && (static_cast<unsigned char>(text[s]) & 0xC0) == 0x80)
        --s;
    std::size_t pos = s;
    const char32_t code = DecodeAt(text, pos);
    // A character that stops short of `end` means stray bytes after it: for 'A' followed by 80,
    // the step back reaches 'A', which ends one byte early, so the last byte alone is reported as
    // malformed.
    if (code == kInvalid || pos != end) {
        start = end - 1;
        return kInvalid;
    }
    start = s;
    return code;
}

// Does not check `code`: the caller has already refused lone surrogates, and a joined pair is at
// most U+10FFFF.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

template <typename Unit>
std::string Utf16UnitsToUtf8(std::size_t count, Unit unitAt) {
    std::string out;
    // A lower bound, as each unit yields at least one byte; the string grows for text beyond
    // ASCII.
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const char32_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 >= count)
                throw std::invalid_argument("UTF-16 text ends inside a surrogate pair");
            const char32_t low = unitAt(i + 1);
            if (low < 0xDC00 || low > 0xDFFF)
                throw std::invalid_argument("unpaired UTF-16 high surrogate at unit " + std::to_string(i));
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
            ++i;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            throw std::invalid_argument("unpaired UTF-16 low surrogate at unit " + std::to_string(i));
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

// Calls `unit` with each UTF-16 code unit of the UTF-8 `text`; invalid UTF-8 throws.
template <typename Unit>
void ForEachUtf16Unit(std::string_view text, Unit unit) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        // DecodeAt moves `pos` even when it fails, so the offset for the message is saved first.
        const std::size_t at = pos;
        const char32_t code = DecodeAt(text, pos);
        if (code == kInvalid)
            throw std::invalid_argument("invalid UTF-8 at byte " + std::to_string(at));
        if (code >= 0x10000) {
            // The reverse of the joining above: 0x1F600 leaves 0xF600, which splits into 0x3D and
            // 0x200, giving D83D DE00.
            const char32_t v = code - 0x10000;
            unit(0xD800 + (v >> 10));
            unit(0xDC00 + (v & 0x3FF));
        } else {
            unit(code);
        }
    }
}

}  // namespace

bool IsWhiteSpace(char32_t code) {
    if (code == 0x20 || (code >= 0x09 && code <= 0x0D))
        return true;
    if (code < 0x85)
        return false;
    return code == 0x85 || code == 0xA0 || code == 0x1680 || (code >= 0x2000 && code <= 0x200A) ||
           code == 0x2028 || code == 0x2029 || code == 0x202F || code == 0x205F || code == 0x3000;
}

bool IsBlank(std::string_view text) {
    return Trim(text).empty();
}

std::string_view Trim(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        // Decoding advances a copy, so `begin` stays on the first character that is not white
        // space.
        std::size_t next = begin;
        if (!IsWhiteSpace(DecodeAt(text, next)))
            break;
        begin = next;
    }
    std::size_t end = text.size();
    // Stops at `begin`, so text of white space only ends as an empty view.
    while (end > begin) {
        std::size_t start;
        if (!IsWhiteSpace(DecodeBefore(text, end, start)))
            break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

bool IsValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size())
        if (DecodeAt(text, pos) == kInvalid)
            return false;
    return true;
}

std::string EscapedForLog(std::string_view text) {
    constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    // Writes a fixed number of hex digits, highest first: 0x9B with four digits uses shifts 12, 8,
    // 4 and 0 and gives 009b.
    const auto hex = [&](const char* prefix, unsigned value, int digits) {
        out += prefix;
        for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
            out.push_back(kHex[(value >> shift) & 15]);
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t code = DecodeAt(text, pos);
        // The marker does not hold the bad byte, so it is read from the text again; as DecodeAt
        // moved on by one, each bad byte gets its own escape.
        if (code == kInvalid)
            hex("\\x", static_cast<unsigned char>(text[start]), 2);
        else if (code < 0x20 || code == 0x7F)
            hex("\\x", static_cast<unsigned>(code), 2);
        else if (code >= 0x80 && code <= 0x9F)  // C1 controls: a terminal may read U+009B as CSI
            hex("\\u", static_cast<unsigned>(code), 4);
        else if (code == '\\' || code == '"')
            out.append({'\\', static_cast<char>(code)});
        else
            out.append(text.substr(start, pos - start));
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input: a code point never takes more UTF-16 units than UTF-8 bytes.
    out.reserve(text.size());
    ForEachUtf16Unit(text, [&](char32_t unit) { out.push_back(static_cast<char16_t>(unit)); });
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    return Utf16UnitsToUtf8(text.size(), [&](std::size_t i) { return static_cast<char32_t>(text[i]); });
}

std::vector<std::uint8_t> Utf8ToUtf16LE(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    Utf8ToUtf16LE(text, bytes);
    return bytes;
}

void Utf8ToUtf16LE(std::string_view text, std::vector<std::uint8_t>& out) {
    out.clear();
    // Counted first, so that `out` is sized once: at most one allocation, none when it has the room.
    std::size_t units = 0;
    // Invalid UTF-8 throws in this pass, before anything is written, and leaves `out` empty.
    ForEachUtf16Unit(text, [&](char32_t) { ++units; });
    out.resize(2 * units);
    std::uint8_t* at = out.data();
    ForEachUtf16Unit(text, [&](char32_t unit) {
        *at++ = static_cast<std::uint8_t>(unit & 0xFF);
        *at++ = static_cast<std::uint8_t>(unit >> 8);
    });
}

std::string Utf16LEToUtf8(std::span<const std::uint8_t> bytes) {
    if (bytes.size() % 2 != 0)
        throw std::invalid_argument("UTF-16LE data has an odd number of bytes");
    // The low byte comes first: 3D D8 reads as 0xD83D.
    return Utf16UnitsToUtf8(bytes.size() / 2, [&](std::size_t i) {
        return static_cast<char32_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    });
}

}  // namespace platform
