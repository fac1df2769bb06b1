#pragma once

#include "common/util/Export.h"

#include <map>
#include <memory>
#include <string>

namespace Corvane {
namespace PEL {

// One entry of descriptive text: a key that is never empty and its content.
class CORVANE_EXPORT MetadataItem {
public:
    MetadataItem(const std::string& key, const std::string& content);
    MetadataItem(const MetadataItem& other);
    MetadataItem& operator=(const MetadataItem& other);
    virtual ~MetadataItem();

    const std::string& getKey() const;
    const std::string& getContent() const;
    void setContent(const std::string& content);

private:
    std::string m_key;
    std::string m_content;
};

typedef std::shared_ptr<MetadataItem> MetadataItemPtr;
// Keyed by each item's own key, in byte-wise order.
typedef std::map<std::string, MetadataItemPtr> MetadataMap;
typedef std::shared_ptr<MetadataMap> MetadataPtr;

}  // namespace PEL
}  // namespace Corvane
