/*
 * Reduces a sheet to a short print of each mark and compares two such prints to tell whether a
 * picture is current, can be added to, or must be redrawn. A view takes a print with of(), passing
 * the print of its last picture, then compares the two. If they differ, onlyGrewFrom() decides
 * whether adding ink is enough, and firstGrownMark() and drawnPoints() say where to start. Sheet,
 * list and marks are compared by address, not by content.
 */
#include "zerOdori/SheetFingerprint.h"

#include <boost/thread/locks.hpp>

namespace Corvane {
namespace HCI {

namespace {

bool samePoint(const PEL::Point& a, const PEL::Point& b)
{
    return a.x() == b.x() && a.y() == b.y();
}

}  // namespace

SheetFingerprint::SheetFingerprint() : m_sheet(nullptr), m_marks(nullptr), m_taken(false) {}

// Prints are paired with the drawn ones by list position. The result's extendsDrawn flags
// therefore hold for this `drawn` print alone, and onlyGrewFrom() must be given the same one.
SheetFingerprint SheetFingerprint::of(const PEL::Worksheet* sheet, const PEL::MarkSeq* marks,
                                      const SheetFingerprint& drawn)
{
    SheetFingerprint print;
    print.m_sheet = sheet;
    print.m_marks = marks;
    print.m_taken = true;
    // Without a list the print still counts as taken, so two such prints of one sheet are equal.
    if (!marks) {
        return print;
    }
    print.m_prints.reserve(marks->size());
    for (const PEL::MarkPtr& mark : *marks) {
        boost::lock_guard<boost::recursive_mutex> lock(mark->m_mutex);
        const PEL::PointSeq& points = mark->getPoints();
        MarkPrint m{mark.get(),       mark->getColour(), points.size(), PEL::Point(0, 0),
                    PEL::Point(0, 0), PEL::Point(0, 0),  false};
        // A mark without points keeps (0, 0) in all three places. With 5 points the middle one is
        // index 2; with one point all three are the same.
        if (!points.empty()) {
            m.first = points.front();
            m.middle = points[points.size() / 2];
            m.last = points.back();
        }
        const size_t index = print.m_prints.size();
        if (index < drawn.m_prints.size()) {
            const MarkPrint& before = drawn.m_prints[index];
            // This is settled here because the points are at hand under the mark's lock; the print
            // does not keep them. If 5 points were drawn and there are now 8, points[4] must equal
            // the old last point. The count is tested first, so that the index stays in range.
            m.extendsDrawn =
                before.mark == m.mark && before.points <= m.points &&
                (before.points == 0 || samePoint(points[before.points - 1], before.last));
        }
        print.m_prints.push_back(m);
    }
    return print;
}

// Leaves out extendsDrawn, which describes a relation to another print and not the mark itself.
bool SheetFingerprint::samePrint(const MarkPrint& a, const MarkPrint& b)
{
    return a.mark == b.mark && a.colour == b.colour && a.points == b.points &&
           samePoint(a.first, b.first) && samePoint(a.middle, b.middle) &&
           samePoint(a.last, b.last);
}

bool SheetFingerprint::operator==(const SheetFingerprint& other) const
{
    // A default-built print is unequal even to itself, so a view that has drawn nothing yet sees a
    // change.
    if (!m_taken || !other.m_taken || m_sheet != other.m_sheet || m_marks != other.m_marks ||
        m_prints.size() != other.m_prints.size()) {
        return false;
    }
    for (size_t i = 0; i < m_prints.size(); ++i) {
        if (!samePrint(m_prints[i], other.m_prints[i])) {
            return false;
        }
    }
    return true;
}

bool SheetFingerprint::operator!=(const SheetFingerprint& other) const
{
    return !(*this == other);
}

// Counts the equal prints at the front. With 3 drawn marks of which the third grew, the result is
// 2; if marks were only appended, it is 3, the first new one.
size_t SheetFingerprint::firstGrownMark(const SheetFingerprint& drawn) const
{
    size_t i = 0;
    while (i < drawn.m_prints.size() && i < m_prints.size() &&
           samePrint(drawn.m_prints[i], m_prints[i])) {
        ++i;
    }
    return i;
}

// Also true for two equal prints, as the loop then has nothing to check; ask operator== first to
// learn that nothing changed.
bool SheetFingerprint::onlyGrewFrom(const SheetFingerprint& drawn) const
{
    if (!m_taken || !drawn.m_taken || m_sheet != drawn.m_sheet || m_marks != drawn.m_marks ||
        m_prints.size() < drawn.m_prints.size()) {
        return false;
    }
    // Every mark from the first that changed on must have grown, or new points
    // would be drawn over a later mark that did not. A translucent mark drawn
    // in pieces would be darker where they overlap.
    for (size_t i = firstGrownMark(drawn); i < drawn.m_prints.size(); ++i) {
        // The top byte of the colour must be 0xFF: 0xFF102030 passes, 0x80102030 forces a full
        // redraw.
        const MarkPrint& now = m_prints[i];
        const MarkPrint& before = drawn.m_prints[i];
        if (!now.extendsDrawn || now.points <= before.points || now.colour != before.colour ||
            (now.colour >> 24) != 0xFF ||
            (before.points > 0 && !samePoint(now.first, before.first))) {
            return false;
        }
    }
    return true;
}

// Meant to be asked of the drawn print, where an index past the end stands for a mark added since.
size_t SheetFingerprint::drawnPoints(size_t index) const
{
    return index < m_prints.size() ? m_prints[index].points : 0;
}

size_t SheetFingerprint::markCount() const
{
    return m_prints.size();
}

}  // namespace HCI
}  // namespace Corvane
