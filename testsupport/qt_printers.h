#pragma once
// Lets GoogleTest print Qt texts as texts in its failure messages.

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
