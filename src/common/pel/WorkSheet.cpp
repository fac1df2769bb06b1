/*
 * Keeps one sheet's marks and applies edits, envelope queries and fit checks to them. Edits made
 * in place go through editSelectedMarks; queries build one box in combineEnvelopes, which
 * transformedEnvelope then moves and selectionStaysOnSheet compares with the paper. m_mutex guards
 * the list and the index, while paper, metadata and the last event time are read and replaced
 * atomically without it. Setters and edits mark the index, and the next update() or getIndex()
 * rebuilds it.
 */
#include "common/pel/WorkSheet.h"

#include "common/util/Log.h"

#include <iterator>

namespace Corvane {
namespace PEL {

namespace {

// Recursive because getIndex() calls update() with the lock held, and a caller may already hold
// m_mutex around a walk or a query.
typedef boost::recursive_mutex::scoped_lock Lock;

// -INT32_MIN is not a 32-bit value; negating wraps like the rest of the
// sheet arithmetic.
int32_t negated(int32_t v)
{
    // For 5 the unsigned difference is 4294967291, which converts to -5; INT32_MIN comes back as
    // itself.
    return static_cast<int32_t>(0u - static_cast<uint32_t>(v));
}

// The box moves as the marks of a resize do: to the centre, scaled, back.
void resizeBox(BoundingBox& box, float sx, float sy, const Point& centre)
{
    // Must take the same three steps as resizeSelectedMarks, or the box foretold would differ from
    // the marks after the edit.
    translate(box, negated(centre.x()), negated(centre.y()));
    scale(box, static_cast<double>(sx), static_cast<double>(sy));
    translate(box, centre.x(), centre.y());
}

}  // namespace

// Paper, metadata and marks start as default objects rather than null, because the getters assert
// that they exist. The index starts marked, so the first update() fills it. The id must not be
// empty.
Worksheet::Worksheet(const WorksheetId& id)
    : m_id(id),
      m_lastEventTime(0),
      m_paperInfo(std::make_shared<PaperInfo>()),
      m_metadata(std::make_shared<MetadataMap>()),
      m_marks(std::make_shared<MarkSeq>()),
      m_changes(std::make_shared<SheetChanges>()),
      m_indexDirty(true)
{
    CORVANE_LOG(UTIL::logTRACE) << "Worksheet::Worksheet( const Corvane::PEL::WorksheetId& )";
    CORVANE_ASSERT(m_id.length() > 0);
}

Worksheet::~Worksheet()
{
    CORVANE_LOG(UTIL::logTRACE) << "Worksheet::~Worksheet( )";
}

const WorksheetId& Worksheet::getId() const
{
    CORVANE_LOG(UTIL::logTRACE) << "Worksheet::getId( )";
    CORVANE_ASSERT(m_id.length() > 0);
    return m_id;
}

std::time_t Worksheet::getLastEventTime() const
{
    CORVANE_LOG(UTIL::logTRACE) << "Worksheet::getLastEventTime( )";
    return m_lastEventTime;
}

void Worksheet::setLastEventTime(std::time_t time)
{
    CORVANE_LOG(UTIL::logTRACE) << "Worksheet::setLastEventTime( 0x" << std::hex << time << " )";
    m_lastEventTime = time;
    m_indexDirty = true;
}

PaperInfoPtr Worksheet::getPaperInfo() const
{
    CORVANE_LOG(UTIL::logTRACE) << "Worksheet::getPaperInfo( )";
    // The loaded pointer shares ownership, so the paper stays alive for the caller even when
    // setPaperInfo replaces it at once on another thread.
    PaperInfoPtr paperInfo = std::atomic_load(&m_paperInfo);
    CORVANE_ASSERT_AS(paperInfo.get() != 0, "m_paperInfo.get() != 0");
    return paperInfo;
}

void Worksheet::setPaperInfo(const PaperInfoPtr& paperInfo)
{
    CORVANE_LOG(UTIL::logTRACE) << "Worksheet::setPaperInfo( const Corvane::PEL::PaperInfoPtr& )";
    // Stored before the edit is noted, so that a view prompted by the note loads the new paper and
    // not the old one.
    std::atomic_store(&m_paperInfo, paperInfo);
    m_indexDirty = true;
    m_changes->noteEdit();
}

MetadataPtr Worksheet::getMetadata() const
{
    CORVANE_LOG(UTIL::logTRACE) << "Worksheet::getMetadata( )";
    MetadataPtr metadata = std::atomic_load(&m_metadata);
    CORVANE_ASSERT_AS(metadata.get() != 0, "m_metadata.get() != 0");
    return metadata;
}

void Worksheet::setMetadata(const MetadataPtr& metadata)
{
    CORVANE_LOG(UTIL::logTRACE) << "Worksheet::setMetadata( const Corvane::PEL::MetadataPtr& )";
    CORVANE_ASSERT(metadata.get() != 0);
    std::atomic_store(&m_metadata, metadata);
    m_indexDirty = true;
}

MarkSeqPtr Worksheet::getMarks() const
{
    CORVANE_LOG(UTIL::logTRACE) << "Worksheet::getMarks( )";
    // Covers the copying of the pointer, which setMarks and removeSelectedMarks replace; it no
    // longer protects the list once this returns.
    Lock lock(m_mutex);
    CORVANE_ASSERT(m_marks.get() != 0);
    return m_marks;
}

void Worksheet::setMarks(const MarkSeqPtr& marks)
{
    CORVANE_LOG(UTIL::logTRACE) << "Worksheet::setMarks( const Corvane::PEL::MarkSeqPtr& )";
    CORVANE_ASSERT(marks.get() != 0);
    Lock lock(m_mutex);
    adopt(*marks);
    // The caller's own list object becomes the live one, so adding to it directly afterwards would
    // bypass the lock, the index mark and m_changes.
    m_marks = marks;
    m_indexDirty = true;
    m_changes->noteEdit();
}

void Worksheet::addMark(const MarkPtr& mark)
{
    CORVANE_LOG(UTIL::logTRACE) << "Worksheet::addMark( const Corvane::PEL::MarkPtr& )";
    CORVANE_ASSERT(mark.get() != 0);
    Lock lock(m_mutex);
    CORVANE_ASSERT(m_marks.get() != 0);
    mark->setChangeRecord(m_changes);
    m_marks->push_back(mark);
    m_indexDirty = true;
    // Names the one mark that was added, where the other list changes note a plain edit.
    m_changes->noteGrowth(mark.get());
}

void Worksheet::addMarks(const MarkSeqPtr& marks)
{
    CORVANE_LOG(UTIL::logTRACE) << "Worksheet::addMarks( const Corvane::PEL::MarkSeqPtr& )";
    CORVANE_ASSERT(marks.get() != 0);
    Lock lock(m_mutex);
    CORVANE_ASSERT(m_marks.get() != 0);
    // Copied aside first: appending while walking would never end when the
    // given list is the sheet's own.
    MarkSeq copies;
    for (const MarkPtr& mark : *marks) {
        CORVANE_ASSERT(mark.get() != 0);
        copies.push_back(std::make_shared<Mark>(*mark));
    }
    if (copies.empty())
        return;
    adopt(copies);
    m_indexDirty = true;
    // splice moves the nodes and leaves copies empty, so adopt() has to come before it. The
    // sheet's list is first touched here, once all the copies exist.
    m_marks->splice(m_marks->end(), copies);
    m_changes->noteEdit();
}

MarkSeqPtr Worksheet::getSelectedMarks()
{
    CORVANE_LOG(UTIL::logTRACE) << "Worksheet::getSelectedMarks( )";
    Lock lock(m_mutex);
    CORVANE_ASSERT(m_marks.get() != 0);
    // Copies the list but not the marks: adding or removing entries leaves the sheet alone, while
    // changing a mark changes the sheet's own.
    return std::make_shared<MarkSeq>(*m_marks);
}

// Holds m_mutex for the whole walk; the edit must not add or remove entries of m_marks meanwhile.
// The index is marked only when a selected mark was met, and m_changes is not touched here because
// the marks note their own changes.
template <typename Edit>
void Worksheet::editSelectedMarks(const Edit& edit)
{
    Lock lock(m_mutex);
    CORVANE_ASSERT(m_marks.get() != 0);
    for (const MarkPtr& mark : *m_marks) {
        if (!mark->isSelected())
            continue;
        edit(*mark);
        m_indexDirty = true;
    }
}

void Worksheet::colourSelectedMarks(const Colour& colour)
{
    CORVANE_LOG(UTIL::logTRACE) << "Worksheet::colourSelectedMarks( const Corvane::PEL::Colour& )";
    editSelectedMarks([&](Mark& mark) { mark.setColour(colour); });
}

void Worksheet::translateSelectedMarks(int32_t dx, int32_t dy)
{
    CORVANE_LOG(UTIL::logTRACE) << "Worksheet::translateSelectedMarks( int32_t, int32_t )";
    editSelectedMarks([&](Mark& mark) { mark.translate(dx, dy); });
}

void Worksheet::rotateSelectedMarks(float angle, const Point& centre)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "Worksheet::rotateSelectedMarks( float, const Corvane::PEL::Point& )";
    editSelectedMarks([&](Mark& mark) { mark.rotate(static_cast<double>(angle), centre); });
}

void Worksheet::resizeSelectedMarks(float sx, float sy, const Point& centre)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "Worksheet::resizeSelectedMarks( float, float, const Corvane::PEL::Point& )";
    editSelectedMarks([&](Mark& mark) {
        // Scaling works from the origin, so the centre is moved there first and back afterwards.
        // With centre x 100 and sx 2, a point at 130 goes to 30, then 60, then 160. A walk under
        // m_mutex never meets a mark halfway.
        mark.translate(negated(centre.x()), negated(centre.y()));
        mark.scale(static_cast<double>(sx), static_cast<double>(sy));
        mark.translate(centre.x(), centre.y());
    });
}

