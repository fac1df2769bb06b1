/*
 * Exercises the model manager through its one shared instance: how a new session gets its name,
 * how the worker is started and stopped, and what messages do to the session. Messages reach the
 * model in two ways. Those handed to workQ are applied later by the worker, so such tests poll
 * with eventually before they check anything; those handed to process take effect before the call
 * returns. Files and environment are prepared before the instance is asked for its session,
 * because the name depends on which numbers are already taken.
 */
#include "support/ModelMgrFixture.h"

#include "common/pel/MetadataItem.h"

#include <ctime>
#include <unistd.h>

using namespace Corvane;
using namespace Corvane::TEST;
using Corvane::HOST::ModelMgr;
using Corvane::HOST::ModelMgrPtr;

namespace {

std::string localDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Ten characters and the terminating zero need 11 of the 16 bytes.
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// An absent key yields a text no test expects, so an entry that is there but empty can be told
// from one that was never set. Looking up with find adds nothing to the map.
std::string item(const PEL::MetadataPtr& metadata, const std::string& key)
{
    const auto found = metadata->find(key);
    return found == metadata->end() ? "<missing>" : found->second->getContent();
}

void touch(const std::string& path)
{
    // The temporary stream closes at the end of the statement, so the file exists before the next
    // call looks at the folder.
    std::ofstream(path) << "x";
}

}  // namespace

TEST_F(ModelMgrTest, FirstSessionIsEmptyAndNamedInHome)
{
    const PEL::SessionPtr session = ModelMgr::getInstance()->getSession();
    ASSERT_TRUE(session);
    EXPECT_EQ(folder() + "/Halvern Inkora1.pelx", session->getPathname());
    EXPECT_TRUE(session->isDefaultPathname());
    EXPECT_FALSE(session->isUpdated());
    EXPECT_TRUE(session->getPens()->empty());

    const PEL::MetadataPtr metadata = session->getMetadata();
    // Title, date, author, company and attendees: the last three must be present even though they
    // are empty.
    EXPECT_EQ(5u, metadata->size());
    EXPECT_EQ("Halvern Inkora1.pelx", item(metadata, "META-TITLE"));
    EXPECT_EQ(localDate(), item(metadata, "META-DATE"));
    EXPECT_EQ("", item(metadata, "META-AUTHOR"));
    EXPECT_EQ("", item(metadata, "META-COMPANY"));
    EXPECT_EQ("", item(metadata, "META-ATTENDEES"));

    const PEL::FolderMapPtr folders = session->getFolders();
    // Must stop the test on failure, since the next line dereferences the first entry.
    ASSERT_EQ(1u, folders->size());
    const PEL::FolderPtr folder = folders->begin()->second;
    EXPECT_EQ("default", folder->getId());
    EXPECT_EQ("My Folder", item(folder->getMetadata(), "name"));
    EXPECT_TRUE(folder->getWorksheets()->empty());
}

TEST_F(ModelMgrTest, NewSessionTakesTheSmallestFreeNumber)
{
    touch(folder() + "/Halvern Inkora1.pelx");
    // With 1 and 3 taken, the gap at 2 has to be found; counting on from the highest number would
    // give 4.
    touch(folder() + "/Halvern Inkora3.pelx");
    const ModelMgrPtr model = ModelMgr::getInstance();
    const PEL::SessionPtr first = model->getSession();
    // Marks the old session so that the checks below can show the new one starts unmarked and the
    // old one keeps its flag.
    first->setUpdated(true);

    EXPECT_TRUE(model->newSession());
    const PEL::SessionPtr second = model->getSession();
    EXPECT_NE(first, second);
    EXPECT_EQ(folder() + "/Halvern Inkora2.pelx", second->getPathname());
    EXPECT_EQ("Halvern Inkora2.pelx", item(second->getMetadata(), "META-TITLE"));
    EXPECT_FALSE(second->isUpdated());
    EXPECT_FALSE(std::filesystem::exists(folder() + "/Halvern Inkora2.pelx"))
        << "choosing the name creates no file";

    // Nothing was written, so the next new session picks the same name.
    EXPECT_TRUE(model->newSession());
    EXPECT_EQ(folder() + "/Halvern Inkora2.pelx", model->getSession()->getPathname());

    // The replaced session stays whole for whoever still holds it.
    EXPECT_TRUE(first->isUpdated());
    EXPECT_EQ(1u, first->getFolders()->size());
}

