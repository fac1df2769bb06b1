#pragma once

#include "common/pel/Geometry.h"
#include "common/pel/Mark.h"
#include "common/util/Export.h"

#include <memory>

namespace Corvane {
namespace PEL {

// The area index of one sheet's marks, keyed by their envelopes at insertion.
// It is only ever emptied and refilled, never updated mark by mark. It has no
// lock: its worksheet's m_mutex guards every use.
class CORVANE_EXPORT SpatialIndex {
public:
    SpatialIndex();
    virtual ~SpatialIndex();

    // Drops every entry (and the index's hold on those marks).
    void reset();
    // Keys the mark by its current envelope. A mark without points is left
    // out: its envelope is inverted and no query could find it.
    void insert(const MarkPtr& mark);
    // A new list of the marks whose keys are not disjoint from box: boxes that
    // only touch are found.
    MarkSeqPtr find(const BoundingBox& box) const;

private:
    // The tree's template instance stays out of this header.
    class Tree;
    std::shared_ptr<Tree> m_tree;
};

}  // namespace PEL
}  // namespace Corvane
