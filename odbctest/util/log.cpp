/*
 * Sends formatted log messages to a ring of sinks (files, streams, syslog or custom callbacks),
 * each with a bit mask of categories per level and flags that choose the line prefixes. Until the
 * first sink is opened, messages go straight to standard error. Once sinks exist and all have been
 * closed, messages are dropped. For each message the format is expanded once (%F, %L and %m
 * replaced, a line feed appended). Then, for every sink whose mask at that level shares a category
 * with the message, the prefix is written into a shared line buffer and the arguments are printed
 * after it.
 */
#include "log.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <syslog.h>

#include "program_args.h"

namespace {

// Indexed by the clamped level 0 to 7; syslog_write passes the level unchanged to syslog(), whose
// priorities run from 0 to 7 in this same order.
const char* const kLevelNames[8] = {"EMERG",   "ALERT",  "CRIT", "ERROR",
                                    "WARNING", "NOTICE", "INFO", "DEBUG"};

// The list head; `list_set_up` tells a list never used (messages go to
// standard error) from one that was emptied (messages go nowhere).
log_sink list_head = {&list_head, &list_head, {}, 0, 0, 0, 0, nullptr, nullptr, nullptr};
bool list_set_up = false;

// When set through log_set_clock, this replaces time() for both the stamps and the day lines.
log_clock_proc clock_proc = nullptr;

// Working buffers: logging allocates nothing.
char line_buffer[LOG_LINE_SIZE];
// Holds the expanded format, built once per message and reused for every sink.
char format_buffer[LOG_LINE_SIZE];

// Out-of-range levels take the nearest end: 9 becomes 7 (DEBUG) and -1 becomes 0.
int clamp_level(int level) {
    return level < 0 ? 0 : level > 7 ? 7 : level;
}

std::time_t now() {
    return clock_proc ? clock_proc() : std::time(nullptr);
}

// Copies `text` to out[at...] and returns the new end, doubling every "%" so
// that the printf that follows writes the text as it stands; stops at `limit`.
std::size_t append_literal(char* out, std::size_t at, std::size_t limit, const char* text) {
    // "50%" becomes "50%%", which printf writes back as "50%".
    for (; *text && at < limit; ++text) {
        if (*text == '%') {
            // A '%' needs two slots; copying stops instead of leaving a lone '%' that printf would
            // read as the start of a conversion.
            if (at + 2 > limit)
                break;
            out[at++] = '%';
        }
        out[at++] = *text;
    }
    return at;
}

// When the stream is standard error, this calls flush_program_output first, as log_write's
// fallback path does.
void stream_write(log_sink* sink, int, const char* text) {
    if (sink->stream == stderr)
        flush_program_output();
    std::fputs(text, sink->stream);
    std::fflush(sink->stream);
}

// stream_close also closes a stream handed to log_open_stream. Nulling it makes a second close do
// nothing.
void stream_close(log_sink* sink) {
    if (sink->stream)
        std::fclose(sink->stream);
    sink->stream = nullptr;
}

// The text is the argument to "%s", so a '%' in the finished line is not read as a conversion
// again.
void syslog_write(log_sink*, int level, const char* text) {
    syslog(level, "%s", text);
}

void syslog_close(log_sink*) {
    closelog();
}

// Takes a zeroed record, sets it up and puts it at the front of the list.
log_sink* new_sink(log_write_proc write, log_close_proc close, int level, int categories,
                   int flags) {
    // calloc zeroes the masks and the stored date; since tm_mon + 1 runs from 1 to 12, month 0
    // never matches, so the first message writes a day line.
    auto* sink = static_cast<log_sink*>(std::calloc(1, sizeof(log_sink)));
    if (!sink)
        return nullptr;
    sink->flags = flags;
    sink->write = write;
    sink->close = close;
    log_set_level(sink, level, categories);
    // Set for good: from here on log_write no longer falls back to standard error, even after
    // every sink is closed.
    list_set_up = true;
    // Linked in at the front, so the newest sink gets each message first.
    sink->next = list_head.next;
    sink->prev = &list_head;
    list_head.next->prev = sink;
    list_head.next = sink;
    return sink;
}

// The prefixes of one sink's line, by its flags; returns their length.
std::size_t line_prefix(const log_sink* sink, int level, const char* file, int line,
                        const std::tm& local) {
    std::size_t length = 0;
    // Length is kept below the buffer's last byte even when snprintf truncates, and a negative
    // result adds nothing.
    auto add = [&](const char* format, auto... values) {
        int n = std::snprintf(line_buffer + length, sizeof line_buffer - length, format, values...);
        if (n > 0)
            length = std::min(sizeof line_buffer - 1, length + static_cast<std::size_t>(n));
    };
    const unsigned hour = local.tm_hour, minute = local.tm_min, second = local.tm_sec;
    // With day lines the date already stands in the day line, so the stamp keeps only the time.
    if (sink->flags & LOG_FLAG_TIME) {
        if (sink->flags & LOG_FLAG_DAY_LINE)
            add("%02u:%02u:%02u ", hour, minute, second);
        else
            add("%02u/%02u/%04u %02u:%02u:%02u ", unsigned(local.tm_mon + 1),
                unsigned(local.tm_mday), unsigned(local.tm_year + 1900), hour, minute, second);
    }
    if (sink->flags & LOG_FLAG_LEVEL)
        add("%s ", kLevelNames[level]);
    if (sink->flags & LOG_FLAG_PROGRAM)
        add("%s ", program_info.name ? program_info.name : "");
    if ((sink->flags & LOG_FLAG_POSITION) && file)
        add("(%s:%d) ", file, line);
    // A named prefix ends in ": "; a time stamp alone keeps its blank.
    if (length > 0 && (sink->flags & (LOG_FLAG_LEVEL | LOG_FLAG_PROGRAM | LOG_FLAG_POSITION)) &&
        length + 1 < sizeof line_buffer) {
        // Turns the last prefix's trailing blank into a colon: with LEVEL and PROGRAM set, "ERROR
        // ostrel " becomes "ERROR ostrel: ".
        line_buffer[length - 1] = ':';
        line_buffer[length++] = ' ';
        line_buffer[length] = '\0';
    }
    return length;
}

// The date last written is kept per sink, so each sink writes its own header once per day.
void write_day_line(log_sink* sink, int level, const std::tm& local) {
    if (sink->month == local.tm_mon + 1 && sink->day == local.tm_mday &&
        sink->year == local.tm_year + 1900)
        return;
    char day_line[64];
    std::strftime(day_line, sizeof day_line, "\n\t\t%a %b %d %Y\n", &local);
    if (sink->write)
        sink->write(sink, level, day_line);
    sink->month = local.tm_mon + 1;
    sink->day = local.tm_mday;
    sink->year = local.tm_year + 1900;
}

}  // namespace

