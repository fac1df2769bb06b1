/*
 * Tests that a HOST::SessionImage keeps the state its session had when it was built, and that an
 * image built with an earlier one at hand reuses the marks of sheets left alone. The tests change
 * the live sheets through the PEL model, then compare image and sheet as text, for which the two
 * describe() overloads write one format. Sharing can't be seen in that text, so it is checked by
 * comparing the marks pointers of two images.
 */
#include "support/PelBuilders.h"
#include "support/SheetFixture.h"

#include "common/pel/Folder.h"
#include "common/pel/Mark.h"
#include "common/pel/MetadataItem.h"
#include "common/pel/WorkSheet.h"
#include "host/SessionImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

using namespace Corvane;
using namespace Corvane::TEST;

namespace {

class SessionImageTest : public SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        // Both sheets get the same strokes, so one can be changed while the other serves as the
        // control.
        for (const char* id : {"A 1", "A 2"}) {
            const PEL::WorksheetPtr s = sheet(id, 100);
            stroke(s, {PEL::Point(1, 1), PEL::Point(2, 3)});
            stroke(s, {PEL::Point(5, 5)}, 2);
        }
    }

    // Searches the first folder alone. The result is a reference, not a copy, so the image must
    // outlive it. An unknown id throws, which fails the test rather than giving it a wrong sheet
    // to compare.
    static const HOST::SessionImage::Worksheet& imageOf(const HOST::SessionImage& image,
                                                        const std::string& id)
    {
        for (const HOST::SessionImage::Worksheet& w : image.getFolders().at(0).worksheets) {
            if (w.id == id) {
                return w;
            }
        }
        throw std::out_of_range(id);
    }

    // Puts id, time, metadata and marks into one string, so that a single comparison covers them
    // all. Order and separators must match those of the overload for the live sheet; a field added
    // to one must be added to the other.
    static std::string describe(const HOST::SessionImage::Worksheet& w)
    {
        std::ostringstream out;
        out << w.id << " t" << w.lastEventTime;
        for (const auto& item : *w.metadata) {
            out << " " << item.first << "=" << item.second->getContent();
        }
        for (const HOST::SessionImage::Mark& m : w.marks->marks) {
            out << " [" << m.penId << " " << m.colour << " " << str(*m.points) << "]";
        }
        return out.str();
    }

    // Looks the sheet up afresh on each call, so once a sheet has been replaced in its folder this
    // gives the new object.
    PEL::WorksheetPtr live(const std::string& id) const
    {
        return m_modelMgr->getWorksheet("default", id);
    }

    // The same of the live sheet.
    std::string describe(const std::string& id) const
    {
        const PEL::WorksheetPtr s = live(id);
        std::ostringstream out;
        out << id << " t" << s->getLastEventTime();
        for (const auto& item : *s->getMetadata()) {
            out << " " << item.first << "=" << item.second->getContent();
        }
        for (const PEL::MarkPtr& m : *s->getMarks()) {
            out << " [" << m->getPenId() << " " << m->getColour() << " " << str(m->getPoints())
                << "]";
        }
        return out.str();
    }
};

// A new image shares the marks of a sheet only while that sheet is the same
// object and nothing of its marks has changed; whatever else of the sheet
// changed shows in the new image all the same.
TEST_F(SessionImageTest, ALaterImageSharesTheMarksOfTheSheetsThatDidNotChange)
{
    // The cases run in turn on one session and their changes add up. When "marks removed" starts,
    // for example, the sheet has three marks: two from SetUp() and one from "a mark added". A case
    // put in between must leave enough marks for front() and back().
    const struct {
        const char* what;
        std::function<void(const PEL::WorksheetPtr&, const PEL::FolderPtr&)> change;
        bool shared;
    } cases[] = {
        {"nothing", [](const PEL::WorksheetPtr&, const PEL::FolderPtr&) {}, true},
        {"a mark moved",
         [](const PEL::WorksheetPtr& s, const PEL::FolderPtr&) {
             s->getMarks()->front()->translate(3, 0);
         },
         false},
        {"a mark recoloured",
         [](const PEL::WorksheetPtr& s, const PEL::FolderPtr&) {
             s->getMarks()->back()->setColour(0xFF00FF00);
         },
         false},
        {"a mark grown",
         [](const PEL::WorksheetPtr& s, const PEL::FolderPtr&) {
             s->getMarks()->back()->addPoint(PEL::Point(6, 6));
         },
         false},
        {"a mark added",
         [](const PEL::WorksheetPtr& s, const PEL::FolderPtr&) { stroke(s, {PEL::Point(9, 9)}); },
         false},
        {"marks removed",
         [](const PEL::WorksheetPtr& s, const PEL::FolderPtr&) {
             // Removal goes by selection, so one mark is selected first and the others stay.
             s->getMarks()->front()->setSelected(true);
             s->removeSelectedMarks();
         },
         false},
        {"the sheet replaced by one like it",
         [](const PEL::WorksheetPtr& s, const PEL::FolderPtr& folder) {
             // The twin is given the same id, time and marks, which leaves its being another
             // object as the reason not to share. The old sheet is still held by s here, so the
             // twin can't be given its address.
             auto twin = std::make_shared<PEL::Worksheet>("A 2");
             twin->setLastEventTime(s->getLastEventTime());
             twin->addMarks(s->getMarks());
             (*folder->getWorksheets())["A 2"] = twin;
         },
         false},
        {"the notes and the time",
         [](const PEL::WorksheetPtr& s, const PEL::FolderPtr&) {
             (*s->getMetadata())["META-NOTES"] =
                 std::make_shared<PEL::MetadataItem>("META-NOTES", "later");
             s->setLastEventTime(200);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken after the changes of earlier cases and before this one's, so the two images are
        // exactly one change apart.
        const HOST::SessionImage first(*m_modelMgr->getSession());
        c.change(live("A 2"), folder());
        const HOST::SessionImage second(*m_modelMgr->getSession(), &first);
        // "A 1" is never changed, so its marks stay shared even in the cases where those of "A 2"
        // are not.
        EXPECT_EQ(imageOf(second, "A 1").marks, imageOf(first, "A 1").marks);
        EXPECT_EQ(c.shared, imageOf(second, "A 2").marks == imageOf(first, "A 2").marks);
        // Checked for shared marks too: after "the notes and the time" the marks pointer is the
        // old one, yet the text must show the new note and t200.
        EXPECT_EQ(describe(imageOf(second, "A 2")), describe("A 2"));
    }
}

// What an image holds stays as it was taken, whatever changes after.
TEST_F(SessionImageTest, AnImageStaysAsItWasTaken)
{
    const std::string before = describe("A 1");
    const HOST::SessionImage image(*m_modelMgr->getSession());
    const PEL::WorksheetPtr s = live("A 1");
    for (const PEL::MarkPtr& m : *s->getMarks()) {
        // The translate and colour calls below act on selected marks, so without this they would
        // change nothing.
        m->setSelected(true);
    }
    s->translateSelectedMarks(4, 4);
    s->colourSelectedMarks(0xFF112233);
    s->getMarks()->front()->addPoint(PEL::Point(8, 8));
    s->getMetadata()->emplace("META-NOTES",
                              std::make_shared<PEL::MetadataItem>("META-NOTES", "after"));
    EXPECT_EQ(describe(imageOf(image, "A 1")), before);
    // Shows that the changes did reach the live sheet; without it the check above could pass
    // because nothing had happened.
    EXPECT_NE(describe("A 1"), before);
}

}  // namespace
