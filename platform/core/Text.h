#pragma once
// Text helpers over UTF-8: blank tests and trimming with Unicode white space, and UTF-16 conversion.
//
// White space is ASCII TAB, LF, VT, FF, CR and SPACE, plus U+0085, U+00A0, U+1680, U+2000-U+200A,
// U+2028, U+2029, U+202F, U+205F and U+3000. Bytes that are not valid UTF-8 count as text, never as
// white space.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// True when `code` is one of the white space code points listed above.
bool IsWhiteSpace(char32_t code);

// True for empty text and for text made of white space only.
bool IsBlank(std::string_view text);

// `text` without leading and trailing white space; a view into `text`.
std::string_view Trim(std::string_view text);

// Whether `text` is well-formed UTF-8 by the strict rules below.
bool IsValidUtf8(std::string_view text);

// `text` as a log line may show it to a terminal: control characters (C0, DEL, C1) and bytes that
// are not UTF-8 written as \xNN (C1 as \u0080..\u009f), backslash and double quote escaped with a
// backslash, the rest as it is.
std::string EscapedForLog(std::string_view text);

// Strict conversions: invalid UTF-8 (bad or truncated sequences, overlong forms, encoded surrogates,
// values above U+10FFFF) and unpaired UTF-16 surrogates throw std::invalid_argument.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
// UTF-16 in little-endian byte order, without a byte order mark.
std::vector<std::uint8_t> Utf8ToUtf16LE(std::string_view text);
// The same into `out` (replacing its bytes), which allocates only when `out` lacks the room.
void Utf8ToUtf16LE(std::string_view text, std::vector<std::uint8_t>& out);
// An odd number of bytes throws std::invalid_argument as well.
std::string Utf16LEToUtf8(std::span<const std::uint8_t> bytes);

}  // namespace platform
