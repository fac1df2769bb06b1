#pragma once

#include "common/proto/DongleEvent.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Corvane {
namespace PROTO {

// The dongle's answer to the greeting. Payload: "OLEH", hardware version,
// second version word, six id bytes, a word nothing reads, the dongle code and
// twelve bytes nothing reads. The tag is written on encode and skipped on
// decode; every stored field starts at zero until a decode fills it.
class CORVANE_EXPORT DongleOLEH : public DongleEvent {
public:
    typedef std::array<uint8_t, 6> DongleId;
    typedef std::array<uint8_t, 12> Trailer;

    DongleOLEH();
    DongleOLEH(const DongleOLEH& other);
    DongleOLEH& operator=(const DongleOLEH& other);
    ~DongleOLEH() override;

    uint16_t getHwVersion() const;
    uint16_t getSwVersion() const;
    // The six bytes in wire order.
    DongleId getDongleId() const;
    uint32_t getDongleCode() const;

    void encode(UTIL::PacketPtr& packet) const override;
    bool decode(const UTIL::PacketPtr& packet) override;

private:
    uint16_t m_hwVersion;
    uint16_t m_swVersion;
    DongleId m_dongleId;
    uint16_t m_reserved;
    uint32_t m_dongleCode;
    Trailer m_trailer;
};

typedef std::shared_ptr<DongleOLEH> DongleOLEH_Ptr;

}  // namespace PROTO
}  // namespace Corvane
