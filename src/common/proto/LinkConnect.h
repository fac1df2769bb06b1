#pragma once

#include "common/proto/LinkEvent.h"

#include <cstdint>
#include <iosfwd>

namespace Corvane {
namespace PROTO {

// A link up message read from the wire. Built without a type it reports type 0
// until a header is decoded into it.
class CORVANE_EXPORT LinkConnect : public LinkEvent {
public:
    LinkConnect();
    explicit LinkConnect(uint8_t msgType);
    LinkConnect(const LinkConnect& other);
    LinkConnect& operator=(const LinkConnect& other);
    ~LinkConnect() override;

    void encode(UTIL::PacketPtr& packet) const override;
    bool decode(const UTIL::PacketPtr& packet) override;
};

CORVANE_EXPORT std::ostream& operator<<(std::ostream& os, const LinkConnect& event);

}  // namespace PROTO
}  // namespace Corvane
