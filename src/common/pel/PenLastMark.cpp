/*
 * Remembers where a pen is and which mark it is drawing. The setters for the sheet and the lifted
 * state end the stroke by releasing the mark, while setP() and setMark() simply store. Ownership
 * of the mark is shared, so releasing it here doesn't destroy a mark that its sheet still holds.
 */
#include "common/pel/PenLastMark.h"

#include "common/util/Log.h"

namespace Corvane {
namespace PEL {

// "?" is not empty, so getWorksheetId() passes its check before a sheet is known.
PenLastMark::PenLastMark() : m_worksheetId("?"), m_up(true), m_p(-1, -1)
{
    CORVANE_LOG(UTIL::logTRACE) << "PenLastMark::PenLastMark( )";
}

// Applies none of the setters' rules: a mark passed together with up == true is kept.
PenLastMark::PenLastMark(const WorksheetId& worksheetId, bool up, const Point& p,
                         const MarkPtr& mark)
    : m_worksheetId(worksheetId), m_up(up), m_p(p), m_mark(mark)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "PenLastMark::PenLastMark( const Corvane::PEL::WorksheetId&, bool, "
           "const Corvane::PEL::Point&, const Corvane::PEL::MarkPtr& )";
}

// Both records then share one Mark: points added through either show in both, but dropping the
// mark in one leaves the other's pointer alone.
PenLastMark::PenLastMark(const PenLastMark& other)
    : m_worksheetId(other.m_worksheetId), m_up(other.m_up), m_p(other.m_p), m_mark(other.m_mark)
{
    CORVANE_LOG(UTIL::logTRACE) << "PenLastMark::PenLastMark( const PenLastMark& )";
}

PenLastMark& PenLastMark::operator=(const PenLastMark& other)
{
    CORVANE_LOG(UTIL::logTRACE) << "PenLastMark::operator=( const PenLastMark& )";
    m_worksheetId = other.m_worksheetId;
    m_up = other.m_up;
    m_p = other.m_p;
    m_mark = other.m_mark;
    return *this;
}

PenLastMark::~PenLastMark()
{
    CORVANE_LOG(UTIL::logTRACE) << "PenLastMark::~PenLastMark( )";
}

WorksheetId PenLastMark::getWorksheetId() const
{
    CORVANE_LOG(UTIL::logTRACE) << "PenLastMark::getWorksheetId( )";
    CORVANE_ASSERT(m_worksheetId.length() > 0);
    return m_worksheetId;
}

void PenLastMark::setWorksheetId(const WorksheetId& worksheetId)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "PenLastMark::setWorksheetId( const Corvane::PEL::WorksheetId& )";
    CORVANE_ASSERT(worksheetId.length() > 0);
    // Repeating the stored sheet must keep the stroke open. With "A" stored, setting "A" keeps the
    // mark and setting "B" drops it.
    if (worksheetId == m_worksheetId)
        return;
    m_mark.reset();
    m_worksheetId = worksheetId;
}

bool PenLastMark::getUp() const
{
    CORVANE_LOG(UTIL::logTRACE) << "PenLastMark::getUp( )";
    return m_up;
}

void PenLastMark::setUp(bool up)
{
    CORVANE_LOG(UTIL::logTRACE) << "PenLastMark::setUp( bool )";
    if (up == m_up)
        return;
    // Putting the pen down leaves the pointer alone, so a mark set while it was up survives
    // setUp(false).
    if (up)
        m_mark.reset();
    m_up = up;
}

const Point& PenLastMark::getP() const
{
    CORVANE_LOG(UTIL::logTRACE) << "PenLastMark::getP( )";
    return m_p;
}

void PenLastMark::setP(const Point& p)
{
    CORVANE_LOG(UTIL::logTRACE) << "PenLastMark::setP( const Corvane::PEL::Point& )";
    m_p = p;
}

MarkPtr PenLastMark::getMark() const
{
    CORVANE_LOG(UTIL::logTRACE) << "PenLastMark::getMark( )";
    return m_mark;
}

// To open a stroke, set the sheet first: a change of sheet after this call would drop the new
// mark.
void PenLastMark::setMark(const MarkPtr& mark)
{
    CORVANE_LOG(UTIL::logTRACE) << "PenLastMark::setMark( const Corvane::PEL::MarkPtr& )";
    m_mark = mark;
}

}  // namespace PEL
}  // namespace Corvane
