#pragma once
// A query string without an unencoded "=" is a search string (RFC 3875,
// section 4.4): a server may hand its "+"-separated words, decoded, to the
// CGI program as command-line arguments, and Apache's mod_cgi does.
// Those arguments come from the visitor, not from the site, so a CGI
// program must not take them as its own options or file names.

#include <string>
#include <vector>

namespace cgi {

// The search words of a query string, decoded ("%hh" to its byte), or none
// when it is empty or holds an unencoded "=".
std::vector<std::string> search_words(const char* query_string);

// True when the arguments after the program name are the query string's
// search words, in order: all of them, or the first ones (a server cuts a
// long list). An argument may carry the backslashes a server puts before
// shell characters. No arguments: false, there is nothing to drop.
bool arguments_are_search_words(int argc, const char* const* argv, const char* query_string);

// In CGI mode (`cgi_mode`, the caller's own test, e.g. GATEWAY_INTERFACE set):
// when the arguments are QUERY_STRING's search words, the argument count
// becomes 1, so that the program sees no arguments. Arguments that a
// site's wrapper passes of its own are left as they are.
void drop_search_word_arguments(bool cgi_mode, int* argc, char** argv);

}  // namespace cgi
