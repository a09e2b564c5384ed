/*
 * Checks the number, text and date conversions against fixed tables. It covers how doubles and
 * whole numbers print, how val reads the number at the start of a text and when it overflows, and
 * which texts count as numeric. It also covers how day-first dates and times parse, how Int and
 * half-to-even rounding go, and what a Value shows as text. Each table loop reports the failing
 * input with its message.
 */
#include "runtime/conversions.h"

#include <gtest/gtest.h>

#include "runtime/runtime_error.h"

using namespace runtime;

TEST(NumberToText, FifteenSignificantDigits) {
    struct Case {
        double number;
        const char* text;
    } cases[] = {
        {0.75, "0.75"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {3, "3"},
        {-2.5, "-2.5"},
        {0, "0"},
        {1e15, "1E+15"},
        {123456789012345, "123456789012345"},
        {0.00001, "1E-05"},
        {0.0001, "0.0001"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(number_to_text(c.number), c.text) << c.number;
}

// str leaves a blank where a plus sign would stand, and a fraction below 1 prints without its
// leading zero, as 0.5 shows.
TEST(Str, LeadingBlankForTheSign) {
    EXPECT_EQ(str(3), " 3");
    EXPECT_EQ(str(-3), "-3");
    EXPECT_EQ(str(100), " 100");
    EXPECT_EQ(str(0.5), " .5");
}

TEST(Str, WholeNumbersKeepEveryDigit) {
    EXPECT_EQ(str(3LL), " 3");
    EXPECT_EQ(str(-6), "-6");
    EXPECT_EQ(str(0L), " 0");
    // Beyond fifteen digits a Double goes to the exponent form; a count does not.
    EXPECT_EQ(str(1234567890123456789LL), " 1234567890123456789");
    EXPECT_EQ(str(1e15), " 1E+15");
}

namespace {
// Passes only when val throws runtime::Error with kOverflow; any other exception leaves the
// function, and gtest fails the test.
void expect_overflow(const char* text) {
    try {
        val(text);
        ADD_FAILURE() << text << " gave no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.number(), kOverflow) << text;
    }
}
}  // namespace

// A few cases need a closer look. "1,000" gives 1 because the comma ends the number. "+-5" and
// ".e5" give 0 because no digit starts them. Hex and octal values that fit in 16 bits read as
// signed, so &H8000 is -32768 and &O177777 is -1.
TEST(Val, TheLeadingNumberOrZero) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        // Reading stops at the first character that can't continue the number.
        {"12ab", 12},
        {"-2.5x", -2.5},
        {"7-", 7},
        {"1.5.3", 1.5},
        {"1,000", 1},
        {"33.5", 33.5},
        {".5", 0.5},
        {"-.5", -0.5},
        {"+4", 4},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"+-5", 0},
        {".e5", 0},
        // Blanks, tabs and line feeds are passed over anywhere; a carriage
        // return ends the number like any other character.
        {" 3 4", 34},
        {"\t1\n2", 12},
        {"- 1 . 5", -1.5},
        {"1\r2", 1},
        {"\r5", 0},
        // The exponent, E or D, with its sign; without digits it is no exponent.
        {"1e3", 1000},
        {"2D2", 200},
        {"5e-3", 0.005},
        {"1E+2x", 100},
        {"1e", 1},
        {"1e+", 1},
        {"1 e 2", 100},
        {"1e-400", 0},  // too small to hold: 0, no error
        {"000000000000000000000000000001.5", 1.5},
        {"1797693134862315e293", 1.797693134862315e308},
        // Hex and octal numbers.
        {"&H1F", 31},
        {"&h10", 16},
        {"&O17", 15},
        {"&o777", 511},
        {"&O177777", -1},
        {"&H8000", -32768},
        {"&HFFFFx", -1},
        {"& H 1F", 31},
        {"&H", 0},
        {"&HG", 0},
        {"&O8", 0},
        {"&X12", 0},
    };
    // EXPECT_DOUBLE_EQ compares within four units in the last place, so decimal readings such as
    // 5e-3 need not match bit for bit.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(val(c.text), c.value) << c.text;
}

TEST(Val, ANumberTooLargeForADoubleIsAnOverflow) {
    // The mantissa and the exponent count together: "0.0000001e320" is 1e313 and the long one is
    // 1e329, both past the largest double. An exponent too small gives 0 instead, as "1e-400" does
    // above.
    for (const char* text :
         {"1e400", "-1e400", "1.8E308", "100000000000000000000000000000e300", "0.0000001e320"}) {
        expect_overflow(text);
    }
}

// &HFFFF gives -1 but &H10000 gives 65536, and sixteen F's give -1 again. Leading zeros never
// widen the number; a seventeenth significant hex digit, or octal beyond 64 bits, is an overflow.
TEST(Val, HexNumbersUpToSixtyFourBits) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"&HFFFF", -1},
        {"&H0FFFF", -1},  // a number of 16 bits, whatever its leading zeros
        {"&H10000", 65536},
        {"&H7FFFFFFFFFFFFFFF", 9223372036854775807.0},
        {"&HFFFFFFFFFFFFFFFF", -1},
        {"&H00000000000000000001", 1},  // leading zeros are no digits that count
        {"&O1777777777777777777777", -1},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(val(c.text), c.value) << c.text;
    for (const char* text :
         {"&H10000000000000000", "&HFFFFFFFFFFFFFFFFFFFFFFFF", "&O2000000000000000000000"}) {
        expect_overflow(text);
    }
}

