/*
 * Holds one pen stroke: its points, colour, selection flag and a cached envelope, guarded by a
 * recursive mutex. Copies and snapshots share a single point sequence until one side edits it, and
 * the editing side then clones it first. Point edits mark the envelope stale, and it is recomputed
 * when a box or hit test next asks for it. Changes are reported to the change record, if one has
 * been set, while the mark's lock is held.
 */
#include "common/pel/Mark.h"

#include "common/util/Log.h"

#include <cmath>

namespace Corvane {
namespace PEL {

namespace {
const Colour C_COLOUR_BLACK = 0xFF000000;
typedef boost::recursive_mutex::scoped_lock Lock;
}  // namespace

Mark::Mark(const PenId& penId)
    : m_penId(penId),
      m_colour(C_COLOUR_BLACK),
      m_points(std::make_shared<PointSeq>()),
      m_pointsShared(false),
      m_envelope(inverseBox()),
      m_selected(false),
      m_envelopeStale(true)
{
    CORVANE_LOG(UTIL::logCTOR) << "Mark::Mark( const Corvane::PEL::PenId& )";
    CORVANE_ASSERT(penId != Corvane::PEL::C_PENID_INVALID);
}

// The invalid pen id is a placeholder that copyFrom overwrites. Only the source is locked, since
// no other thread can reach a mark still being built. The change record is not copied, so edits to
// the copy go unreported until setChangeRecord is called on it.
Mark::Mark(const Mark& other)
    : m_penId(C_PENID_INVALID),
      m_colour(C_COLOUR_BLACK),
      m_pointsShared(false),
      m_envelope(inverseBox()),
      m_selected(false),
      m_envelopeStale(true)
{
    CORVANE_LOG(UTIL::logCTOR) << "Mark::Mark( const Mark& )";
    Lock lock(other.m_mutex);
    copyFrom(other);
}

Mark& Mark::operator=(const Mark& other)
{
    CORVANE_LOG(UTIL::logTRACE) << "Mark::operator=( const Mark& )";
    // Emptying the points first would lose them when both sides are one mark.
    if (this == &other)
        return *this;
    Lock otherLock(other.m_mutex);
    Lock ownLock(m_mutex);
    copyFrom(other);
    // This mark keeps its own change record through the assignment, so the new content is reported
    // there.
    noteEdit();
    return *this;
}

Mark::~Mark()
{
    CORVANE_LOG(UTIL::logTRACE) << "Mark::~Mark( )";
}

// The caller holds the source's lock. The points are shared rather than duplicated, so both sides
// must be flagged: with one flag missing, that mark would edit the sequence in place and alter the
// other's stroke.
void Mark::copyFrom(const Mark& other)
{
    m_penId = other.m_penId;
    m_colour = other.m_colour.load();
    m_points = other.m_points;
    m_pointsShared = true;
    other.m_pointsShared = true;
    m_envelope = other.m_envelope;
    m_selected = other.m_selected.load();
    m_envelopeStale = other.m_envelopeStale;
}

// The returned sequence stays as it is now, because the flag makes the next in-place edit work on
// a clone. After sharing a stroke of 100 points, the next addPoint copies those 100 once, and
// later ones append directly until the points are shared again.
std::shared_ptr<const PointSeq> Mark::sharePoints() const
{
    CORVANE_LOG(UTIL::logTRACE) << "Mark::sharePoints( )";
    Lock lock(m_mutex);
    m_pointsShared = true;
    return m_points;
}

// Every in-place edit must get its points here, with m_mutex held. The flag is not a live count of
// holders: a mark may clone once even after the other holder has let go.
PointSeq& Mark::ownPoints()
{
    if (m_pointsShared) {
        m_points = std::make_shared<PointSeq>(*m_points);
        m_pointsShared = false;
    }
    return *m_points;
}

void Mark::noteEdit()
{
    if (m_changes)
        m_changes->noteEdit();
}

void Mark::setChangeRecord(const SheetChangesPtr& changes)
{
    CORVANE_LOG(UTIL::logTRACE) << "Mark::setChangeRecord( const Corvane::PEL::SheetChangesPtr& )";
    Lock lock(m_mutex);
    m_changes = changes;
}

void Mark::addPoint(const Point& p)
{
    CORVANE_LOG(UTIL::logTRACE) << "Mark::addPoint( const Corvane::PEL::Point& )";
    Lock lock(m_mutex);
    ownPoints().push_back(p);
    m_envelopeStale = true;
    // An appended point is reported as growth of this mark, separately from the general edits that
    // noteEdit reports.
    if (m_changes)
        m_changes->noteGrowth(this);
}

void Mark::setPoints(const PointSeq& points)
{
    CORVANE_LOG(UTIL::logTRACE) << "Mark::setPoints( const Corvane::PEL::PointSeq& )";
    Lock lock(m_mutex);
    // A fresh sequence replaces the old one, so nothing needs cloning and earlier snapshots keep
    // the former points.
    m_points = std::make_shared<PointSeq>(points.begin(), points.end());
    m_pointsShared = false;
    m_envelopeStale = true;
    noteEdit();
}

const PointSeq& Mark::getPoints() const
{
    CORVANE_LOG(UTIL::logTRACE) << "Mark::getPoints( )";
    Lock lock(m_mutex);
    return *m_points;
}

BoundingBox Mark::getEnvelope()
{
    CORVANE_LOG(UTIL::logTRACE) << "Mark::getEnvelope( )";
    Lock lock(m_mutex);
    update();
    return m_envelope;
}

// Takes no lock itself; getEnvelope and selected call it with m_mutex held.
void Mark::update()
{
    CORVANE_LOG(UTIL::logTRACE) << "Mark::update( )";
    if (!m_envelopeStale)
        return;
    m_envelope = envelopeOf(*m_points);
    m_envelopeStale = false;
}

bool Mark::intersection(const BoundingBox& box) const
{
    CORVANE_LOG(UTIL::logTRACE) << "Mark::intersection( const Corvane::PEL::BoundingBox& )";
    Lock lock(m_mutex);
    return PEL::intersection(box, *m_points);
}

// A hit test on the stroke, independent of the m_selected flag. With an envelope from x 10 to 20
// and a tolerance of 5, a click at x 26 is rejected without looking at the points. An empty stroke
// has the inverse box and is never hit.
bool Mark::selected(const Point& p, int32_t tolerance)
{
    CORVANE_LOG(UTIL::logTRACE) << "Mark::selected( const Corvane::PEL::Point&, int32_t )";
    Lock lock(m_mutex);
    const double t = static_cast<double>(tolerance);
    // A click more than the tolerance outside the envelope is passed over by
    // every segment's own test too; this spares the editor's clicks a walk of
    // every stroke on the sheet.
    update();
    if (beyondBox(p, m_envelope, t))
        return false;
    return hits(p, *m_points, t);
}

int32_t Mark::distance(const Point& p) const
{
    CORVANE_LOG(UTIL::logTRACE) << "Mark::distance( const Corvane::PEL::Point& )";
    Lock lock(m_mutex);
    return PEL::distance(p, *m_points);
}

// Common path of the geometric edits. ownPoints runs once, before the loop, so a shared sequence
// is cloned a single time and then changed in place.
template <typename Transform>
void Mark::transformPoints(const Transform& transform)
{
    Lock lock(m_mutex);
    for (Point& p : ownPoints())
        transform(p);
    m_envelopeStale = true;
    noteEdit();
}

void Mark::translate(int32_t dx, int32_t dy)
{
    CORVANE_LOG(UTIL::logTRACE) << "Mark::translate( int32_t, int32_t )";
    // Returning early for an identity transform avoids cloning shared points and reporting an edit
    // that changed nothing.
    if (dx == 0 && dy == 0)
        return;
    transformPoints([=](Point& p) { PEL::translate(p, dx, dy); });
}

void Mark::scale(int32_t sx, int32_t sy)
{
    CORVANE_LOG(UTIL::logTRACE) << "Mark::scale( int32_t, int32_t )";
    if (sx == 1 && sy == 1)
        return;
    transformPoints([=](Point& p) { PEL::scale(p, sx, sy); });
}

void Mark::scale(double sx, double sy)
{
    CORVANE_LOG(UTIL::logTRACE) << "Mark::scale( double, double )";
    if (sx == 1.0 && sy == 1.0)
        return;
    // Results are truncated toward zero, so scaling 5 by 0.5 gives 2, and scaling back by 2.0
    // gives 4.
    transformPoints([=](Point& p) { PEL::scale(p, sx, sy); });
}

void Mark::rotate(double angle, const Point& centre)
{
    CORVANE_LOG(UTIL::logTRACE) << "Mark::rotate( double, const Corvane::PEL::Point& )";
    if (angle == 0.0)
        return;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    transformPoints([&](Point& p) { rotate2(p, c, s, centre); });
}

void Mark::shear(double angle)
{
    CORVANE_LOG(UTIL::logTRACE) << "Mark::shear( double )";
    if (angle == 0.0)
        return;
    const double t = std::tan(angle);
    transformPoints([=](Point& p) { shear2(p, t); });
}

void Mark::reflectX(int32_t a)
{
    CORVANE_LOG(UTIL::logTRACE) << "Mark::reflectX( int32_t )";
    // Mirrors across the horizontal line y = a: with a = 10, a point at y 3 moves to 17 and x
    // stays.
    transformPoints([=](Point& p) { PEL::reflectX(p, a); });
}

void Mark::reflectY(int32_t a)
{
    CORVANE_LOG(UTIL::logTRACE) << "Mark::reflectY( int32_t )";
    transformPoints([=](Point& p) { PEL::reflectY(p, a); });
}

void Mark::setSelected(bool selected)
{
    CORVANE_LOG(UTIL::logTRACE) << "Mark::setSelected( bool )";
    Lock lock(m_mutex);
    // exchange returns the previous value, so setting the same state again reports no edit.
    if (m_selected.exchange(selected) != selected)
        noteEdit();
}

bool Mark::isSelected() const
{
    CORVANE_LOG(UTIL::logTRACE) << "Mark::isSelected( )";
    return m_selected;
}

void Mark::setColour(const Colour& colour)
{
    CORVANE_LOG(UTIL::logTRACE) << "Mark::setColour( const Corvane::PEL::Colour& )";
    Lock lock(m_mutex);
    if (m_colour.exchange(colour) != colour)
        noteEdit();
}

Colour Mark::getColour() const
{
    CORVANE_LOG(UTIL::logTRACE) << "Mark::getColour( )";
    return m_colour;
}

const PenId& Mark::getPenId() const
{
    CORVANE_LOG(UTIL::logTRACE) << "Mark::getPenId( )";
    CORVANE_ASSERT(m_penId != Corvane::PEL::C_PENID_INVALID);
    return m_penId;
}

}  // namespace PEL
}  // namespace Corvane