TEST_F(ModelMgrTest, NewSessionWithoutHomeUsesTheCurrentFolder)
{
    // Both calls act on the whole process. With number 1 taken in the current folder, the expected
    // 2 shows that this folder was really searched.
    unsetenv("HOME");
    ASSERT_EQ(0, chdir(folder().c_str()));
    touch(folder() + "/Halvern Inkora1.pelx");
    EXPECT_EQ("./Halvern Inkora2.pelx", ModelMgr::getInstance()->getSession()->getPathname());
}

// Passes by returning: a stop that waited for a worker that isn't there would hang or abort the
// test.
TEST_F(ModelMgrTest, StopWithoutStartAndSecondStopDoNothing)
{
    const ModelMgrPtr model = ModelMgr::getInstance();
    model->stop();
    model->start();
    model->stop();
    model->stop();
}

TEST_F(ModelMgrTest, StartAfterStopRunsTheWorkerAgain)
{
    const ModelMgrPtr model = ModelMgr::getInstance();
    // Connected first, because the worker drops pen messages until then and the pen would never
    // appear.
    connectDongle();
    model->start();
    model->stop();
    // Queued while stopped, applied by the next worker.
    model->workQ(penStatus(5, 1, 2, 3, 4));
    model->start();
    ASSERT_TRUE(eventually([&] { return model->getPen(5) != nullptr; }));
}

TEST_F(ModelMgrTest, StartWhileRunningIsABrokenInvariant)
{
    // The worker thread is running when the death test begins. This style starts the test program
    // afresh for the child, which repeats the test up to the fatal call, instead of forking a
    // process with several threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ModelMgrPtr model = ModelMgr::getInstance();
    model->start();
    EXPECT_DEATH(model->start(), "!m_running");
}

TEST_F(ModelMgrTest, WorkerDropsMessagesUntilTheDongleIsConnected)
{
    const ModelMgrPtr model = ModelMgr::getInstance();
    model->start();
    model->workQ(PROTO::MessagePtr());  // skipped without a line
    model->workQ(penStatus(7, 1, 2, 3, 4));
    model->workQ(positionOnSheet(7, 0, 10, 10));
    model->workQ(penUp(7));
    // Counts the refusals in the whole log. Stepping one character past each hit keeps the search
    // from finding it again. Four messages were queued, but the null one leaves no line, so three
    // are expected.
    ASSERT_TRUE(eventually([&] {
        std::string text = logText();
        size_t count = 0;
        for (size_t at = 0; (at = text.find("ModelMgr::worker( ) - invoked out of sequence", at)) !=
                            std::string::npos;
             ++at)
            ++count;
        return count == 3;
    }));
    // The three lines show that the worker has reached every message, so these absences are not a
    // matter of timing.
    EXPECT_FALSE(model->getPen(7));
    EXPECT_FALSE(sheet("A 1"));
    EXPECT_FALSE(model->getSession()->isUpdated());

    connectDongle();
    // The same kind of messages now take effect, so it was the connection that decided above, not
    // their content.
    model->workQ(penStatus(7, 1, 2, 3, 4));
    model->workQ(positionOnSheet(7, 0, 10, 10));
    ASSERT_TRUE(eventually([&] { return sheet("A 1") != nullptr; }));
    ASSERT_TRUE(model->getPen(7));
    EXPECT_TRUE(model->getSession()->isUpdated());
}

TEST_F(ModelMgrTest, ProcessRefusesOtherMessageTypes)
{
    const ModelMgrPtr model = ModelMgr::getInstance();
    model->process(std::make_shared<PROTO::DongleOLEH>());
    model->process(std::make_shared<PROTO::LinkEvent>(0x10));
    EXPECT_TRUE(logHas("ModelMgr::process( ) - unsupported message"));
    EXPECT_FALSE(model->getSession()->isUpdated());
}

TEST_F(ModelMgrTest, PenEventsMarkTheSessionChangedEvenWhenDropped)
{
    const ModelMgrPtr model = ModelMgr::getInstance();
    // Raw x 0 lies on no printed sheet and the pen-up follows no stroke, so neither event draws
    // anything. Both are converted to the base pointer because the braced list needs a single
    // type.
    for (const PROTO::MessagePtr& message :
         {PROTO::MessagePtr(position(3, 0, 0)), PROTO::MessagePtr(penUp(3))}) {
        // Cleared in every round, so each event has to set the flag itself.
        model->getSession()->setUpdated(false);
        model->process(message);
        EXPECT_TRUE(model->getSession()->isUpdated());
    }
    // A status report is no change of the document.
    model->getSession()->setUpdated(false);
    model->process(PROTO::MessagePtr(penStatus(3, 1, 1, 1, 1)));
    EXPECT_FALSE(model->getSession()->isUpdated());
}
