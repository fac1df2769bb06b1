/*
 * Checks that a metadata item keeps its key while its content can be replaced, that a map filled
 * by those keys lists them in byte order, and that building an item with an empty key aborts.
 */
#include "common/pel/MetadataItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Corvane::PEL;

TEST(MetadataItem, EmptyContentIsValidAndOnlyContentChanges)
{
    MetadataItem item("META-NOTES", "");
    EXPECT_EQ("META-NOTES", item.getKey());
    EXPECT_EQ("", item.getContent());
    item.setContent("x");
    EXPECT_EQ("META-NOTES", item.getKey());
    EXPECT_EQ("x", item.getContent());
}

TEST(MetadataItem, MapOrdersKeysByteWise)
{
    MetadataMap map;
    // Capitals have smaller byte values than small letters, so "name" goes in first but must come
    // out last.
    for (const char* key : {"name", "META-TITLE", "META-DATE"}) {
        MetadataItemPtr item = std::make_shared<MetadataItem>(key, "");
        map[item->getKey()] = item;
    }
    std::vector<std::string> keys;
    for (const auto& entry : map)
        keys.push_back(entry.first);
    EXPECT_EQ((std::vector<std::string>{"META-DATE", "META-TITLE", "name"}), keys);
}

TEST(MetadataItemDeathTest, EmptyKeyStopsTheProgram)
{
    EXPECT_DEATH(MetadataItem("", "content"), "Assertion failed: m_key.length\\(\\) > 0");
}
