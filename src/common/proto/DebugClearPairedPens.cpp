/*
 * Builds, writes and reads a command that carries no data beyond its header. Encoding and decoding
 * pass through DebugEvent to Message, with the exact packet size checked here and in DebugEvent.
 * It adds no fields of its own, so copying is left to the base.
 */
#include "common/proto/DebugClearPairedPens.h"

#include "common/proto/Wire.h"
#include "common/util/Log.h"

namespace Corvane {
namespace PROTO {

using UTIL::logTRACE;

DebugClearPairedPens::DebugClearPairedPens() : DebugEvent(C_PROTO_TYPE_DEBUG_CLEAR_PAIRED_PENS)
{
    CORVANE_LOG(logTRACE) << "DebugClearPairedPens::DebugClearPairedPens( )";
    // Replaces the length that the DebugEvent constructor has just set.
    getHeader()->setTotalLength(C_PROTO_DEBUG_CLEAR_PAIRED_PENS_SZ);
}

DebugClearPairedPens::DebugClearPairedPens(const DebugClearPairedPens& other) : DebugEvent(other)
{
    CORVANE_LOG(logTRACE)
        << "DebugClearPairedPens::DebugClearPairedPens( const DebugClearPairedPens& )";
}

DebugClearPairedPens& DebugClearPairedPens::operator=(const DebugClearPairedPens& other)
{
    CORVANE_LOG(logTRACE) << "DebugClearPairedPens::operator=( const DebugClearPairedPens& )";
    DebugEvent::operator=(other);
    return *this;
}

DebugClearPairedPens::~DebugClearPairedPens()
{
    CORVANE_LOG(logTRACE) << "DebugClearPairedPens::~DebugClearPairedPens( )";
}

void DebugClearPairedPens::encode(UTIL::PacketPtr& packet) const
{
    CORVANE_LOG(logTRACE) << "DebugClearPairedPens::encode( Corvane::UTIL::PacketPtr& )";
    DebugEvent::encode(packet);
    // DebugEvent::encode has already checked the same packet against its own size, so the two size
    // constants must be equal.
    CORVANE_ASSERT(packet->size() == C_PROTO_DEBUG_CLEAR_PAIRED_PENS_SZ);
}

bool DebugClearPairedPens::decode(const UTIL::PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "DebugClearPairedPens::decode( const Corvane::UTIL::PacketPtr& )";
    return Wire::hasSize(packet, C_PROTO_DEBUG_CLEAR_PAIRED_PENS_SZ,
                         "DebugClearPairedPens::decode") &&
           DebugEvent::decode(packet);
}

}  // namespace PROTO
}  // namespace Corvane
