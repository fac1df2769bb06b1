/*
 * Collects payload fields in a growing byte buffer, lowest byte first, and hands them over as a
 * packet. The appending calls return the writer, so fields can be chained in wire order, as in
 * PayloadWriter().u64(id).packet().
 */
#include "common/proto/PayloadWriter.h"

#include "common/util/Log.h"

namespace Corvane {
namespace PROTO {

using UTIL::logTRACE;

PayloadWriter& PayloadWriter::u8(uint8_t value)
{
    CORVANE_LOG(logTRACE) << "PayloadWriter::u8( uint8_t )";
    return little(value, 1);
}

PayloadWriter& PayloadWriter::u16(uint16_t value)
{
    CORVANE_LOG(logTRACE) << "PayloadWriter::u16( uint16_t )";
    return little(value, 2);
}

PayloadWriter& PayloadWriter::u32(uint32_t value)
{
    CORVANE_LOG(logTRACE) << "PayloadWriter::u32( uint32_t )";
    return little(value, 4);
}

PayloadWriter& PayloadWriter::u64(uint64_t value)
{
    CORVANE_LOG(logTRACE) << "PayloadWriter::u64( uint64_t )";
    return little(value, 8);
}

// The caller guarantees n readable bytes at raw; they are appended in the given order, with no
// byte swapping.
PayloadWriter& PayloadWriter::bytes(const uint8_t* raw, unsigned long n)
{
    CORVANE_LOG(logTRACE) << "PayloadWriter::bytes( const uint8_t*, unsigned long )";
    m_bytes.insert(m_bytes.end(), raw, raw + n);
    return *this;
}

UTIL::Packet PayloadWriter::packet() const
{
    CORVANE_LOG(logTRACE) << "PayloadWriter::packet( )";
    return UTIL::Packet(m_bytes.data(), m_bytes.size());
}

// Shifts out one byte per round: 0x1234 with width 2 appends 0x34, then 0x12. Width must not
// exceed 8, since a shift by 64 bits or more is undefined.
PayloadWriter& PayloadWriter::little(uint64_t value, unsigned width)
{
    for (unsigned i = 0; i < width; ++i)
        m_bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    return *this;
}

}  // namespace PROTO
}  // namespace Corvane
