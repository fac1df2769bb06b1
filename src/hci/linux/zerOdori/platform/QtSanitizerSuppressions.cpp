// Linked into the program and its test programs, read only by the sanitizer
// runtimes. Qt is not built with ThreadSanitizer: it cannot see the
// synchronisation of Qt's own thread pool, which Qt uses to scale and convert
// large images, so it reports races between Qt's threads that are not there.
// Our code runs on the main thread only.
// Visible, so that the runtime finds it although the build hides symbols.
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions();

extern "C" const char* __tsan_default_suppressions()
{
    return "race:libQt6Gui.so\n"
           "race:libQt6Core.so\n";
}
