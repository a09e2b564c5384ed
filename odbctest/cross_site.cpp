#include "cross_site.h"

#include <strings.h>
#include <cstdlib>
#include <cstring>

namespace {

// The "host[:port]" of an origin or an address ("scheme://host[:port]/..."),
// with the scheme's default port left out as browsers leave it out of a
// Host header; false when the text has no scheme.
bool authority_of(const char* address, char* authority, std::size_t size) {
    const char* separator = std::strstr(address, "://");
    if (!separator || size == 0)
        return false;
    const std::size_t scheme_length = static_cast<std::size_t>(separator - address);
    const char* start = separator + 3;
    std::size_t length = std::strcspn(start, "/?#");
    // Credentials before an "@" are no part of the host.
    for (std::size_t i = length; i > 0; --i) {
        if (start[i - 1] == '@') {
            start += i;
            length -= i;
            break;
        }
    }
    if (length >= size)
        return false;
    std::memcpy(authority, start, length);
    authority[length] = '\0';
    const char* default_port = nullptr;
    if (scheme_length == 4 && strncasecmp(address, "http", 4) == 0)
        default_port = ":80";
    else if (scheme_length == 5 && strncasecmp(address, "https", 5) == 0)
        default_port = ":443";
    const std::size_t port_length = default_port ? std::strlen(default_port) : 0;
    if (default_port && length > port_length &&
        std::strcmp(authority + length - port_length, default_port) == 0)
        authority[length - port_length] = '\0';
    return true;
}

bool same_host(const char* authority, const char* host) {
    if (strcasecmp(authority, host) == 0)
        return true;
    // A Host header may carry the default port that the origin leaves out.
    const std::size_t length = std::strlen(authority);
    return strncasecmp(authority, host, length) == 0 &&
           (std::strcmp(host + length, ":80") == 0 || std::strcmp(host + length, ":443") == 0);
}

// An Origin or Referer that names another host than the request's, or
// that can't be read ("null" from a sandboxed frame among them).
bool names_another_host(const char* address) {
    const char* host = std::getenv("HTTP_HOST");
    char authority[256];
    return !host || !authority_of(address, authority, sizeof authority) ||
           !same_host(authority, host);
}

}  // namespace

bool request_from_another_site() {
    if (const char* site = std::getenv("HTTP_SEC_FETCH_SITE")) {
        if (strcasecmp(site, "cross-site") == 0 || strcasecmp(site, "same-site") == 0)
            return true;
        if (strcasecmp(site, "same-origin") == 0 || strcasecmp(site, "none") == 0)
            return false;
        // A value this program does not know: the other headers decide.
    }
    if (const char* origin = std::getenv("HTTP_ORIGIN"))
        return names_another_host(origin);
    if (const char* referer = std::getenv("HTTP_REFERER"))
        return names_another_host(referer);
    return false;
}
