/*
 * Runs saveSession, saveCopy, exportAsPDF, loadSession, loadCopy and importSession against real
 * files and checks three things together: the bytes on disk, the state of the current session
 * (pathname, default flag, updated flag, sheets) and, for some calls, the last file result. A test
 * usually draws strokes, writes a file and then starts a new session, so whatever is found
 * afterwards must have come from the file. Saving and loading change which file the current
 * session belongs to, so the order of calls within a test matters. The last tests cover how an
 * import merges folders and sheets into the session already open.
 */
#include "support/LoopbackHttpServer.h"
#include "support/SessionFixture.h"

#include "common/pel/Folder.h"
#include "common/pel/Session.h"
#include "common/pel/WorkSheet.h"
#include "common/util/Platform.h"
#include "host/SessionLimits.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include <sys/stat.h>

using namespace Corvane;
using namespace Corvane::TEST;

namespace {

// The helpers are static where they need only mgr(). They look the folder or sheet up on each
// call, so they follow a load that has replaced the session.
class SessionFilesTest : public SessionTest {
protected:
    // A session file of its own, written from a session built here.
    void writeSessionFile(const std::string& name, const std::function<void()>& build)
    {
        // Replaces the current session, and the save below leaves the built one current under the
        // written file's name. A test that wants to import the file must therefore call
        // newSession() again.
        ASSERT_TRUE(mgr()->newSession());
        build();
        ASSERT_TRUE(mgr()->saveSession(path(name)));
    }

    // Keeps the order of the folder's own container, since callers compare whole vectors. That
    // order is by text, not by number: "A 10" comes before "A 2".
    static std::vector<std::string> sheetIds(const std::string& folderId = "default")
    {
        std::vector<std::string> ids;
        for (const auto& e : *mgr()->getFolder(folderId)->getWorksheets())
            ids.push_back(e.first);
        return ids;
    }

    // Identifies a sheet's contents by the first point of its first mark, which is why the tests
    // give each stroke coordinates of its own. A sheet without marks gives "none", so a comparison
    // fails with a readable value instead of taking front() of an empty list.
    static std::string firstPoint(const std::string& sheetId)
    {
        const auto marks = mgr()->getWorksheet("default", sheetId)->getMarks();
        if (marks->empty())
            return "none";
        const PEL::Point& p = marks->front()->getPoints().front();
        return std::to_string(p.x()) + "," + std::to_string(p.y());
    }
};

// What a save is expected to leave on disk. NOTHING also means that saveSession returns false.
enum Kind { SESSION_FILE, PDF_FILE, NOTHING };

TEST_F(SessionFilesTest, SaveChoosesByExtensionWithoutLetterCase)
{
    connect();
    stroke(C_BLUE_PEN, 0, {PEL::Point(1, 2)});
    // The folder must exist, or "data.d/notes" would fail for want of a folder rather than because
    // its name has no extension. The only dot in that path belongs to the folder.
    std::filesystem::create_directory(path("data.d"));
    const struct {
        const char* name;
        Kind kind;
    } cases[] = {
        {"notes.pelx", SESSION_FILE}, {"notes.PELX", SESSION_FILE}, {"notes.Pelx", SESSION_FILE},
        {"notes.pdf", PDF_FILE},      {"notes.PDF", PDF_FILE},      {"notes.pelx.bak", NOTHING},
        {"notes", NOTHING},           {"notes.", NOTHING},          {"data.d/notes", NOTHING},
    };
    // The cases share one session, so each starts from what the one before left. By the time
    // "notes.pdf" is saved the session already belongs to "notes.Pelx", so the expected pathname
    // and default flag are read anew each time round.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before each save, so that a flag cleared by the save can be told from one left
        // alone.
        session()->setUpdated(true);
        const std::string before = session()->getPathname();
        const bool defaultPath = session()->isDefaultPathname();
        EXPECT_EQ(mgr()->saveSession(path(c.name)), c.kind != NOTHING);
        const std::string text = readFile(path(c.name));
        switch (c.kind) {
        case SESSION_FILE:
            // rfind with position 0 can match only at the very start, so 0 means the text begins
            // with the prefix; an empty or different file gives npos.
            EXPECT_EQ(text.rfind("<?xml", 0), 0u);
            EXPECT_EQ(session()->getPathname(), path(c.name));
            EXPECT_FALSE(session()->isDefaultPathname());
            EXPECT_FALSE(session()->isUpdated());
            // The file records the flag as it stood before the save cleared it in memory. A load
            // must therefore not take the attribute over, which
            // LoadReplacesTheSessionWithoutUnsavedChanges checks.
            EXPECT_NE(text.find("updated=\"true\""), std::string::npos);
            break;
        case PDF_FILE:
            EXPECT_EQ(text.rfind("%PDF", 0), 0u);
            // Writing a PDF does not count as saving: the session keeps its file and its unsaved
            // changes.
            EXPECT_EQ(session()->getPathname(), before);
            EXPECT_EQ(session()->isDefaultPathname(), defaultPath);
            EXPECT_TRUE(session()->isUpdated());
            break;
        case NOTHING:
            EXPECT_FALSE(std::filesystem::exists(path(c.name)));
            EXPECT_EQ(session()->getPathname(), before);
            EXPECT_TRUE(session()->isUpdated());
            break;
        }
    }
}

