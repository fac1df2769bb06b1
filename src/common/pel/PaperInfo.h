#pragma once

#include "common/pel/Geometry.h"
#include "common/pel/Types.h"
#include "common/util/Export.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvane {
namespace PEL {

// The paper a sheet is written on: its name, pad, kind, where it lies in the
// pen's coordinates and its size in sheet units. Never changes once built, so
// any thread may read it.
class CORVANE_EXPORT PaperInfo {
public:
    // No pad, no paper, origin (-1, -1), size 0 by 0.
    PaperInfo();
    PaperInfo(const std::string& name, const PadId& padId, const PaperId& paperId,
              const Point& origin, uint16_t width, uint16_t height);
    virtual ~PaperInfo();

    const std::string& getName() const;
    PadId getPadId() const;
    PaperId getPaperId() const;
    const Point& getOrigin() const;
    uint16_t getWidth() const;
    uint16_t getHeight() const;

private:
    std::string m_name;
    PadId m_padId;
    PaperId m_paperId;
    Point m_origin;
    uint16_t m_width;
    uint16_t m_height;
};

typedef std::shared_ptr<PaperInfo> PaperInfoPtr;

}  // namespace PEL
}  // namespace Corvane
