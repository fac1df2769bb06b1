#include "support/SessionFixture.h"

#include "common/pel/Folder.h"
#include "common/pel/Mark.h"
#include "common/pel/Session.h"
#include "common/pel/WorkSheet.h"
#include "host/PaperMgr.h"
#include "host/SessionLimits.h"
#include "host/XmlParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Corvane;
using namespace Corvane::TEST;

namespace {

class UndoTest : public SessionTest {
protected:
    // The session as text: what a snapshot keeps of it.
    static std::string content() { return documentTree(session()); }

    // Marks the session so that states can be told apart: the author is n.
    static void edit(int n)
    {
        session()->getMetadata()->at("META-AUTHOR")->setContent(std::to_string(n));
    }

    // Asks for the session at each call: after an undo or redo, a pointer taken earlier would
    // still show the replaced session.
    static std::string author()
    {
        return session()->getMetadata()->at("META-AUTHOR")->getContent();
    }

    // A sheet of strokes of 50 points, made directly: with a few thousand, a
    // snapshot is still being written when the next step comes.
    static PEL::WorksheetPtr fill(const std::string& id, int marks)
    {
        const PEL::WorksheetPtr sheet = mgr()->reqWorksheet(
            mgr()->getFolder("default"), id, HOST::PaperMgr::getInstance()->findPaperInfo(id));
        for (int m = 0; m < marks; ++m) {
            const auto mark = std::make_shared<PEL::Mark>(C_BLUE_PEN);
            for (int p = 0; p < 50; ++p)
                mark->addPoint(PEL::Point(m % 2000 + p, (m * 7 + p * 3) % 2900));
            sheet->addMark(mark);
        }
        return sheet;
    }
};

// Taken one after the other faster than a big session's snapshots are
// written, they still land on the stack in their order.
TEST_F(UndoTest, SixSnapshotsKeepTheFiveNewestAndUndoGoesBackThroughThem)
{
    for (const int marks : {0, 3000}) {
        SCOPED_TRACE(std::to_string(marks) + " marks");
        ASSERT_TRUE(mgr()->newSession());
        fill("A 1", marks);
        for (int n = 0; n < 6; ++n) {
            edit(n);
            mgr()->setUndo();
        }
        edit(6);
        std::vector<std::string> seen;
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(mgr()->canUndo());
            mgr()->undo();
            seen.push_back(author());
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
        EXPECT_FALSE(mgr()->canUndo());
        const PEL::SessionPtr last = session();
        mgr()->undo();  // the sixth: nothing left
        EXPECT_EQ(session(), last);
        EXPECT_EQ(author(), "1");
        mgr()->resetUndo();
    }
}

// The snapshot is of the session as setUndo() found it: what the editor and
// the pens change right after, while it is being written, is not in it, and
// an undo at once waits for it. Two edits of the same sheet, so that the
// second snapshot cannot use what the first took of it.
TEST_F(UndoTest, AnEditRightAfterTheSnapshotIsNotInIt)
{
    connect();
    const PEL::WorksheetPtr sheet = fill("A 1", 3000);
    fill("A 2", 1000);
    session()->setUpdated(true);
    std::vector<std::string> states;
    for (int32_t round = 1; round <= 2; ++round) {
        states.push_back(describeSession(session()));
        mgr()->setUndo();
        for (const PEL::MarkPtr& mark : *sheet->getMarks())
            mark->setSelected(true);
        sheet->translateSelectedMarks(7 * round, -3);
        sheet->colourSelectedMarks(0xFF123456 + static_cast<PEL::Colour>(round));
        stroke(C_RED_PEN, 0, {PEL::Point(round, 1), PEL::Point(4, 4)});
        edit(round);
    }
    const std::string edited = describeSession(session());
    for (auto state = states.rbegin(); state != states.rend(); ++state) {
        mgr()->undo();
        EXPECT_EQ(describeSession(session()), *state);
    }
    mgr()->redo();
    mgr()->redo();
    EXPECT_EQ(describeSession(session()), edited);
}

TEST_F(UndoTest, UndoOnAnEmptyStackChangesNothing)
{
    const PEL::SessionPtr before = session();
    mgr()->undo();
    mgr()->redo();
    EXPECT_EQ(session(), before);
    EXPECT_FALSE(mgr()->canUndo());
    EXPECT_FALSE(mgr()->canRedo());
}

// An undo or a redo changes the marks, not which file the session is: a
// saved session stays its file (Save writes there), a new one stays new.
TEST_F(UndoTest, RestoredSessionIsUnsavedAndStaysTheFileItWas)
{
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved ? "a saved session" : "a new session");
        ASSERT_TRUE(mgr()->newSession());
        // The snapshot is taken before the save, so it predates the file name. The path expected
        // after undo must therefore come from the session being replaced.
        mgr()->setUndo();
        if (saved) {
            ASSERT_TRUE(mgr()->saveSession(path("saved.pelx")));
        }
        const std::string pathName = session()->getPathname();
        for (const char* step : {"undo", "redo"}) {
            SCOPED_TRACE(step);
            const PEL::SessionPtr before = session();
            // Cleared before each step, so that the updated mark found afterwards can only come
            // from the undo or redo itself.
            before->setUpdated(false);
            if (std::string(step) == "undo")
                mgr()->undo();
            else
                mgr()->redo();
            EXPECT_NE(session(), before);
            EXPECT_EQ(session()->getPathname(), pathName);
            EXPECT_EQ(!saved, session()->isDefaultPathname());
            EXPECT_TRUE(session()->isUpdated());
        }
    }
}

