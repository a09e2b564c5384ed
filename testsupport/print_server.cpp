/*
 * Runs a private CUPS server for print tests, created once per process. Building the single
 * instance points libcups clients at its socket through CUPS_SERVER, whether or not it starts.
 * shared() makes one start attempt: only as root, first a cups-pdf queue whose settings are
 * bind-mounted in a private mount namespace, otherwise a queue writing a file: device through a
 * generic PDF driver. cupsd runs under setpriv so it dies with the test. It counts as started when
 * lpstat sees the PDF queue. Queue changes go through lpadmin, cupsaccept and cupsreject on the
 * same socket. nextPdf waits for the queue to empty, then returns the newest PDF not yet returned.
 */
#include "print_server.h"

#include <fstream>
#include <map>
#include <thread>

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "process.h"

namespace testsupport {

namespace fs = std::filesystem;

namespace {

constexpr const char* kQueue = "PDF";
constexpr const char* kCupsPdfConfig = "/etc/cups/cups-pdf.conf";
constexpr const char* kCupsPdfPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
// A printer that takes PDF: cupsd writes to a file: device only what a filter
// gives it, and a raw queue has no filter, so its file stays empty. With this
// one pdftopdf passes the program's PDF on to the file.
constexpr const char* kGenericPdfPpd = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";

void writeFile(const fs::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary) << content;
}

std::map<std::string, std::string> toolEnvironment(const std::string& socket) {
    return {{"PATH", "/usr/sbin:/usr/bin:/sbin:/bin"}, {"CUPS_SERVER", socket}, {"LC_ALL", "C"}};
}

}  // namespace

// This is a function-local static: it is built on first use and destroyed at exit, which stops
// cupsd.
PrintServer& PrintServer::instance() {
    static PrintServer server;
    return server;
}

PrintServer& PrintServer::shared() {
    PrintServer& server = instance();
    // Start is attempted only on the first call, and a failure is not retried. Its reason stays in
    // whyNot_.
    if (!server.started_) {
        server.started_ = true;
        server.start();
    }
    return server;
}

void PrintServer::aimClients() {
    // Building the instance is enough: its constructor sets CUPS_SERVER before any test prints.
    instance();
}

PrintServer::PrintServer() {
    output_ = state_.path() / "pdf";
    // PRINTER and LPDEST would choose a destination for clients; without them, jobs go to the
    // server's default queue.
    unsetenv("PRINTER");
    unsetenv("LPDEST");
    setenv("CUPS_SERVER", socket().c_str(), 1);
}

PrintServer::~PrintServer() {
    stop_process(pid_);
}

std::string PrintServer::socket() const {
    return (state_.path() / "cups.sock").string();
}

std::string PrintServer::log() const {
    return read_file(state_.path() / "log" / "error_log");
}

bool PrintServer::start() {
    // Without root the start is refused at once, and only whyNot_ records why.
    if (geteuid() != 0) {
        whyNot_ = "cupsd runs its backends as root, and the tests do not run as root";
        return false;
    }
    // The filters run as the user lp: the folders must be open to it.
    chmod(state_.path().c_str(), 0755);
    for (const char* folder : {"etc/ppd", "spool", "tmp", "cache", "run", "log", "pdf", "pdfspool"})
        fs::create_directories(state_.path() / folder);
    // These three folders are world-writable with the sticky bit, as /tmp is, so lp and the
    // filters can create files there.
    for (const char* open : {"tmp", "pdf", "pdfspool"})
        chmod((state_.path() / open).c_str(), 01777);
    // cups-pdf is tried only when both its system files are present. Otherwise, or when it fails,
    // the file queue is tried.
    if (fs::exists(kCupsPdfConfig) && fs::exists(kCupsPdfPpd) && startWith(true))
        return true;
    const std::string firstTry = whyNot_;
    if (startWith(false))
        return true;
    // Both reasons are kept, as "cups-pdf queue: …; file queue: …".
    whyNot_ = firstTry + "; " + whyNot_;
    return false;
}

