#pragma once

#include "common/pel/Mark.h"
#include "common/pel/WorkSheet.h"

#include <cstdint>

namespace Corvane {
namespace HCI {

// What a sheet view last drew, cheap to take and to compare, so that a tick on
// a sheet that did not change draws nothing. It changes when the sheet object
// or its marks list is replaced (undo, redo, cut, erase), when a mark is added
// or grows, and when a mark is recoloured or moved (its first, middle and last
// points are part of it). Taken with the sheet's lock held; it takes each
// mark's lock in turn.
class SheetFingerprint {
public:
    // Matches no fingerprint that of() returns.
    SheetFingerprint();

    static SheetFingerprint of(const PEL::Worksheet* sheet, const PEL::MarkSeq* marks);

    bool operator==(const SheetFingerprint& other) const;
    bool operator!=(const SheetFingerprint& other) const;

private:
    void add(uint64_t value);

    const void* m_sheet;
    const void* m_marks;
    uint64_t m_markCount;
    uint64_t m_hash;
};

}  // namespace HCI
}  // namespace Corvane
