/*
 * Calls Control and Model directly, without a dongle, and checks what each command does to the
 * session, the files, the clipboard and the undo stack. Commands go in through Control and their
 * effect is read back through Model, so the two must work on the same state. Some tests put
 * folders, sheets or marks straight into the session to set up a case that the commands alone
 * would not give. Files are written below the folder that the fixture supplies.
 */
#include "facade/Control.h"
#include "facade/Model.h"

#include "common/pel/Folder.h"
#include "common/pel/Mark.h"
#include "common/pel/PaperInfo.h"
#include "common/pel/Session.h"
#include "common/pel/WorkSheet.h"

#include "support/ModelMgrFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using Corvane::FACADE::Control;
using Corvane::FACADE::Model;
using Corvane::PEL::MarkSeq;
using Corvane::PEL::MarkSeqPtr;

class Facade : public Corvane::TEST::ModelMgrTest {
protected:
    void SetUp() override
    {
        ModelMgrTest::SetUp();
        m_dir = folder();
    }
    bool exists(const std::string& name) const
    {
        return std::filesystem::exists(m_dir + "/" + name);
    }

    // The fixture's folder, read once in SetUp after the base class has been set up; the file
    // names in the tests are relative to it.
    std::string m_dir;
};

TEST_F(Facade, EachObjectIsOneForTheProcess)
{
    EXPECT_EQ(Control::getInstance(), Control::getInstance());
    EXPECT_EQ(Model::getInstance(), Model::getInstance());
}

TEST_F(Facade, ClipboardStartsAsAnEmptyListAndSharesTheCallersList)
{
    const auto model = Model::getInstance();
    ASSERT_TRUE(model->getClipboard().get() != 0);
    EXPECT_TRUE(model->getClipboard()->empty());

    const MarkSeqPtr list = std::make_shared<MarkSeq>();
    model->setClipboard(list);
    EXPECT_EQ(list, Model::getInstance()->getClipboard());
    // Added after the list was handed over, yet the clipboard counts it: the caller and the facade
    // hold one list, so later changes by either are seen by both.
    list->push_back(std::make_shared<Corvane::PEL::Mark>(3));
    EXPECT_EQ(1u, Model::getInstance()->getClipboard()->size());

    // The reference is the member itself.
    MarkSeqPtr& member = model->getClipboard();
    // Assigning through the reference swaps the clipboard's list for everybody who asks Model. The
    // variable list still holds the old one with its mark.
    member = std::make_shared<MarkSeq>();
    EXPECT_TRUE(Model::getInstance()->getClipboard()->empty());
}

TEST_F(Facade, SheetQueriesAskAboutTheDefaultFolderOnly)
{
    const auto session = Model::getInstance()->getSession();
    // The sheet really is in the session, under a folder other than "default". The empty answers
    // below thus come from where the queries look, not from an empty session.
    const auto other = std::make_shared<Corvane::PEL::Folder>("other");
    other->getWorksheets()->insert(
        std::make_pair("B 7", std::make_shared<Corvane::PEL::Worksheet>("B 7")));
    session->getFolders()->insert(std::make_pair("other", other));

    EXPECT_EQ(Corvane::PEL::WorksheetPtr(), Model::getInstance()->getWorksheet("B 7"));
    EXPECT_TRUE(Model::getInstance()->getWorksheetIdsByLastEvent()->empty());
    EXPECT_TRUE(Model::getInstance()->getWorksheetIdsByPad()->empty());
    // 0 is the answer for a sheet that is not found, so callers can tell it from the time of a
    // sheet that has been written on.
    EXPECT_EQ(0, Model::getInstance()->getLastEventTime("B 7"));
    EXPECT_TRUE(Model::getInstance()->getMarks("B 7", 1)->empty());
}

