#pragma once
// Composite formatting in the style "{0}", "{1}", "{0:D2}", with "{{" and "}}" for literal braces.
//
// Placeholders: "{" index [":" format] "}". The only format is "D" (or "d") with an optional minimum
// digit count, for integer arguments: -1 with "D2" gives "-01". Booleans print "True" / "False".
// Floating-point values print their shortest round-trip digits ("0.5", "2", "0.1" for 0.1f); the
// decimal exponent e decides the notation: plain digits for -5 < e < 15, otherwise "1E+15", "1E-05"
// (at least two exponent digits). Not finite values print "NaN", "Infinity", "-Infinity".
// A malformed placeholder, a lone brace, an index without an argument or a format the argument does
// not support throws std::invalid_argument.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

// One argument of FormatComposite; holds a view of text arguments, so it lives only for the call.
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Float, Double, Text, Bool };

    FormatArg(bool v) : _kind(Kind::Bool) { _u.b = v; }
    FormatArg(char v) : _kind(Kind::Text), _text(&_u.c, 1) { _u.c = v; }
    template <typename I>
    requires(std::is_integral_v<I>&& std::is_signed_v<I> && !std::is_same_v<I, char>) FormatArg(I v)
        : _kind(Kind::Signed) {
        _u.i = v;
    }
    template <typename U>
    requires(std::is_integral_v<U>&& std::is_unsigned_v<U> && !std::is_same_v<U, bool> &&
             !std::is_same_v<U, char>) FormatArg(U v)
        : _kind(Kind::Unsigned) {
        _u.u = v;
    }
    FormatArg(float v) : _kind(Kind::Float) { _u.f = v; }
    FormatArg(double v) : _kind(Kind::Double) { _u.d = v; }
    FormatArg(const char* v) : _kind(Kind::Text), _text(v != nullptr ? v : "") {}
    FormatArg(const std::string& v) : _kind(Kind::Text), _text(v) {}
    // Other pointers would silently print as booleans.
    template <typename P>
    FormatArg(const P*) = delete;
    FormatArg(std::string_view v) : _kind(Kind::Text), _text(v) {}
    FormatArg(const FormatArg&) = delete;
    FormatArg& operator=(const FormatArg&) = delete;

    // Appends this argument to `out` under `format` (the text after ':', empty for none).
    void AppendTo(std::string& out, std::string_view format) const;

private:
    Kind _kind;
    union {
        std::int64_t i;
        std::uint64_t u;
        float f;
        double d;
        bool b;
        char c;
    } _u{};
    std::string_view _text;
};

std::string FormatCompositeArgs(std::string_view fmt, std::span<const FormatArg* const> args);

// Floating-point text as FormatComposite writes it.
std::string FormatFloat(float value);
std::string FormatFloat(double value);

template <typename... Args>
std::string FormatComposite(std::string_view fmt, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatCompositeArgs(fmt, {});
    } else {
        // Each FormatArg is a temporary living until the end of this full expression.
        return [&](const auto&... held) {
            const FormatArg* pointers[] = {&held...};
            return FormatCompositeArgs(fmt, pointers);
        }(FormatArg(args)...);
    }
}

}  // namespace platform
