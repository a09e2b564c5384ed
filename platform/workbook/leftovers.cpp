/*
 * Finds and removes what killed reports left behind: draft workbooks in the temporary folder and
 * hidden partial copies beside report files. Each name carries the pid of the process that made
 * it, just after a fixed prefix; leadingPid reads that pid, and madeByLiveProcess asks kill and
 * /proc whether the process still runs, is not a zombie and had started by the file's last write.
 * The two removal scans delete only regular files that fail this check and swallow every error, so
 * an unreadable folder or entry keeps its files.
 */
#include "leftovers.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include <signal.h>
#include <unistd.h>

namespace workbook {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

constexpr const char* kDraftPrefix = "libro-nuevo-";
constexpr const char* kOldDraftPrefix = "new-workbook-";
constexpr const char* kPartialMark = ".partial-";
// The start of a process is known to the second, a file's time to the
// nanosecond: a file of a process's first second stays its own.
constexpr auto kClockSlack = std::chrono::seconds(2);

// Scans /proc/stat one line at a time: it reads the first word as the key and skips the rest of
// any line that is not "btime". Returns the boot time in seconds since the epoch, or nullopt when
// it is absent or unreadable.
std::optional<long long> bootTime() {
    std::ifstream stat("/proc/stat");
    for (std::string key; stat >> key;) {
        if (key == "btime") {
            long long seconds = 0;
            if (stat >> seconds)
                return seconds;
            return std::nullopt;
        }
        stat.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return std::nullopt;
}

struct ProcessState {
    bool zombie = false;
    std::optional<Clock::time_point> start;
};

// The process's state and start from /proc/<pid>/stat (fields 3 and 22).
std::optional<ProcessState> processState(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(file, line))
        return std::nullopt;
    // The name in parentheses may itself hold spaces or ')', so the fields are split only after
    // the last ')'; the first word after it is field 3.
    const size_t name_end = line.rfind(')');
    if (name_end == std::string::npos)
        return std::nullopt;
    std::istringstream fields(line.substr(name_end + 1));
    ProcessState state;
    std::string field;
    // Field 22 counts clock ticks since boot: with btime 1000, a starttime of 250 and 100 ticks a
    // second, the start is 1000 s + 2500 ms.
    for (int index = 3; index <= 22 && fields >> field; ++index) {
        if (index == 3)
            state.zombie = field == "Z" || field == "X";
        if (index == 22) {
            const auto boot = bootTime();
            const long ticks = ::sysconf(_SC_CLK_TCK);
            if (boot && ticks > 0)
                state.start = Clock::time_point(std::chrono::seconds(*boot)) +
                              std::chrono::milliseconds(std::stoll(field) * 1000 / ticks);
        }
    }
    return state;
}

// Moves the file's time onto the system clock so it can be compared with process start times.
Clock::time_point systemTime(fs::file_time_type written) {
    return std::chrono::time_point_cast<Clock::duration>(std::chrono::file_clock::to_sys(written));
}

// The process number in "<pid>-<rest>", or 0.
pid_t leadingPid(std::string_view text) {
    pid_t pid = 0;
    size_t digits = 0;
    // The check before each step keeps pid * 10 within pid_t. "1234-x" gives 1234; "1234", "-5"
    // and "12a-" give 0.
    for (; digits < text.size() && text[digits] >= '0' && text[digits] <= '9'; ++digits) {
        if (pid > 100000000)
            return 0;
        pid = pid * 10 + (text[digits] - '0');
    }
    return digits > 0 && digits < text.size() && text[digits] == '-' ? pid : 0;
}

bool writtenBeforeThisProgram(fs::file_time_type written) {
    const auto own = processState(::getpid());
    // An unknown start keeps the file; otherwise it goes only when written more than kClockSlack
    // before this process began.
    return own && own->start && systemTime(written) + kClockSlack < *own->start;
}

// Only regular files are removed, and any failure is ignored.
void removeIf(const fs::directory_entry& entry, bool dead) {
    std::error_code ignored;
    if (dead && entry.is_regular_file(ignored))
        fs::remove(entry.path(), ignored);
}

}  // namespace

fs::path draftFolder() {
    std::error_code status;
    fs::path folder = fs::temp_directory_path(status);
    return status ? fs::path("/tmp") : folder;
}

std::string draftPattern() {
    // The pid comes right after the prefix so leadingPid can read it back; mkstemp fills the six
    // X's.
    return kDraftPrefix + std::to_string(::getpid()) + "-XXXXXX";
}

// The leading dot hides the copy; n keeps apart several copies written by the same process.
fs::path partialCopy(const fs::path& target, pid_t pid, unsigned n) {
    return target.parent_path() / ("." + target.filename().string() + kPartialMark +
                                   std::to_string(pid) + "-" + std::to_string(n));
}

bool madeByLiveProcess(pid_t pid, fs::file_time_type written) {
    if (pid <= 0)
        return false;
    // Signal 0 only probes; EPERM means the process exists but belongs to another user, so it
    // still counts as alive.
    if (::kill(pid, 0) != 0 && errno != EPERM)
        return false;
    const auto state = processState(pid);
    if (!state)
        return true;  // alive, but nothing more is known of it: its file stays
    if (state->zombie)
        return false;
    // A reused pid does not protect the file: if the process started at 10:00:05 and the file was
    // written at 10:00:00, 10:00:02 < 10:00:05 and the file is removed.
    return !state->start || systemTime(written) + kClockSlack >= *state->start;
}

void removeDeadDrafts(const fs::path& folder) noexcept {
    try {
        std::error_code status;
        for (const auto& entry : fs::directory_iterator(folder, status)) {
            const std::string name = entry.path().filename().string();
            std::error_code timeStatus;
            const auto written = entry.last_write_time(timeStatus);
            // An entry whose time can't be read is skipped, not removed.
            if (timeStatus)
                continue;
            if (name.starts_with(kDraftPrefix)) {
                const pid_t pid = leadingPid(std::string_view(name).substr(strlen(kDraftPrefix)));
                // A name without a readable pid gives 0 and is never removed.
                removeIf(entry, pid > 0 && !madeByLiveProcess(pid, written));
            } else if (name.starts_with(kOldDraftPrefix) &&
                       name.size() == strlen(kOldDraftPrefix) + 6) {
                // Old drafts have no pid, so only those written before this program started are
                // taken as dead.
                removeIf(entry, writtenBeforeThisProgram(written));
            }
        }
    } catch (...) {
        // A folder that can't be read keeps its files until the next report.
    }
}

void removeDeadPartials(const fs::path& target) noexcept {
    try {
        const std::string prefix = "." + target.filename().string() + kPartialMark;
        // A bare file name is looked for in the current folder.
        const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
        std::error_code status;
        for (const auto& entry : fs::directory_iterator(folder, status)) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with(prefix))
                continue;
            std::error_code timeStatus;
            const auto written = entry.last_write_time(timeStatus);
            if (timeStatus)
                continue;
            const pid_t pid = leadingPid(std::string_view(name).substr(prefix.size()));
            removeIf(entry, pid > 0 && !madeByLiveProcess(pid, written));
        }
    } catch (...) {
        // A folder that can't be read keeps its files until the next report.
    }
}

}  // namespace workbook
