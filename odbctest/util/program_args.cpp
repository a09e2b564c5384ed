/*
 * Turns the argument vector into option values for the program described by the global
 * program_info, and prints the usage text built from the same table. parse_arguments first lets
 * expand_response_files rebuild the vector when any flag is set, and fills in the program name. It
 * then builds getopt_long's long-option table and letter string from program_info.options, and
 * hands each option getopt_long returns to store_option, which writes the option's target
 * according to its kind. An option getopt_long rejects, or one no entry matches, goes to
 * usage_and_exit. print_usage calls the program's flush_output first, then writes the letter
 * group, the long options wrapped at 78 columns, the synopsis and one help line per shown option.
 */
#include "program_args.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <getopt.h>

#include "response_files.h"
#include "s_alloc.h"

// Starts with no name, an empty banner and synopsis, no flags, no options and no flush hook;
// parse_arguments and print_usage read only this record, so the program fills it before parsing.
program_description program_info = {nullptr, "", "", 0, nullptr, nullptr};

namespace {

constexpr int kUsageColumns = 78;

// Counts entries up to the first one with a null long name; a null table counts as 0, so the loops
// below run zero times.
int option_count() {
    int count = 0;
    if (program_info.options)
        while (program_info.options[count].long_name)
            ++count;
    return count;
}

// Only an entry named exactly "internal" is hidden, and only from the long-option list and help
// lines: its letter still joins the letter group and it is still accepted when parsing.
bool shown_in_usage(const option_spec& option) {
    return std::strcmp(option.long_name, "internal") != 0;
}

// The word written after a long option in the usage line: nothing for a flag, " num" for both
// integer kinds, " arg" for text, callback and any other kind.
const char* argument_word(int kind) {
    if (kind == OPTION_FLAG)
        return "";
    return kind == OPTION_INTEGER || kind == OPTION_INTEGER2 ? " num" : " arg";
}

// A null target makes the option accepted but ignored, whatever its kind. Integers go through
// strtol in base 10 without an end check, so "12" stores 12, "12x" stores 12 and "abc" stores 0. A
// kind not listed stores nothing, though parsing still required its argument.
void store_option(const option_spec& option, const char* argument) {
    if (!option.target)
        return;
    switch (option.kind) {
        case OPTION_FLAG:
            *static_cast<int*>(option.target) = 1;
            break;
        case OPTION_TEXT:
            *static_cast<const char**>(option.target) = argument;
            break;
        case OPTION_INTEGER:
        case OPTION_INTEGER2:
            *static_cast<long*>(option.target) = std::strtol(argument, nullptr, 10);
            break;
        case OPTION_CALLBACK:
            // Here the target field holds a function pointer; the callback gets the table entry,
            // and the option's argument is not passed on.
            reinterpret_cast<option_callback>(option.target)(&option);
            break;
        default:
            break;
    }
}

void write_blanks(int count) {
    for (int i = 0; i < count; ++i)
        std::fputc(' ', stderr);
}

}  // namespace

void parse_arguments(int* argc, char*** argv) {
    // expand_response_files tests the response-file bit itself, so any non-zero flags value
    // rebuilds and copies the vector, and argv afterwards points to that module's copy.
    if (program_info.flags != 0)
        expand_response_files(argc, argv, program_info.flags);
    // A name the program set stays; otherwise it is the text after the last slash of argv[0]:
    // "/usr/local/bin/tool" gives "tool", and "tool" stays whole.
    if (!program_info.name && *argc > 0) {
        const char* slash = std::strrchr((*argv)[0], '/');
        program_info.name = slash ? slash + 1 : (*argv)[0];
    }

    // The tables getopt_long reads: a long option reports its index through
    // `reported`; the letters follow the table's order.
    const int count = option_count();
    // count + 1 entries, because getopt_long reads the long options up to a closing entry with a
    // null name.
    auto* long_options = static_cast<option*>(s_alloc(count + 1, sizeof(option)));
    // Each option adds at most two characters, its letter and a ':' when it takes an argument,
    // plus one for the end: a flag v and a text option o give "vo:".
    auto* letters = static_cast<char*>(s_alloc(2 * count + 1, 1));
    int reported = -1;
    char* next_letter = letters;
    for (int i = 0; i < count; ++i) {
        const option_spec& wanted = program_info.options[i];
        // Every long option stores its table index i into reported and makes getopt_long return 0;
        // this is how the loop tells a long option from a letter.
        long_options[i] = {wanted.long_name,
                           wanted.kind != OPTION_FLAG ? required_argument : no_argument, &reported,
                           i};
        if (wanted.letter) {
            *next_letter++ = wanted.letter;
            if (wanted.kind != OPTION_FLAG)
                *next_letter++ = ':';
        }
    }

    opterr = 0;  // the usage text says what went wrong, not getopt
    optind = 0;  // a full restart, should arguments be parsed again
    while (true) {
        // Reset before each call, so an index left from the previous long option is not taken for
        // this one.
        reported = -1;
        const int code = getopt_long(*argc, *argv, letters, long_options, nullptr);
        if (code == -1)
            break;
        const option_spec* found = nullptr;
        // Code 0 with an index means a long option; any other code is a letter, looked up in table
        // order. '?' finds nothing: it stands for an unknown option, or for a missing argument,
        // because the letter string does not start with ':'.
        if (code == 0 && reported >= 0) {
            found = &program_info.options[reported];
        } else if (code != '?' && code != ':') {
            for (int i = 0; i < count && !found; ++i)
                if (program_info.options[i].letter == code)
                    found = &program_info.options[i];
        }
        // usage_and_exit ends the process with status 1, so the two buffers below are not freed on
        // this path.
        if (!found)
            usage_and_exit();
        // optarg is null for a flag and otherwise points into argv, which store_option keeps as it
        // is for text options.
        store_option(*found, optarg);
    }
    std::free(long_options);
    std::free(letters);
}

