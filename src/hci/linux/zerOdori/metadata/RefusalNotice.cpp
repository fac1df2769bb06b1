/*
 * Keeps a flag and the text length at which it was set. Told at length 500, an edit to 500 or 510
 * stays quiet; 499 allows the next notice.
 */
#include "zerOdori/metadata/RefusalNotice.h"

namespace Corvane {
namespace HCI {

bool RefusalNotice::shouldTell(qsizetype length)
{
    if (m_told) {
        return false;
    }
    m_told = true;
    m_toldLength = length;
    return true;
}

void RefusalNotice::textEdited(qsizetype length)
{
    if (length < m_toldLength) {
        m_told = false;
    }
}

void RefusalNotice::reset()
{
    m_told = false;
}

}  // namespace HCI
}  // namespace Corvane
