#include "printed_box.h"

#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

namespace forms {

namespace {

// The box lays its text out lazily, as lines come into view: every block is
// laid out here at the box's width, so that line numbers count wrapped lines.
void layOutEveryBlock(QPlainTextEdit& box) {
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(box.document()->documentLayout());
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
        layout->ensureBlockLayout(block);
}

// Where line `line` stands in the box's viewport.
QRect lineRect(const QPlainTextEdit& box, int line) {
    const QTextBlock block = box.document()->findBlockByLineNumber(line);
    const QTextLine inBlock = block.layout()->lineAt(line - block.firstLineNumber());
    QTextCursor start(block);
    start.setPosition(block.position() + inBlock.textStart());
    return box.cursorRect(start);
}

}  // namespace

int wrappedLineCount(QPlainTextEdit& box) {
    layOutEveryBlock(box);
    return box.document()->lineCount();
}

int showWholeLinesFrom(QPlainTextEdit& box, int first) {
    const int lines = wrappedLineCount(box);
    box.verticalScrollBar()->setValue(first);
    const int bottom = box.viewport()->height();
    int next = first;
    while (next < lines && lineRect(box, next).bottom() < bottom)
        ++next;
    if (next == lines)
        return next;
    // A line cut through the middle is left for the next page.
    next = std::max(next, first + 1);
    const int lastBottom = lineRect(box, next - 1).bottom();
    const int frame = box.height() - box.viewport()->height();
    box.resize(box.width(), std::min(box.height(), lastBottom + 1 + frame));
    return next;
}

void renderShownLines(QPlainTextEdit& box, QPainter& painter, const QPoint& at) {
    box.render(&painter, at, QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    const int first = box.verticalScrollBar()->value();
    if (first == 0 || first >= wrappedLineCount(box))
        return;
    const QRect viewport = box.viewport()->geometry().translated(at);
    painter.fillRect(QRect(viewport.topLeft(), QSize(viewport.width(), lineRect(box, first).top())),
                     box.palette().brush(QPalette::Base));
}

}  // namespace forms
