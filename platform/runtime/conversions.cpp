#include "conversions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "runtime_error.h"

namespace runtime {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void type_mismatch(const std::string& what) {
    throw Error(kTypeMismatch, "No coinciden los tipos: " + what);
}

[[noreturn]] void overflow_text(const std::string& text) {
    throw Error(kOverflow, "Desbordamiento: " + text);
}

// Reads 1..max_digits digits at `pos`.
std::optional<int> read_number(std::string_view text, std::size_t& pos, int max_digits,
                               int& digits) {
    int value = 0;
    digits = 0;
    while (pos < text.size() && is_digit(text[pos]) && digits < max_digits) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    return value;
}

// "h:mm" or "h:mm:ss" at `pos`, to the end of the text.
std::optional<DateSerial> parse_time(std::string_view text, std::size_t pos) {
    int digits = 0;
    auto h = read_number(text, pos, 2, digits);
    if (!h || pos >= text.size() || text[pos] != ':')
        return std::nullopt;
    ++pos;
    auto m = read_number(text, pos, 2, digits);
    if (!m || digits != 2)
        return std::nullopt;
    int s = 0;
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        auto sec = read_number(text, pos, 2, digits);
        if (!sec || digits != 2)
            return std::nullopt;
        s = *sec;
    }
    if (pos != text.size() || *h > 23 || *m > 59 || s > 59)
        return std::nullopt;
    return time_serial(*h, *m, s);
}

// The characters of a text as Val reads them: blanks, tabs and line feeds
// are passed over anywhere; a carriage return is not, and so ends a number
// ("1\r2" is 1).
class NumberReader {
public:
    explicit NumberReader(std::string_view text) : text_(text) {}
    // The next character that counts; '\0' at the end.
    char peek() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n'))
            ++pos_;
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }
    void next() { ++pos_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

int digit_value(char c, int radix) {
    int digit = 16;
    if (is_digit(c))
        digit = c - '0';
    else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f')
        digit = (c | 0x20) - 'a' + 10;
    return digit < radix ? digit : -1;
}

// The digits after "&H" or "&O". A number that fits in 16 bits is a 16-bit
// one, as the runtime read such literals ("&HFFFF" and "&O177777" are -1);
// a wider one is a 64-bit number in two's complement, and one wider still an
// overflow.
double radix_number(NumberReader& in, int radix, std::string_view text) {
    const int bits_per_digit = radix == 16 ? 4 : 3;
    std::uint64_t bits = 0;
    for (int digit; (digit = digit_value(in.peek(), radix)) >= 0; in.next()) {
        if (bits >> (64 - bits_per_digit))
            overflow_text(std::string(text));
        bits = bits << bits_per_digit | static_cast<unsigned>(digit);
    }
    if (bits <= 0xFFFF)
        return static_cast<double>(static_cast<std::int16_t>(bits));
    return static_cast<double>(static_cast<std::int64_t>(bits));
}

// A sign, digits, a point and digits, and an exponent (E or D, a sign and
// digits), read up to the first character that can't continue them. The
// mantissa's characters are kept as std::from_chars reads them (no "+", "e"
// for "D"), which is short enough to stay in the string's own storage for
// the figures of an import: no allocation, whatever the locale.
double decimal_number(NumberReader& in, std::string_view text) {
    std::string number;
    if (in.peek() == '-' || in.peek() == '+') {
        if (in.peek() == '-')
            number += '-';
        in.next();
    }
    // The power of ten of the first digit that is not 0, to tell an
    // overflow from an underflow.
    long magnitude = 0;
    bool significant = false;
    bool any_digit = false;
    for (; is_digit(in.peek()); in.next()) {
        number += in.peek();
        any_digit = true;
        significant = significant || in.peek() != '0';
        magnitude += significant;
    }
    magnitude -= 1;
    if (in.peek() == '.') {
        in.next();
        bool point = false;
        for (; is_digit(in.peek()); in.next()) {
            if (!point)
                number += '.';
            point = true;
            number += in.peek();
            any_digit = true;
            if (!significant && in.peek() == '0')
                --magnitude;
            significant = significant || in.peek() != '0';
        }
    }
    if (!any_digit)
        return 0;
    const char e = static_cast<char>(in.peek() | 0x20);
    long exponent = 0;
    if (e == 'e' || e == 'd') {
        in.next();
        const bool negative = in.peek() == '-';
        if (in.peek() == '-' || in.peek() == '+')
            in.next();
        if (is_digit(in.peek())) {
            number += negative ? "e-" : "e";
            for (; is_digit(in.peek()); in.next()) {
                number += in.peek();
                exponent = std::min(exponent * 10 + (in.peek() - '0'), 100000L);
            }
            if (negative)
                exponent = -exponent;
        }
    }
    double value = 0;
    const auto read = std::from_chars(number.data(), number.data() + number.size(), value);
    if (read.ec == std::errc::result_out_of_range) {
        if (magnitude + exponent > 0)
            overflow_text(std::string(text));
        return 0;  // too small to hold
    }
    return value;
}

}  // namespace

