// The floating-point std::to_chars and std::from_chars for emscripten 3.1.6, whose libc++ (LLVM 14) declares
// them in its synopsis only. Force-included into the web build alone (-include); the native builds use their
// standard library's.
//
// Both go through musl's printf and strtod, which are exact: printf rounds correctly at any precision and
// strtod reads correctly rounded, so the texts equal the native ones. The shortest form takes the fewest
// significant digits that read back to the same double (1 to 17, each tried with %.*e) and lays them out in
// fixed or scientific notation as the standard asks (the shorter, fixed on a tie; %g's rule for general).
// The browser test compares thousands of such texts with the native tools'.
#pragma once

#include <charconv>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace std {

namespace keln_compat {

inline to_chars_result Put(char* first, char* last, const std::string& s) {
    if (s.size() > static_cast<size_t>(last - first)) return {last, errc::value_too_large};
    memcpy(first, s.data(), s.size());
    return {first + s.size(), errc()};
}

inline std::string Printed(const char* format, int precision, double v) {
    char buf[400];
    int n = snprintf(buf, sizeof buf, format, precision, v);
    return std::string(buf, n > 0 && n < static_cast<int>(sizeof buf) ? static_cast<size_t>(n) : 0);
}

inline std::string NonFinite(double v) { return std::isnan(v) ? (signbit(v) ? "-nan" : "nan") : (v < 0 ? "-inf" : "inf"); }

// The shortest round-trip digits of |v| (no point, no trailing zeros) and its decimal exponent.
inline void ShortestDigits(double v, std::string& digits, int& exponent) {
    v = fabs(v);
    if (v == 0) {
        digits = "0", exponent = 0;
        return;
    }
    std::string e;
    for (int p = 1; p <= 17; ++p) {
        e = Printed("%.*e", p - 1, v);
        if (strtod(e.c_str(), nullptr) == v) break;
    }
    const size_t at = e.find('e');
    exponent = atoi(e.c_str() + at + 1);
    digits.clear();
    for (size_t i = 0; i < at; ++i)
        if (e[i] != '.') digits += e[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

inline std::string Fixed(const std::string& d, int x) {
    const int p = static_cast<int>(d.size());
    if (x >= p - 1) return d + std::string(static_cast<size_t>(x - (p - 1)), '0');
    if (x >= 0) return d.substr(0, static_cast<size_t>(x + 1)) + "." + d.substr(static_cast<size_t>(x + 1));
    return "0." + std::string(static_cast<size_t>(-x - 1), '0') + d;
}

inline std::string Scientific(const std::string& d, int x) {
    std::string s = d.substr(0, 1);
    if (d.size() > 1) s += "." + d.substr(1);
    char e[8];
    snprintf(e, sizeof e, "e%c%02d", x < 0 ? '-' : '+', x < 0 ? -x : x);
    return s + e;
}

}  // namespace keln_compat

inline to_chars_result to_chars(char* first, char* last, double v, chars_format fmt) {
    using namespace keln_compat;
    if (!std::isfinite(v)) return Put(first, last, NonFinite(v));
    std::string d;
    int x = 0;
    ShortestDigits(v, d, x);
    const std::string sign = signbit(v) ? "-" : "";
    const int p = static_cast<int>(d.size());
    std::string s;
    if (fmt == chars_format::fixed)
        s = Fixed(d, x);
    else if (fmt == chars_format::scientific)
        s = Scientific(d, x);
    else if (fmt == chars_format::general)
        s = x < -4 || x >= (p > 1 ? p : 1) ? Scientific(d, x) : Fixed(d, x);
    else {
        std::string f = Fixed(d, x), e = Scientific(d, x);
        s = f.size() <= e.size() ? f : e;
    }
    return Put(first, last, sign + s);
}

inline to_chars_result to_chars(char* first, char* last, double v) {
    return to_chars(first, last, v, chars_format::fixed | chars_format::scientific);
}

inline to_chars_result to_chars(char* first, char* last, double v, chars_format fmt, int precision) {
    using namespace keln_compat;
    if (!std::isfinite(v)) return Put(first, last, NonFinite(v));
    if (precision < 0) precision = 6;
    const char* format = fmt == chars_format::fixed ? "%.*f" : fmt == chars_format::scientific ? "%.*e" : "%.*g";
    return Put(first, last, Printed(format, precision, v));
}

// The general format: an optional '-', digits with an optional point, an optional exponent; "inf", "infinity"
// and "nan" in any case. No leading blanks, no '+', no hexadecimal.
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    auto lower_is = [&](const char* word) {
        size_t n = strlen(word);
        if (static_cast<size_t>(last - p) < n) return false;
        for (size_t i = 0; i < n; ++i)
            if ((p[i] | 0x20) != word[i]) return false;
        return true;
    };
    const char* end = p;
    bool digits = false, nonzero = false;
    if (lower_is("infinity")) end = p + 8;
    else if (lower_is("inf") || lower_is("nan")) end = p + 3;
    else {
        while (end < last && *end >= '0' && *end <= '9') digits = true, nonzero |= *end != '0', ++end;
        if (end < last && *end == '.') {
            ++end;
            while (end < last && *end >= '0' && *end <= '9') digits = true, nonzero |= *end != '0', ++end;
        }
        if (!digits) return {first, errc::invalid_argument};
        if (end < last && (*end == 'e' || *end == 'E')) {
            const char* q = end + 1;
            if (q < last && (*q == '+' || *q == '-')) ++q;
            if (q < last && *q >= '0' && *q <= '9') {
                while (q < last && *q >= '0' && *q <= '9') ++q;
                end = q;
            }
        }
    }
    const std::string text(first, end);
    const double v = strtod(text.c_str(), nullptr);
    if (std::isinf(v) && digits) return {end, errc::result_out_of_range};
    if (v == 0 && nonzero) return {end, errc::result_out_of_range};
    value = v;
    return {end, errc()};
}

}  // namespace std

#endif
