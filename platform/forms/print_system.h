#pragma once
// The desktop's print system (CUPS) as the printer layer asks it: whether a
// destination exists and accepts jobs, and whether it took the job that was
// just handed to it. Qt hands the job over and never says what became of it;
// this is the one place that asks libcups.

#include <QString>

namespace forms::print_system {

// What the print system says of a destination, or of a job handed to it.
enum class Answer {
    Accepting,     // the destination is there and takes jobs; the job was taken
    NotAccepting,  // the destination rejects jobs (cupsreject, out of service)
    Missing,       // no destination of that name
    NoService,     // the print system does not answer
    Refused,       // the job was refused for another reason
};

// Asks the print system about a destination by its name ("Oficina", or
// "Oficina/instancia" for an instance of it).
Answer destination(const QString& printerName);

// What the print system answered to the last request made on this thread.
// Right after Qt's print engine has handed a job over (QPainter::end() on a
// printer), that request is the job's: Accepting means the job was taken.
Answer lastRequest();

}  // namespace forms::print_system
