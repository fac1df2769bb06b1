/*
 * Checks the in-memory model of a session: its path, its two state flags and the maps of pens,
 * folders and worksheets below it. The getters hand out shared pointers to the live maps, so
 * callers add entries directly, and the setters replace a whole map. Map order matters to callers
 * and is checked through keysOf. Empty folder ids and null maps stop the program.
 */
#include "common/pel/Session.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Corvane::PEL;

namespace {

// Returns the keys in the map's own iteration order, so a comparison also checks the sorting.
template <typename Map>
std::vector<std::string> keysOf(const Map& map)
{
    std::vector<std::string> keys;
    for (const auto& entry : map)
        keys.push_back(entry.first);
    return keys;
}

}  // namespace

TEST(Session, NewSessionHasItsPathAndEmptyMaps)
{
    Session session("x");
    EXPECT_EQ("x", session.getPathname());
    // The path given at construction counts as the default until setPathname is called.
    EXPECT_TRUE(session.isDefaultPathname());
    EXPECT_FALSE(session.isUpdated());
    EXPECT_TRUE(session.getMetadata()->empty());
    EXPECT_TRUE(session.getPens()->empty());
    EXPECT_TRUE(session.getFolders()->empty());
}

TEST(Session, FlagsFollowPathAndUpdates)
{
    struct Step {
        std::function<void(Session&)> act;
        std::string path;
        bool defaultPath;
        bool updated;
    };
    // The steps build on each other within one session. setPathname sets the updated flag even for
    // an unchanged path, and setUpdated(false) does not make a chosen path the default again.
    const Step steps[] = {
        {[](Session& s) { s.setUpdated(true); }, "x", true, true},
        {[](Session& s) { s.setUpdated(false); }, "x", true, false},
        {[](Session& s) { s.setPathname("y"); }, "y", false, true},
        {[](Session& s) { s.setUpdated(false); }, "y", false, false},
        {[](Session& s) { s.setPathname("y"); }, "y", false, true},
    };
    Session session("x");
    for (const Step& step : steps) {
        step.act(session);
        EXPECT_EQ(step.path, session.getPathname());
        EXPECT_EQ(step.defaultPath, session.isDefaultPathname());
        EXPECT_EQ(step.updated, session.isUpdated());
    }
    // The same path as at construction still counts as chosen.
    Session same("x");
    same.setPathname("x");
    EXPECT_FALSE(same.isDefaultPathname());
}

TEST(Session, MapsAreLiveAndOrdered)
{
    Session session("x");
    for (const char* id : {"default", "Default"})
        (*session.getFolders())[id] = std::make_shared<Folder>(id);
    // Keys sort by character code, so upper case precedes lower case.
    EXPECT_EQ((std::vector<std::string>{"Default", "default"}), keysOf(*session.getFolders()));

    const FolderPtr folder = session.getFolders()->at("default");
    for (const char* id : {"A 2", "A 10", "V 1", "B 1"})
        (*folder->getWorksheets())[id] = std::make_shared<Worksheet>(id);
    // The order is textual, not numeric: "A 10" precedes "A 2" because '1' is less than '2'.
    EXPECT_EQ((std::vector<std::string>{"A 10", "A 2", "B 1", "V 1"}),
              keysOf(*folder->getWorksheets()));

    (*session.getPens())[0xFFFFFFFF00000000ULL] = std::make_shared<Pen>(0xFFFFFFFF00000000ULL);
    (*session.getPens())[2] = std::make_shared<Pen>(2);
    // Pen ids compare as unsigned numbers. Read as signed, 0xFFFFFFFF00000000 would be negative
    // and come first.
    EXPECT_EQ(2u, session.getPens()->begin()->first);

    const PenMapPtr pens = std::make_shared<PenMap>();
    session.setPens(pens);
    // The setter keeps the very map it is given, not a copy.
    EXPECT_EQ(pens, session.getPens());
    const FolderMapPtr folders = std::make_shared<FolderMap>();
    session.setFolders(folders);
    EXPECT_EQ(folders, session.getFolders());
    // The folder outlives the map it was taken from, since this pointer shares its ownership.
    EXPECT_EQ(4u, folder->getWorksheets()->size());
}

TEST(Folder, KeepsItsIdAndMaps)
{
    Folder folder("default");
    EXPECT_EQ("default", folder.getId());
    EXPECT_TRUE(folder.getMetadata()->empty());
    EXPECT_TRUE(folder.getWorksheets()->empty());
    const WorksheetMapPtr sheets = std::make_shared<WorksheetMap>();
    folder.setWorksheets(sheets);
    EXPECT_EQ(sheets, folder.getWorksheets());
    const MetadataPtr metadata = std::make_shared<MetadataMap>();
    folder.setMetadata(metadata);
    EXPECT_EQ(metadata, folder.getMetadata());
}

TEST(SessionDeathTest, EmptyIdsAndMapsStopTheProgram)
{
    // The action is wrapped in a function so that it runs inside the death test's child process,
    // not while the table is built.
    struct Case {
        std::function<void()> act;
        const char* line;
    };
    // The texts are regular expressions, hence the escaped dots and brackets.
    const Case cases[] = {
        {[] { Folder folder(""); }, "m_id\\.length\\(\\) > 0"},
        {[] { Folder("f").setMetadata(MetadataPtr()); }, "metadata\\.get\\(\\) != 0"},
        {[] { Folder("f").setWorksheets(WorksheetMapPtr()); }, "worksheets\\.get\\(\\) != 0"},
        {[] { Session("x").setPens(PenMapPtr()); }, "pens\\.get\\(\\) != 0"},
        {[] { Session("x").setFolders(FolderMapPtr()); }, "folders\\.get\\(\\) != 0"},
        {[] { Session("x").setMetadata(MetadataPtr()); }, "metadata\\.get\\(\\) != 0"},
    };
    for (const Case& c : cases)
        EXPECT_DEATH(c.act(), std::string("Assertion failed: ") + c.line);
}
