// Linked into every program and test program of the project, read only by the
// sanitizer runtimes; not part of a library, since a runtime finds these
// defaults only in the executable. A caller's ASAN_OPTIONS still applies: the
// runtime reads these first, then the environment.
//
// The AddressSanitizer runtimes of GCC up to 13 and LLVM up to 16 intercept
// __tls_get_addr to learn where each thread's dynamic TLS blocks (those of
// libraries loaded later, such as Qt's plugins and what they pull in) lie. A
// block whose start lies 16 bytes into its page is taken for one with the
// header of glibc before 2.25, and the two words in front of it are read as
// its address and size. glibc 2.25 and later have no such header: a block
// that lands there by chance gives a bogus range, which LeakSanitizer's
// tracer reads at exit and dies ("Tracer caught signal 11 ... LeakSanitizer
// has encountered a fatal error"). Where the block lands follows the
// environment (its locale, its folders), so it looks like a flake. With
// glibc 2.25 and later the interception learns nothing else (every other block
// has no known size), and the leak checker still finds what the blocks hold
// through the thread's block table, so leaks are reported as before. Remove
// this once Debian's runtimes carry the fix (GCC 14, LLVM 17).
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options();

extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
