#pragma once

#include "common/pel/Geometry.h"
#include "common/pel/Mark.h"
#include "common/pel/MetadataItem.h"
#include "common/pel/PaperInfo.h"
#include "common/pel/SheetChanges.h"
#include "common/pel/SpatialIndex.h"
#include "common/pel/Types.h"
#include "common/util/Export.h"

#include <boost/thread/recursive_mutex.hpp>

#include <atomic>
#include <ctime>
#include <map>
#include <memory>

namespace Corvane {
namespace PEL {

// One sheet of handwriting: its id, last pen event, paper, metadata, marks in
// drawing order and a lazily rebuilt spatial index of them. The public
// m_mutex guards the marks list and the index; a caller walking getMarks()
// holds it for the whole walk, and takes it before any mark's own lock.
//
// Changes: every change to the marks list, to a mark of it (the marks it
// holds note their own) or to the paper is noted in getChanges(), which the
// views read to draw only what changed.
class CORVANE_EXPORT Worksheet {
public:
    explicit Worksheet(const WorksheetId& id);
    virtual ~Worksheet();

    const WorksheetId& getId() const;

    std::time_t getLastEventTime() const;
    // Also marks the index: the worker grows open strokes behind the sheet's
    // back and then stamps the time.
    void setLastEventTime(std::time_t time);
    PaperInfoPtr getPaperInfo() const;
    void setPaperInfo(const PaperInfoPtr& paperInfo);
    MetadataPtr getMetadata() const;
    void setMetadata(const MetadataPtr& metadata);

    // The live list.
    MarkSeqPtr getMarks() const;
    // Takes the list over.
    void setMarks(const MarkSeqPtr& marks);
    void addMark(const MarkPtr& mark);
    // Appends a copy of each mark; the given list is left as it is.
    void addMarks(const MarkSeqPtr& marks);
    // A new list of every mark of the sheet, selected or not.
    MarkSeqPtr getSelectedMarks();

    // Edits of the marks whose selected flag is set; they check nothing.
    void colourSelectedMarks(const Colour& colour);
    void translateSelectedMarks(int32_t dx, int32_t dy);
    void rotateSelectedMarks(float angle, const Point& centre);
    void resizeSelectedMarks(float sx, float sy, const Point& centre);
    // A new list of copies of the selected marks.
    MarkSeqPtr copySelectedMarks();
    // Replaces the list by a new one without the selected marks, so an earlier
    // getMarks() result keeps them all.
    void removeSelectedMarks();

    // Each fills box and returns true, or returns false and leaves box alone
    // when there is no mark to enclose.
    bool getSelectedEnvelope(BoundingBox& box);
    bool getEnvelope(BoundingBox& box);
    bool getTranslateEnvelope(BoundingBox& box, int32_t dx, int32_t dy);
    bool getRotateEnvelope(BoundingBox& box, float angle, const Point& centre);
    bool getResizeEnvelope(BoundingBox& box, float sx, float sy, const Point& centre);
    bool getTranslateSelectedEnvelope(BoundingBox& box, int32_t dx, int32_t dy);
    bool getRotateSelectedEnvelope(BoundingBox& box, float angle, const Point& centre);
    bool getResizeSelectedEnvelope(BoundingBox& box, float sx, float sy, const Point& centre);

    // True when the selection, moved as the edit of that name would move it,
    // still lies on the sheet; false when nothing is selected.
    bool canTranslateSelectedEnvelope(int32_t dx, int32_t dy);
    bool canRotateSelectedEnvelope(float angle, const Point& centre);
    bool canResizeSelectedEnvelope(float sx, float sy, const Point& centre);

    // The record of this sheet's changes; read without any lock.
    const SheetChanges& getChanges() const;

    // Rebuilds the index when it is marked.
    void update();
    // The rebuilt index; query it while holding m_mutex.
    SpatialIndex& getIndex();

    // Sheets are the same when their ids are.
    bool operator==(const Worksheet& other) const;
    bool operator!=(const Worksheet& other) const;

    mutable boost::recursive_mutex m_mutex;

private:
    template <typename Edit>
    void editSelectedMarks(const Edit& edit);
    bool combineEnvelopes(BoundingBox& box, bool selectedOnly);
    template <typename Transform>
    bool transformedEnvelope(BoundingBox& box, bool selectedOnly, const Transform& transform);
    template <typename Transform>
    bool selectionStaysOnSheet(const Transform& transform);
    BoundingBox sheetBox() const;
    // Makes the marks note their changes here.
    void adopt(const MarkSeq& marks) const;

    const WorksheetId m_id;
    // Stamped by the worker, read by the main thread.
    std::atomic<std::time_t> m_lastEventTime;
    // Replaced by plain setters while other threads read them: loaded and
    // stored atomically.
    PaperInfoPtr m_paperInfo;
    MetadataPtr m_metadata;
    MarkSeqPtr m_marks;
    SpatialIndex m_index;
    const SheetChangesPtr m_changes;
    // Set outside m_mutex by setLastEventTime.
    std::atomic<bool> m_indexDirty;
};

typedef std::shared_ptr<Worksheet> WorksheetPtr;
// Keyed by each sheet's id, in byte-wise order ("A 10" before "A 2").
typedef std::map<WorksheetId, WorksheetPtr> WorksheetMap;
typedef std::shared_ptr<WorksheetMap> WorksheetMapPtr;

}  // namespace PEL
}  // namespace Corvane
