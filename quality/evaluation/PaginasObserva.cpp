/*
 * Builds the evaluation's print pages as QPictures from the live window. CajaGuardada records the
 * comments box's geometry, scroll-bar policy, scroll position and centring, and its destructor
 * restores them when paginasObserva leaves. The first page renders the whole window with the box
 * stretched to its bottom. Each further page paints the background, the window's top strip, the
 * comments' title moved up under it, and the lines forms::showWholeLinesFrom leaves showing in the
 * resized box. Every page's bounding rectangle is the window's, so all pages have the same size.
 */
#include "PaginasObserva.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <functional>

#include "printed_box.h"
#include "text_box.h"

namespace quality {

namespace {

// The same background-and-children flags are used for every render, so each part prints as the
// screen draws it.
constexpr QWidget::RenderFlags kComoSeVe = QWidget::DrawWindowBackground | QWidget::DrawChildren;

// The box as the screen had it, put back when the pages are made.
class CajaGuardada {
public:
    // The snapshot is taken before paginasObserva changes anything on the box.
    explicit CajaGuardada(forms::MultiLineTextBox& caja)
        : caja_(caja),
          lugar_(caja.geometry()),
          barra_(caja.verticalScrollBarPolicy()),
          desplazada_(caja.verticalScrollBar()->value()),
          centrada_(caja.centerOnScroll()) {}
    // The scroll value is set last, after the geometry and policy have restored the scroll range,
    // so that the old range does not clamp it.
    ~CajaGuardada() {
        caja_.setGeometry(lugar_);
        caja_.setCenterOnScroll(centrada_);
        caja_.setVerticalScrollBarPolicy(barra_);
        caja_.verticalScrollBar()->setValue(desplazada_);
    }
    // A copy would restore the box a second time from its own snapshot.
    CajaGuardada(const CajaGuardada&) = delete;
    CajaGuardada& operator=(const CajaGuardada&) = delete;

    const QRect& lugar() const { return lugar_; }

private:
    forms::MultiLineTextBox& caja_;
    QRect lugar_;
    Qt::ScrollBarPolicy barra_;
    int desplazada_;
    bool centrada_;
};

// The painter lives in its own block so that recording ends before the bounding rectangle is set.
// That rectangle is the window's whatever was drawn, so a page with only a few lines is as large
// as the first.
QPicture pagina(QWidget& ventana, const std::function<void(QPainter&)>& dibuja) {
    QPicture hoja;
    {
        QPainter pintor(&hoja);
        dibuja(pintor);
    }
    hoja.setBoundingRect(ventana.rect());
    return hoja;
}

}  // namespace

std::vector<QPicture> paginasObserva(QWidget& ventana, int altoEncabezado, QWidget& titulo,
                                     forms::MultiLineTextBox& comentarios) {
    // Held until return, so the box is put back whichever way the function ends.
    const CajaGuardada guardada(comentarios);
    const QRect caja = guardada.lugar();
    // The box keeps its margin on the left below it too.
    const int margen = caja.left();
    comentarios.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    comentarios.setCenterOnScroll(true);

    // The first page: the window, the box down to its bottom.
    comentarios.setGeometry(caja.x(), caja.y(), caja.width(),
                            std::max(caja.height(), ventana.height() - caja.y() - margen));
    // Counted once on the stretched box; the width is never changed, so later resizes do not
    // rewrap the lines.
    const int lineas = forms::wrappedLineCount(comentarios);
    // The return value is taken as the index of the first line not shown, so the loop below
    // continues from it.
    int siguiente = forms::showWholeLinesFrom(comentarios, 0);
    std::vector<QPicture> paginas;
    paginas.push_back(pagina(ventana, [&](QPainter& pintor) {
        ventana.render(&pintor, QPoint(), QRegion(), kComoSeVe);
    }));

    // Further pages: the window's top, the title, the box with the next lines.
    const int arribaTitulo = altoEncabezado;
    // The box keeps its distance below the title from the screen. With a header of 100, the title
    // at y = 490 and the box at y = 512, the title prints at 100 and the box at 122.
    const int arribaCaja = arribaTitulo + caja.y() - titulo.y();
    while (siguiente < lineas) {
        comentarios.resize(caja.width(),
                           std::max(caja.height(), ventana.height() - arribaCaja - margen));
        const int primera = siguiente;
        siguiente = forms::showWholeLinesFrom(comentarios, primera);
        paginas.push_back(pagina(ventana, [&](QPainter& pintor) {
            // Only the header strip is rendered from the window, so the rest of the page is filled
            // with the window's background first.
            pintor.fillRect(ventana.rect(), ventana.palette().window());
            ventana.render(&pintor, QPoint(), QRegion(0, 0, ventana.width(), altoEncabezado),
                           kComoSeVe);
            // The title keeps its own x but is moved up to sit just below the header.
            titulo.render(&pintor, QPoint(titulo.x(), arribaTitulo), QRegion(), kComoSeVe);
            forms::renderShownLines(comentarios, pintor, QPoint(caja.x(), arribaCaja));
        }));
    }
    return paginas;
}

}  // namespace quality
