/*
 * Turns a template with numbered placeholders and a list of arguments into one string.
 * FormatCompositeArgs scans the template once from left to right, copies literal text and passes
 * each placeholder's format text to its argument's AppendTo, which appends straight to the shared
 * output. Integers go on to AppendInteger and floating-point values to FloatText, which
 * FormatFloat also uses, so both routes give the same text. Malformed input throws
 * std::invalid_argument, and the partial output is then lost.
 */
#include "platform/core/Format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace platform {

namespace {

[[noreturn]] void Fail(std::string_view fmt, std::string_view why) {
    throw std::invalid_argument("format \"" + std::string(fmt) + "\": " + std::string(why));
}

// Parses the "D" / "Dk" integer format; -1 when `format` is empty (plain decimal).
int ParseDecimalDigits(std::string_view format) {
    // -1 and the 0 of a bare "D" both end up as no padding, since AppendInteger pads only for
    // counts above zero.
    if (format.empty())
        return -1;
    if (format[0] != 'D' && format[0] != 'd')
        throw std::invalid_argument("unsupported format \"" + std::string(format) + "\"");
    const std::string_view digits = format.substr(1);
    if (digits.empty())
        return 0;
    // Two digits at most keep the count within 99, so the sum below cannot overflow. Leading zeros
    // count too: "D007" is refused.
    if (digits.size() > 2)
        throw std::invalid_argument("digit count too large in \"" + std::string(format) + "\"");
    int count = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            throw std::invalid_argument("unsupported format \"" + std::string(format) + "\"");
        count = count * 10 + (c - '0');
    }
    return count;
}

// The minimum counts digits only, not the sign: -42 under "D5" has length 2, so three zeros follow
// the '-' and the result is "-00042". The format is parsed first, so a bad one throws before
// anything is appended.
void AppendInteger(std::string& out, bool negative, std::uint64_t magnitude, std::string_view format) {
    const int minDigits = ParseDecimalDigits(format);
    // The largest 64-bit value has 20 digits, so the conversion always fits and its error code
    // needs no check.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    const std::size_t length = static_cast<std::size_t>(result.ptr - buffer);
    if (negative)
        out.push_back('-');
    if (minDigits > 0 && length < static_cast<std::size_t>(minDigits))
        out.append(static_cast<std::size_t>(minDigits) - length, '0');
    out.append(buffer, length);
}

// Lays out shortest round-trip digits in the notation described in the header.
template <typename F>
std::string FloatText(F value) {
    // NaN and the infinities must leave here: their to_chars text has no exponent part, which the
    // parsing below relies on.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));
    // sci is "[-]d[.ddd]e(+|-)xx".
    const std::size_t ePos = sci.find('e');
    const bool negative = sci[0] == '-';
    // Keeps the bare digits and the exponent apart: "-1.25e+02" gives digits "125" and exponent 2,
    // with the sign held in `negative`.
    std::string digits;
    for (char c : sci.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0)))
        if (c != '.')
            digits.push_back(c);
    const int exponent = std::atoi(std::string(sci.substr(ePos + 1)).c_str());

    std::string out = negative ? "-" : "";
    if (exponent > -5 && exponent < 15) {
        // 0.00125 is "1.25e-03": exponent -3 puts two zeros after "0.", then "125".
        if (exponent < 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
            // 1500 has digits "15" and four integer places, so two zeros are added; 125.5 has
            // "1255" and three places, so the point goes after "125".
            if (digits.size() <= intDigits) {
                out += digits;
                out.append(intDigits - digits.size(), '0');
            } else {
                out += digits.substr(0, intDigits);
                out += '.';
                out += digits.substr(intDigits);
            }
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += exponent < 0 ? "E-" : "E+";
    const int magnitude = std::abs(exponent);
    if (magnitude < 10)
        out += '0';
    out += std::to_string(magnitude);
    return out;
}

}  // namespace

std::string FormatFloat(float value) {
    return FloatText(value);
}
std::string FormatFloat(double value) {
    return FloatText(value);
}

void FormatArg::AppendTo(std::string& out, std::string_view format) const {
    switch (_kind) {
        case Kind::Signed: {
            const bool negative = _u.i < 0;
            // Negating in unsigned arithmetic keeps INT64_MIN correct.
            const std::uint64_t magnitude =
                negative ? 0 - static_cast<std::uint64_t>(_u.i) : static_cast<std::uint64_t>(_u.i);
            AppendInteger(out, negative, magnitude, format);
            return;
        }
        case Kind::Unsigned:
            AppendInteger(out, false, _u.u, format);
            return;
        default:
            break;
    }
    // Integers have already returned, so any format text left here belongs to an argument that
    // takes none.
    if (!format.empty())
        throw std::invalid_argument("format \"" + std::string(format) + "\" needs an integer argument");
    switch (_kind) {
        case Kind::Float:
            out += FloatText(_u.f);
            return;
        case Kind::Double:
            out += FloatText(_u.d);
            return;
        case Kind::Text:
            out += _text;
            return;
        case Kind::Bool:
            out += _u.b ? "True" : "False";
            return;
        default:
            return;
    }
}

std::string FormatCompositeArgs(std::string_view fmt, std::span<const FormatArg* const> args) {
    std::string out;
    out.reserve(fmt.size() + 8 * args.size());
    std::size_t i = 0;
    while (i < fmt.size()) {
        const char c = fmt[i];
        // Only a '}' in literal text gets here, because a placeholder consumes its own closing
        // brace below.
        if (c == '}') {
            if (i + 1 < fmt.size() && fmt[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            Fail(fmt, "lone '}'");
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < fmt.size() && fmt[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        // A placeholder: "{" digits [":" format] "}".
        ++i;
        std::size_t index = 0;
        std::size_t digitCount = 0;
        while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') {
            // Six digits keep the index far from overflow; leading zeros count towards the limit.
            if (digitCount == 6)
                Fail(fmt, "placeholder index too large");
            index = index * 10 + static_cast<std::size_t>(fmt[i] - '0');
            ++digitCount;
            ++i;
        }
        if (digitCount == 0)
            Fail(fmt, "placeholder without an index");
        std::string_view format;
        if (i < fmt.size() && fmt[i] == ':') {
            const std::size_t start = ++i;
            // Stopping at '{' as well makes "{0:D2{1}" fail as unterminated instead of taking the
            // next placeholder into the format.
            while (i < fmt.size() && fmt[i] != '}' && fmt[i] != '{')
                ++i;
            format = fmt.substr(start, i - start);
        }
        if (i >= fmt.size() || fmt[i] != '}')
            Fail(fmt, "unterminated placeholder");
        ++i;
        // Arguments may be used repeatedly, in any order or not at all; only an index past the end
        // is an error.
        if (index >= args.size())
            Fail(fmt, "placeholder {" + std::to_string(index) + "} has no argument (" +
                          std::to_string(args.size()) + " given)");
        args[index]->AppendTo(out, format);
    }
    return out;
}

}  // namespace platform
