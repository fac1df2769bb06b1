#pragma once

#include "common/util/Export.h"

#include <boost/thread/mutex.hpp>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace Corvane {
namespace PEL {

class Mark;

// What changed on one worksheet since a given moment, so that a view that
// draws the sheet can tell in O(1) that nothing did, and otherwise which
// marks only grew. The sheet and each of its marks note here every change
// they undergo; a stamp counts them.
//
// - stamp() rises with every change; a reader that finds it where it was
//   knows that nothing changed. It is read without a lock.
// - editStamp() is the stamp of the last change that was not growth: the
//   marks list replaced or spliced, a mark's points replaced or transformed,
//   its colour or selected flag changed, the paper replaced.
// - Growth is a mark that gained points at its end, or a mark appended to the
//   sheet's list. grownSince() names the marks that grew after a stamp, each
//   once, for the last C_KEPT marks that grew; a reader further behind is told
//   that the record does not reach back so far.
// A reader that reads stamp() before it looks at the sheet sees every change
// made after that look at its next reading.
//
// Threads: any thread notes and reads. The record's own mutex is the
// innermost lock of all: noting takes it under a sheet's or a mark's lock.
class CORVANE_EXPORT SheetChanges {
public:
    static const size_t C_KEPT = 64;

    SheetChanges();

    uint64_t stamp() const;
    uint64_t editStamp() const;

    void noteEdit();
    void noteGrowth(const Mark* mark);

    // Fills `marks` (emptied first) with the marks that grew after `since`;
    // false when growth after `since` may have been forgotten. The pointers
    // only name marks: a mark may have gone since.
    bool grownSince(uint64_t since, std::vector<const Mark*>& marks) const;

private:
    mutable boost::mutex m_mutex;
    std::atomic<uint64_t> m_stamp;
    std::atomic<uint64_t> m_editStamp;
    // The marks that grew lately, each once, the latest growth last.
    std::deque<std::pair<uint64_t, const Mark*>> m_grown;
    // Growth up to this stamp may have been forgotten.
    uint64_t m_reach;
};

typedef std::shared_ptr<SheetChanges> SheetChangesPtr;

}  // namespace PEL
}  // namespace Corvane
