#pragma once

#include "common/pel/Geometry.h"
#include "common/pel/Mark.h"
#include "common/pel/WorkSheet.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Corvane {
namespace HCI {

// A sheet view's copy of what it draws of one worksheet: each mark's points,
// colour and selected flag in list order, and an R-tree of the marks' boxes,
// so that drawing threads read it without any lock and a region is drawn
// with only the marks that meet it.
//
// refresh() brings the copy up to date from the sheet's change record
// (PEL::SheetChanges): nothing when the stamp has not moved (no lock taken);
// only the new points and marks when the sheet only grew; everything anew
// otherwise. Copied anew, the same sheet with its marks in the same order
// (an edit, a record that no longer reaches back) is told as an edit, with
// the places of the marks that differ from the copy before, so that only
// those are drawn again; another sheet, or marks in another order, is told
// as a change of the whole. It takes the sheet's lock and then each mark's,
// as everywhere.
//
// Threads: refresh() and clear() on the GUI thread while no drawing thread
// reads; the rest may be read by any number of drawing threads at once.
class SheetSnapshot {
public:
    struct Shot {
        std::vector<PEL::Point> points;
        PEL::Colour colour = 0;
        bool selected = false;
        // The points' envelope; meaningless without points.
        PEL::BoundingBox box;
    };
    enum class Change { None, Grew, Edited, Whole };
    // Where a refresh found the copy changed, in sheet units.
    struct Changed {
        // Grew: the new segments, from the last point copied before to the
        // new ones.
        std::vector<PEL::BoundingBox> grown;
        // Edited: the boxes, old and new, of the marks that differ (added,
        // removed, moved, recoloured, selected or deselected), by how they
        // were or are drawn: among the unselected marks, and the selected.
        std::vector<PEL::BoundingBox> unselected;
        std::vector<PEL::BoundingBox> selected;
    };

    SheetSnapshot();
    ~SheetSnapshot();
    SheetSnapshot(SheetSnapshot&& other) noexcept;
    SheetSnapshot& operator=(SheetSnapshot&& other) noexcept;

    // `changed` (optional) receives where the copy changed.
    Change refresh(const PEL::WorksheetPtr& sheet, Changed* changed);
    // Whether the copy is of that sheet as it is now: refresh() would find no
    // change. Takes no lock.
    bool isUpToDate(const PEL::WorksheetPtr& sheet) const;
    // Forgets everything: the next refresh copies the whole sheet.
    void clear();
    bool isEmpty() const;

    const std::vector<Shot>& shots() const;
    // The positions (list order, ascending) of the marks whose box meets the
    // area, touching included.
    std::vector<std::size_t> find(const PEL::BoundingBox& area) const;
    // The envelope of the selected marks; false when none is selected.
    bool selectedEnvelope(PEL::BoundingBox& box) const;

private:
    class Index;

    void copyWhole(const PEL::Worksheet& sheet);
    typedef std::unordered_map<const PEL::Mark*, std::size_t> Positions;

    // After copyWhole(): what differs from the copy before (its shots and
    // their marks' positions; the marks kept alive meanwhile); false when the
    // marks kept in both are in another order.
    bool compare(const std::vector<Shot>& before, const Positions& positionsBefore,
                 Changed& changed) const;
    bool copyGrowth(const PEL::Worksheet& sheet, std::vector<PEL::BoundingBox>* grown);
    void append(const PEL::MarkPtr& mark);
    void summarise();
    // Adds a selected shot to the selection's envelope.
    void include(const Shot& shot);

    const PEL::Worksheet* m_sheet = nullptr;
    PEL::WorksheetPtr m_held;
    // The list copied (kept, so that its identity cannot be taken by another)
    // and its last element copied.
    PEL::MarkSeqPtr m_list;
    PEL::MarkSeq::const_iterator m_last;
    bool m_hasLast = false;
    uint64_t m_seen = 0;
    std::vector<Shot> m_shots;
    std::vector<PEL::MarkPtr> m_marks;
    Positions m_positions;
    std::unique_ptr<Index> m_index;
    std::vector<const PEL::Mark*> m_grownScratch;
    bool m_hasSelection = false;
    PEL::BoundingBox m_selection;
};

}  // namespace HCI
}  // namespace Corvane
