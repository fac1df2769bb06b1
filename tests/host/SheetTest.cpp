/*
 * Exercises the manager's calls on worksheets: listing, looking up, adding and deleting them. Each
 * test fills the session through the fixture's helpers, makes calls on the manager and compares
 * ids, marks or pens as plain values. The session's updated flag is the second thing watched, as
 * adding or deleting a sheet must set it while a failed call must not. The log is a third, because
 * asking for something that is missing is silent but adding to a missing folder is not.
 */
#include "support/SheetFixture.h"

#include "common/pel/MetadataItem.h"
#include "common/pel/PaperInfo.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using Corvane::HOST::PenIdSet;
using Corvane::PEL::MarkPtr;
using Corvane::PEL::Point;
using Corvane::PEL::WorksheetId;
using Corvane::PEL::WorksheetPtr;
typedef std::vector<WorksheetId> Ids;

class Sheets : public Corvane::TEST::SheetFixture {
protected:
    Ids byLastEvent(const char* folderId = "default")
    {
        return ids(m_modelMgr->getWorksheetIdsByLastEvent(folderId));
    }
    Ids byPad(const char* folderId = "default")
    {
        return ids(m_modelMgr->getWorksheetIdsByPad(folderId));
    }
    // The flag stays set once something changes, so a test clears it just before the call it wants
    // to judge.
    bool updated() { return m_modelMgr->getSession()->isUpdated(); }
    void clearUpdated() { m_modelMgr->getSession()->setUpdated(false); }
};

TEST_F(Sheets, ListsByLastEventNewestFirstAndByPadThenName)
{
    // A 1 and A 2 share a time, so their order in the result comes from the id; B 1 is newer and
    // leads by time but not by pad.
    sheet("A 1", 100);
    sheet("B 1", 200);
    sheet("A 2", 100);
    EXPECT_EQ((Ids{"B 1", "A 1", "A 2"}), byLastEvent());
    EXPECT_EQ((Ids{"A 1", "A 2", "B 1"}), byPad());
}

TEST_F(Sheets, PadOrderComparesNamesAsStrings)
{
    // Within a pad the digits count as characters, not as a number: "A 10" comes before "A 2", and
    // "A 2" before "A 20" because it is a prefix of it.
    for (const char* id : {"V 1", "D 60", "B 1", "A 2", "V 10", "A 10", "C 5", "A 20"}) {
        sheet(id);
    }
    EXPECT_EQ((Ids{"A 10", "A 2", "A 20", "B 1", "C 5", "D 60", "V 1", "V 10"}), byPad());
}

TEST_F(Sheets, EqualTimesKeepIdOrder)
{
    struct Case {
        const char* id;
        time_t time;
    };
    // Added in mixed order, so insertion cannot explain the result: 9 leads, the three sheets at 7
    // follow as A 10, A 2, C 3, and those at 0 close the list.
    const Case cases[] = {{"C 3", 7}, {"A 2", 7}, {"A 10", 7}, {"B 1", 9}, {"D 1", 0}, {"A 1", 0}};
    for (const Case& c : cases) {
        sheet(c.id, c.time);
    }
    EXPECT_EQ((Ids{"B 1", "A 10", "A 2", "C 3", "A 1", "D 1"}), byLastEvent());
}

TEST_F(Sheets, MissingFolderOrSheetGivesEmptyAnswersWithoutALogLine)
{
    sheet("A 1", 100);
    stroke(sheet("A 1"), {Point(0, 0)}, 5);
    EXPECT_TRUE(byLastEvent("nowhere").empty());
    EXPECT_TRUE(byPad("nowhere").empty());
    // A missing sheet answers 0, the same as a sheet nobody has written on, so this value alone
    // does not show whether a sheet exists.
    EXPECT_EQ(0, m_modelMgr->getLastEventTime("default", "A 2"));
    EXPECT_EQ(0, m_modelMgr->getLastEventTime("nowhere", "A 1"));
    EXPECT_TRUE(marks(m_modelMgr->getMarks("default", "A 2")).empty());
    EXPECT_TRUE(marks(m_modelMgr->getMarks("nowhere", "A 1", 5)).empty());
    // The answer for a missing sheet is an empty set, not a null pointer; this is asserted first
    // because the next line dereferences it.
    ASSERT_TRUE(m_modelMgr->getPenIds("default", "B 1").get() != 0);
    EXPECT_TRUE(m_modelMgr->getPenIds("default", "B 1")->empty());
    EXPECT_FALSE(m_modelMgr->deleteSheet("nowhere", "A 1"));
    EXPECT_FALSE(m_modelMgr->deleteSheet("default", "A 2"));
    // A delete that finds nothing must not make the session look changed.
    EXPECT_FALSE(updated());
    EXPECT_EQ("", logText());
}

