/*
 * Reads the facade's pen data anew at each call and keeps nothing between calls. list() and
 * flagsOf() both go through fetch(), so the test for a complete pen stands in one place.
 */
#include "zerOdori/pens/PairedPens.h"

#include "common/pel/PenConfig.h"
#include "common/pel/PenState.h"
#include "facade/Model.h"

namespace Corvane {
namespace HCI {

PEL::PenPtr PairedPens::fetch(const PEL::PenId& penId)
{
    PEL::PenPtr pen = FACADE::Model::getInstance()->getPairedPen(penId);
    if (!pen || !pen->getPenConfig() || !pen->getPenState()) {
        return PEL::PenPtr();
    }
    return pen;
}

std::vector<PEL::PenPtr> PairedPens::list()
{
    std::vector<PEL::PenPtr> pens;
    const HOST::PenIdSetPtr ids = FACADE::Model::getInstance()->getPairedPenIds();
    if (!ids) {
        return pens;
    }
    for (const PEL::PenId& id : *ids) {
        if (PEL::PenPtr pen = fetch(id)) {
            pens.push_back(pen);
        }
    }
    return pens;
}

bool PairedPens::flagsOf(const PEL::PenId& penId, uint32_t* flags)
{
    const PEL::PenPtr pen = fetch(penId);
    if (!pen) {
        // The caller's value is left untouched on failure, so it may be used only after a true
        // result.
        return false;
    }
    *flags = pen->getPenState()->getFlags();
    return true;
}

}  // namespace HCI
}  // namespace Corvane