TEST_F(UndoTest, SelectionIsNotRestored)
{
    connect();
    stroke(C_BLUE_PEN, 0, {PEL::Point(1, 1)});
    stroke(C_BLUE_PEN, 0, {PEL::Point(2, 2)});
    stroke(C_BLUE_PEN, 0, {PEL::Point(3, 3)});
    for (const PEL::MarkPtr& m : *sheet("A 1")->getMarks())
        m->setSelected(true);
    mgr()->setUndo();
    mgr()->undo();
    // Without this count, a restored sheet with no marks would pass the loop below unchecked.
    ASSERT_EQ(sheet("A 1")->getMarks()->size(), 3u);
    for (const PEL::MarkPtr& m : *sheet("A 1")->getMarks())
        EXPECT_FALSE(m->isSelected());
}

TEST_F(UndoTest, UndoThenRedoGivesBackTheSameContent)
{
    connect();
    status(C_BLUE_PEN, 200, 180, 7);
    stroke(C_BLUE_PEN, 0, {PEL::Point(1, 1), PEL::Point(5, 5)});
    mgr()->setUndo();
    stroke(C_RED_PEN, 3, {PEL::Point(9, 9)});
    edit(1);
    const std::string edited = content();
    mgr()->undo();
    EXPECT_NE(content(), edited);
    // The red stroke after the snapshot created this sheet, so going back removes the whole sheet
    // and not just its mark.
    EXPECT_FALSE(sheet("A 4"));
    mgr()->redo();
    EXPECT_EQ(content(), edited);
    // A second round shows that redo put the state it replaced back on the undo stack.
    mgr()->undo();
    EXPECT_TRUE(mgr()->canRedo());
    mgr()->redo();
    EXPECT_FALSE(mgr()->canRedo());
    EXPECT_TRUE(mgr()->canUndo());
}

TEST_F(UndoTest, StacksFollowTheTable)
{
    mgr()->setUndo();
    mgr()->undo();
    EXPECT_TRUE(mgr()->canRedo());
    mgr()->setUndo();  // a new edit forgets what could be redone
    EXPECT_FALSE(mgr()->canRedo());
    mgr()->undo();
    EXPECT_TRUE(mgr()->canRedo());
    mgr()->resetUndo();
    EXPECT_FALSE(mgr()->canUndo());
    EXPECT_FALSE(mgr()->canRedo());
}

TEST_F(UndoTest, RedoStackHoldsAtMostFive)
{
    for (int n = 0; n < 6; ++n) {
        edit(n);
        mgr()->setUndo();
    }
    edit(6);
    for (int i = 0; i < 5; ++i)
        mgr()->undo();  // redo now holds 6, 5, 4, 3, 2
    std::vector<std::string> seen;
    // The present author is 1 here. The state undone last comes back first, so the authors rise
    // from 2 to 6, and draining the stack also proves its size.
    while (mgr()->canRedo()) {
        mgr()->redo();
        seen.push_back(author());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"2", "3", "4", "5", "6"}));
}

