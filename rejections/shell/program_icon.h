#pragma once
// The window icons of the two billing programs, drawn here so that each is
// told apart from the other and from the desktop's generic glyph in the
// task bar and the window switcher.

#include <QIcon>

namespace shell {

// riruzoz (Dovrane): a sheet of sampled records crossed by a red rejection mark.
QIcon dovraneIcon();
// Zovavidevir (Salvient): a sheet of hex billing records under a receipt's coin.
QIcon salvientIcon();

}  // namespace shell
