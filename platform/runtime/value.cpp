/*
 * Implements Value's accessors and conversions over its variant. kind() is the variant's index, so
 * the Kind enumerators must stay in the order of the variant's alternatives. The strict accessors
 * check the kind and raise kTypeMismatch through mismatch(). to_text and to_number convert across
 * kinds, and to_date hands the whole value to cdate().
 */
#include "value.h"

#include <cmath>

#include "conversions.h"
#include "runtime_error.h"

namespace runtime {

namespace {

// Every type error goes through here, so all carry kTypeMismatch and the same prefix before
// `what`.
[[noreturn]] void mismatch(const char* what) {
    throw Error(kTypeMismatch, std::string("No coinciden los tipos: ") + what);
}

std::string two_digits(int n) {
    std::string s = std::to_string(n);
    // 7 gives "07", 12 stays "12".
    return n < 10 ? "0" + s : s;
}

std::string date_to_text(DateSerial serial) {
    CivilDateTime t = civil(serial);
    std::string day = two_digits(t.day) + "/" + two_digits(t.month) + "/" + std::to_string(t.year);
    std::string time = two_digits(t.hour) + ":" + two_digits(t.minute) + ":" + two_digits(t.second);
    // A time of 00:00:00 counts as no time, so midnight shows the day alone.
    bool has_time = t.hour || t.minute || t.second;
    // A serial with whole part 0 carries only a time, which prints alone; a zero serial with no
    // time still prints the day.
    if (std::trunc(serial) == 0 && has_time)
        return time;
    return has_time ? day + " " + time : day;
}

}  // namespace

Value Value::date(DateSerial serial) {
    Value v;
    // The DateTag wrapper separates a date from a plain double; constructing from a double gives a
    // Double.
    v.data_ = DateTag{serial};
    return v;
}

Value::Kind Value::kind() const {
    // Relies on the enum order matching the variant: monostate is Null, string is Text, and so on.
    return static_cast<Kind>(data_.index());
}

const std::string& Value::text() const {
    if (kind() != Kind::Text)
        mismatch("se esperaba un texto");
    return std::get<std::string>(data_);
}

std::int64_t Value::integer() const {
    if (kind() != Kind::Integer)
        mismatch("se esperaba un número entero");
    return std::get<std::int64_t>(data_);
}

double Value::real() const {
    if (kind() != Kind::Double)
        mismatch("se esperaba un número");
    return std::get<double>(data_);
}

DateSerial Value::date_serial() const {
    if (kind() != Kind::Date)
        mismatch("se esperaba una fecha");
    return std::get<DateTag>(data_).serial;
}

bool Value::truth() const {
    if (kind() != Kind::Boolean)
        mismatch("se esperaba un valor lógico");
    return std::get<bool>(data_);
}

std::string Value::to_text() const {
    switch (kind()) {
        case Kind::Null:
            return "";
        case Kind::Text:
            return std::get<std::string>(data_);
        case Kind::Integer:
            return std::to_string(std::get<std::int64_t>(data_));
        case Kind::Double:
            return number_to_text(std::get<double>(data_));
        case Kind::Date:
            return date_to_text(std::get<DateTag>(data_).serial);
        case Kind::Boolean:
            return std::get<bool>(data_) ? "Verdadero" : "Falso";
    }
    // Reached only if kind() held a value outside the enum.
    return "";
}

double Value::to_number() const {
    switch (kind()) {
        case Kind::Integer:
            return static_cast<double>(std::get<std::int64_t>(data_));
        case Kind::Double:
            return std::get<double>(data_);
        case Kind::Date:
            return std::get<DateTag>(data_).serial;
        case Kind::Boolean:
            // True is -1, not 1.
            return std::get<bool>(data_) ? -1 : 0;
        case Kind::Text: {
            const std::string& t = std::get<std::string>(data_);
            if (!is_numeric(t))
                mismatch(("\"" + t + "\" no es un número").c_str());
            // IsNumeric has passed; commas are stripped before val(), so "1,234" reaches val as
            // "1234".
            std::string digits;
            for (char c : t)
                if (c != ',')
                    digits += c;
            return val(digits);
        }
        case Kind::Null:
            break;
    }
    // Null breaks out of the switch to here and always raises.
    mismatch("uso no válido de Null");
}

DateSerial Value::to_date() const {
    return cdate(*this);
}

}  // namespace runtime