TEST(IsNumeric, WholeTextsOnly) {
    // The whole text must be a number. Blanks around it, a thousands comma and an exponent pass,
    // but "1 2" fails even though val(" 3 4") reads 34, and a lone sign or point fails too.
    for (const char* yes : {"1", " -3 ", "1,234.5", "1E3", ".5", "+2"})
        EXPECT_TRUE(is_numeric(yes)) << yes;
    for (const char* no : {"", "12a", ".", "-", "75.0%", "__", "1 2"})
        EXPECT_FALSE(is_numeric(no)) << no;
    // A Value holding a number is numeric; an empty Value is not.
    EXPECT_TRUE(is_numeric(Value(4)));
    EXPECT_FALSE(is_numeric(Value()));
}

TEST(CDate, StrictlyDayFirst) {
    // The day always comes first: 05/03/02 is 5 March 2002. A text that is valid only month-first
    // gives no date, and neither does an impossible day such as 31 February.
    EXPECT_EQ(parse_date("05/03/02"), date_serial(2002, 3, 5));
    EXPECT_EQ(parse_date("5/3/2002"), date_serial(2002, 3, 5));
    EXPECT_EQ(parse_date("13/12/99"), date_serial(1999, 12, 13));
    EXPECT_FALSE(parse_date("12/13/99"));  // no month 13: never read month first
    EXPECT_FALSE(parse_date("31/02/02"));
    // Underscores in place of digits make no date.
    EXPECT_FALSE(parse_date("1_/__/__"));
    EXPECT_FALSE(parse_date("__/__/__"));
    EXPECT_FALSE(parse_date(""));
    EXPECT_FALSE(parse_date("1999"));
}

TEST(CDate, CenturyWindowSplitsAtThirty) {
    // Two-digit years from 00 to 29 fall in the 2000s, and those from 30 to 99 in the 1900s.
    EXPECT_EQ(year_of(*parse_date("01/01/00")), 2000);
    EXPECT_EQ(year_of(*parse_date("01/01/29")), 2029);
    EXPECT_EQ(year_of(*parse_date("01/01/30")), 1930);
    EXPECT_EQ(year_of(*parse_date("01/01/99")), 1999);
}

TEST(CDate, DateAndTimeOfDay) {
    DateSerial moment = *parse_date("05/03/02 14:07");
    EXPECT_EQ(hour_of(moment), 14);
    EXPECT_EQ(minute_of(moment), 7);
    EXPECT_EQ(day_of(moment), 5);
    // A time alone is a fraction of day 0: one minute is 1/1440.
    EXPECT_NEAR(*parse_date("00:01"), 1.0 / 1440, 1e-12);
    EXPECT_NEAR(*parse_date("23:59:30"), (23 * 3600 + 59 * 60 + 30) / 86400.0, 1e-12);
    // Hours run from 0 to 23 and minutes from 0 to 59; a date followed by an hour without minutes
    // is refused.
    EXPECT_FALSE(parse_date("24:00"));
    EXPECT_FALSE(parse_date("12:60"));
    EXPECT_FALSE(parse_date("05/03/02 14"));
}

TEST(CDate, ValuesAndErrors) {
    EXPECT_EQ(cdate(Value("05/03/02")), date_serial(2002, 3, 5));
    // A number passes through cdate unchanged as its serial. is_date is true only for a Value made
    // as a date, not for a plain number.
    EXPECT_EQ(cdate(Value(37320.5)), 37320.5);
    EXPECT_TRUE(is_date(Value::date(1)));
    EXPECT_FALSE(is_date(Value(1)));
    EXPECT_THROW(cdate(Value("no")), Error);
    EXPECT_THROW(cdate(Value()), Error);
    EXPECT_EQ(month(Value("05/03/02 14:07")), 3);
    EXPECT_EQ(year(Value("05/03/02")), 2002);
    EXPECT_EQ(day(Value::date(date_serial(1999, 12, 31))), 31);
}

TEST(Rounding, IntAndHalvesToEven) {
    // integer_part rounds down, so -1.5 gives -2 rather than -1. round_half_even sends a half to
    // its even neighbour: 33.5 goes to 34, and 34.5 also goes to 34.
    EXPECT_EQ(integer_part(-1.5), -2);
    EXPECT_EQ(integer_part(2.9), 2);
    EXPECT_EQ(round_half_even(33.5), 34);
    EXPECT_EQ(round_half_even(34.5), 34);
    EXPECT_EQ(round_half_even(-2.5), -2);
    EXPECT_EQ(round_half_even(-0.5), 0);
    EXPECT_EQ(round_half_even(2.6), 3);
}

TEST(ValueText, WhatABoxShows) {
    EXPECT_EQ(Value().to_text(), "");
    EXPECT_EQ(Value(0.75).to_text(), "0.75");
    EXPECT_EQ(Value(12).to_text(), "12");
    // A date shows as dd/mm/yyyy and a time of day adds hh:mm:ss; a time with no date shows only
    // the time, and true shows as Verdadero. to_number reads a thousands comma but throws for a
    // non-number and for the empty Value.
    EXPECT_EQ(Value::date(date_serial(2002, 3, 5)).to_text(), "05/03/2002");
    EXPECT_EQ(Value::date(date_serial(2002, 3, 5) + time_serial(14, 7, 0)).to_text(),
              "05/03/2002 14:07:00");
    EXPECT_EQ(Value::date(time_serial(9, 5, 0)).to_text(), "09:05:00");
    EXPECT_EQ(Value(true).to_text(), "Verdadero");
    EXPECT_DOUBLE_EQ(Value("1,234.5").to_number(), 1234.5);
    EXPECT_THROW(Value("x").to_number(), Error);
    EXPECT_THROW(Value().to_number(), Error);
}