MarkSeqPtr Worksheet::copySelectedMarks()
{
    CORVANE_LOG(UTIL::logTRACE) << "Worksheet::copySelectedMarks( )";
    MarkSeqPtr copies = std::make_shared<MarkSeq>();
    editSelectedMarks([&](Mark& mark) { copies->push_back(std::make_shared<Mark>(mark)); });
    return copies;
}

void Worksheet::removeSelectedMarks()
{
    CORVANE_LOG(UTIL::logTRACE) << "Worksheet::removeSelectedMarks( )";
    Lock lock(m_mutex);
    CORVANE_ASSERT(m_marks.get() != 0);
    MarkSeqPtr kept = std::make_shared<MarkSeq>();
    for (const MarkPtr& mark : *m_marks) {
        // Only pointers are copied, so the kept marks are the same objects in the old and the new
        // list and stay in drawing order.
        if (!mark->isSelected())
            kept->push_back(mark);
    }
    m_marks = kept;
    m_indexDirty = true;
    m_changes->noteEdit();
}

// Encloses the marks, or just the selected ones, in one box. The first envelope is assigned
// instead of merged, since box may come in holding anything. Envelopes (0,0)-(10,10) and
// (5,5)-(20,8) give (0,0)-(20,10).
bool Worksheet::combineEnvelopes(BoundingBox& box, bool selectedOnly)
{
    Lock lock(m_mutex);
    CORVANE_ASSERT(m_marks.get() != 0);
    bool any = false;
    for (const MarkPtr& mark : *m_marks) {
        if (selectedOnly && !mark->isSelected())
            continue;
        const BoundingBox envelope = mark->getEnvelope();
        if (any)
            enlarge(box, envelope);
        else
            box = envelope;
        any = true;
    }
    return any;
}

