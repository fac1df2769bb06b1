// Saving must never cost the previous file: every failure below, wherever it
// strikes, leaves the old file exactly as it was and nothing else behind.

#include "support/SessionFixture.h"

#include "host/AtomicFileTarget.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

using namespace Corvane;
using namespace Corvane::TEST;
using Calls = HOST::AtomicFileTarget::SystemCalls;

namespace {

// Compared byte for byte after a failed save, so even a rewrite with equal meaning would be
// noticed.
const char kPrevious[] =
    "<session updated=\"false\"><metadata key=\"K\" content=\"old\"/></session>";

// State of the injected faults; each test runs in a process of its own.
int g_calls = 0;
// Global because the injected functions are plain functions with the signatures of the system
// calls and have no other way to learn the folder.
std::string g_folder;

ssize_t noRoom(int, const void*, size_t)
{
    errno = ENOSPC;
    return -1;
}

// Writes half on the first call, say 500 of 1000 bytes, and returns that short count, so the
// caller has to come back for the rest and then meets the error. By that time the new file already
// holds data. Needs g_calls to be 0 at the start.
ssize_t halfThenFail(int fd, const void* bytes, size_t n)
{
    if (g_calls++ == 0)
        return ::write(fd, bytes, n / 2);
    errno = EIO;
    return -1;
}

int writeRefused(int, const char*, int, int)
{
    errno = EACCES;
    return -1;
}

// A request of 0 bytes stays 0, so the function never reads past the buffer it is given.
ssize_t oneByteAtATime(int fd, const void* bytes, size_t n)
{
    return ::write(fd, bytes, n > 0 ? 1 : 0);
}

// EINTR means that nothing was written and the same bytes must be offered again. The second call
// passes them on whole.
ssize_t interruptedOnce(int fd, const void* bytes, size_t n)
{
    if (g_calls++ == 0) {
        errno = EINTR;
        return -1;
    }
    return ::write(fd, bytes, n);
}

// An open file can still be written after its name is gone, so the write itself succeeds and the
// trouble shows only in a later step. Further calls find no folder to remove, which is not an
// error for remove_all.
ssize_t folderVanishes(int fd, const void* bytes, size_t n)
{
    std::filesystem::remove_all(g_folder);
    return ::write(fd, bytes, n);
}

int syncFails(int)
{
    errno = EIO;
    return -1;
}

int closeFails(int fd)
{
    ::close(fd);
    // Set after the real close, which could overwrite errno. The descriptor is truly released, so
    // only the report is false.
    errno = EIO;
    return -1;
}

int renameFails(int, const char*, int, const char*)
{
    errno = EXDEV;
    return -1;
}

// Counts calls, as openat serves both the folder and the new file. The first call fails here; in
// the next function the second one does. Both rely on the save opening the folder first, so
// another openat ahead of these would shift the fault to a different step.
int folderCannotBeOpened(int dirfd, const char* name, int flags, mode_t mode)
{
    if (g_calls++ == 0) {
        errno = EACCES;
        return -1;
    }
    return ::openat(dirfd, name, flags, mode);
}

int newFileCannotBeMade(int dirfd, const char* name, int flags, mode_t mode)
{
    if (g_calls++ == 1) {
        errno = ENOSPC;
        return -1;
    }
    return ::openat(dirfd, name, flags, mode);
}

// Gives each test a folder docs that holds nothing but notes.pelx with the old text, and a session
// with one stroke of 400 points that has not been saved. Tests put a fault into the table of
// system calls, save, and then look at the file, the folder and the reported cause.
class SessionAtomicSaveTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        g_calls = 0;
        g_folder = path("docs");
        std::filesystem::create_directory(g_folder);
        m_target = g_folder + "/notes.pelx";
        writeFile(m_target, kPrevious);
        // Enough marks that the document is many times a small write.
        connect();
        std::vector<PEL::Point> points;
        for (int i = 0; i < 400; ++i)
            points.push_back(PEL::Point(i, 2 * i));
        stroke(C_BLUE_PEN, 0, points);
    }

    void TearDown() override
    {
        // Done before the base class tears down, so that its work runs on the real calls again.
        HOST::AtomicFileTarget::restoreSystemCalls();
        SessionTest::TearDown();
    }

    // Lists hidden names too, so a leftover such as .notes.pelx.123-0.tmp is seen. Sorted because
    // a directory iterator promises no order, and empty when the folder is gone.
    static std::vector<std::string> folderContents()
    {
        std::vector<std::string> names;
        if (std::filesystem::exists(g_folder))
            for (const auto& entry : std::filesystem::directory_iterator(g_folder))
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The cause told is the system's error of the step that failed.
    void expectPreviousFileKept(const char* what, int systemError)
    {
        // The text in what is added to each message because one test calls this in a loop.
        EXPECT_FALSE(mgr()->saveSession(m_target)) << what;
        EXPECT_EQ(HOST::FileResult::SYSTEM_ERROR, mgr()->getLastFileResult().cause) << what;
        EXPECT_EQ(systemError, mgr()->getLastFileResult().systemError) << what;
        EXPECT_EQ(readFile(m_target), kPrevious) << what;
        EXPECT_EQ(folderContents(), std::vector<std::string>{"notes.pelx"}) << what;
        EXPECT_TRUE(logHas("ModelMgr::saveAsPELX( ) - XML exception: ")) << what;
        // The changes are still not on disk, so the session has to keep counting as changed.
        EXPECT_TRUE(session()->isUpdated()) << what;
    }

    // Loads the file again and counts the points, so bytes lost or repeated between short writes
    // would show. The load replaces the session, and a second call then saves the loaded one. A
    // failed ASSERT leaves only this function, not the test that called it.
    void expectSaved()
    {
        ASSERT_TRUE(mgr()->saveSession(m_target));
        EXPECT_EQ(folderContents(), std::vector<std::string>{"notes.pelx"});
        ASSERT_TRUE(mgr()->loadSession(m_target));
        EXPECT_EQ(sheet("A 1")->getMarks()->front()->getPoints().size(), 400u);
    }

    std::string m_target;
};