// A save that fails leaves the session the file it was, so the next save
// goes there again, and tells why it failed; a file of that name stays.
TEST_F(SessionFilesTest, AFailedSaveLeavesTheSessionItsFileAndTellsWhy)
{
    using HOST::FileResult;
    // "docs/plain" is a regular file used as if it were a folder, which gives ENOTDIR; the missing
    // folder gives ENOENT.
    std::filesystem::create_directory(path("docs"));
    writeFile(path("docs/plain"), "not a folder");
    const std::string tooLong(HOST::SessionLimits::C_MAX_METADATA_TEXT + 1, 'n');
    const struct {
        const char* what;
        const char* target;
        std::function<void()> prepare;
        FileResult::Cause cause;
        int systemError;
    } cases[] = {
        {"a folder that does not exist", "missing/notes.pelx", [] {}, FileResult::SYSTEM_ERROR,
         ENOENT},
        {"a path under a file", "docs/plain/notes.pelx", [] {}, FileResult::SYSTEM_ERROR, ENOTDIR},
        {"no kind of file the host writes", "docs/notes.txt", [] {}, FileResult::UNKNOWN_TYPE, 0},
        {"a text no session file holds", "docs/saved.pelx",
         [&] { session()->getMetadata()->at("META-AUTHOR")->setContent(tooLong); },
         FileResult::TEXT_TOO_LONG, 0},
    };
    // Every case runs first on a session that has only its default name, then on one that belongs
    // to docs/saved.pelx. In the second round the overlong text is aimed at the session's own
    // file, so a save that emptied the file before failing would show.
    for (const bool saved : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (saved ? ", a saved session" : ", a new one"));
            ASSERT_TRUE(mgr()->newSession());
            if (saved) {
                ASSERT_TRUE(mgr()->saveSession(path("docs/saved.pelx")));
            }
            const std::string file = readFile(path("docs/saved.pelx"));
            // Comes after the good save above, which the overlong author would make fail as well.
            c.prepare();
            // The flag is false in the first round and true in the second, so a failed save that
            // sets it is caught as well as one that clears it.
            session()->setUpdated(saved);
            const std::string pathName = session()->getPathname();

            EXPECT_FALSE(mgr()->saveSession(path(c.target)));

            const FileResult result = mgr()->getLastFileResult();
            EXPECT_EQ(c.cause, result.cause);
            EXPECT_EQ(c.systemError, result.systemError);
            EXPECT_EQ(pathName, session()->getPathname());
            EXPECT_EQ(!saved, session()->isDefaultPathname());
            EXPECT_EQ(saved, session()->isUpdated()) << "the flag as it was";
            EXPECT_EQ(file, readFile(path("docs/saved.pelx")));
        }
    }
    EXPECT_TRUE(logHas("ModelMgr::saveAsPELX( ) - XML exception: "));
    EXPECT_TRUE(logHas("Assertion failed: item->getKey().size()"));
}

