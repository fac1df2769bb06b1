/*
 * Takes a paper's description once, in the constructor, and gives it back through getters that
 * otherwise just write a trace line. The values are stored as given, with no check of range or
 * consistency.
 */
#include "common/pel/PaperInfo.h"

#include "common/util/Log.h"

namespace Corvane {
namespace PEL {

// The name is not listed and so starts empty. Code that divides by the width or height must allow
// for 0.
PaperInfo::PaperInfo() : m_padId(-1), m_paperId(0xFFFF), m_origin(-1, -1), m_width(0), m_height(0)
{
    CORVANE_LOG(UTIL::logTRACE) << "PaperInfo::PaperInfo( )";
}

// The sizes are 16 bits wide, so a larger argument wraps before it gets here: 70000 arrives as
// 4464.
PaperInfo::PaperInfo(const std::string& name, const PadId& padId, const PaperId& paperId,
                     const Point& origin, uint16_t width, uint16_t height)
    : m_name(name),
      m_padId(padId),
      m_paperId(paperId),
      m_origin(origin),
      m_width(width),
      m_height(height)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "PaperInfo::PaperInfo( const std::string&, const Corvane::PEL::PadId&, "
           "const Corvane::PEL::PaperId&, const Corvane::PEL::Point&, uint16_t, uint16_t )";
}

PaperInfo::~PaperInfo()
{
    CORVANE_LOG(UTIL::logTRACE) << "PaperInfo::~PaperInfo( )";
}

const std::string& PaperInfo::getName() const
{
    CORVANE_LOG(UTIL::logTRACE) << "PaperInfo::getName( )";
    return m_name;
}

PadId PaperInfo::getPadId() const
{
    CORVANE_LOG(UTIL::logTRACE) << "PaperInfo::getPadId( )";
    return m_padId;
}

PaperId PaperInfo::getPaperId() const
{
    CORVANE_LOG(UTIL::logTRACE) << "PaperInfo::getPaperId( )";
    return m_paperId;
}

// The reference lasts only as long as this object; copy the point before letting go of the last
// PaperInfoPtr.
const Point& PaperInfo::getOrigin() const
{
    CORVANE_LOG(UTIL::logTRACE) << "PaperInfo::getOrigin( )";
    return m_origin;
}

uint16_t PaperInfo::getWidth() const
{
    CORVANE_LOG(UTIL::logTRACE) << "PaperInfo::getWidth( )";
    return m_width;
}

uint16_t PaperInfo::getHeight() const
{
    CORVANE_LOG(UTIL::logTRACE) << "PaperInfo::getHeight( )";
    return m_height;
}

}  // namespace PEL
}  // namespace Corvane