// Applies the transform to the combined box, not to each mark: (10,10)-(20,20) translated by 5 and
// 0 gives (15,10)-(25,20). The work is done on a local box, so the caller's is written once, with
// the finished result.
template <typename Transform>
bool Worksheet::transformedEnvelope(BoundingBox& box, bool selectedOnly, const Transform& transform)
{
    BoundingBox envelope;
    if (!combineEnvelopes(envelope, selectedOnly))
        return false;
    transform(envelope);
    box = envelope;
    return true;
}

BoundingBox Worksheet::sheetBox() const
{
    const PaperInfoPtr paper = getPaperInfo();
    // The far corner is the last position on the paper, hence the minus 1: a paper 100 wide and 50
    // high gives (0,0)-(99,49). The sizes become signed before the subtraction, so a size of 0
    // gives -1.
    return BoundingBox(Point(0, 0), Point(static_cast<int32_t>(paper->getWidth()) - 1,
                                          static_cast<int32_t>(paper->getHeight()) - 1));
}

// Answers for this moment only, as the lock is released before returning. A caller that needs the
// same list for the check and the edit holds m_mutex around both.
template <typename Transform>
bool Worksheet::selectionStaysOnSheet(const Transform& transform)
{
    BoundingBox envelope;
    if (!transformedEnvelope(envelope, true, transform))
        return false;
    BoundingBox sheet = sheetBox();
    return inside(sheet, envelope);
}

bool Worksheet::getSelectedEnvelope(BoundingBox& box)
{
    CORVANE_LOG(UTIL::logTRACE) << "Worksheet::getSelectedEnvelope( Corvane::PEL::BoundingBox& )";
    return combineEnvelopes(box, true);
}

bool Worksheet::getEnvelope(BoundingBox& box)
{
    CORVANE_LOG(UTIL::logTRACE) << "Worksheet::getEnvelope( Corvane::PEL::BoundingBox& )";
    return combineEnvelopes(box, false);
}

bool Worksheet::getTranslateEnvelope(BoundingBox& box, int32_t dx, int32_t dy)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "Worksheet::getTranslateEnvelope( Corvane::PEL::BoundingBox&, int32_t, int32_t )";
    return transformedEnvelope(box, false, [&](BoundingBox& b) { translate(b, dx, dy); });
}