TEST_F(Facade, SheetsAreAddedAndDeletedThroughTheCommands)
{
    const auto control = Control::getInstance();
    EXPECT_EQ("V 1", control->actionAddSheet("default"));
    EXPECT_EQ("V 2", control->actionAddSheet("default"));
    // A folder that does not exist gives an empty id instead of a new folder, and the list below
    // still has just the two sheets.
    EXPECT_EQ("", control->actionAddSheet("nowhere"));
    EXPECT_EQ((std::vector<std::string>{"V 1", "V 2"}),
              *Model::getInstance()->getWorksheetIdsByPad());

    // The held pointer keeps the sheet alive after the deletion, so its id can still be read at
    // the end although Model no longer finds it.
    const auto held = Model::getInstance()->getWorksheet("V 1");
    ASSERT_TRUE(held.get() != 0);
    EXPECT_TRUE(control->actionDeleteSheet("default", "V 1"));
    EXPECT_FALSE(control->actionDeleteSheet("default", "V 1"));
    EXPECT_EQ(Corvane::PEL::WorksheetPtr(), Model::getInstance()->getWorksheet("V 1"));
    EXPECT_EQ("V 1", held->getId());
}

// The file commands answer nothing; the query beside them tells how the last
// one ended, and why it failed.
TEST_F(Facade, TheLastFileCommandsResultIsToldBesideTheCommands)
{
    using Corvane::HOST::FileResult;
    const auto control = Control::getInstance();
    const auto before = Model::getInstance()->getSession();
    // Each row gives the expected cause together with the system's error number, which is 0 where
    // the refusal did not come from the system. Saving a copy fails with ENOENT because its folder
    // is missing, not the file. The successful save stands last, after a failed copy, so it also
    // shows that an earlier cause and error number do not linger.
    const struct {
        const char* what;
        std::function<void()> command;
        FileResult::Cause cause;
        int systemError;
    } cases[] = {
        {"save as text", [&] { control->actionSaveFile(m_dir + "/notes.txt"); },
         FileResult::UNKNOWN_TYPE, 0},
        {"save without extension", [&] { control->actionSaveFile(m_dir + "/noextension"); },
         FileResult::UNKNOWN_TYPE, 0},
        {"load", [&] { control->actionLoadFile(m_dir + "/missing.pelx"); },
         FileResult::SYSTEM_ERROR, ENOENT},
        {"import", [&] { control->actionImportFile(m_dir + "/missing.pelx"); },
         FileResult::SYSTEM_ERROR, ENOENT},
        {"export", [&] { control->actionExportPDF(m_dir + "/empty.pdf"); },
         FileResult::NOTHING_TO_EXPORT, 0},
        {"copy", [&] { control->actionSaveCopy(m_dir + "/missing/copy.pelx"); },
         FileResult::SYSTEM_ERROR, ENOENT},
        {"save", [&] { control->actionSaveFile(m_dir + "/saved.pelx"); }, FileResult::SUCCEEDED, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.command();
        EXPECT_EQ(c.cause, Model::getInstance()->getLastFileResult().cause);
        EXPECT_EQ(c.systemError, Model::getInstance()->getLastFileResult().systemError);
    }
    // The type is judged before anything is written: a refused save leaves no file behind, not
    // even an empty one.
    EXPECT_FALSE(exists("notes.txt"));
    EXPECT_FALSE(exists("noextension"));
    // Neither the failed load and import nor the saving replaced the session object. Only the new
    // session below does, which pointers held by a caller do not follow.
    EXPECT_EQ(before, Model::getInstance()->getSession());

    control->actionNewSession();
    EXPECT_NE(before, Model::getInstance()->getSession());
}

TEST_F(Facade, FileCommandsReachTheSessionFiles)
{
    const auto model = Model::getInstance();
    const auto control = Control::getInstance();
    const auto sheet = std::make_shared<Corvane::PEL::Worksheet>("A 1");
    sheet->setPaperInfo(std::make_shared<Corvane::PEL::PaperInfo>(
        "A 1", 0, Corvane::PEL::C_PAPERID_A1, Corvane::PEL::Point(0, 0), 2121, 3000));
    // The 3 is the id of the pen that wrote the mark, the same number getMarks is asked for at the
    // end.
    const auto mark = std::make_shared<Corvane::PEL::Mark>(3);
    mark->addPoint(Corvane::PEL::Point(1, 2));
    mark->addPoint(Corvane::PEL::Point(30, 40));
    sheet->addMark(mark);
    model->getSession()->getFolders()->at("default")->getWorksheets()->insert(
        std::make_pair("A 1", sheet));
    // Set by hand, since the sheet was inserted without a command. Only then does the cleared flag
    // after saving prove that the save cleared it.
    model->getSession()->setUpdated(true);

    // The extension is matched regardless of case, and the file keeps the name as it was typed.
    control->actionSaveFile(m_dir + "/saved.PELX");
    EXPECT_TRUE(exists("saved.PELX"));
    EXPECT_FALSE(model->getSession()->isUpdated());
    control->actionExportPDF(m_dir + "/exported.pdf");
    EXPECT_TRUE(exists("exported.pdf"));

    // Empties the session first, so that the sheet and its mark found afterwards can only have
    // come from the file.
    control->actionNewSession();
    EXPECT_EQ(Corvane::PEL::WorksheetPtr(), model->getWorksheet("A 1"));
    control->actionImportFile(m_dir + "/saved.PELX");
    ASSERT_TRUE(model->getWorksheet("A 1").get() != 0);
    EXPECT_EQ(1u, model->getMarks("A 1", 3)->size());
}

TEST_F(Facade, UndoStackThroughTheFacade)
{
    const auto control = Control::getInstance();
    const auto model = Model::getInstance();
    EXPECT_FALSE(model->canUndo());
    // Records one step. Undo moves it to the redo side, redo moves it back, and the reset then
    // drops it, after which neither direction is possible.
    control->actionSetUndo();
    EXPECT_TRUE(model->canUndo());
    EXPECT_FALSE(model->canRedo());
    control->actionUndo();
    EXPECT_FALSE(model->canUndo());
    EXPECT_TRUE(model->canRedo());
    control->actionRedo();
    EXPECT_TRUE(model->canUndo());
    control->actionResetUndo();
    EXPECT_FALSE(model->canUndo());
    EXPECT_FALSE(model->canRedo());
}

TEST_F(Facade, CaptureAlarmAndDongleQueriesBeforeAnyDongle)
{
    const auto model = Model::getInstance();
    EXPECT_FALSE(model->isDongleConnected());
    // Filled with 7 so that an untouched value can be told from one set to zero: without a dongle
    // the query returns false and leaves hw as it was.
    uint16_t hw = 7, sw = 7;
    uint32_t code = 7;
    uint8_t id[6] = {7, 7, 7, 7, 7, 7};
    EXPECT_FALSE(model->getDongleInfo(&hw, &sw, &code, id));
    EXPECT_EQ(7, hw);
    EXPECT_TRUE(model->getPairedPenIds()->empty());
    EXPECT_EQ(Corvane::PEL::PenPtr(), model->getPairedPen(1));
    EXPECT_FALSE(model->getCaptureAlarm());
    // These start with values that differ from the expected ones, because this query does write
    // its results when there is no update: found becomes false and major becomes 0.
    bool found = true;
    int major = 1, minor = 1, update = 1;
    EXPECT_EQ("", model->getUpdateURL(&found, &major, &minor, &update));
    EXPECT_FALSE(found);
    EXPECT_EQ(0, major);
}

TEST_F(Facade, AddSheetAfterLoadingVirtualSheetsTakesTheNextFreeNumber)
{
    const auto session = Model::getInstance()->getSession();
    const auto folder = session->getFolders()->at("default");
    // The sheets are put in directly, so actionAddSheet has not handed out these numbers itself.
    for (const char* id : {"V 1", "V 2"}) {
        const auto sheet = std::make_shared<Corvane::PEL::Worksheet>(id);
        sheet->setPaperInfo(std::make_shared<Corvane::PEL::PaperInfo>(
            id, 4, Corvane::PEL::C_PAPERID_A1, Corvane::PEL::Point(0, 0), 2121, 3000));
        folder->getWorksheets()->insert(std::make_pair(id, sheet));
    }
    const auto control = Control::getInstance();
    control->actionSaveFile(m_dir + "/virtual.pelx");
    // Clears the sheets, so the ids seen after the load come from the file.
    control->actionNewSession();
    EXPECT_TRUE(Model::getInstance()->getWorksheetIdsByPad()->empty());
    control->actionLoadFile(m_dir + "/virtual.pelx");
    EXPECT_EQ((std::vector<std::string>{"V 1", "V 2"}),
              *Model::getInstance()->getWorksheetIdsByPad());

    // The next number has to follow from the loaded sheets. Counting from 1 again would give "V
    // 1", an id that is already taken in this folder.
    EXPECT_EQ("V 3", control->actionAddSheet("default"));
    EXPECT_EQ("V 4", control->actionAddSheet("default"));
}

}  // namespace