std::string number_to_text(double number) {
    if (number == 0)
        return "0";
    if (std::isnan(number))
        return "NaN";
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15G", number);
    std::string text = buffer;
    // %G keeps a zero before the exponent's sign only as C does ("1E+15",
    // "1E-05"), which is also the runtime's form.
    return text;
}

std::string str(double number) {
    std::string text = number_to_text(std::fabs(number));
    if (text.size() > 1 && text[0] == '0' && text[1] == '.')
        text.erase(0, 1);
    return (number < 0 ? "-" : " ") + text;
}

double val(std::string_view text) {
    NumberReader in(text);
    if (in.peek() == '&') {
        in.next();
        const char radix = static_cast<char>(in.peek() | 0x20);
        if (radix != 'h' && radix != 'o')
            return 0;
        in.next();
        return radix_number(in, radix == 'h' ? 16 : 8, text);
    }
    return decimal_number(in, text);
}

bool is_numeric(std::string_view text) {
    std::size_t i = 0, n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    while (n > i && text[n - 1] == ' ')
        --n;
    if (i < n && (text[i] == '-' || text[i] == '+'))
        ++i;
    bool digits = false;
    while (i < n && (is_digit(text[i]) || (text[i] == ',' && digits))) {
        digits = digits || is_digit(text[i]);
        ++i;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && is_digit(text[i])) {
            digits = true;
            ++i;
        }
    }
    if (!digits)
        return false;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < n && (text[i] == '-' || text[i] == '+'))
            ++i;
        bool exponent_digits = false;
        while (i < n && is_digit(text[i])) {
            exponent_digits = true;
            ++i;
        }
        if (!exponent_digits)
            return false;
    }
    return i == n;
}

bool is_numeric(const Value& value) {
    switch (value.kind()) {
        case Value::Kind::Integer:
        case Value::Kind::Double:
        case Value::Kind::Boolean:
            return true;
        case Value::Kind::Text:
            return is_numeric(value.text());
        default:
            return false;
    }
}

int expand_two_digit_year(int year) {
    return year < 30 ? 2000 + year : 1900 + year;
}

std::optional<DateSerial> parse_date(std::string_view text) {
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    std::size_t end = text.find_last_not_of(' ');
    text = text.substr(start, end - start + 1);

    std::size_t pos = 0;
    int digits = 0;
    auto first = read_number(text, pos, 2, digits);
    if (!first)
        return std::nullopt;
    if (pos < text.size() && text[pos] == ':')
        return parse_time(text, 0);

    char separator = pos < text.size() ? text[pos] : '\0';
    if (separator != '/' && separator != '-' && separator != '.')
        return std::nullopt;
    ++pos;
    auto month = read_number(text, pos, 2, digits);
    if (!month || pos >= text.size() || text[pos] != separator)
        return std::nullopt;
    ++pos;
    auto year = read_number(text, pos, 4, digits);
    if (!year || (digits != 2 && digits != 4))
        return std::nullopt;
    int full_year = digits == 2 ? expand_two_digit_year(*year) : *year;
    if (!is_valid_day(full_year, *month, *first))
        return std::nullopt;
    DateSerial day = date_serial(full_year, *month, *first);
    if (pos == text.size())
        return day;

    if (text[pos] != ' ')
        return std::nullopt;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    auto time = parse_time(text, pos);
    if (!time)
        return std::nullopt;
    // Before 1899 the time of day is added to the day's size, as the runtime held it.
    return day < 0 ? day - *time : day + *time;
}

bool is_date(std::string_view text) {
    return parse_date(text).has_value();
}

bool is_date(const Value& value) {
    if (value.kind() == Value::Kind::Date)
        return true;
    return value.kind() == Value::Kind::Text && is_date(value.text());
}

DateSerial cdate(const Value& value) {
    switch (value.kind()) {
        case Value::Kind::Date:
            return value.date_serial();
        case Value::Kind::Integer:
        case Value::Kind::Double:
            return value.to_number();
        case Value::Kind::Text: {
            auto date = parse_date(value.text());
            if (!date)
                type_mismatch("\"" + value.text() + "\" no es una fecha");
            return *date;
        }
        default:
            type_mismatch("el valor no es una fecha");
    }
}

int year(const Value& value) {
    return year_of(cdate(value));
}
int month(const Value& value) {
    return month_of(cdate(value));
}
int day(const Value& value) {
    return day_of(cdate(value));
}
int hour(const Value& value) {
    return hour_of(cdate(value));
}
int minute(const Value& value) {
    return minute_of(cdate(value));
}

double integer_part(double number) {
    return std::floor(number);
}

double round_half_even(double number) {
    double whole = std::floor(number);
    double fraction = number - whole;
    if (fraction > 0.5)
        return whole + 1;
    if (fraction < 0.5)
        return whole;
    return std::fmod(whole, 2.0) == 0 ? whole : whole + 1;
}

}  // namespace runtime
