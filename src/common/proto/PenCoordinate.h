#pragma once

#include "common/proto/PenEvent.h"

#include <cstdint>
#include <iosfwd>
#include <memory>

namespace Corvane {
namespace PROTO {

// One pen position: 29-bit raw X and Y from report bytes 1-4 and 5-8, and the
// image sequence number, PD sequence number and FSR bytes 9, 10 and 11.
class CORVANE_EXPORT PenCoordinate : public PenEvent {
public:
    PenCoordinate();
    PenCoordinate(PenId penId, const InputReportPtr& report);
    PenCoordinate(const PenCoordinate& other);
    PenCoordinate& operator=(const PenCoordinate& other);
    ~PenCoordinate() override;

    // Between 0 and 0x1FFFFFFF.
    int32_t getX() const;
    int32_t getY() const;
    uint8_t getImageSeqNo() const;
    uint8_t getPD_SeqNo() const;
    uint8_t getFSR() const;

    void encode(UTIL::PacketPtr& packet) const override;
    bool decode(const UTIL::PacketPtr& packet) override;

private:
    // The little-endian word of report bytes first..first+3 without its low three bits.
    int32_t coordinateAt(unsigned first) const;
};

typedef std::shared_ptr<PenCoordinate> PenCoordinatePtr;

// Leaves the stream in hexadecimal mode.
CORVANE_EXPORT std::ostream& operator<<(std::ostream& os, const PenCoordinate& event);

}  // namespace PROTO
}  // namespace Corvane
