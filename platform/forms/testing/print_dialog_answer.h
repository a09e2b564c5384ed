#pragma once
// The real printer dialog (QtPrinter::showSetup) answered as a user would:
// the next one that opens chooses a printer of the print system, or printing
// to a PDF file, and is accepted; or it is cancelled.

#include <QString>

#include <memory>

namespace forms {

// Each returns a flag that turns true once the dialog was answered.
std::shared_ptr<bool> choosePrinterInNextDialog(const QString& printer);
std::shared_ptr<bool> chooseFileInNextDialog(const QString& file);
std::shared_ptr<bool> cancelNextPrintDialog();

}  // namespace forms
