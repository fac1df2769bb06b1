#pragma once

#include "common/pel/Geometry.h"
#include "common/pel/Mark.h"
#include "common/pel/Types.h"
#include "common/util/Export.h"

#include <memory>

namespace Corvane {
namespace PEL {

// A pen's open-stroke record: the sheet of its last position, whether it is
// lifted, that position and the mark being drawn. Lifting the pen or moving
// to another sheet lets go of the mark (which stays on its sheet).
class CORVANE_EXPORT PenLastMark {
public:
    // "?", lifted, (-1, -1), no mark.
    PenLastMark();
    PenLastMark(const WorksheetId& worksheetId, bool up, const Point& p, const MarkPtr& mark);
    PenLastMark(const PenLastMark& other);
    PenLastMark& operator=(const PenLastMark& other);
    virtual ~PenLastMark();

    WorksheetId getWorksheetId() const;
    // Another sheet than the stored one drops the mark.
    void setWorksheetId(const WorksheetId& worksheetId);
    bool getUp() const;
    // Lifting a pen that was down drops the mark.
    void setUp(bool up);
    const Point& getP() const;
    void setP(const Point& p);
    MarkPtr getMark() const;
    void setMark(const MarkPtr& mark);

private:
    WorksheetId m_worksheetId;
    bool m_up;
    Point m_p;
    MarkPtr m_mark;
};

typedef std::shared_ptr<PenLastMark> PenLastMarkPtr;

}  // namespace PEL
}  // namespace Corvane
