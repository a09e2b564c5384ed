/*
 * Paints the two program icons with QPainter on a 32-unit square. The helper sheet draws the ruled
 * page both icons share, and dovrane and salvient add their own marks over it. The helper drawn
 * renders any such painter function at 16, 32 and 48 pixels into one QIcon. The public functions
 * only hand their painter to drawn, so each call paints new pixmaps.
 */
#include "program_icon.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

#include <functional>

namespace shell {

namespace {

const QColor kInk(40, 60, 90);
const QColor kPaper(250, 250, 245);
const QColor kRed(200, 55, 45);
const QColor kBlue(50, 110, 190);
const QColor kGold(220, 170, 40);

// A sheet with a few ruled records on it, from record `first`.
void sheet(QPainter& p, const QColor& rule, int first = 0) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4, 2, 20, 27));
    p.setPen(QPen(rule, 2));
    // Rows run from first to 4, 4.5 units apart; salvient passes 1 so the top row at y 7 stays
    // free for its digits.
    for (int row = first; row < 5; ++row)
        p.drawLine(QPointF(8, 7 + row * 4.5), QPointF(20, 7 + row * 4.5));
}

void dovrane(QPainter& p) {
    sheet(p, kInk.lighter(170));
    // The rejection: a red ring with a cross.
    p.setPen(QPen(kRed, 3));
    p.setBrush(QColor(255, 235, 230));
    p.drawEllipse(QRectF(15, 15, 15, 15));
    p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(19, 19), QPointF(26, 26));
    p.drawLine(QPointF(26, 19), QPointF(19, 26));
}

void salvient(QPainter& p) {
    sheet(p, kBlue.lighter(140), 1);
    // Hex digits on the top record.
    QFont digits("Monospace");
    digits.setPixelSize(8);
    digits.setBold(true);
    p.setFont(digits);
    p.setPen(kBlue.darker(130));
    p.drawText(QRectF(5, 3, 18, 9), Qt::AlignCenter, "0F");
    // The coin of the bill.
    p.setPen(QPen(kGold.darker(140), 1.5));
    p.setBrush(kGold);
    p.drawEllipse(QRectF(16, 16, 14, 14));
    QFont sign("Sans");
    sign.setPixelSize(11);
    sign.setBold(true);
    p.setFont(sign);
    p.setPen(kGold.darker(190));
    p.drawText(QRectF(16, 16, 14, 14), Qt::AlignCenter, "$");
}

QIcon drawn(const std::function<void(QPainter&)>& draw) {
    QIcon icon;
    for (int size : {16, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Every painter works in a 32-unit space, and the scale maps it onto the pixmap: at 16
        // pixels the factor 16/32 = 0.5 halves each coordinate.
        painter.scale(size / 32.0, size / 32.0);
        draw(painter);
        // Painting must end before the pixmap is copied into the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

QIcon dovraneIcon() {
    return drawn(dovrane);
}

QIcon salvientIcon() {
    return drawn(salvient);
}

}  // namespace shell
