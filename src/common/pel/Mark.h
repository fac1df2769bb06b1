#pragma once

#include "common/pel/Geometry.h"
#include "common/pel/SheetChanges.h"
#include "common/pel/Types.h"
#include "common/util/Export.h"

#include <boost/thread/recursive_mutex.hpp>

#include <atomic>
#include <list>
#include <memory>

namespace Corvane {
namespace PEL {

// One stroke: its pen, colour and points in writing order, with a lazily
// recomputed envelope. The worker appends points while the main thread draws
// and edits, so points and envelope are guarded by the public m_mutex; a
// caller walking getPoints() holds it for the whole walk.
//
// Changes: a mark that a worksheet holds notes every change in that sheet's
// change record (SheetChanges): new points as growth, anything else as an
// edit. A copy belongs to no sheet until one takes it.
//
// Sharing: a copy shares the points with the mark it was made from, and
// sharePoints() hands them out, until the mark changes them: it takes a copy
// of its own first. A list once shared is never written, so another thread
// may read it without a lock while the mark goes on changing, and copying
// costs no copy of the points (an undo snapshot takes every mark's).
class CORVANE_EXPORT Mark {
public:
    explicit Mark(const PenId& penId);
    Mark(const Mark& other);
    Mark& operator=(const Mark& other);
    virtual ~Mark();

    void addPoint(const Point& p);
    void setPoints(const PointSeq& points);
    // The live sequence; hold m_mutex while reading it.
    const PointSeq& getPoints() const;
    // The points as a list that is never written again (the mark changes a
    // copy of its own from now on), for a reader that holds no lock.
    std::shared_ptr<const PointSeq> sharePoints() const;
    // A copy of the envelope, recomputed first when the points changed; a mark
    // without points has the inverse box.
    BoundingBox getEnvelope();
    // Recomputes the envelope when stale; the caller holds m_mutex.
    void update();

    // True when a segment meets the box, edges included; never for fewer than
    // two points.
    bool intersection(const BoundingBox& box) const;
    // The click hit test (see hits() in Geometry.h); refreshes the envelope.
    bool selected(const Point& p, int32_t tolerance);
    int32_t distance(const Point& p) const;

    // Each transform returns at once, without locking, when it would change
    // nothing (reflections always run).
    void translate(int32_t dx, int32_t dy);
    void scale(int32_t sx, int32_t sy);
    void scale(double sx, double sy);
    void rotate(double angle, const Point& centre);
    void shear(double angle);
    void reflectX(int32_t a);
    void reflectY(int32_t a);

    void setSelected(bool selected);
    bool isSelected() const;
    void setColour(const Colour& colour);
    Colour getColour() const;
    const PenId& getPenId() const;

    // The record this mark notes its changes in from now on (the sheet that
    // holds it sets it); null notes nothing.
    void setChangeRecord(const SheetChangesPtr& changes);

    mutable boost::recursive_mutex m_mutex;

private:
    template <typename Transform>
    void transformPoints(const Transform& transform);
    void copyFrom(const Mark& other);
    // The points, made this mark's own first when they are shared; the
    // caller holds m_mutex.
    PointSeq& ownPoints();
    // The caller holds m_mutex.
    void noteEdit();

    // Guarded by m_mutex.
    SheetChangesPtr m_changes;

    PenId m_penId;
    // The editor's thread is their only writer, but others read them unlocked.
    std::atomic<Colour> m_colour;
    // Guarded by m_mutex, as is whether another mark may hold the same list.
    std::shared_ptr<PointSeq> m_points;
    mutable bool m_pointsShared;
    BoundingBox m_envelope;
    std::atomic<bool> m_selected;
    bool m_envelopeStale;
};

typedef std::shared_ptr<Mark> MarkPtr;
typedef std::list<MarkPtr> MarkSeq;
typedef std::shared_ptr<MarkSeq> MarkSeqPtr;

}  // namespace PEL
}  // namespace Corvane
