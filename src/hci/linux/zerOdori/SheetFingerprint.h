#pragma once

#include "common/pel/Geometry.h"
#include "common/pel/Mark.h"
#include "common/pel/WorkSheet.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Corvane {
namespace HCI {

// What a sheet view last drew, cheap to take (one look at each mark) and to
// compare, so that a tick on a sheet that did not change draws nothing and a
// tick while a pen writes draws only what the pen added.
//
// It changes when the sheet object or its marks list is replaced (undo, redo,
// cut, erase), when a mark is added or grows, and when a mark is recoloured
// or moved (its first, middle and last points are part of it). Taken with the
// sheet's lock held; it takes each mark's lock in turn.
class SheetFingerprint {
public:
    // Matches no fingerprint that of() returns.
    SheetFingerprint();

    // `drawn` is the fingerprint of the picture to be brought up to date.
    static SheetFingerprint of(const PEL::Worksheet* sheet, const PEL::MarkSeq* marks,
                               const SheetFingerprint& drawn);

    bool operator==(const SheetFingerprint& other) const;
    bool operator!=(const SheetFingerprint& other) const;

    // True when this sheet differs from the `drawn` one only as a pen writing
    // changes it: opaque marks at the end of the list that grew (their drawn
    // points untouched) and marks appended after them. Drawing the new points
    // and the new marks, in list order, onto the drawn picture then gives this
    // sheet's picture.
    bool onlyGrewFrom(const SheetFingerprint& drawn) const;
    // The index of the first mark that the growth touches.
    size_t firstGrownMark(const SheetFingerprint& drawn) const;
    // The points of the mark at that index already drawn; 0 for a new mark.
    size_t drawnPoints(size_t index) const;
    size_t markCount() const;

private:
    struct MarkPrint {
        const void* mark;
        PEL::Colour colour;
        size_t points;
        PEL::Point first;
        PEL::Point middle;
        PEL::Point last;
        // The mark's points up to the drawn count are those that were drawn.
        bool extendsDrawn;
    };
    static bool samePrint(const MarkPrint& a, const MarkPrint& b);

    const void* m_sheet;
    const void* m_marks;
    bool m_taken;
    std::vector<MarkPrint> m_prints;
};

}  // namespace HCI
}  // namespace Corvane