TEST_F(SessionAtomicSaveTest, NoRoomOnTheFirstWrite)
{
    HOST::AtomicFileTarget::systemCalls().write = noRoom;
    expectPreviousFileKept("no room", ENOSPC);
}

TEST_F(SessionAtomicSaveTest, WriteFailsAfterAPartWasWritten)
{
    HOST::AtomicFileTarget::systemCalls().write = halfThenFail;
    expectPreviousFileKept("half written", EIO);
}

// Strikes the steps around the writing one at a time. The expected error differs between some
// rows, which shows that the cause comes from the step that failed.
TEST_F(SessionAtomicSaveTest, SyncOrCloseOrRenameFails)
{
    const struct {
        const char* what;
        void (*inject)(Calls&);
        int systemError;
    } cases[] = {
        {"sync", [](Calls& c) { c.fsync = syncFails; }, EIO},
        {"close", [](Calls& c) { c.close = closeFails; }, EIO},
        {"rename", [](Calls& c) { c.renameat = renameFails; }, EXDEV},
        {"folder", [](Calls& c) { c.openat = folderCannotBeOpened; }, EACCES},
        {"new file", [](Calls& c) { c.openat = newFileCannotBeMade; }, ENOSPC},
    };
    for (const auto& c : cases) {
        // The two openat faults count calls. A count left by the folder row would make the new
        // file row strike the wrong openat, or none.
        g_calls = 0;
        // Without this the faults would pile up, and the failing fsync of the first row would also
        // stop the later ones.
        HOST::AtomicFileTarget::restoreSystemCalls();
        c.inject(HOST::AtomicFileTarget::systemCalls());
        expectPreviousFileKept(c.what, c.systemError);
    }
}

TEST_F(SessionAtomicSaveTest, FileSizeLimitOfTheSystem)
{
    // By default this signal ends the process. Once it is ignored, a write beyond the limit fails
    // with EFBIG instead.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::size_t logged = logText().size();
    // The log file is held to the same limit of 4096 bytes. Starting below 2048 leaves it at least
    // as much room again for the messages of the failing save.
    ASSERT_LT(logged, 2048u);
    // The first number is the soft limit that writes are held to. The hard limit stays up, as a
    // process without privileges could not raise it again.
    struct rlimit limit = {4096, RLIM_INFINITY};
    struct rlimit before;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    // Kept in a variable and checked after the limit is lifted, so that the messages of a failing
    // check are not cut off by it.
    const bool saved = mgr()->saveSession(m_target);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
    EXPECT_FALSE(saved);
    EXPECT_EQ(readFile(m_target), kPrevious);
    EXPECT_EQ(folderContents(), std::vector<std::string>{"notes.pelx"});
}