bool Worksheet::getRotateEnvelope(BoundingBox& box, float angle, const Point& centre)
{
    CORVANE_LOG(UTIL::logTRACE) << "Worksheet::getRotateEnvelope( Corvane::PEL::BoundingBox&, "
                                   "float, const Corvane::PEL::Point& )";
    return transformedEnvelope(
        box, false, [&](BoundingBox& b) { rotate(b, static_cast<double>(angle), centre); });
}

bool Worksheet::getResizeEnvelope(BoundingBox& box, float sx, float sy, const Point& centre)
{
    CORVANE_LOG(UTIL::logTRACE) << "Worksheet::getResizeEnvelope( Corvane::PEL::BoundingBox&, "
                                   "float, float, const Corvane::PEL::Point& )";
    return transformedEnvelope(box, false, [&](BoundingBox& b) { resizeBox(b, sx, sy, centre); });
}

bool Worksheet::getTranslateSelectedEnvelope(BoundingBox& box, int32_t dx, int32_t dy)
{
    CORVANE_LOG(UTIL::logTRACE) << "Worksheet::getTranslateSelectedEnvelope( "
                                   "Corvane::PEL::BoundingBox&, int32_t, int32_t )";
    return transformedEnvelope(box, true, [&](BoundingBox& b) { translate(b, dx, dy); });
}

bool Worksheet::getRotateSelectedEnvelope(BoundingBox& box, float angle, const Point& centre)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "Worksheet::getRotateSelectedEnvelope( Corvane::PEL::BoundingBox&, float, "
           "const Corvane::PEL::Point& )";
    return transformedEnvelope(
        box, true, [&](BoundingBox& b) { rotate(b, static_cast<double>(angle), centre); });
}

bool Worksheet::getResizeSelectedEnvelope(BoundingBox& box, float sx, float sy, const Point& centre)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "Worksheet::getResizeSelectedEnvelope( Corvane::PEL::BoundingBox&, float, float, "
           "const Corvane::PEL::Point& )";
    return transformedEnvelope(box, true, [&](BoundingBox& b) { resizeBox(b, sx, sy, centre); });
}

bool Worksheet::canTranslateSelectedEnvelope(int32_t dx, int32_t dy)
{
    CORVANE_LOG(UTIL::logTRACE) << "Worksheet::canTranslateSelectedEnvelope( int32_t, int32_t )";
    return selectionStaysOnSheet([&](BoundingBox& b) { translate(b, dx, dy); });
}

bool Worksheet::canRotateSelectedEnvelope(float angle, const Point& centre)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "Worksheet::canRotateSelectedEnvelope( float, const Corvane::PEL::Point& )";
    return selectionStaysOnSheet(
        [&](BoundingBox& b) { rotate(b, static_cast<double>(angle), centre); });
}

bool Worksheet::canResizeSelectedEnvelope(float sx, float sy, const Point& centre)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "Worksheet::canResizeSelectedEnvelope( float, float, const Corvane::PEL::Point& )";
    return selectionStaysOnSheet([&](BoundingBox& b) { resizeBox(b, sx, sy, centre); });
}

// Run by setMarks and addMarks under m_mutex, before the marks can be reached through m_marks; a
// change made in between would otherwise go unnoted.
void Worksheet::adopt(const MarkSeq& marks) const
{
    for (const MarkPtr& mark : marks) {
        CORVANE_ASSERT(mark.get() != 0);
        mark->setChangeRecord(m_changes);
    }
}

const SheetChanges& Worksheet::getChanges() const
{
    // No lock is needed to reach the record, as m_changes is never pointed at another one.
    return *m_changes;
}

void Worksheet::update()
{
    CORVANE_LOG(UTIL::logTRACE) << "Worksheet::update( )";
    Lock lock(m_mutex);
    // Cleared before the rebuild, so a change stamped meanwhile from outside
    // the lock marks the index again instead of being lost.
    if (!m_indexDirty.exchange(false))
        return;
    CORVANE_ASSERT(m_marks.get() != 0);
    // Refilled from nothing, because a key does not follow its mark when the mark moves or grows.
    m_index.reset();
    for (const MarkPtr& mark : *m_marks)
        m_index.insert(mark);
}

SpatialIndex& Worksheet::getIndex()
{
    CORVANE_LOG(UTIL::logTRACE) << "Worksheet::getIndex( )";
    Lock lock(m_mutex);
    update();
    return m_index;
}

bool Worksheet::operator==(const Worksheet& other) const
{
    CORVANE_LOG(UTIL::logTRACE) << "Worksheet::operator==( const Worksheet& )";
    return m_id == other.m_id;
}

bool Worksheet::operator!=(const Worksheet& other) const
{
    CORVANE_LOG(UTIL::logTRACE) << "Worksheet::operator!=( const Worksheet& )";
    return !(*this == other);
}

}  // namespace PEL
}  // namespace Corvane