// Only the first line of the format is used, and the appended line feed is its only one. The
// result is the length, line feed included; size 0 writes nothing.
std::size_t expand_log_format(const char* format, char* out, std::size_t size, int error_number,
                              const char* file, int line) {
    if (size == 0)
        return 0;
    if (size == 1) {
        out[0] = '\0';
        return 0;
    }
    // Room for the line feed and the terminator is always kept.
    const std::size_t limit = size - 2;
    std::size_t at = 0;
    for (const char* p = format ? format : ""; *p && *p != '\n' && at < limit; ++p) {
        if (*p != '%') {
            out[at++] = *p;
            continue;
        }
        const char code = p[1];
        // The file name and the error text go through append_literal, so a '%' in them prints as
        // it stands.
        if (code == 'F') {
            at = append_literal(out, at, limit, file ? file : "");
            ++p;
        } else if (code == 'L') {
            char number[16];
            std::snprintf(number, sizeof number, "%d", line);
            at = append_literal(out, at, limit, number);
            ++p;
        } else if (code == 'm') {
            // strerrordesc_np returns null for an unknown number, which is then written as, for
            // example, "error 1234".
            const char* text = strerrordesc_np(error_number);
            char unknown[32];
            if (!text) {
                std::snprintf(unknown, sizeof unknown, "error %d", error_number);
                text = unknown;
            }
            at = append_literal(out, at, limit, text);
            ++p;
        } else if (code == '\0') {
            // A "%" at the very end stands alone: doubled, printf writes it.
            at = append_literal(out, at, limit, "%");
        } else {
            // A printf conversion or "%%": kept whole for the printf that follows.
            if (at + 2 > limit)
                break;
            out[at++] = '%';
            out[at++] = code;
            ++p;
        }
    }
    out[at++] = '\n';
    out[at] = '\0';
    return at;
}

int log_write(int level, const char* file, int line, int categories, const char* format,
              std::va_list args) {
    // errno is saved first, because the calls below may change it before %m is expanded.
    const int error_number = errno;
    // No sink was ever opened: no prefix, no level filter, everything is printed.
    if (!list_set_up) {
        expand_log_format(format, format_buffer, sizeof format_buffer, error_number, file, line);
        flush_program_output();
        std::vfprintf(stderr, format_buffer, args);
        return 0;
    }
    // Sinks existed but all were closed, so the message is dropped.
    if (list_head.next == &list_head)
        return 0;

    level = clamp_level(level);
    const std::time_t moment = now();
    std::tm local{};
    localtime_r(&moment, &local);
    bool expanded = false;
    for (log_sink* sink = list_head.next; sink != &list_head; sink = sink->next) {
        // Categories 0 goes to every sink; otherwise the sink's mask at this level must share a
        // bit with them.
        if (categories != 0 && !(categories & sink->masks[level]))
            continue;
        if (sink->flags & LOG_FLAG_DAY_LINE)
            write_day_line(sink, level, local);
        std::size_t length = line_prefix(sink, level, file, line, local);
        // Expanded only once some sink takes the message.
        if (!expanded) {
            expand_log_format(format, format_buffer, sizeof format_buffer, error_number, file,
                              line);
            expanded = true;
        }
        // Each sink needs its own copy, because printing consumes a va_list.
        std::va_list copy;
        va_copy(copy, args);
        std::vsnprintf(line_buffer + length, sizeof line_buffer - length, format_buffer, copy);
        va_end(copy);
        if (sink->write)
            sink->write(sink, level, line_buffer);
    }
    return 0;
}

