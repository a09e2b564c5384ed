#pragma once
// The order of the CASEBLIND collation: Spanish text as a dictionary orders
// it. Letters compare first without their accents ("e", "é" and "è" alike),
// "ñ" being a letter of its own after "n"; when two texts are alike in that,
// the first accent that differs decides ("e" < "é" < "f"). Letter case never
// counts. Two texts are equal only when they are the same text blind to case
// (runtime::equal_case_blind): "MEXICO" and "México" differ.

#include <string_view>

namespace db {

// Negative, zero or positive as `a` comes before, with or after `b`. A total
// order over every text, UTF-8 or not (a stray byte counts as the Latin-1
// character of its value, as runtime::next_code_point reads it).
int compare_in_dictionary_order(std::string_view a, std::string_view b);

}  // namespace db