// The longest text a session file holds is saved and opens again whole; one
// byte more and nothing is written, as the file would not open again.
TEST_F(SessionFilesTest, TextsUpToTheLimitRoundTripAndOneMoreIsNotSaved)
{
    const std::size_t limit = HOST::SessionLimits::C_MAX_METADATA_TEXT;
    connect();
    stroke(C_BLUE_PEN, 0, {PEL::Point(1, 2)});
    // Three-byte characters and the markup characters the file escapes.
    std::string notes;
    // Fills up to at most limit - 2 bytes, leaving room for the two markup characters; the quotes
    // then pad to the exact limit. With a limit of 10 the loop stops at 6 bytes, "<&" makes 8 and
    // resize adds two quotes. No three-byte character is ever cut in half.
    while (notes.size() + 3 <= limit - 2)
        notes += "\xe2\x9c\x93";
    notes += "<&";
    notes.resize(limit, '"');
    ASSERT_EQ(limit, notes.size());
    // Fetches the sheet and the session at each call, because the load between the two uses
    // replaces both.
    const auto setNotes = [&](const std::string& text) {
        sheet("A 1")->getMetadata()->at("META-NOTES")->setContent(text);
        session()->getMetadata()->at("META-TITLE")->setContent(text);
    };
    setNotes(notes);
    ASSERT_TRUE(mgr()->saveSession(path("long.pelx")));
    // Escaping makes the text in the file longer than the limit, yet it must load again: the limit
    // counts the bytes of the text itself, not of its escaped form.
    const std::string written = readFile(path("long.pelx"));
    ASSERT_TRUE(mgr()->loadSession(path("long.pelx")));
    // Compared inside EXPECT_TRUE, so a failure does not print both of these very long texts.
    EXPECT_TRUE(notes == sheet("A 1")->getMetadata()->at("META-NOTES")->getContent());
    EXPECT_TRUE(notes == session()->getMetadata()->at("META-TITLE")->getContent());

    setNotes(notes + "x");
    EXPECT_FALSE(mgr()->saveSession(path("long.pelx")));
    EXPECT_EQ(HOST::FileResult::TEXT_TOO_LONG, mgr()->getLastFileResult().cause);
    EXPECT_TRUE(written == readFile(path("long.pelx"))) << "the file saved before stays";
}

// A copy written aside (the recovery file) is a whole session file and
// changes nothing of the session.
TEST_F(SessionFilesTest, ACopyLeavesTheSessionAsItWas)
{
    connect();
    stroke(C_BLUE_PEN, 0, {PEL::Point(1, 2)});
    const std::string pathName = session()->getPathname();
    EXPECT_TRUE(mgr()->saveCopy(path("copy.pelx")));
    EXPECT_TRUE(mgr()->getLastFileResult().succeeded());
    EXPECT_EQ(pathName, session()->getPathname());
    EXPECT_TRUE(session()->isDefaultPathname());
    EXPECT_TRUE(session()->isUpdated());
    // Loading makes the copy the current session, so the checks that the session was left alone
    // have to come before this.
    ASSERT_TRUE(mgr()->loadSession(path("copy.pelx")));
    EXPECT_EQ("1,2", firstPoint("A 1"));

    EXPECT_FALSE(mgr()->saveCopy(path("missing/copy.pelx")));
    EXPECT_EQ(ENOENT, mgr()->getLastFileResult().systemError);
}

