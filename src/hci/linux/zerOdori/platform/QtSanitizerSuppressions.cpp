// Linked into the program and its test programs, read only by the sanitizer
// runtimes. Qt is not built with ThreadSanitizer: it cannot see the
// synchronisation of Qt's own thread pool, which Qt uses to scale and convert
// large images, so it reports races between Qt's threads that are not there.
// Our code runs on the main thread, but for the long file operations, whose
// worker hands its results over through Boost's join, which the sanitizer
// sees; only the worker's wake-up of the main thread goes through Qt's event
// queue. On X11, Qt reads the display's events
// on a thread of its own and talks to the desktop bus from a thread of the
// GLib and D-Bus libraries, all likewise uninstrumented.
// Visible, so that the runtime finds it although the build hides symbols.
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions();

extern "C" const char* __tsan_default_suppressions()
{
    return "race:libQt6Gui.so\n"
           "race:libQt6Core.so\n"
           "race:libQt6XcbQpa.so\n"
           "race:libxcb.so\n"
           "race:libglib-2.0.so\n"
           "race:libdbus-1.so\n";
}

// The font and desktop-bus libraries keep caches for the life of the process
// (on X11 the bus library keeps a buffer once Qt has talked to the session
// bus); a process that ends early (std::exit in a forked child) leaves them
// behind too. They are not ours and do not grow. The one list for every
// program that holds this file: no suppression file is needed beside it.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}

// Printing and the tests' PDF checks start child processes while Qt's threads
// run; the child only runs another program, so the runtime need not stop it.
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_options();

extern "C" const char* __tsan_default_options()
{
    return "die_after_fork=0";
}