TEST_F(Sheets, MarksAndPensOfOneSheet)
{
    const WorksheetPtr a1 = sheet("A 1", 100);
    // Pen 5 writes before and after pen 3. Filtering by pen 5 has to keep the first and third mark
    // in writing order, and the pen set lists 5 just once.
    const MarkPtr first = stroke(a1, {Point(0, 0)}, 5);
    const MarkPtr second = stroke(a1, {Point(1, 1)}, 3);
    const MarkPtr third = stroke(a1, {Point(2, 2)}, 5);
    EXPECT_EQ(100, m_modelMgr->getLastEventTime("default", "A 1"));
    EXPECT_EQ((std::vector<MarkPtr>{first, second, third}),
              marks(m_modelMgr->getMarks("default", "A 1")));
    EXPECT_EQ((std::vector<MarkPtr>{first, third}),
              marks(m_modelMgr->getMarks("default", "A 1", 5)));
    EXPECT_TRUE(marks(m_modelMgr->getMarks("default", "A 1", 4)).empty());
    EXPECT_EQ((PenIdSet{3, 5}), *m_modelMgr->getPenIds("default", "A 1"));

    // The lists are the caller's own: changing one leaves the sheet alone.
    m_modelMgr->getMarks("default", "A 1")->clear();
    EXPECT_EQ(3u, a1->getMarks()->size());
}

TEST_F(Sheets, FolderAndPenListings)
{
    folder("other");
    // Folder ids are case-sensitive, so this is a second folder beside "default". It is listed
    // first because capitals precede small letters in byte order.
    folder("Default");
    EXPECT_EQ((Ids{"Default", "default", "other"}), ids(m_modelMgr->getFolderIds()));
    EXPECT_TRUE(m_modelMgr->getPenIds()->empty());
    const auto pens = m_modelMgr->getSession()->getPens();
    // Inserted as 9, then 2, to show that the result is ordered by number.
    for (Corvane::PEL::PenId id : {9u, 2u}) {
        pens->insert(std::make_pair(id, std::make_shared<Corvane::PEL::Pen>(id)));
    }
    EXPECT_EQ((PenIdSet{2, 9}), *m_modelMgr->getPenIds());
}

TEST_F(Sheets, AddSheetNumbersVirtualSheetsFromOne)
{
    sheet("A 1", 100);
    // Clears the flag so that only addSheet can account for it being set below.
    clearUpdated();
    EXPECT_EQ("V 1", m_modelMgr->addSheet("default"));
    EXPECT_TRUE(updated());
    EXPECT_EQ("V 2", m_modelMgr->addSheet("default"));

    const WorksheetPtr added = m_modelMgr->getWorksheet("default", "V 2");
    ASSERT_TRUE(added.get() != 0);
    // A new sheet has no event time yet, which puts it behind A 1 with its 100 in the last list of
    // this test.
    EXPECT_EQ(0, added->getLastEventTime());
    EXPECT_EQ(4, added->getPaperInfo()->getPadId());
    EXPECT_EQ("V 2", added->getPaperInfo()->getName());
    EXPECT_EQ(2121, added->getPaperInfo()->getWidth());
    EXPECT_EQ(3000, added->getPaperInfo()->getHeight());
    const auto notes = added->getMetadata()->find("META-NOTES");
    ASSERT_NE(added->getMetadata()->end(), notes);
    // The notes are filled in when the sheet is made; only their length is checked here.
    EXPECT_EQ(10u, notes->second->getContent().size());

    EXPECT_EQ((Ids{"A 1", "V 1", "V 2"}), byLastEvent());
}