// The old file goes with its folder, so all that can be asked is that the save reports failure and
// does not create the folder anew.
TEST_F(SessionAtomicSaveTest, FolderVanishesWhileWriting)
{
    HOST::AtomicFileTarget::systemCalls().write = folderVanishes;
    EXPECT_FALSE(mgr()->saveSession(m_target));
    EXPECT_FALSE(std::filesystem::exists(g_folder));
    EXPECT_TRUE(logHas("ModelMgr::saveAsPELX( ) - XML exception: "));
}

TEST_F(SessionAtomicSaveTest, NoDocumentMeansTheOldFileStays)
{
    // With the XML library shut down no document can be built, so the save fails before there is
    // anything to write.
    HOST::XmlParser::terminateLibrary();
    EXPECT_FALSE(mgr()->saveSession(m_target));
    ASSERT_TRUE(HOST::XmlParser::initializeLibrary());
    EXPECT_EQ(readFile(m_target), kPrevious);
    EXPECT_EQ(folderContents(), std::vector<std::string>{"notes.pelx"});
}

TEST_F(SessionAtomicSaveTest, ShortAndInterruptedWritesStillSaveWhole)
{
    HOST::AtomicFileTarget::systemCalls().write = oneByteAtATime;
    expectSaved();
    // The counter is still 0 here, because oneByteAtATime does not touch it, so the first write of
    // this save is the interrupted one.
    HOST::AtomicFileTarget::systemCalls().write = interruptedOnce;
    expectSaved();
}

TEST_F(SessionAtomicSaveTest, ReplacedFileKeepsItsPermissionsAndLinks)
{
    ASSERT_EQ(::chmod(m_target.c_str(), 0640), 0);
    expectSaved();
    struct stat st;
    ASSERT_EQ(::stat(m_target.c_str(), &st), 0);
    // The mask drops the bits for the file type: a regular file reports 0100640, of which 0640 is
    // left.
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    const std::string pdf = g_folder + "/notes.pdf";
    writeFile(pdf, "older pdf");
    ASSERT_EQ(::chmod(pdf.c_str(), 0604), 0);
    ASSERT_TRUE(mgr()->exportAsPDF(pdf));
    ASSERT_EQ(::stat(pdf.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    // Removed so that the last check can again expect notes.pelx alone.
    ASSERT_EQ(::unlink(pdf.c_str()), 0);

    // The link lies outside docs and points into it. A rename onto the link's own name would turn
    // it into a regular file, so the save has to replace the file it leads to.
    const std::string link = path("link.pelx");
    std::filesystem::create_symlink(m_target, link);
    ASSERT_TRUE(mgr()->saveSession(link));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(folderContents(), std::vector<std::string>{"notes.pelx"});
}

// Replacing a file by rename needs write access to the folder, not to the file. Without a check of
// its own, the save would overwrite a file the user has protected.
TEST_F(SessionAtomicSaveTest, FileTheUserMayNotWriteIsNotReplaced)
{
    HOST::AtomicFileTarget::systemCalls().faccessat = writeRefused;
    expectPreviousFileKept("write access refused", EACCES);
}

TEST_F(SessionAtomicSaveTest, ReadOnlyFileIsNotReplaced)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    ASSERT_EQ(::chmod(m_target.c_str(), 0444), 0);
    expectPreviousFileKept("read-only file", EACCES);
}

}  // namespace

