/*
 * Carries a signal out of its handler into the Qt event loop: the handler writes a byte to one end
 * of a socket pair, and a notifier on the other end calls the stored function. The pair is opened
 * once and kept for later installs. The first install() needs a QCoreApplication, which becomes
 * the notifier's parent.
 */
#include "zerOdori/platform/QuitSignals.h"

#include "common/util/Log.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace Corvane {
namespace HCI {
namespace Platform {

namespace {

int s_pipe[2] = {-1, -1};

std::function<void()>& quitFunction()
{
    static std::function<void()> onQuit;
    return onQuit;
}

extern "C" void onQuitSignal(int)
{
    // The interrupted thread's errno is its own: a failed write (a full pipe)
    // must not change it.
    const int savedErrno = errno;
    const char byte = 1;
    // Nothing else is safe here; a full pipe already holds a pending quit.
    [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &byte, 1);
    errno = savedErrno;
}

void readPending(int fd)
{
    char bytes[16];
    // Takes up to 16 bytes at once, so three signals that arrive before the loop turns make one
    // call.
    [[maybe_unused]] const ssize_t got = ::read(fd, bytes, sizeof bytes);
    if (quitFunction()) {
        quitFunction()();
    }
}

bool openPipe()
{
    // Non-blocking, so that a full buffer fails the handler's write instead of hanging the
    // interrupted thread.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, s_pipe) != 0) {
        CORVANE_LOG(UTIL::logERROR) << "QuitSignals::install socketpair failed";
        return false;
    }
    auto* notifier =
        new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [] { readPending(s_pipe[0]); });
    return true;
}

void handleSignals(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
    }
}

}  // namespace

void QuitSignals::install(std::function<void()> onQuit)
{
    // Stored before the handlers are set, so the first signal already finds it.
    quitFunction() = std::move(onQuit);
    static const bool opened = openPipe();
    if (opened) {
        handleSignals(onQuitSignal);
    }
}

void QuitSignals::uninstall()
{
    handleSignals(SIG_DFL);
    // A byte still waiting in the pair is then read and dropped.
    quitFunction() = nullptr;
}

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
