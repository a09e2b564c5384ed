/*
 * Asks libcups what the printer layer needs to know and folds the IPP status codes into a few
 * answers. destination looks a queue up by name, with an optional instance after a slash, and
 * reads whether it accepts jobs; lastRequest reads the status that the thread's last request left.
 */
#include "print_system.h"

#include <cups/cups.h>

#include <memory>

namespace forms::print_system {

namespace {

struct DestinationFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};

Answer fromStatus(ipp_status_t status) {
    // Every status up to the last success code counts as accepted.
    if (status <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return Answer::Accepting;
    switch (status) {
        case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
            return Answer::NotAccepting;
        case IPP_STATUS_ERROR_NOT_FOUND:
            return Answer::Missing;
        case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
            return Answer::NoService;
        default:
            return Answer::Refused;
    }
}

}  // namespace

Answer destination(const QString& printerName) {
    // "Oficina/instancia" gives queue "Oficina" and instance "instancia"; a name with no slash has
    // an empty instance, which CUPS receives as null.
    const QString queue = printerName.section('/', 0, 0);
    const QString instance = printerName.section('/', 1);
    const QByteArray queueName = queue.toLocal8Bit();
    const QByteArray instanceName = instance.toLocal8Bit();
    const std::unique_ptr<cups_dest_t, DestinationFree> dest(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, queueName.constData(),
                         instance.isEmpty() ? nullptr : instanceName.constData()));
    if (!dest) {
        const Answer why = fromStatus(cupsLastError());
        // A failed lookup is Missing unless the service itself did not answer.
        return why == Answer::NoService ? why : Answer::Missing;
    }
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    // An option that is absent counts as accepting.
    return accepting && QByteArray(accepting) == "false" ? Answer::NotAccepting : Answer::Accepting;
}

Answer lastRequest() {
    return fromStatus(cupsLastError());
}

}  // namespace forms::print_system
