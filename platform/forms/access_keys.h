#pragma once
// Alt and a letter, as the old windows knew it: the key of a caption (a
// button's, a label's, a menu's) and nothing else.
// - A chord that no enabled caption claims does nothing: a list or a box
//   with the focus does not take it as a letter typed (a month list would
//   jump to the month that starts with it).
// - A key that two captions of a window share presses neither: each press
//   takes the focus to the next of them (Qt's own handling of an ambiguous
//   key), except that a key the menu bar shares opens its menu.

namespace forms {

// Installs the rule for every window of the program; once is enough.
void keepAltChordsForAccessKeys();

}  // namespace forms
