/*
 * Numbers a worksheet's changes and remembers the marks that grew last. Writers take the next
 * number under the mutex and publish it last; readers compare stamps without locking and then ask
 * for the marks.
 */
#include "common/pel/SheetChanges.h"

#include <algorithm>

namespace Corvane {
namespace PEL {

namespace {
typedef boost::mutex::scoped_lock Lock;
}  // namespace

SheetChanges::SheetChanges() : m_stamp(0), m_editStamp(0), m_reach(0) {}

uint64_t SheetChanges::stamp() const
{
    return m_stamp.load(std::memory_order_acquire);
}

uint64_t SheetChanges::editStamp() const
{
    return m_editStamp.load(std::memory_order_acquire);
}

void SheetChanges::noteEdit()
{
    Lock lock(m_mutex);
    const uint64_t next = m_stamp.load(std::memory_order_relaxed) + 1;
    // The edit stamp first: a reader that sees the new stamp sees it too.
    m_editStamp.store(next, std::memory_order_release);
    m_stamp.store(next, std::memory_order_release);
}

void SheetChanges::noteGrowth(const Mark* mark)
{
    Lock lock(m_mutex);
    const uint64_t next = m_stamp.load(std::memory_order_relaxed) + 1;
    const auto known = std::find_if(m_grown.begin(), m_grown.end(),
                                    [mark](const auto& entry) { return entry.second == mark; });
    // Moving a known mark to the end keeps it listed once and the stamps rising.
    if (known != m_grown.end()) {
        m_grown.erase(known);
    } else if (m_grown.size() == C_KEPT) {
        // After 64 different marks grew at stamps 1 to 64, the next drops stamp 1: since 0 now
        // fails, since 1 still works.
        m_reach = m_grown.front().first;
        m_grown.pop_front();
    }
    m_grown.emplace_back(next, mark);
    m_stamp.store(next, std::memory_order_release);
}

bool SheetChanges::grownSince(uint64_t since, std::vector<const Mark*>& marks) const
{
    marks.clear();
    Lock lock(m_mutex);
    if (since < m_reach) {
        return false;
    }
    // Stamps fall from here on, so the first old entry ends the search.
    for (auto entry = m_grown.rbegin(); entry != m_grown.rend() && entry->first > since; ++entry) {
        marks.push_back(entry->second);
    }
    return true;
}

}  // namespace PEL
}  // namespace Corvane
