#pragma once
// A CGI request's bounds: one statement (a recursive query without end,
// say) must not take the server's memory or processor. The SQLite ODBC
// driver gathers a whole result before its first row, so such a statement
// writes nothing while it grows.

// The bounds a small server can bear, changed by the variables
// OSTREL_MEMORY_MB and OSTREL_CPU_SECONDS that the web server passes.
constexpr long kDefaultMemoryMegabytes = 512;
constexpr long kDefaultCpuSeconds = 60;

// AddressSanitizer reserves terabytes of address space for itself before
// main: an address-space bound would fail its every later mapping. The
// checking build leaves memory unbounded.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryBoundable = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMemoryBoundable = false;
#else
constexpr bool kMemoryBoundable = true;
#endif
#else
constexpr bool kMemoryBoundable = true;
#endif

// Sets the process's bounds on its memory (address space) and processor
// time from those variables (positive whole numbers; anything else gives
// the default), never above a bound the process already has. When the
// processor time is used up, the page ends at once, well-formed, with a
// line that says so.
void bound_cgi_request();

// After a statement whose driver ran out of memory: the line that says it
// reached the request's bound. Nothing when no bound was set.
void print_memory_bound_reached();
