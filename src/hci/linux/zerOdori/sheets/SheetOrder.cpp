/*
 * Answers position questions about one list of sheet ids held since construction. Both
 * positionOf() forms end in a linear search over the bytes, and neighbour() builds on that search.
 */
#include "zerOdori/sheets/SheetOrder.h"

#include "zerOdori/widgets/TextConversions.h"

#include "common/util/Log.h"
#include "facade/Model.h"

#include <algorithm>
#include <utility>

namespace Corvane {
namespace HCI {

SheetOrder::SheetOrder() : SheetOrder(FACADE::Model::getInstance()->getWorksheetIdsByLastEvent()) {}

SheetOrder::SheetOrder(HOST::WorksheetIdSeqPtr ids) : m_ids(std::move(ids))
{
    // The other methods use the pointer without a test, so null is stopped here.
    CORVANE_ASSERT(m_ids.get() != 0);
}

const HOST::WorksheetIdSeqPtr& SheetOrder::ids() const
{
    return m_ids;
}

std::size_t SheetOrder::size() const
{
    return m_ids->size();
}

bool SheetOrder::empty() const
{
    return m_ids->empty();
}

QString SheetOrder::idAt(std::size_t position) const
{
    return position < m_ids->size() ? convertUnmanagedStringToManagedString((*m_ids)[position])
                                    : QString("");
}

int SheetOrder::positionOf(const QString& id) const
{
    return positionOf(convertManagedStringToCharPtr(id));
}

int SheetOrder::positionOf(const std::string& utf8Id) const
{
    const auto found = std::find(m_ids->begin(), m_ids->end(), utf8Id);
    return found == m_ids->end() ? -1 : static_cast<int>(found - m_ids->begin());
}

int SheetOrder::neighbour(const QString& id, int step) const
{
    const int shown = positionOf(id);
    // Added as long, which is wider than int on 64-bit Linux, so a large step does not overflow
    // there.
    const long target = static_cast<long>(shown) + step;
    // An absent id must be refused by itself: -1 plus a step of 1 would look like position 0. With
    // three sheets, a step of 1 from position 2 gives 3 and is refused.
    if (shown < 0 || target < 0 || target >= static_cast<long>(m_ids->size())) {
        return -1;
    }
    return static_cast<int>(target);
}

}  // namespace HCI
}  // namespace Corvane