// The PDF export replaces its file the same way: wherever writing it fails,
// the older PDF stays as it was and nothing else is left. The PDF library
// writes the file itself; a limit on the file's size makes its writes fail,
// also the last ones, which a buffered writer hands on only as it closes.
TEST_F(SessionAtomicSaveTest, FailedPdfExportKeepsTheOlderPdf)
{
    // Makes the PDF large, since half its size is used below as a limit that the log file must
    // stay under as well.
    std::vector<PEL::Point> points;
    for (int i = 0; i < 3000; ++i)
        points.push_back(PEL::Point(i % 2000, i / 2));
    stroke(C_BLUE_PEN, 1, points);
    const std::string pdf = g_folder + "/notes.pdf";
    ASSERT_TRUE(mgr()->exportAsPDF(pdf));
    // The size of a whole export, from which the limits are taken. For 20000 bytes they would be
    // 10000 and 19992, the latter leaving no room for just the last 8.
    const rlim_t size = readFile(pdf).size();
    writeFile(pdf, "older pdf");
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit unlimited;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    const struct {
        const char* what;
        rlim_t fileSize;
        void (*inject)(Calls&);
        int systemError;  // the cause told
    } cases[] = {
        {"no room for half of it", size / 2, [](Calls&) {}, EFBIG},
        {"no room for its last bytes", size - 8, [](Calls&) {}, EFBIG},
        {"sync", unlimited.rlim_cur, [](Calls& c) { c.fsync = syncFails; }, EIO},
        {"rename", unlimited.rlim_cur, [](Calls& c) { c.renameat = renameFails; }, EXDEV},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LT(logText().size(), size / 2);  // the log file is bound by the limit too
        // Clears the fault of the row before; the first two rows inject none and rely on the size
        // limit alone.
        HOST::AtomicFileTarget::restoreSystemCalls();
        c.inject(HOST::AtomicFileTarget::systemCalls());
        struct rlimit limit = {c.fileSize, unlimited.rlim_max};
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        const bool exported = mgr()->exportAsPDF(pdf);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &unlimited), 0);
        EXPECT_FALSE(exported);
        EXPECT_EQ(HOST::FileResult::SYSTEM_ERROR, mgr()->getLastFileResult().cause);
        EXPECT_EQ(c.systemError, mgr()->getLastFileResult().systemError);
        // Compared with a plain ==, so a failure does not print the contents of a PDF.
        EXPECT_TRUE(readFile(pdf) == "older pdf");
        EXPECT_EQ(folderContents(), (std::vector<std::string>{"notes.pdf", "notes.pelx"}));
    }

    HOST::AtomicFileTarget::restoreSystemCalls();
    EXPECT_TRUE(mgr()->exportAsPDF(pdf));
    EXPECT_TRUE(mgr()->getLastFileResult().succeeded());
    // The same size as the first export shows that the failures left nothing behind that would
    // shorten a later one.
    EXPECT_EQ(readFile(pdf).size(), size);
    EXPECT_EQ(folderContents(), (std::vector<std::string>{"notes.pdf", "notes.pelx"}));
}

// A save killed before its rename leaves its new file behind; the next save of
// the same file removes those whose writer has ended, and nothing else.
TEST_F(SessionAtomicSaveTest, SaveRemovesNewFilesThatEndedWritersLeft)
{
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ASSERT_GT(ended, 0);
    // Until it is waited for, an ended child stays in the process table and its id still looks in
    // use. Only after this does the id stand for a writer that is gone.
    ASSERT_EQ(ended, ::waitpid(ended, nullptr, 0));
    const std::string gone = std::to_string(ended);
    // The parent of the test process is certainly another process and alive while it waits for the
    // test.
    const std::string running = std::to_string(::getppid());
    const std::vector<std::string> left = {
        ".notes.pelx." + gone + "-0.tmp",       // an ended writer's: removed
        ".notes.pelx." + gone + "-12.tmp",      // the same
        ".notes.pelx." + running + "-0.tmp",    // a running writer's
        ".other.pelx." + gone + "-0.tmp",       // another file's
        ".notes.pelx." + gone + "-0.tmp.keep",  // not a name saves give
        ".notes.pelx.x" + gone + "-0.tmp",      // nor this
    };
    for (const std::string& name : left)
        writeFile(g_folder + "/" + name, "partial");
    ASSERT_TRUE(mgr()->saveSession(m_target));
    // Skips the first two names, the ones that must go. Names added to the list have to keep that
    // order.
    std::vector<std::string> kept(left.begin() + 2, left.end());
    kept.push_back("notes.pelx");
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, folderContents());
}
