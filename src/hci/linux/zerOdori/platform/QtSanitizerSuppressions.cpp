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
// - libglib-2.0: the event loop of every Qt thread that has one (the GUI
//   thread's, Qt's own), with its slice allocator shared between threads; it
//   never touches our data.
// Qt's X11 platform is left out of those lines: ignoring its accesses upsets
// the sanitizer's view of libxcb's locks (pthreads, which it sees, as it sees
// the desktop-bus library's), and it then reports lock-order inversions and
// locked locks destroyed inside libxcb. Its code frees, on the GUI thread, the
// display's events that libxcb read on Qt's event reader thread, in several
// functions (QXcbConnection::processXcbEvents, QXcbWindow::handleExposeEvent,
// ...), across a queue of Qt's own; so it keeps a "race:" line. That drops no
// report of ours: the plugin calls none of our code itself (events reach our
// widgets through QtGui and QtWidgets), so a frame of it stands in a stack
// only where its own code made the access.
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions();

extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:libQt6Core.so\n"
           "called_from_lib:libQt6Gui.so\n"
           "called_from_lib:libglib-2.0.so\n"
           "race:libQt6XcbQpa.so\n";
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
