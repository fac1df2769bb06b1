#include "zerOdori/SheetFingerprint.h"

#include <boost/thread/locks.hpp>

namespace Corvane {
namespace HCI {

namespace {

uint64_t pointBits(const PEL::Point& p)
{
    return (static_cast<uint64_t>(static_cast<uint32_t>(p.x())) << 32) |
           static_cast<uint32_t>(p.y());
}

}  // namespace

SheetFingerprint::SheetFingerprint()
    : m_sheet(nullptr), m_marks(nullptr), m_markCount(~0ULL), m_hash(0)
{
}

SheetFingerprint SheetFingerprint::of(const PEL::Worksheet* sheet, const PEL::MarkSeq* marks)
{
    SheetFingerprint print;
    print.m_sheet = sheet;
    print.m_marks = marks;
    print.m_markCount = marks ? marks->size() : 0;
    print.m_hash = 14695981039346656037ULL;
    if (!marks) {
        return print;
    }
    for (const PEL::MarkPtr& mark : *marks) {
        boost::lock_guard<boost::recursive_mutex> lock(mark->m_mutex);
        const PEL::PointSeq& points = mark->getPoints();
        print.add(reinterpret_cast<uintptr_t>(mark.get()));
        print.add(mark->getColour());
        print.add(points.size());
        if (!points.empty()) {
            print.add(pointBits(points.front()));
            print.add(pointBits(points[points.size() / 2]));
            print.add(pointBits(points.back()));
        }
    }
    return print;
}

void SheetFingerprint::add(uint64_t value)
{
    // FNV-1a over the value's bytes.
    for (int i = 0; i < 8; ++i) {
        m_hash ^= (value >> (8 * i)) & 0xFF;
        m_hash *= 1099511628211ULL;
    }
}

bool SheetFingerprint::operator==(const SheetFingerprint& other) const
{
    return m_sheet == other.m_sheet && m_marks == other.m_marks &&
           m_markCount == other.m_markCount && m_hash == other.m_hash;
}

bool SheetFingerprint::operator!=(const SheetFingerprint& other) const
{
    return !(*this == other);
}

}  // namespace HCI
}  // namespace Corvane
