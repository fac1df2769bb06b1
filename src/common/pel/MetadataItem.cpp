/*
 * Keeps a key and its text as private copies and hands both out by const reference. The key is
 * asserted to be non-empty when an item is built from strings and again when it is read; it has no
 * setter, so only assignment replaces it.
 */
#include "common/pel/MetadataItem.h"

#include "common/util/Log.h"

namespace Corvane {
namespace PEL {

MetadataItem::MetadataItem(const std::string& key, const std::string& content)
    : m_key(key), m_content(content)
{
    CORVANE_LOG(UTIL::logTRACE) << "MetadataItem::MetadataItem( \"" << key << "\", \"" << content
                                << "\" )";
    // Content is not checked and may be empty.
    CORVANE_ASSERT(m_key.length() > 0);
}

MetadataItem::MetadataItem(const MetadataItem& other)
    : m_key(other.m_key), m_content(other.m_content)
{
    CORVANE_LOG(UTIL::logTRACE) << "MetadataItem::MetadataItem( const MetadataItem& )";
}

// Takes over the key too, so an item filed in a MetadataMap must not be assigned one with another
// key.
MetadataItem& MetadataItem::operator=(const MetadataItem& other)
{
    CORVANE_LOG(UTIL::logTRACE) << "MetadataItem::operator=( const MetadataItem& )";
    m_key = other.m_key;
    m_content = other.m_content;
    return *this;
}

MetadataItem::~MetadataItem()
{
    CORVANE_LOG(UTIL::logTRACE) << "MetadataItem::~MetadataItem( )";
}

const std::string& MetadataItem::getKey() const
{
    CORVANE_LOG(UTIL::logTRACE) << "MetadataItem::getKey( ) - returns \"" << m_key << "\"";
    CORVANE_ASSERT(m_key.length() > 0);
    return m_key;
}

// The reference is to the member itself, so a later setContent() shows through it.
const std::string& MetadataItem::getContent() const
{
    CORVANE_LOG(UTIL::logTRACE) << "MetadataItem::getContent( ) - returns \"" << m_content << "\"";
    return m_content;
}

void MetadataItem::setContent(const std::string& content)
{
    CORVANE_LOG(UTIL::logTRACE) << "MetadataItem::setContent( const std::string& )";
    m_content = content;
}

}  // namespace PEL
}  // namespace Corvane