TEST_F(Sheets, AddSheetPassesOverNamesTheFolderHolds)
{
    sheet("V 1");
    sheet("V 2");
    sheet("V 4");
    // V 3 fills the gap between the existing names, and the next call has to step over V 4 to V 5.
    EXPECT_EQ("V 3", m_modelMgr->addSheet("default"));
    EXPECT_EQ("V 5", m_modelMgr->addSheet("default"));
    EXPECT_EQ((Ids{"V 1", "V 2", "V 3", "V 4", "V 5"}), byPad());
}

TEST_F(Sheets, AddSheetToAMissingFolderIsLoggedAndUsesNoNumber)
{
    // Failure is reported by an empty id as well as by a log line.
    EXPECT_EQ("", m_modelMgr->addSheet("nowhere"));
    EXPECT_FALSE(updated());
    // The search text ends where the file path begins, so it does not depend on where the sources
    // lie.
    EXPECT_NE(std::string::npos, logText().find("Assertion failed: folder.get() != 0, file "));
    // The failed call used up no number, so numbering still starts at V 1.
    EXPECT_EQ("V 1", m_modelMgr->addSheet("default"));
}

TEST_F(Sheets, DeleteSheetOnceAndTheHeldSheetStaysReadable)
{
    // This shared pointer keeps the sheet alive after the folder has dropped it, so its marks and
    // time can still be read at the end.
    const WorksheetPtr held = sheet("A 1", 100);
    const MarkPtr mark = stroke(held, {Point(0, 0), Point(5, 5)});
    sheet("B 1", 50);
    clearUpdated();

    EXPECT_TRUE(m_modelMgr->deleteSheet("default", "A 1"));
    EXPECT_TRUE(updated());
    clearUpdated();
    // The second delete finds nothing: it returns false and leaves the cleared flag alone.
    EXPECT_FALSE(m_modelMgr->deleteSheet("default", "A 1"));
    EXPECT_FALSE(updated());

    EXPECT_EQ((Ids{"B 1"}), byLastEvent());
    EXPECT_EQ(WorksheetPtr(), m_modelMgr->getWorksheet("default", "A 1"));
    ASSERT_EQ(1u, held->getMarks()->size());
    EXPECT_EQ(mark, held->getMarks()->front());
    EXPECT_EQ(100, held->getLastEventTime());
}

TEST_F(Sheets, DeleteSheetLetsGoOfThePensStillWritingOnIt)
{
    // Puts a pen in the middle of a stroke: its record names the sheet, is not up, and points to
    // the open mark. The record is returned as a shared pointer, so the test sees what deleteSheet
    // does to it.
    const auto penWriting = [this](Corvane::PEL::PenId id, const WorksheetId& sheetId) {
        const MarkPtr open = stroke(sheet(sheetId, 100), {Point(0, 0), Point(5, 5)}, id);
        const auto pen = std::make_shared<Corvane::PEL::Pen>(id);
        const auto record = pen->getPenLastMark();
        record->setWorksheetId(sheetId);
        record->setUp(false);
        record->setP(Point(5, 5));
        record->setMark(open);
        m_modelMgr->getSession()->getPens()->insert(std::make_pair(id, pen));
        return record;
    };
    const auto onDeleted = penWriting(7, "A 1");
    const auto elsewhere = penWriting(8, "A 2");

    ASSERT_TRUE(m_modelMgr->deleteSheet("default", "A 1"));
    // The pen on the deleted sheet is lifted and loses its mark; otherwise its record would go on
    // holding a mark of a sheet the folder no longer has. The pen on A 2 must keep its open
    // stroke.
    EXPECT_TRUE(onDeleted->getUp());
    EXPECT_EQ(MarkPtr(), onDeleted->getMark());
    EXPECT_FALSE(elsewhere->getUp());
    EXPECT_NE(MarkPtr(), elsewhere->getMark());
}

}  // namespace
