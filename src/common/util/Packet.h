/*
 * Declares a byte buffer that is passed around as a value and the shared-pointer types used to
 * queue or collect such buffers. Reading methods are const and give out const access only;
 * changing methods return the packet itself, so calls can be chained. Positions count from 0 and
 * must lie inside the packet, while lengths that run past the end are cut.
 */
#pragma once

#include "common/util/Export.h"

#include <boost/shared_array.hpp>

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

namespace Corvane {
namespace UTIL {

// A byte buffer whose copies share the bytes; every change builds a new array,
// so a change never shows through another copy and packets may cross threads.
class CORVANE_EXPORT Packet {
public:
    typedef boost::shared_array<uint8_t> Bytes;

    Packet();
    Packet(const Packet& thePacket);
    Packet(const uint8_t* raw, unsigned long n);
    // Shares the given array; the other constructors that take bytes from outside or a range copy
    // them.
    Packet(const Bytes& bytes, unsigned long n);
    Packet(unsigned long n, uint8_t fill);
    Packet(const Packet& thePacket, unsigned long pos, unsigned long n);
    virtual ~Packet();

    unsigned long size() const;
    // The pointer stays valid only while some packet or Bytes still holds the array; changing this
    // packet may free it.
    const uint8_t* data() const;
    // The reference points into the shared array and has the same lifetime as data().
    const uint8_t& at(unsigned long pos) const;
    const uint8_t& operator[](unsigned long pos) const;
    uint8_t getu8(unsigned long pos) const;
    uint16_t getu16(unsigned long pos) const;
    uint32_t getu32(unsigned long pos) const;
    uint64_t getu64(unsigned long pos) const;
    Packet subpkt(unsigned long pos, unsigned long n) const;
    bool operator==(const Packet& thePacket) const;
    bool operator!=(const Packet& thePacket) const;
    Packet operator+(const Packet& thePacket) const;

    Packet& operator=(const Packet& thePacket);
    Packet& operator+=(const Packet& thePacket);
    Packet& append(const Packet& thePacket);
    Packet& append(const uint8_t* raw, unsigned long n);
    Packet& append(const Bytes& bytes, unsigned long n);
    Packet& append(unsigned long n, uint8_t fill);
    Packet& append(const Packet& thePacket, unsigned long pos, unsigned long n);
    Packet& replace(unsigned long pos1, unsigned long len1, const Packet& thePacket);
    Packet& replace(unsigned long pos1, unsigned long len1, const Packet& thePacket,
                    unsigned long pos2, unsigned long len2);
    Packet& replace(unsigned long pos1, unsigned long len1, const uint8_t* raw, unsigned long len2);
    Packet& replace(unsigned long pos1, unsigned long len1, const Bytes& bytes, unsigned long len2);
    Packet& replace(unsigned long pos1, unsigned long len1, unsigned long len2, uint8_t fill);
    Packet& insert(unsigned long pos1, const Packet& thePacket);
    Packet& insert(unsigned long pos1, const Packet& thePacket, unsigned long pos2,
                   unsigned long len2);
    Packet& insert(unsigned long pos1, const uint8_t* raw, unsigned long n);
    Packet& insert(unsigned long pos1, const Bytes& bytes, unsigned long n);
    Packet& insert(unsigned long pos1, unsigned long n, uint8_t fill);

private:
    // May be null when m_size is 0, so test the size and not the pointer.
    Bytes m_bytes;
    // The array does not know its own length; this is the only record of it.
    unsigned long m_size;
};

// Copies of this pointer name one packet, so a change made through one shows through the others,
// unlike with copies of a Packet.
typedef std::shared_ptr<Packet> PacketPtr;
typedef std::vector<PacketPtr> PacketSeq;

CORVANE_EXPORT std::ostream& operator<<(std::ostream& os, const Packet& packet);

}  // namespace UTIL
}  // namespace Corvane
