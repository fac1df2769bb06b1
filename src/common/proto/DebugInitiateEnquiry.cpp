/*
 * Gives the header-only debug command its own type code and leaves the copying, writing and
 * reading to DebugEvent, adding only a check of the exact packet size on the way out and in.
 */
#include "common/proto/DebugInitiateEnquiry.h"

#include "common/proto/Wire.h"
#include "common/util/Log.h"

namespace Corvane {
namespace PROTO {

using UTIL::logTRACE;

DebugInitiateEnquiry::DebugInitiateEnquiry() : DebugEvent(C_PROTO_TYPE_DEBUG_INITIATE_ENQUIRY)
{
    CORVANE_LOG(logTRACE) << "DebugInitiateEnquiry::DebugInitiateEnquiry( )";
    // The base constructor runs first with its own length, so this one, set last, is what the
    // header keeps.
    getHeader()->setTotalLength(C_PROTO_DEBUG_INITIATE_ENQUIRY_SZ);
}

DebugInitiateEnquiry::DebugInitiateEnquiry(const DebugInitiateEnquiry& other) : DebugEvent(other)
{
    CORVANE_LOG(logTRACE)
        << "DebugInitiateEnquiry::DebugInitiateEnquiry( const DebugInitiateEnquiry& )";
}

DebugInitiateEnquiry& DebugInitiateEnquiry::operator=(const DebugInitiateEnquiry& other)
{
    CORVANE_LOG(logTRACE) << "DebugInitiateEnquiry::operator=( const DebugInitiateEnquiry& )";
    DebugEvent::operator=(other);
    return *this;
}

DebugInitiateEnquiry::~DebugInitiateEnquiry()
{
    CORVANE_LOG(logTRACE) << "DebugInitiateEnquiry::~DebugInitiateEnquiry( )";
}

void DebugInitiateEnquiry::encode(UTIL::PacketPtr& packet) const
{
    CORVANE_LOG(logTRACE) << "DebugInitiateEnquiry::encode( Corvane::UTIL::PacketPtr& )";
    DebugEvent::encode(packet);
    CORVANE_ASSERT(packet->size() == C_PROTO_DEBUG_INITIATE_ENQUIRY_SZ);
}

bool DebugInitiateEnquiry::decode(const UTIL::PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "DebugInitiateEnquiry::decode( const Corvane::UTIL::PacketPtr& )";
    // The size is tested first, so a packet of another length is refused before DebugEvent::decode
    // can change this message. DebugEvent tests its own size too, so both constants must agree.
    return Wire::hasSize(packet, C_PROTO_DEBUG_INITIATE_ENQUIRY_SZ,
                         "DebugInitiateEnquiry::decode") &&
           DebugEvent::decode(packet);
}

}  // namespace PROTO
}  // namespace Corvane
