#include "request_bounds.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/resource.h>
#include <unistd.h>

#include "db.h"
#include "page_output.h"
#include "pages.h"

namespace {

// Processor seconds past the bound before the system kills the process
// outright, should the page's end not get out.
constexpr rlim_t kCpuGraceSeconds = 5;

long memory_megabytes = 0;  // 0: not bounded
char cpu_message[160];

long setting(const char* variable, long fallback) {
    const char* text = std::getenv(variable);
    if (!text || !*text)
        return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return *end == '\0' && value > 0 && value < 1000000 ? value : fallback;
}

// Lowers a bound, never raises it.
void lower_limit(int resource, rlim_t soft, rlim_t hard) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0)
        return;
    if (limit.rlim_max != RLIM_INFINITY && hard > limit.rlim_max)
        hard = limit.rlim_max;
    if (soft > hard)
        soft = hard;
    if (limit.rlim_cur != RLIM_INFINITY && soft > limit.rlim_cur)
        soft = limit.rlim_cur;
    limit.rlim_cur = soft;
    limit.rlim_max = hard;
    setrlimit(resource, &limit);
}

// SIGXCPU, in the middle of any step: the page written so far, an open
// result table closed, the line and the page's end. The page buffer and
// write(2) are all it uses; whatever the interrupted step had not yet
// counted into the buffer is left out.
void on_cpu_time_used(int) {
    out_drain();
    if (connection.table_open)
        out_text("</table>\n");
    out_text(cpu_message);
    print_page_trailer();
    out_drain();
    _exit(0);
}

}  // namespace

void bound_cgi_request() {
    const long seconds = setting("OSTREL_CPU_SECONDS", kDefaultCpuSeconds);
    std::snprintf(cpu_message, sizeof cpu_message,
                  "<H3>Stopped: the request used up its processor time (%ld s).</H3>\n", seconds);
    struct sigaction action {};
    action.sa_handler = on_cpu_time_used;
    sigemptyset(&action.sa_mask);
    sigaction(SIGXCPU, &action, nullptr);
    lower_limit(RLIMIT_CPU, static_cast<rlim_t>(seconds),
                static_cast<rlim_t>(seconds) + kCpuGraceSeconds);

    if (kMemoryBoundable) {
        memory_megabytes = setting("OSTREL_MEMORY_MB", kDefaultMemoryMegabytes);
        const rlim_t bytes = static_cast<rlim_t>(memory_megabytes) << 20;
        lower_limit(RLIMIT_AS, bytes, bytes);
    }
}

void print_memory_bound_reached() {
    if (memory_megabytes == 0)
        return;
    out_text("<H3>Stopped: the statement needed more than the request's memory (");
    out_unsigned(static_cast<unsigned long>(memory_megabytes));
    out_text(" MB).</H3>\n");
}