int log_printf(int level, const char* file, int line, int categories, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    log_write(level, file, line, categories, format, args);
    va_end(args);
    return 0;
}

int log_at(int level, const char* file, int line, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    log_write(level, file, line, LOG_CATEGORY_DEFAULT, format, args);
    va_end(args);
    return 0;
}

// These entry points pass no file, so no position prefix appears; %F expands to nothing and %L to
// 0.
#define LOG_AT_LEVEL(entry, level)                                        \
    int entry(const char* format, ...) {                                  \
        std::va_list args;                                                \
        va_start(args, format);                                           \
        log_write(level, nullptr, 0, LOG_CATEGORY_DEFAULT, format, args); \
        va_end(args);                                                     \
        return 0;                                                         \
    }
LOG_AT_LEVEL(log_error, LOG_LEVEL_ERROR)
LOG_AT_LEVEL(log_warning, LOG_LEVEL_WARNING)
LOG_AT_LEVEL(log_info, LOG_LEVEL_INFO)
LOG_AT_LEVEL(log_debug, LOG_LEVEL_DEBUG)
#undef LOG_AT_LEVEL

log_sink* log_open_file(const char* path, int level, int categories, int flags) {
    // Opened for appending, so earlier log text is kept.
    std::FILE* file = std::fopen(path, "a");
    if (!file)
        return nullptr;
    log_sink* sink = new_sink(stream_write, stream_close, level, categories, flags);
    // The file is closed when no sink could be made, so it does not stay open.
    if (!sink) {
        std::fclose(file);
        return nullptr;
    }
    sink->stream = file;
    return sink;
}

log_sink* log_open_stream(std::FILE* stream, int level, int categories, int flags) {
    log_sink* sink = new_sink(stream_write, stream_close, level, categories, flags);
    // The sink now closes this stream through stream_close when it is closed.
    if (sink)
        sink->stream = stream;
    return sink;
}

log_sink* log_open_syslog(const char* identity, int options, int facility, int level,
                          int categories, int flags) {
    log_sink* sink = new_sink(syslog_write, syslog_close, level, categories, flags);
    // openlog is called only after the sink exists; syslog_close ends the connection with
    // closelog.
    if (sink)
        openlog(identity, options, facility);
    return sink;
}

log_sink* log_open_custom(log_write_proc write, log_close_proc close, int level, int categories,
                          int flags) {
    return new_sink(write, close, level, categories, flags);
}

void log_close(log_sink* sink) {
    if (!sink)
        return;
    if (sink->close)
        sink->close(sink);
    // A record whose links are null or point at itself is not in the ring, so it is not unlinked.
    if (sink->next && sink->next != sink) {
        sink->prev->next = sink->next;
        sink->next->prev = sink->prev;
    }
    // Pointing the sink at itself makes a second log_close skip the unlinking.
    sink->next = sink->prev = sink;
}

// list_set_up stays true, so messages after this are dropped rather than sent to standard error.
void log_close_all() {
    while (list_head.next != &list_head)
        log_close(list_head.next);
}

// With level 4 (WARNING), the given bits are set in masks 0 to 4 and cleared in masks 5 to 7;
// other category bits are left as they were.
void log_set_level(log_sink* sink, int level, int categories) {
    level = clamp_level(level);
    for (int l = 0; l < 8; ++l) {
        if (l <= level)
            sink->masks[l] |= categories;
        else
            sink->masks[l] &= ~categories;
    }
}

void log_set_level_all(log_sink* sink, int level) {
    level = clamp_level(level);
    // Unlike log_set_level, this replaces each whole mask: all bits up to the level, none above
    // it.
    for (int l = 0; l < 8; ++l)
        sink->masks[l] = l <= level ? ~0 : 0;
}

// Comma-separated names must each match a whole table name, case-sensitively; with entries sql=1
// and net=4, "sql,net" gives 5. An unknown name, including an empty piece, returns -1 with the
// bits gathered so far.
int log_parse_categories(const char* text, const log_category* table, int count, int* result) {
    *result = 0;
    // An empty table returns -1 with the result left at 0.
    if (count <= 0)
        return -1;
    const char* name = text ? text : "";
    while (true) {
        const char* end = std::strchr(name, ',');
        const std::size_t length = end ? static_cast<std::size_t>(end - name) : std::strlen(name);
        int i = 0;
        while (i < count && !(std::strlen(table[i].name) == length &&
                              std::strncmp(table[i].name, name, length) == 0))
            ++i;
        if (i == count)
            return -1;
        *result |= table[i].bit;
        if (!end)
            return 0;
        name = end + 1;
    }
}

// Passing null restores time().
void log_set_clock(log_clock_proc clock) {
    clock_proc = clock;
}
