#pragma once

#include "host/WorksheetIdSeq.h"

#include <QString>

#include <cstddef>
#include <string>

namespace Corvane {
namespace HCI {

// The open session's sheet ids in the order of their last pen event, the most
// recently written first, as the facade lists them. The list is fetched once,
// when the object is built, so every answer of one object speaks of the same
// list however the pens write meanwhile; build a new one for each decision.
//
// Positions count from 0 (the newest). Ids in the list are UTF-8 bytes; a
// shown id (a QString) is found by its UTF-8 bytes, compared byte for byte.
// An absent list from the facade is a broken invariant.
// Main thread only (the facade is asked there).
class SheetOrder {
public:
    // Fetches the list from the facade.
    SheetOrder();
    // Takes a list as given (non-null).
    explicit SheetOrder(HOST::WorksheetIdSeqPtr ids);

    const HOST::WorksheetIdSeqPtr& ids() const;
    std::size_t size() const;
    bool empty() const;

    // The id at that position; an empty text past the end.
    QString idAt(std::size_t position) const;
    // The position of the id, or -1 when the list does not hold it.
    int positionOf(const QString& id) const;
    int positionOf(const std::string& utf8Id) const;
    // The position `step` on from that id's (a negative step goes toward
    // newer sheets); -1 when the list does not hold the id or the step leaves
    // the list. Nothing wraps around.
    int neighbour(const QString& id, int step) const;

private:
    HOST::WorksheetIdSeqPtr m_ids;
};

}  // namespace HCI
}  // namespace Corvane
