#pragma once
// A print system of the test's own: cupsd listening on a socket in a temporary
// folder, with its spool, state and logs there too, and one queue "PDF" as the
// default printer, which writes every job as a PDF file into outputDir().
//
// The queue is cups-pdf, given a configuration of its own by a bind mount
// that only this cupsd sees (a private mount namespace): the machine's cups
// and cups-pdf settings are never touched. Where no mount namespace can be
// made, the queue is cups-filters' generic PDF printer on a file: device
// instead, which keeps the PDF the program sent, passed on by pdftopdf.
//
// CUPS clients (Qt's print support among them) reach it through CUPS_SERVER,
// set for the whole test process; one server per process. libcups keeps the
// server it first asked: a test binary whose tests print links the object
// library test_print_clients, which sets CUPS_SERVER before the first test.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

#include "temp_dir.h"

namespace testsupport {

class PrintServer {
public:
    // The process's server, started at the first call. Check running().
    static PrintServer& shared();
    // Points the process's CUPS clients at the server's socket, where it
    // listens once shared() started it.
    static void aimClients();

    ~PrintServer();
    PrintServer(const PrintServer&) = delete;
    PrintServer& operator=(const PrintServer&) = delete;

    // Whether cupsd runs; else why it could not start (a test skips then).
    bool running() const { return pid_ > 0; }
    const std::string& whyNotRunning() const { return whyNot_; }

    // "cups-pdf" or "file" (the fallback above).
    const std::string& queueKind() const { return kind_; }
    std::string socket() const;
    const std::filesystem::path& outputDir() const { return output_; }

    // Removes the queue "PDF": the machine has no printer at all.
    bool removePrinter();
    // Puts the queue "PDF" back as the default printer.
    bool addPrinter();

    // Another queue like "PDF", writing into outputDir() too; not the default.
    bool addQueue(const std::string& name);
    // Removes a queue, as an administrator deletes a printer.
    bool removeQueue(const std::string& name);
    // Makes a queue the system's default printer.
    bool makeDefault(const std::string& name);
    // A queue out of service (cupsreject) or back in it (cupsaccept).
    bool rejectJobs(const std::string& name);
    bool acceptJobs(const std::string& name);

    // How many jobs the print system took since it started, on any queue.
    size_t jobsTaken() const;

    // Waits until every job has ended, then returns the newest PDF file in
    // outputDir() that was not returned before ("" when none came in time).
    std::filesystem::path nextPdf(std::chrono::seconds patience = std::chrono::seconds(90));

    // cupsd's error log, for failure messages.
    std::string log() const;

private:
    PrintServer();
    static PrintServer& instance();
    bool start();
    bool startWith(bool privateCupsPdf);
    bool waitForQueue();
    bool idle() const;
    std::string lpadmin(const std::vector<std::string>& args) const;
    std::string tool(const std::string& program, const std::vector<std::string>& args) const;

    TempDir state_;
    std::filesystem::path output_;
    std::string kind_;
    std::string whyNot_;
    pid_t pid_ = -1;
    bool started_ = false;
    std::filesystem::file_time_type lastSeen_ = std::filesystem::file_time_type::min();
};

// The text of a PDF file as pdftotext gives it (-layout: lines as on the
// page); "" when it can't be read.
std::string pdf_text(const std::filesystem::path& pdf, bool layout = false);

}  // namespace testsupport
