/*
 * Keeps a private copy of a sheet's marks in step with the sheet and tells the caller what moved.
 * refresh() compares stamps, then tries the cheap path, copyGrowth(), and otherwise falls back to
 * copyWhole(), followed by compare() when the copy before is still usable. Shots, marks and
 * positions are parallel: one index names the same mark in all of them and in the R-tree's
 * entries. Both copying paths therefore add marks through append(), and growth keeps the tree and
 * the selection's envelope in step as it goes.
 */
#include "zerOdori/drawing/SheetSnapshot.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/thread/locks.hpp>

#include <algorithm>
#include <iterator>
#include <utility>

namespace Corvane {
namespace HCI {

namespace bgi = boost::geometry::index;

namespace {

typedef boost::lock_guard<boost::recursive_mutex> Guard;
typedef std::pair<PEL::BoundingBox, std::size_t> Entry;

// Needs at least one point, since it starts from points[0]; callers test for empty marks first.
PEL::BoundingBox boxOf(const PEL::Point* points, std::size_t count)
{
    int32_t x0 = points[0].x();
    int32_t y0 = points[0].y();
    int32_t x1 = x0;
    int32_t y1 = y0;
    for (std::size_t i = 1; i < count; ++i) {
        x0 = std::min(x0, points[i].x());
        y0 = std::min(y0, points[i].y());
        x1 = std::max(x1, points[i].x());
        y1 = std::max(y1, points[i].y());
    }
    return PEL::BoundingBox(PEL::Point(x0, y0), PEL::Point(x1, y1));
}

void grow(PEL::BoundingBox& box, const PEL::BoundingBox& more)
{
    box = PEL::BoundingBox(PEL::Point(std::min(box.min_corner().x(), more.min_corner().x()),
                                      std::min(box.min_corner().y(), more.min_corner().y())),
                           PEL::Point(std::max(box.max_corner().x(), more.max_corner().x()),
                                      std::max(box.max_corner().y(), more.max_corner().y())));
}

}  // namespace

class SheetSnapshot::Index {
public:
    // Builds the tree from the whole range at once, which Boost packs, rather than by single
    // inserts.
    explicit Index(std::vector<Entry>&& entries) : m_tree(entries) {}
    void insert(const Entry& entry) { m_tree.insert(entry); }
    // Boost removes an entry only if it equals the one given, so the box must be the one it was
    // inserted with.
    void remove(const Entry& entry) { m_tree.remove(entry); }
    void query(const PEL::BoundingBox& area, std::vector<std::size_t>& out) const
    {
        for (auto it = m_tree.qbegin(bgi::intersects(area)); it != m_tree.qend(); ++it) {
            out.push_back(it->second);
        }
    }

private:
    bgi::rtree<Entry, bgi::quadratic<16>> m_tree;
};

SheetSnapshot::SheetSnapshot() = default;

// Defined here, where Index is complete, because the unique_ptr has to be able to delete it.
SheetSnapshot::~SheetSnapshot() = default;

SheetSnapshot::SheetSnapshot(SheetSnapshot&& other) noexcept = default;

SheetSnapshot& SheetSnapshot::operator=(SheetSnapshot&& other) noexcept = default;

void SheetSnapshot::clear()
{
    m_sheet = nullptr;
    m_held.reset();
    m_list.reset();
    // m_last is left as it is; without this flag it is not read.
    m_hasLast = false;
    m_seen = 0;
    m_shots.clear();
    m_marks.clear();
    m_positions.clear();
    m_index.reset();
    m_hasSelection = false;
}

bool SheetSnapshot::isEmpty() const
{
    return m_sheet == nullptr;
}

bool SheetSnapshot::isUpToDate(const PEL::WorksheetPtr& sheet) const
{
    // The pointer is compared first, so a cleared copy, whose m_sheet is null, matches no sheet.
    return sheet && sheet.get() == m_sheet && sheet->getChanges().stamp() == m_seen;
}

SheetSnapshot::Change SheetSnapshot::refresh(const PEL::WorksheetPtr& sheet, Changed* changed)
{
    if (!sheet || isUpToDate(sheet)) {
        return Change::None;
    }
    const PEL::SheetChanges& changes = sheet->getChanges();
    // Read before the sheet is looked at: a change made meanwhile moves it
    // again and is seen next time.
    const uint64_t stamp = changes.stamp();
    Guard lock(sheet->m_mutex);
    const bool sameSheet = sheet.get() == m_sheet;
    const bool sameList = sameSheet && sheet->getMarks() == m_list;
    // Growth is enough only if the list is the same object, no edit is stamped after the copy, and
    // the record can still name the marks grown since then. That last call also fills
    // m_grownScratch, which copyGrowth() reads.
    const bool grewOnly =
        sameList && changes.editStamp() <= m_seen && changes.grownSince(m_seen, m_grownScratch);
    Changed ignored;
    Changed& found = changed ? *changed : ignored;
    found = Changed();
    if (grewOnly && copyGrowth(*sheet, &found.grown)) {
        m_seen = stamp;
        return Change::Grew;
    }
    found.grown.clear();
    // A growth that met a shrunk mark has copied part of it: nothing to
    // compare with.
    const bool comparable = sameSheet && changed && !grewOnly;
    // Without `changed` no comparison is made, so such a caller is told Whole even for an edit.
    std::vector<Shot> before;
    // Holds the old marks until compare() is done: positionsBefore knows them by address, and a
    // freed address could be taken by a new mark, which would then pass for a kept one.
    std::vector<PEL::MarkPtr> marksBefore;
    Positions positionsBefore;
    if (comparable) {
        before.swap(m_shots);
        marksBefore.swap(m_marks);
        positionsBefore.swap(m_positions);
    }
    copyWhole(*sheet);
    // Holding the sheet keeps its address from being reused, so the raw pointer comparison stays
    // meaningful.
    m_held = sheet;
    m_sheet = sheet.get();
    m_seen = stamp;
    if (comparable && compare(before, positionsBefore, found)) {
        return Change::Edited;
    }
    // compare() may have noted some boxes before it gave up; a change of the whole reports none.
    found = Changed();
    return Change::Whole;
}

// Walks the new list and looks each mark up in the old one. Kept marks must come at rising old
// positions, which lets additions and removals through but not reordering. From A B C, the list A
// C has old positions 0, 2 and passes, with B noted as removed; A C B has 0, 2, 1 and fails.
bool SheetSnapshot::compare(const std::vector<Shot>& before, const Positions& positionsBefore,
                            Changed& changed) const
{
    const auto note = [&changed](const Shot& shot) {
        if (!shot.points.empty()) {
            (shot.selected ? changed.selected : changed.unselected).push_back(shot.box);
        }
    };
    std::vector<bool> kept(before.size(), false);
    std::size_t last = 0;
    bool anyKept = false;
    for (std::size_t j = 0; j < m_shots.size(); ++j) {
        const Shot& now = m_shots[j];
        const auto found = positionsBefore.find(m_marks[j].get());
        if (found == positionsBefore.end()) {
            note(now);
            continue;
        }
        const std::size_t i = found->second;
        // Equal positions fail as well, as when one mark is listed twice.
        if (anyKept && i <= last) {
            return false;
        }
        anyKept = true;
        last = i;
        kept[i] = true;
        const Shot& was = before[i];
        // The sizes are compared before std::equal, which takes its length from the first range
        // alone.
        const bool same = was.colour == now.colour && was.selected == now.selected &&
                          was.points.size() == now.points.size() &&
                          std::equal(was.points.begin(), was.points.end(), now.points.begin(),
                                     [](const PEL::Point& a, const PEL::Point& b) {
                                         return a.x() == b.x() && a.y() == b.y();
                                     });
        if (!same) {
            note(was);
            note(now);
        }
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (!kept[i]) {
            note(before[i]);
        }
    }
    return true;
}

// Adds a shot even for a mark without points, so that indices stay aligned; such a mark gets no
// box and is left out of the tree by the callers. The mark's lock covers only the copying, as the
// box is worked out from the copy.
void SheetSnapshot::append(const PEL::MarkPtr& mark)
{
    Shot shot;
    {
        Guard markLock(mark->m_mutex);
        const PEL::PointSeq& points = mark->getPoints();
        shot.points.assign(points.begin(), points.end());
        shot.colour = mark->getColour();
        shot.selected = mark->isSelected();
    }
    if (!shot.points.empty()) {
        shot.box = boxOf(shot.points.data(), shot.points.size());
    }
    // Taken before the push, the size is the index the new shot will have.
    m_positions[mark.get()] = m_shots.size();
    m_shots.push_back(std::move(shot));
    m_marks.push_back(mark);
}

void SheetSnapshot::copyWhole(const PEL::Worksheet& sheet)
{
    m_shots.clear();
    m_marks.clear();
    m_positions.clear();
    m_list = sheet.getMarks();
    m_shots.reserve(m_list->size());
    m_marks.reserve(m_list->size());
    m_positions.reserve(m_list->size());
    for (const PEL::MarkPtr& mark : *m_list) {
        append(mark);
    }
    m_hasLast = !m_list->empty();
    if (m_hasLast) {
        // Remembers the last element rather than the end, so that a later growth can step on from
        // it to what was appended.
        m_last = std::prev(m_list->cend());
    }
    std::vector<Entry> entries;
    entries.reserve(m_shots.size());
    for (std::size_t i = 0; i < m_shots.size(); ++i) {
        if (!m_shots[i].points.empty()) {
            entries.emplace_back(m_shots[i].box, i);
        }
    }
    m_index = std::make_unique<Index>(std::move(entries));
    summarise();
}

// First extends the marks already known, then appends the new ones. Returns false when a mark has
// fewer points than were copied; earlier marks may have been extended by then, so the caller must
// copy the whole sheet.
bool SheetSnapshot::copyGrowth(const PEL::Worksheet&, std::vector<PEL::BoundingBox>* grown)
{
    for (const PEL::Mark* grew : m_grownScratch) {
        const auto known = m_positions.find(grew);
        if (known == m_positions.end()) {
            continue;  // appended: copied below
        }
        const std::size_t i = known->second;
        Shot& shot = m_shots[i];
        const PEL::MarkPtr& mark = m_marks[i];
        Guard markLock(mark->m_mutex);
        const PEL::PointSeq& points = mark->getPoints();
        const std::size_t had = shot.points.size();
        if (points.size() < had) {
            return false;
        }
        if (points.size() == had) {
            continue;
        }
        // Starts one point back so that the segment joining old ink to new is covered. With 3
        // points copied and 5 now, points 3 and 4 are added and the box spans points 2 to 4.
        const std::size_t from = had > 0 ? had - 1 : 0;
        if (had > 0) {
            // Must come before the box grows, while the entry still matches the one in the tree. A
            // mark copied without points has no entry to remove.
            m_index->remove(Entry(shot.box, i));
        }
        shot.points.insert(shot.points.end(), points.begin() + static_cast<std::ptrdiff_t>(had),
                           points.end());
        const PEL::BoundingBox added = boxOf(shot.points.data() + from, shot.points.size() - from);
        if (had > 0) {
            grow(shot.box, added);
        } else {
            shot.box = added;
        }
        m_index->insert(Entry(shot.box, i));
        include(shot);
        if (grown) {
            grown->push_back(added);
        }
    }
    // If the list was empty when copied there is no last element, so everything in it is new.
    auto next = m_hasLast ? std::next(m_last) : m_list->cbegin();
    for (; next != m_list->cend(); ++next) {
        append(*next);
        const Shot& shot = m_shots.back();
        if (!shot.points.empty()) {
            m_index->insert(Entry(shot.box, m_shots.size() - 1));
            include(shot);
            if (grown) {
                grown->push_back(shot.box);
            }
        }
        m_last = next;
        m_hasLast = true;
    }
    return true;
}

// Can only widen the envelope. That suffices for growth; a deselected or removed mark makes it
// shrink only through copyWhole(), where summarise() starts afresh.
void SheetSnapshot::include(const Shot& shot)
{
    if (!shot.selected || shot.points.empty()) {
        return;
    }
    if (m_hasSelection) {
        grow(m_selection, shot.box);
    } else {
        m_selection = shot.box;
        m_hasSelection = true;
    }
}

void SheetSnapshot::summarise()
{
    m_hasSelection = false;
    for (const Shot& shot : m_shots) {
        include(shot);
    }
}

const std::vector<SheetSnapshot::Shot>& SheetSnapshot::shots() const
{
    return m_shots;
}

std::vector<std::size_t> SheetSnapshot::find(const PEL::BoundingBox& area) const
{
    std::vector<std::size_t> found;
    if (m_index) {
        m_index->query(area, found);
        // The tree yields matches in its own order; sorting restores list order, so that later
        // marks are painted over earlier ones.
        std::sort(found.begin(), found.end());
    }
    return found;
}

// Leaves `box` untouched when it returns false.
bool SheetSnapshot::selectedEnvelope(PEL::BoundingBox& box) const
{
    if (m_hasSelection) {
        box = m_selection;
    }
    return m_hasSelection;
}

}  // namespace HCI
}  // namespace Corvane