void flush_program_output() {
    if (program_info.flush_output)
        program_info.flush_output();
}

void print_usage() {
    // Runs first so that output the program kept comes out before the banner on standard error.
    flush_program_output();
    const char* name = program_info.name ? program_info.name : "";
    const int name_length = static_cast<int>(std::strlen(name));
    std::fprintf(stderr, "%s\nUsage:\n  %s", program_info.banner ? program_info.banner : "", name);

    const int count = option_count();
    int letter_count = 0;
    for (int i = 0; i < count; ++i)
        if (program_info.options[i].letter)
            ++letter_count;
    // column tracks the line for wrapping. With "tool" and six letters it comes to 4 + 9 + 2 = 15.
    // The items below add 11, 14, 14 and 13 up to 67, so " [+trace arg]" (13) would pass 78 and
    // starts a new line.
    int column = name_length + 1;
    if (letter_count > 0) {
        std::fputs(" [-", stderr);
        for (int i = 0; i < count; ++i)
            if (program_info.options[i].letter)
                std::fputc(program_info.options[i].letter, stderr);
        std::fputs("]", stderr);
        column = name_length + (letter_count + 3) + 2;
    }

    // Each long option as " [+name arg]", wrapped under the program name.
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        const option_spec& option = program_info.options[i];
        if (!shown_in_usage(option))
            continue;
        const int name_width = static_cast<int>(std::strlen(option.long_name));
        if (name_width > widest)
            widest = name_width;
        // " [+" (3), the name, the argument word and "]" (1): " [+verbose]" is 3 + 7 + 0 + 1 = 11.
        const int item_length =
            3 + name_width + static_cast<int>(std::strlen(argument_word(option.kind))) + 1;
        // A wrapped line gets name_length + 2 blanks, and the item's own leading space then puts
        // its "[" under the "[-" of the first line.
        if (column + item_length > kUsageColumns) {
            std::fputc('\n', stderr);
            write_blanks(name_length + 2);
            column = name_length + 2;
        }
        std::fprintf(stderr, " [+%s%s]", option.long_name, argument_word(option.kind));
        column += item_length;
    }

    const char* synopsis = program_info.synopsis ? program_info.synopsis : "";
    if (*synopsis) {
        // The synopsis wraps by the same test. With "ostrel", no options and an 81-character
        // synopsis, 7 + 1 + 81 passes 78.
        if (column + 1 + static_cast<int>(std::strlen(synopsis)) > kUsageColumns) {
            std::fputc('\n', stderr);
            write_blanks(name_length + 2);
        }
        std::fprintf(stderr, " %s", synopsis);
    }
    std::fputc('\n', stderr);

    // Names are padded to the widest shown name plus 2, so every help text starts in the same
    // column; with "verbose" (7) the widest, that is 9.
    for (int i = 0; i < count; ++i) {
        const option_spec& option = program_info.options[i];
        if (shown_in_usage(option))
            std::fprintf(stderr, "  +%-*s %s\n", widest + 2, option.long_name,
                         option.help ? option.help : "");
    }
}

void usage_and_exit() {
    print_usage();
    std::exit(1);
}
