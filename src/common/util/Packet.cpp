/*
 * Implements a byte buffer on a shared array that no method here writes to once a packet holds it.
 * Reads of several bytes are put together from at(), so each byte is range-checked. Changes run
 * through two methods: the appends end in operator+=, while the inserts and the other replaces end
 * in the three-argument replace(), which itself joins its pieces with operator+=. Both build the
 * new contents aside and then swap them in, which lets a packet be its own argument.
 */
#include "common/util/Packet.h"

#include "common/util/HexString.h"
#include "common/util/Log.h"

#include <algorithm>
#include <cstring>
#include <ostream>

namespace Corvane {
namespace UTIL {

// No array is allocated, so data() is null until bytes are added.
Packet::Packet() : m_size(0)
{
    CORVANE_LOG(logCTOR) << "Packet::Packet( )";
}

// Shares the array and copies no bytes, so the cost does not grow with the size.
Packet::Packet(const Packet& thePacket) : m_bytes(thePacket.m_bytes), m_size(thePacket.m_size)
{
    CORVANE_LOG(logCTOR) << "Packet::Packet( const Packet& )";
}

// Copies the caller's bytes, so raw need not outlive the call. Raw is not read when n is 0.
Packet::Packet(const uint8_t* raw, unsigned long n) : m_bytes(new uint8_t[n]), m_size(n)
{
    CORVANE_LOG(logCTOR) << "Packet::Packet( const uint8_t*, unsigned long )";
    if (n > 0)
        std::memcpy(m_bytes.get(), raw, n);
}

// Takes a share of the caller's array without copying. The array's length is unknown here, so n
// must not exceed it, and the caller must not write to the array afterwards.
Packet::Packet(const Bytes& bytes, unsigned long n) : m_bytes(bytes), m_size(n)
{
    CORVANE_LOG(logCTOR) << "Packet::Packet( const shared_array<uint8_t>&, unsigned long )";
}

Packet::Packet(unsigned long n, uint8_t fill) : m_size(n)
{
    CORVANE_LOG(logCTOR) << "Packet::Packet( unsigned long, uint8_t )";
    if (n > 0) {
        m_bytes.reset(new uint8_t[n]);
        std::memset(m_bytes.get(), fill, n);
    }
}

// Copies a range into an array of its own, so a small piece does not keep a large source alive.
Packet::Packet(const Packet& thePacket, unsigned long pos, unsigned long n) : m_size(0)
{
    CORVANE_LOG(logCTOR) << "Packet::Packet( const Packet&, unsigned long, unsigned long )";
    // Also keeps the subtraction below from wrapping. An empty source has no valid pos, even for n
    // = 0.
    CORVANE_ASSERT(pos < thePacket.m_size);
    // A length past the end is cut: size 10, pos 8 and n 5 give 2 bytes.
    const unsigned long count = std::min(n, thePacket.m_size - pos);
    if (count > 0) {
        m_bytes.reset(new uint8_t[count]);
        std::memcpy(m_bytes.get(), thePacket.m_bytes.get() + pos, count);
        m_size = count;
    }
}

Packet::~Packet()
{
    CORVANE_LOG(logCTOR) << "Packet::~Packet( )";
}

unsigned long Packet::size() const
{
    CORVANE_LOG(logTRACE) << "Packet::size( )";
    return m_size;
}

const uint8_t* Packet::data() const
{
    CORVANE_LOG(logTRACE) << "Packet::data( )";
    return m_bytes.get();
}

const uint8_t& Packet::at(unsigned long pos) const
{
    CORVANE_LOG(logTRACE) << "Packet::at( unsigned long )";
    CORVANE_ASSERT(pos < m_size);
    return m_bytes[pos];
}

// Unlike at(), this makes no range check; the caller must keep pos below size().
const uint8_t& Packet::operator[](unsigned long pos) const
{
    CORVANE_LOG(logTRACE) << "Packet::operator[]( unsigned long )";
    return m_bytes[pos];
}

uint8_t Packet::getu8(unsigned long pos) const
{
    CORVANE_LOG(logTRACE) << "Packet::getu8( unsigned long )";
    return at(pos);
}

uint16_t Packet::getu16(unsigned long pos) const
{
    CORVANE_LOG(logTRACE) << "Packet::getu16( unsigned long )";
    // Low part first, so a read past the end stops on its first missing byte.
    const uint16_t low = getu8(pos);
    // Low byte first: the bytes 34 12 (hex) read as 0x1234.
    return static_cast<uint16_t>(low | (getu8(pos + 1) << 8));
}

uint32_t Packet::getu32(unsigned long pos) const
{
    CORVANE_LOG(logTRACE) << "Packet::getu32( unsigned long )";
    const uint32_t low = getu16(pos);
    // The cast must come before the shift: a 16-bit value promotes to signed int, where a set top
    // bit would overflow.
    return low | (static_cast<uint32_t>(getu16(pos + 2)) << 16);
}

uint64_t Packet::getu64(unsigned long pos) const
{
    CORVANE_LOG(logTRACE) << "Packet::getu64( unsigned long )";
    const uint64_t low = getu32(pos);
    // Widened first, because shifting a 32-bit value by 32 is undefined.
    return low | (static_cast<uint64_t>(getu32(pos + 4)) << 32);
}

// The constructor cuts n to what is left after pos; n = 0 gives an empty packet.
Packet Packet::subpkt(unsigned long pos, unsigned long n) const
{
    CORVANE_LOG(logTRACE) << "Packet::subpkt( unsigned long, unsigned long )";
    CORVANE_ASSERT(pos < m_size);
    return Packet(*this, pos, n);
}

bool Packet::operator==(const Packet& thePacket) const
{
    CORVANE_LOG(logTRACE) << "Packet::operator==( const Packet& )";
    if (m_size != thePacket.m_size)
        return false;
    // Empty packets may hold null arrays, which memcmp must not be given.
    return m_size == 0 || std::memcmp(m_bytes.get(), thePacket.m_bytes.get(), m_size) == 0;
}

bool Packet::operator!=(const Packet& thePacket) const
{
    CORVANE_LOG(logTRACE) << "Packet::operator!=( const Packet& )";
    return !(*this == thePacket);
}

// The result shares this packet's array at first; operator+= then gives it a new one and leaves
// this packet as it was.
Packet Packet::operator+(const Packet& thePacket) const
{
    CORVANE_LOG(logTRACE) << "Packet::operator+( const Packet& )";
    Packet result(*this);
    result += thePacket;
    return result;
}

// Only the reference moves. The former array is freed once its last holder lets go.
Packet& Packet::operator=(const Packet& thePacket)
{
    CORVANE_LOG(logTRACE) << "Packet::operator=( const Packet& )";
    if (this != &thePacket) {
        m_bytes = thePacket.m_bytes;
        m_size = thePacket.m_size;
    }
    return *this;
}

Packet& Packet::operator+=(const Packet& thePacket)
{
    CORVANE_LOG(logTRACE) << "Packet::operator+=( const Packet& )";
    // Nothing to add, so the array stays shared and nothing is allocated.
    if (thePacket.m_size == 0)
        return *this;
    // Read the other packet's bytes before replacing ours: it may be this one.
    const Bytes other = thePacket.m_bytes;
    const unsigned long otherSize = thePacket.m_size;
    // If this allocation throws, the packet still has its old contents, since no member has
    // changed yet.
    Bytes joined(new uint8_t[m_size + otherSize]);
    if (m_size > 0)
        std::memcpy(joined.get(), m_bytes.get(), m_size);
    std::memcpy(joined.get() + m_size, other.get(), otherSize);
    m_bytes = joined;
    // Raised last, because the old size is the offset at which the other bytes were placed.
    m_size += otherSize;
    return *this;
}

Packet& Packet::append(const Packet& thePacket)
{
    CORVANE_LOG(logTRACE) << "Packet::append( const Packet& )";
    return *this += thePacket;
}

// The temporary packet copies raw before anything changes, so raw may point into this packet's own
// bytes.
Packet& Packet::append(const uint8_t* raw, unsigned long n)
{
    CORVANE_LOG(logTRACE) << "Packet::append( const uint8_t*, unsigned long )";
    return *this += Packet(raw, n);
}

Packet& Packet::append(const Bytes& bytes, unsigned long n)
{
    CORVANE_LOG(logTRACE) << "Packet::append( const shared_array<uint8_t>&, unsigned long )";
    return *this += Packet(bytes, n);
}

Packet& Packet::append(unsigned long n, uint8_t fill)
{
    CORVANE_LOG(logTRACE) << "Packet::append( unsigned long, uint8_t )";
    return *this += Packet(n, fill);
}

// Adds at most n bytes from pos on. The piece is a separate copy, so appending part of a packet to
// itself works.
Packet& Packet::append(const Packet& thePacket, unsigned long pos, unsigned long n)
{
    CORVANE_LOG(logTRACE) << "Packet::append( const Packet&, unsigned long, unsigned long )";
    CORVANE_ASSERT(pos < thePacket.m_size);
    return *this += thePacket.subpkt(pos, n);
}

// Joins the bytes before pos1, the new packet and the bytes after the replaced range; the new part
// may be longer or shorter than the old. With size 10, pos1 3 and len1 4, bytes 0 to 2 and 7 to 9
// stay.
Packet& Packet::replace(unsigned long pos1, unsigned long len1, const Packet& thePacket)
{
    CORVANE_LOG(logTRACE) << "Packet::replace( unsigned long, unsigned long, const Packet& )";
    CORVANE_ASSERT(pos1 < m_size);
    // Cut to the bytes that exist: size 10, pos1 3 and len1 20 give 7, and no tail is left.
    const unsigned long k = std::min(len1, m_size - pos1);
    Packet result = pos1 > 0 ? subpkt(0, pos1) : Packet();
    result += thePacket;
    // When the range reaches the end the tail must be skipped, as subpkt() stops the program on a
    // position equal to the size.
    if (pos1 + k < m_size)
        result += subpkt(pos1 + k, m_size - (pos1 + k));
    // Assigned only once complete, since the pieces above are read from this packet and thePacket
    // may be this one too.
    return *this = result;
}

// The source range is copied out first and cut at its end like len1. pos2 must name an existing
// byte, even when len2 is 0.
Packet& Packet::replace(unsigned long pos1, unsigned long len1, const Packet& thePacket,
                        unsigned long pos2, unsigned long len2)
{
    CORVANE_LOG(logTRACE) << "Packet::replace( unsigned long, unsigned long, const Packet&, "
                             "unsigned long, unsigned long )";
    CORVANE_ASSERT(pos1 < m_size);
    CORVANE_ASSERT(pos2 < thePacket.m_size);
    return replace(pos1, len1, thePacket.subpkt(pos2, len2));
}

Packet& Packet::replace(unsigned long pos1, unsigned long len1, const uint8_t* raw,
                        unsigned long len2)
{
    CORVANE_LOG(logTRACE) << "Packet::replace( unsigned long, unsigned long, const uint8_t*, "
                             "unsigned long )";
    CORVANE_ASSERT(pos1 < m_size);
    return replace(pos1, len1, Packet(raw, len2));
}

Packet& Packet::replace(unsigned long pos1, unsigned long len1, const Bytes& bytes,
                        unsigned long len2)
{
    CORVANE_LOG(logTRACE) << "Packet::replace( unsigned long, unsigned long, "
                             "const shared_array<uint8_t>&, unsigned long )";
    CORVANE_ASSERT(pos1 < m_size);
    return replace(pos1, len1, Packet(bytes, len2));
}

// Puts len2 copies of fill in place of the range; len2 = 0 simply removes it.
Packet& Packet::replace(unsigned long pos1, unsigned long len1, unsigned long len2, uint8_t fill)
{
    CORVANE_LOG(logTRACE) << "Packet::replace( unsigned long, unsigned long, unsigned long, "
                             "uint8_t )";
    CORVANE_ASSERT(pos1 < m_size);
    return replace(pos1, len1, Packet(len2, fill));
}

// An insertion is a replacement of zero bytes, so the byte at pos1 and those after it move up.
// pos1 must name an existing byte: adding at the end, or to an empty packet, is the work of
// append().
Packet& Packet::insert(unsigned long pos1, const Packet& thePacket)
{
    CORVANE_LOG(logTRACE) << "Packet::insert( unsigned long, const Packet& )";
    CORVANE_ASSERT(pos1 < m_size);
    return replace(pos1, 0, thePacket);
}

Packet& Packet::insert(unsigned long pos1, const Packet& thePacket, unsigned long pos2,
                       unsigned long len2)
{
    CORVANE_LOG(logTRACE) << "Packet::insert( unsigned long, const Packet&, unsigned long, "
                             "unsigned long )";
    CORVANE_ASSERT(pos1 < m_size);
    return replace(pos1, 0, thePacket, pos2, len2);
}

Packet& Packet::insert(unsigned long pos1, const uint8_t* raw, unsigned long n)
{
    CORVANE_LOG(logTRACE) << "Packet::insert( unsigned long, const uint8_t*, unsigned long )";
    CORVANE_ASSERT(pos1 < m_size);
    return replace(pos1, 0, raw, n);
}

Packet& Packet::insert(unsigned long pos1, const Bytes& bytes, unsigned long n)
{
    CORVANE_LOG(logTRACE) << "Packet::insert( unsigned long, const shared_array<uint8_t>&, "
                             "unsigned long )";
    CORVANE_ASSERT(pos1 < m_size);
    return replace(pos1, 0, bytes, n);
}

Packet& Packet::insert(unsigned long pos1, unsigned long n, uint8_t fill)
{
    CORVANE_LOG(logTRACE) << "Packet::insert( unsigned long, unsigned long, uint8_t )";
    CORVANE_ASSERT(pos1 < m_size);
    return replace(pos1, 0, n, fill);
}

// Writes the whole contents as hex with no limit on length, so a large packet gives a long text.
std::ostream& operator<<(std::ostream& os, const Packet& packet)
{
    return os << "Corvane::UTIL::Packet( " << HexString::str(packet.data(), packet.size(), true)
              << " )";
}

}  // namespace UTIL
}  // namespace Corvane
