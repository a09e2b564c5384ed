#pragma once
// A multi-line box on paper, where nothing scrolls: its text shown a page at
// a time, each page ending after its last whole line (a line as the box wraps
// it at its width).

class QPainter;
class QPlainTextEdit;
class QPoint;

namespace forms {

// The number of lines the box's text takes at the box's width.
int wrappedLineCount(QPlainTextEdit& box);

// Shows the box's text from line `first` on, at the box's top. When a line
// after it is cut by the box's bottom, the box is made shorter so that it ends
// after the last whole line (it keeps at least one line). Returns the first
// line not shown: wrappedLineCount() when the rest of the text shows.
// The box must not have a vertical scroll bar, and must let its last line be
// scrolled to its top (QPlainTextEdit::setCenterOnScroll(true)).
int showWholeLinesFrom(QPlainTextEdit& box, int first);

// Draws the box as it looks at `at` in `painter`, without the sliver of the
// line above its first one that a box scrolled into its text shows.
void renderShownLines(QPlainTextEdit& box, QPainter& painter, const QPoint& at);

}  // namespace forms
