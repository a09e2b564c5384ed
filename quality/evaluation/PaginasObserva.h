#pragma once
// The pages of the evaluation's print. The first is the window as it looks,
// its comments box reaching down to the window's bottom without a scroll bar;
// a comment too long for it goes on over further pages, each with the
// window's top (the header, the technician, the year and the supervisor),
// the comments' title and the next lines, so that every line reaches the
// paper whole. A comment that fits prints on the one page.

#include <QPicture>

#include <vector>

class QWidget;

namespace forms {
class MultiLineTextBox;
}

namespace quality {

// `ventana` is the window's client area as it prints; `altoEncabezado` the
// height of its top that further pages repeat; `titulo` the comments' title
// and `comentarios` their box, both children of `ventana`. The box is left
// as it was found.
std::vector<QPicture> paginasObserva(QWidget& ventana, int altoEncabezado, QWidget& titulo,
                                     forms::MultiLineTextBox& comentarios);

}  // namespace quality
