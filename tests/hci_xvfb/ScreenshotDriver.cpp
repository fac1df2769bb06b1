// Starts the program on the X display it is given (xvfb-run), waits for its
// window, saves a screenshot of it and checks it: not blank, every picture
// found (the program logs each missing one), no error logged; then quits it
// with SIGTERM as a session's end does and expects a clean exit, status 0.
//
// Usage: CorvaneAppScreenshot <program> <screenshot.png>

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <csignal>
#include <cstdio>

namespace {

int fail(const QString& why)
{
    QTextStream(stderr) << "FAILED: " << why << '\n';
    return 1;
}

// The part of the screen that is not the display's black background.
QRect drawnArea(const QImage& screen)
{
    QRect area;
    for (int y = 0; y < screen.height(); y += 2) {
        const QRgb* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        for (int x = 0; x < screen.width(); x += 2) {
            if ((line[x] & 0xFFFFFF) != 0) {
                area |= QRect(x, y, 2, 2);
            }
        }
    }
    return area;
}

int distinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            colours.insert(line[x]);
        }
    }
    return static_cast<int>(colours.size());
}

QImage grabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

// Waits until a window of at least the landing page's size is drawn and two
// grabs a moment apart agree.
QImage waitForWindow(QProcess& program, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QImage previous;
    while (clock.elapsed() < timeoutMs && program.state() == QProcess::Running) {
        QThread::msleep(500);
        const QImage screen = grabScreen();
        const QRect area = drawnArea(screen);
        if (area.width() >= 800 && area.height() >= 600) {
            const QImage window = screen.copy(area);
            if (window == previous) {
                return window;
            }
            previous = window;
        }
    }
    return QImage();
}

}  // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        return fail("usage: CorvaneAppScreenshot <program> <screenshot.png>");
    }
    const QString programPath = QString::fromLocal8Bit(argv[1]);
    const QString screenshotPath = QString::fromLocal8Bit(argv[2]);

    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", home.path());
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.path());
    environment.insert("XDG_STATE_HOME", home.path());
    environment.insert("INKORA_UPDATE_SERVER", "");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(programPath, {});
    if (!program.waitForStarted(10000)) {
        return fail("the program did not start");
    }

    const QImage window = waitForWindow(program, 30000);
    if (window.isNull()) {
        program.kill();
        return fail("no window appeared");
    }
    QDir().mkpath(QFileInfo(screenshotPath).absolutePath());
    if (!window.save(screenshotPath, "PNG")) {
        return fail("cannot write " + screenshotPath);
    }
    QTextStream(stdout) << "screenshot: " << screenshotPath << " (" << window.width() << "x"
                        << window.height() << ", " << distinctColours(window) << " colours)\n";

    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    if (!program.waitForFinished(30000)) {
        program.kill();
        return fail("the program did not quit on SIGTERM");
    }

    QFile logFile(home.filePath("inkora.log"));
    const QString log =
        logFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(logFile.readAll()) : QString();
    int status = 0;
    if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0) {
        status = fail(QString("exit status %1").arg(program.exitCode()));
    }
    // Pictures and text make many shades; a blank or one-colour window few.
    if (distinctColours(window) < 64) {
        status = fail("the window looks blank");
    }
    if (log.contains("No picture named")) {
        status = fail("pictures are missing:\n" + log);
    }
    if (log.contains(" ERROR: ")) {
        status = fail("errors were logged:\n" + log);
    }
    return status;
}