TEST_F(UndoTest, StacksSurviveNewLoadAndImport)
{
    edit(1);
    mgr()->setUndo();
    ASSERT_TRUE(mgr()->saveSession(path("one.pelx")));
    ASSERT_TRUE(mgr()->newSession());
    ASSERT_TRUE(mgr()->importSession(path("one.pelx")));
    ASSERT_TRUE(mgr()->loadSession(path("one.pelx")));
    // The loaded file already has author 1. Changing it to 2 makes the 1 found below the work of
    // undo.
    edit(2);
    ASSERT_TRUE(mgr()->canUndo());
    mgr()->undo();
    EXPECT_EQ(author(), "1");
    EXPECT_EQ(session()->getPathname(), path("one.pelx"));
}

// Without the XML library no snapshot can be written: the present state
// cannot be kept, so neither undo nor redo may replace it.
TEST_F(UndoTest, FailedSnapshotPushesNothingAndUndoDoesNothing)
{
    edit(1);
    mgr()->setUndo();
    edit(2);
    mgr()->setUndo();
    mgr()->undo();
    ASSERT_TRUE(mgr()->canRedo());
    const PEL::SessionPtr before = session();

    HOST::XmlParser::terminateLibrary();
    mgr()->undo();
    mgr()->redo();
    EXPECT_EQ(session(), before);
    EXPECT_TRUE(logHas("Assertion failed: mbft.get() != 0"));
    mgr()->setUndo();  // fails too, and still forgets the redo snapshots
    EXPECT_FALSE(mgr()->canRedo());
    EXPECT_TRUE(mgr()->canUndo());  // waits for the failed one: the library comes back after
    ASSERT_TRUE(HOST::XmlParser::initializeLibrary());
    mgr()->undo();
    EXPECT_EQ(author(), "1");
    EXPECT_FALSE(mgr()->canUndo());
}

// The writer's thread refuses a text the file cannot hold: that snapshot is
// not taken, the stack keeps what it had, and the refusal is logged once.
TEST_F(UndoTest, ASnapshotRefusedOnTheWriterLeavesTheStackAsItWas)
{
    edit(1);
    mgr()->setUndo();
    edit(2);
    mgr()->setUndo();
    mgr()->undo();
    ASSERT_TRUE(mgr()->canRedo());
    session()
        ->getMetadata()
        ->at("META-AUTHOR")
        ->setContent(std::string(HOST::SessionLimits::C_MAX_METADATA_TEXT + 1, 'a'));
    mgr()->setUndo();
    EXPECT_FALSE(mgr()->canRedo());
    EXPECT_TRUE(mgr()->canUndo());
    EXPECT_EQ(1, logCount("Assertion failed: mbft.get() != 0"));
    edit(3);
    mgr()->undo();
    EXPECT_EQ(author(), "1");
    EXPECT_FALSE(mgr()->canUndo());
}

// Stopping (the program's quit) waits for the snapshots being written, so
// nothing is written once the XML library may have gone, and none is lost.
TEST_F(UndoTest, StopWaitsForTheSnapshotsBeingWritten)
{
    fill("A 1", 3000);
    for (int n = 1; n <= 3; ++n) {
        edit(n);
        mgr()->setUndo();
    }
    mgr()->stop();
    HOST::XmlParser::terminateLibrary();
    EXPECT_TRUE(mgr()->canUndo());
    ASSERT_TRUE(HOST::XmlParser::initializeLibrary());
    std::vector<std::string> seen;
    while (mgr()->canUndo()) {
        mgr()->undo();
        seen.push_back(author());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(0, errorLines());
}

TEST_F(UndoTest, ResetForgetsTheSnapshotsBeingWritten)
{
    fill("A 1", 3000);
    mgr()->setUndo();
    mgr()->setUndo();
    mgr()->resetUndo();
    EXPECT_FALSE(mgr()->canUndo());
    const PEL::SessionPtr present = session();
    mgr()->undo();
    EXPECT_EQ(session(), present);
}

// A save while a snapshot is written writes the session as it is, and the
// snapshot is of the session as it was.
TEST_F(UndoTest, SavingWhileASnapshotIsWritten)
{
    fill("A 1", 3000);
    edit(1);
    mgr()->setUndo();
    edit(2);
    ASSERT_TRUE(mgr()->saveSession(path("saved.pelx")));
    mgr()->undo();
    EXPECT_EQ(author(), "1");
    ASSERT_TRUE(mgr()->loadSession(path("saved.pelx")));
    EXPECT_EQ(author(), "2");
    EXPECT_EQ(sheet("A 1")->getMarks()->size(), 3000u);
}

}  // namespace
