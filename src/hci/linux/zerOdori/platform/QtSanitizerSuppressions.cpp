// Linked into the program and its test programs, read only by the sanitizer
// runtimes; each is visible, so that the runtime finds it although the build
// hides symbols. The defaults of every program are in
// common/util/SanitizerDefaults.cpp.
//
// Qt, and GLib beneath its event loop, are not built with ThreadSanitizer: it
// sees none of their locking (futexes, atomics of their own code) and of
// their memory only what their code copies, allocates and frees through the C
// library, so what it reports of their work alone is false. Names cannot pick
// those reports out: Debian's Qt keeps only its exported symbols, and the
// functions making these accesses show as "<null> (libQt6Core.so.6+0x...)".
// Nor may a library's name stand in a "race:" line: that drops every report
// with a frame of the library in either stack, and the stack of every slot,
// paint and QPainter callback of ours passes through Qt. "called_from_lib"
// ignores only the accesses that the library's own code makes; every access
// of our code, and of Qt's headers compiled into it (reference counts,
// container reads), is checked wherever it is called from, and the
// synchronisation the sanitizer sees (pthreads, file descriptors) still
// counts. What our threads hand to the GUI thread goes through GuiThreadCall.
// - libQt6Core: its thread pool (a runnable allocated on the posting thread,
//   freed on a pool thread), its post event queue (grown by our drawing
//   threads under its lock), the events it allocates for a queued call, and
//   the strings its desktop-bus thread hands to the GUI thread.
// - libQt6Gui: the image scaling and conversion that it splits over the pool
//   threads (their jobs' state allocated on the GUI thread, freed on a pool
//   thread).
// - libQt6XcbQpa: on X11, the display's events, which Qt's event reader thread
//   takes from libxcb and the GUI thread handles and frees.
// - libglib-2.0: the event loop of every Qt thread that has one (the GUI
//   thread's, Qt's own), with its slice allocator shared between threads; it
//   never touches our data.
// libxcb and the desktop-bus library lock with pthreads, which the sanitizer
// sees: they need no "called_from_lib" line. When the program closes the
// display, though, libxcb destroys the lock of its extension cache while the
// sanitizer counts it as held (seen at the end of CorvaneAppSim --tour, after
// its screenshots and tool tips): a "mutex" line for libxcb, whose locks are
// its own (our code never calls it), so that it hides no fault of ours.
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions();

extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:libQt6Core.so\n"
           "called_from_lib:libQt6Gui.so\n"
           "called_from_lib:libQt6XcbQpa.so\n"
           "called_from_lib:libglib-2.0.so\n"
           "mutex:libxcb.so\n";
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
