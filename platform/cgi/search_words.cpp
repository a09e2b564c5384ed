#include "search_words.h"

#include <cstdlib>
#include <cstring>

#include "url_decode.h"

namespace cgi {
namespace {

// "%hh" becomes its byte; any other "%" stays (a word holds no "+"). An
// argument can't hold the byte 0, so a decoded 0 ends the word as it ends
// the argument.
std::string decoded(std::string word) {
    url_decode(word.data());
    word.resize(std::strlen(word.c_str()));
    return word;
}

// The argument without the backslash escapes of a shell (Apache puts one
// before each shell character of a word).
std::string without_backslashes(const char* argument) {
    std::string text;
    for (const char* c = argument; *c; ++c) {
        if (*c == '\\' && c[1])
            ++c;
        text += *c;
    }
    return text;
}

}  // namespace

std::vector<std::string> search_words(const char* query_string) {
    std::vector<std::string> words;
    if (!query_string || !*query_string || std::strchr(query_string, '='))
        return words;
    const char* word = query_string;
    while (true) {
        const std::size_t length = std::strcspn(word, "+");
        words.push_back(decoded(std::string(word, length)));
        if (word[length] == '\0')
            return words;
        word += length + 1;
    }
}

bool arguments_are_search_words(int argc, const char* const* argv, const char* query_string) {
    if (argc < 2)
        return false;
    const auto words = search_words(query_string);
    if (static_cast<std::size_t>(argc - 1) > words.size())
        return false;
    for (int i = 1; i < argc; ++i) {
        const std::string& word = words[i - 1];
        if (word != argv[i] && word != without_backslashes(argv[i]))
            return false;
    }
    return true;
}

void drop_search_word_arguments(bool cgi_mode, int* argc, char** argv) {
    if (cgi_mode && arguments_are_search_words(*argc, argv, std::getenv("QUERY_STRING"))) {
        *argc = 1;
        argv[1] = nullptr;
    }
}

}  // namespace cgi