// A copy holds the user's work where the user did not put it: nobody else
// may read it, whatever the umask lets a saved file be.
TEST_F(SessionFilesTest, ACopyIsItsOwnersAlone)
{
    // Fixes the mask so that the expected modes do not depend on who runs the test: 0666 without
    // 022 is 0644 for the saved file, while the copy must be 0600. The mask belongs to the whole
    // process, so it is put back once both files are written.
    const mode_t umaskBefore = ::umask(022);
    connect();
    stroke(C_BLUE_PEN, 0, {PEL::Point(1, 2)});
    ASSERT_TRUE(mgr()->saveCopy(path("copy.pelx")));
    ASSERT_TRUE(mgr()->saveSession(path("saved.pelx")));
    ::umask(umaskBefore);
    const auto permissions = [this](const char* name) {
        return std::filesystem::status(path(name)).permissions();
    };
    using std::filesystem::perms;
    EXPECT_EQ(perms::owner_read | perms::owner_write, permissions("copy.pelx"));
    EXPECT_EQ(perms::owner_read | perms::owner_write | perms::group_read | perms::others_read,
              permissions("saved.pelx"))
        << "a saved file is as any other new file";
}

// A copy opened as the session it was made of: its contents, the file it
// belonged to (or none yet, under a new default name), and unsaved, since
// the copy is not that file. One that cannot be read leaves the session.
TEST_F(SessionFilesTest, ACopyOpensAsTheSessionItWasMadeOf)
{
    connect();
    stroke(C_BLUE_PEN, 0, {PEL::Point(1, 2)});
    ASSERT_TRUE(mgr()->saveCopy(path("copy.pelx")));
    const std::string defaultName = UTIL::getPersonalDir() + "Halvern Inkora1.pelx";
    // The second path is only the name the session is to take. Nothing here ever writes
    // meeting.pelx, so the contents can come only from copy.pelx. An empty path stands for a
    // session that had no file yet.
    const struct {
        const char* what;
        std::string sessionPath;
        std::string pathname;
        bool defaultPathname;
    } cases[] = {
        {"of a saved session", path("meeting.pelx"), path("meeting.pelx"), false},
        {"of a session never saved", "", defaultName, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from an empty session, so the stroke found below was read from the copy and is
        // not left over.
        ASSERT_TRUE(mgr()->newSession());
        ASSERT_TRUE(mgr()->loadCopy(path("copy.pelx"), c.sessionPath));
        EXPECT_TRUE(mgr()->getLastFileResult().succeeded());
        EXPECT_EQ("1,2", firstPoint("A 1"));
        EXPECT_EQ(c.pathname, session()->getPathname());
        EXPECT_EQ(c.defaultPathname, session()->isDefaultPathname());
        EXPECT_TRUE(session()->isUpdated());
    }
    const PEL::SessionPtr before = session();
    EXPECT_FALSE(mgr()->loadCopy(path("missing.pelx"), path("meeting.pelx")));
    EXPECT_EQ(ENOENT, mgr()->getLastFileResult().systemError);
    EXPECT_EQ(before, session());
}

// Unlike saveSession, exportAsPDF does not choose by extension: the target is named notes.pelx and
// still has to hold a PDF.
TEST_F(SessionFilesTest, ExportLeavesTheSessionAsItWas)
{
    connect();
    stroke(C_BLUE_PEN, 0, {PEL::Point(1, 2)});
    session()->setUpdated(false);
    EXPECT_TRUE(mgr()->exportAsPDF(path("notes.pelx")));
    EXPECT_EQ(readFile(path("notes.pelx")).rfind("%PDF", 0), 0u);
    EXPECT_TRUE(session()->isDefaultPathname());
    EXPECT_FALSE(session()->isUpdated());
}

TEST_F(SessionFilesTest, LoadReplacesTheSessionWithoutUnsavedChanges)
{
    connect();
    stroke(C_BLUE_PEN, 0, {PEL::Point(1, 2)});
    ASSERT_TRUE(mgr()->saveSession(path("saved.pelx")));
    ASSERT_TRUE(mgr()->newSession());
    const PEL::SessionPtr before = session();
    // Makes sure the file does say updated="true"; without that, the cleared flag after the load
    // would prove nothing.
    ASSERT_NE(readFile(path("saved.pelx")).find("updated=\"true\""), std::string::npos);

    ASSERT_TRUE(mgr()->loadSession(path("saved.pelx")));
    EXPECT_NE(session(), before);
    EXPECT_EQ(session()->getPathname(), path("saved.pelx"));
    EXPECT_FALSE(session()->isDefaultPathname());
    EXPECT_FALSE(session()->isUpdated());
    EXPECT_EQ(firstPoint("A 1"), "1,2");
}

// File names are bytes: one that is not UTF-8 (or holds a control
// character) names its own file, never the one named without those bytes.
TEST_F(SessionFilesTest, LoadAndImportOpenTheFileOfTheExactName)
{
    connect();
    stroke(C_BLUE_PEN, 0, {PEL::Point(1, 2)});
    ASSERT_TRUE(mgr()->saveSession(path("a.pelx")));
    // A lone E4 byte is not valid UTF-8. Dropping the odd bytes from any name in the list below
    // would give "a.pelx", which exists and would load, so a refusal shows that the exact name was
    // used. This name does exist, but as a folder.
    std::filesystem::create_directory(path("a\xE4\xE4.pelx"));  // cannot be read
    for (const char* name : {"a\xE4.pelx", "a\x01.pelx", "a\xE4\xE4.pelx"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(mgr()->loadSession(path(name)));
        EXPECT_FALSE(mgr()->importSession(path(name)));
    }
    for (const char* name : {"b\xE4.pelx", "b\xC3\xA4\x01.pelx"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(mgr()->saveSession(path(name)));
        ASSERT_TRUE(mgr()->newSession());
        EXPECT_TRUE(mgr()->loadSession(path(name)));
        EXPECT_EQ(session()->getPathname(), path(name));
        EXPECT_EQ(firstPoint("A 1"), "1,2");
        // Without a new session the sheet loaded above would still be there: the imported A 1
        // would clash and become a virtual sheet, and the check below would pass on the old one.
        ASSERT_TRUE(mgr()->newSession());
        EXPECT_TRUE(mgr()->importSession(path(name)));
        EXPECT_EQ(firstPoint("A 1"), "1,2");
    }
}

// Load and import read local files only: an address is a file name like any
// other, never one the XML library goes and fetches.
TEST_F(SessionFilesTest, LoadAndImportNeverFetchAnAddress)
{
    connect();
    stroke(C_BLUE_PEN, 0, {PEL::Point(1, 2)});
    ASSERT_TRUE(mgr()->saveSession(path("served.pelx")));
    const LoopbackHttpServer server(200, readFile(path("served.pelx")));
    ASSERT_NE(server.address(), "");
    ASSERT_TRUE(mgr()->newSession());
    const PEL::SessionPtr before = session();
    for (const std::string& address :
         {server.address() + "/s.pelx", "file://" + path("served.pelx")}) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(mgr()->loadSession(address));
        EXPECT_FALSE(mgr()->importSession(address));
        EXPECT_EQ(session(), before);
        EXPECT_TRUE(sheetIds().empty());
    }
    // Catches a fetch that was made and whose answer was then thrown away, which the checks in the
    // loop cannot see.
    EXPECT_TRUE(server.requests().empty());
}

// Each case is tried with load and with import, and both must report the same cause. Only a
// missing file is a system error; a file cut short, one with a DOCTYPE and a folder all count as
// not being a session.
TEST_F(SessionFilesTest, FailedLoadOrImportChangesNothing)
{
    writeFile(path("truncated.pelx"), "<session updated=\"true\"><folder id=\"default\">");
    writeFile(path("doctype.pelx"), "<!DOCTYPE session><session/>");
    std::filesystem::create_directory(path("folder.pelx"));
    // Starts with unsaved changes, so a failed load that cleared the flag would show.
    session()->setUpdated(true);
    const PEL::SessionPtr before = session();
    const std::string pathName = before->getPathname();
    using HOST::FileResult;
    const struct {
        const char* name;
        FileResult::Cause cause;
        int systemError;
    } cases[] = {
        {"no-such-file.pelx", FileResult::SYSTEM_ERROR, ENOENT},
        {"truncated.pelx", FileResult::NOT_A_SESSION, 0},
        {"doctype.pelx", FileResult::NOT_A_SESSION, 0},
        {"folder.pelx", FileResult::NOT_A_SESSION, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(mgr()->loadSession(path(c.name)));
        EXPECT_EQ(c.cause, mgr()->getLastFileResult().cause);
        EXPECT_EQ(c.systemError, mgr()->getLastFileResult().systemError);
        EXPECT_FALSE(mgr()->importSession(path(c.name)));
        EXPECT_EQ(c.cause, mgr()->getLastFileResult().cause);
        EXPECT_EQ(session(), before);
        EXPECT_EQ(session()->getPathname(), pathName);
        EXPECT_TRUE(session()->isDefaultPathname());
        EXPECT_TRUE(session()->isUpdated());
        EXPECT_EQ(session()->getFolders()->size(), 1u);
    }
    EXPECT_TRUE(logHas("Assertion failed: doc != 0"));
}

// A folder the session lacks comes in with its own metadata and sheet ids, so "V 7" is not
// renumbered. The other session's title is left behind, although the folder's name is taken over.
TEST_F(SessionFilesTest, ImportAddsAMissingFolderWhole)
{
    writeFile(path("other.pelx"),
              "<session><metadata key=\"META-TITLE\" content=\"other\"/>"
              "<folder id=\"second\"><metadata key=\"name\" content=\"Two\"/>"
              "<worksheet id=\"A 1\" last-event=\"5\"/><worksheet id=\"V 7\" last-event=\"6\"/>"
              "</folder></session>");
    const std::string title = session()->getMetadata()->at("META-TITLE")->getContent();
    ASSERT_TRUE(mgr()->importSession(path("other.pelx")));
    EXPECT_EQ(sheetIds("second"), (std::vector<std::string>{"A 1", "V 7"}));
    EXPECT_EQ(mgr()->getFolder("second")->getMetadata()->at("name")->getContent(), "Two");
    EXPECT_EQ(session()->getMetadata()->at("META-TITLE")->getContent(), title);
    EXPECT_TRUE(session()->isUpdated());
}

TEST_F(SessionFilesTest, ImportInsertsSheetsTheFolderLacks)
{
    connect();
    // Leaves A 1 and B 2 in the file, from indices 0 and 21. The open session then gets only A 3,
    // from index 2, so no id clashes and both sheets keep theirs.
    writeSessionFile("other.pelx", [&] {
        stroke(C_RED_PEN, 0, {PEL::Point(5, 6)});
        stroke(C_RED_PEN, 21, {PEL::Point(7, 8)});
    });
    ASSERT_TRUE(mgr()->newSession());
    stroke(C_BLUE_PEN, 2, {PEL::Point(1, 1)});
    const PEL::SessionPtr before = session();
    const std::string pathName = before->getPathname();
    // A copy of the container, not the pointer to it, so a red pen added by the import would show
    // in the comparison below.
    const auto pens = *before->getPens();
    before->setUpdated(false);

    ASSERT_TRUE(mgr()->importSession(path("other.pelx")));
    EXPECT_EQ(session(), before);
    EXPECT_EQ(sheetIds(), (std::vector<std::string>{"A 1", "A 3", "B 2"}));
    EXPECT_EQ(firstPoint("A 1"), "5,6");
    EXPECT_EQ(firstPoint("B 2"), "7,8");
    EXPECT_EQ(mgr()->getWorksheet("default", "B 2")->getPaperInfo()->getName(), "B 2");
    EXPECT_TRUE(session()->isUpdated());
    EXPECT_EQ(*session()->getPens(), pens);
    EXPECT_EQ(session()->getPathname(), pathName);
    EXPECT_TRUE(session()->isDefaultPathname());
}

// Importing the session's own file makes every sheet clash. Virtual numbers follow the text order
// of the ids, not the order of drawing or of page numbers: A 1 becomes V 1, A 10 becomes V 2 and A
// 2 becomes V 3.
TEST_F(SessionFilesTest, ImportOfClashingSheetsMakesVirtualSheetsInIdOrder)
{
    connect();
    stroke(C_BLUE_PEN, 0, {PEL::Point(1, 1)});    // A 1
    stroke(C_BLUE_PEN, 9, {PEL::Point(10, 10)});  // A 10
    stroke(C_BLUE_PEN, 1, {PEL::Point(2, 2)});    // A 2
    mgr()->getWorksheet("default", "A 10")->getMetadata()->at("META-NOTES")->setContent("ten");
    ASSERT_TRUE(mgr()->saveSession(path("self.pelx")));
    // Changed after the save, so the file says "ten" and the open session "kept". The checks can
    // then tell that V 2 took its notes from the file and that A 10 was not overwritten.
    mgr()->getWorksheet("default", "A 10")->getMetadata()->at("META-NOTES")->setContent("kept");
    const auto times = [&](const std::string& id) {
        return mgr()->getWorksheet("default", id)->getLastEventTime();
    };
    const std::time_t a10 = times("A 10");

    ASSERT_TRUE(mgr()->importSession(path("self.pelx")));
    EXPECT_EQ(sheetIds(), (std::vector<std::string>{"A 1", "A 10", "A 2", "V 1", "V 2", "V 3"}));
    EXPECT_EQ(firstPoint("V 1"), "1,1");
    EXPECT_EQ(firstPoint("V 2"), "10,10");
    EXPECT_EQ(firstPoint("V 3"), "2,2");
    EXPECT_EQ(firstPoint("A 10"), "10,10");
    // Still one mark: the clashing sheet's strokes go to the virtual sheet and are not added to
    // the existing one.
    EXPECT_EQ(mgr()->getWorksheet("default", "A 10")->getMarks()->size(), 1u);
    EXPECT_EQ(times("V 2"), a10);
    const auto v2 = mgr()->getWorksheet("default", "V 2");
    // The virtual sheet has an origin of its own at 0 instead of the printed position of A 10, but
    // keeps that sheet's last event time.
    EXPECT_EQ(v2->getPaperInfo()->getOrigin().x(), 0);
    EXPECT_EQ(v2->getMetadata()->size(), 1u);
    EXPECT_EQ(v2->getMetadata()->at("META-NOTES")->getContent(), "ten");
    EXPECT_EQ(mgr()->getWorksheet("default", "A 10")->getMetadata()->at("META-NOTES")->getContent(),
              "kept");
    EXPECT_TRUE(session()->isUpdated());
}

// Success and change are separate: the import returns true because the file could be read, yet the
// session stays unmodified because a known folder without sheets brings nothing new.
TEST_F(SessionFilesTest, ImportOfOnlyAnEmptyKnownFolderChangesNothing)
{
    writeFile(path("empty.pelx"), "<session><folder id=\"default\"/></session>");
    session()->setUpdated(false);
    EXPECT_TRUE(mgr()->importSession(path("empty.pelx")));
    EXPECT_FALSE(session()->isUpdated());
    EXPECT_TRUE(sheetIds().empty());
}

}  // namespace