bool PrintServer::startWith(bool privateCupsPdf) {
    const fs::path root = state_.path();
    const fs::path etc = root / "etc";
    writeFile(etc / "cups-files.conf",
              "ServerRoot " + etc.string() + "\nRequestRoot " + (root / "spool").string() +
                  "\nTempDir " + (root / "tmp").string() + "\nCacheDir " +
                  (root / "cache").string() + "\nStateDir " + (root / "run").string() +
                  "\nErrorLog " + (root / "log/error_log").string() + "\nAccessLog " +
                  (root / "log/access_log").string() + "\nPageLog " +
                  (root / "log/page_log").string() + "\nPrintcap " + (root / "printcap").string() +
                  "\nFileDevice Yes\nSandboxing Relaxed\nUser lp\nGroup lp\nSystemGroup root\n");
    // Only the socket, nobody else; every operation allowed to whoever reaches it.
    writeFile(etc / "cupsd.conf", "Listen " + socket() +
                                      "\nLogLevel debug\nBrowsing Off\nWebInterface No\n"
                                      "DefaultAuthType None\n"
                                      "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                      "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                      "  </Limit>\n</Policy>\n");
    std::string printer = std::string("<DefaultPrinter ") + kQueue +
                          ">\nInfo PDF\nState Idle\nAccepting Yes\nShared No\n";
    // The PPD from an earlier attempt is removed because copy_file will not overwrite a file that
    // already exists.
    fs::remove(etc / "ppd" / "PDF.ppd");
    if (privateCupsPdf) {
        kind_ = "cups-pdf";
        writeFile(root / "cups-pdf.conf",
                  "Out " + output_.string() + "\nAnonDirName " + output_.string() + "\nSpool " +
                      (root / "pdfspool").string() + "\nLog " + (root / "log").string() +
                      "\nGrp root\nLabel 0\nUserUMask 0022\n");
        // Without an error_code, a failed copy here throws.
        fs::copy_file(kCupsPdfPpd, etc / "ppd" / "PDF.ppd");
        // cups-pdf takes PostScript: the program's text survives the way there
        // and back only through cairo's PostScript (ghostscript's drops the
        // fonts, poppler's the letters' meaning), so pdftotext can read it.
        printer += "DeviceURI cups-pdf:/\nOption pdftops-renderer pdftocairo\n";
    } else {
        kind_ = "file";
        std::error_code missing;
        if (!fs::copy_file(kGenericPdfPpd, etc / "ppd" / "PDF.ppd", missing)) {
            whyNot_ = kind_ + " queue: " + kGenericPdfPpd + ": " + missing.message();
            return false;
        }
        // Jobs on this queue all land in output_/job.pdf, each replacing the last.
        printer += "DeviceURI file://" + (output_ / "job.pdf").string() + "\n";
    }
    writeFile(etc / "printers.conf", printer + "</DefaultPrinter>\n");

    // exec makes cupsd take over the shell's process, so pid_ ends up being cupsd. -f keeps it in
    // the foreground.
    const std::string cupsd = "exec cupsd -f -c '" + (etc / "cupsd.conf").string() + "' -s '" +
                              (etc / "cups-files.conf").string() + "'";
    ProcessSpec command;
    command.env = {{"PATH", "/usr/sbin:/usr/bin:/sbin:/bin"}, {"LC_ALL", "C"}};
    command.cwd = root.string();
    if (privateCupsPdf) {
        // cups-pdf reads its settings from a fixed place: in a mount namespace
        // of cupsd's own, that place shows the test's settings.
        command.program = "unshare";
        // A private mount propagation keeps the bind mount of cups-pdf.conf inside this namespace,
        // so the system's own file is left as it is.
        command.args = {"--mount",
                        "--propagation",
                        "private",
                        "sh",
                        "-c",
                        "mount --bind '" + (root / "cups-pdf.conf").string() + "' " +
                            kCupsPdfConfig + " && " + cupsd};
    } else {
        command.program = "sh";
        command.args = {"-c", cupsd};
    }
    // A test that dies on the way takes its cupsd with it.
    command.args.insert(command.args.begin(), {"--pdeathsig", "KILL", command.program});
    command.program = "setpriv";
    pid_ = start_process(command, (root / "log/cupsd.out").string(),
                         (root / "log/cupsd.err").string());
    // Standard output and error go to log files, and the failure message on the next lines quotes
    // them.
    if (waitForQueue())
        return true;
    whyNot_ = kind_ + " queue: cupsd did not start: " + read_file(root / "log/cupsd.err") +
              read_file(root / "log/cupsd.out");
    stop_process(pid_);
    pid_ = -1;
    return false;
}

