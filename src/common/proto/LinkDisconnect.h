#pragma once

#include "common/proto/LinkEvent.h"

#include <cstdint>
#include <iosfwd>

namespace Corvane {
namespace PROTO {

// A link down message read from the wire. Built without a type it reports type 0
// until a header is decoded into it.
class CORVANE_EXPORT LinkDisconnect : public LinkEvent {
public:
    LinkDisconnect();
    explicit LinkDisconnect(uint8_t msgType);
    LinkDisconnect(const LinkDisconnect& other);
    LinkDisconnect& operator=(const LinkDisconnect& other);
    ~LinkDisconnect() override;

    void encode(UTIL::PacketPtr& packet) const override;
    bool decode(const UTIL::PacketPtr& packet) override;
};

CORVANE_EXPORT std::ostream& operator<<(std::ostream& os, const LinkDisconnect& event);

}  // namespace PROTO
}  // namespace Corvane