bool PrintServer::waitForQueue() {
    ProcessSpec lpstat{"lpstat", {"-p", kQueue}, toolEnvironment(socket()), "", ""};
    // This polls 300 times, 100 ms apart, about 30 seconds plus the time each lpstat takes.
    for (int i = 0; i < 300; ++i) {
        // If cupsd has already exited, WNOHANG reaps it and the wait ends at once.
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        if (run_process(lpstat).status == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

std::string PrintServer::tool(const std::string& program,
                              const std::vector<std::string>& args) const {
    const ProcessResult result = run_process({program, args, toolEnvironment(socket()), "", ""});
    // Success returns an empty string. A failure returns the tool's output plus a space, so
    // messages can be joined; callers only test for empty.
    return result.status == 0 ? std::string() : result.err + result.out + " ";
}

std::string PrintServer::lpadmin(const std::vector<std::string>& args) const {
    return tool("lpadmin", args);
}

bool PrintServer::removePrinter() {
    return removeQueue(kQueue);
}

bool PrintServer::addPrinter() {
    // The queue becomes the default only when adding it succeeded.
    return addQueue(kQueue) && makeDefault(kQueue);
}

bool PrintServer::addQueue(const std::string& name) {
    // cups-pdf queues all write into the shared output folder, while a file queue gets its own
    // output_/NAME.pdf.
    if (kind_ == "cups-pdf")
        return lpadmin({"-p", name, "-E", "-v", "cups-pdf:/", "-P", kCupsPdfPpd, "-o",
                        "pdftops-renderer-default=pdftocairo"})
            .empty();
    return lpadmin({"-p", name, "-E", "-v", "file://" + (output_ / (name + ".pdf")).string(), "-P",
                    kGenericPdfPpd})
        .empty();
}

bool PrintServer::removeQueue(const std::string& name) {
    return lpadmin({"-x", name}).empty();
}

bool PrintServer::makeDefault(const std::string& name) {
    return lpadmin({"-d", name}).empty();
}

bool PrintServer::rejectJobs(const std::string& name) {
    return tool("cupsreject", {name}).empty();
}

bool PrintServer::acceptJobs(const std::string& name) {
    return tool("cupsaccept", {name}).empty();
}

bool PrintServer::idle() const {
    const ProcessResult jobs = run_process({"lpstat", {"-o"}, toolEnvironment(socket()), "", ""});
    // lpstat -o lists jobs not yet completed, so empty output means the server is idle.
    return jobs.status == 0 && jobs.out.empty();
}

size_t PrintServer::jobsTaken() const {
    const ProcessResult jobs =
        run_process({"lpstat", {"-W", "all", "-o"}, toolEnvironment(socket()), "", ""});
    size_t count = 0;
    for (char c : jobs.out)
        count += c == '\n';
    return count;
}

// Polls every 200 ms. Only when the server is idle does it take the newest .pdf written after
// lastSeen_. Because of that, job.pdf rewritten by a later job is returned again. An empty path
// means the patience ran out.
fs::path PrintServer::nextPdf(std::chrono::seconds patience) {
    const auto end = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < end) {
        if (idle()) {
            fs::path newest;
            fs::file_time_type newestTime = lastSeen_;
            std::error_code ignored;
            // A missing folder gives no entries instead of throwing.
            for (const fs::directory_entry& entry : fs::directory_iterator(output_, ignored)) {
                if (entry.path().extension() != ".pdf")
                    continue;
                const fs::file_time_type written = entry.last_write_time(ignored);
                if (written > newestTime) {
                    newest = entry.path();
                    newestTime = written;
                }
            }
            if (!newest.empty()) {
                lastSeen_ = newestTime;
                return newest;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return {};
}

// The text goes to standard output ("-"). With -layout, columns keep their positions. An empty
// string means pdftotext failed.
std::string pdf_text(const fs::path& pdf, bool layout) {
    ProcessSpec pdftotext{"pdftotext", {}, {{"PATH", "/usr/bin:/bin"}}, "", ""};
    if (layout)
        pdftotext.args.push_back("-layout");
    pdftotext.args.insert(pdftotext.args.end(), {pdf.string(), "-"});
    const ProcessResult result = run_process(pdftotext);
    return result.status == 0 ? result.out : std::string();
}

}  // namespace testsupport
