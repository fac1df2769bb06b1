/*
 * Files marks in a Boost R-tree under the envelope each has when inserted. A query hands back the
 * pointers of the hits in a new list. A mark that moves later keeps its old key until reset() and
 * a new insert().
 */
#include "common/pel/SpatialIndex.h"

#include "common/util/Log.h"

// The tree's headers include a deprecated Boost header of their own.
#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/function_output_iterator.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <utility>

namespace Corvane {
namespace PEL {

namespace bgi = boost::geometry::index;

// A class rather than a typedef, so the header can declare it ahead.
class SpatialIndex::Tree : public bgi::rtree<std::pair<BoundingBox, MarkPtr>, bgi::linear<50, 2>> {
};

SpatialIndex::SpatialIndex() : m_tree(std::make_shared<Tree>())
{
    CORVANE_LOG(UTIL::logTRACE) << "SpatialIndex::SpatialIndex( )";
}

SpatialIndex::~SpatialIndex()
{
    CORVANE_LOG(UTIL::logTRACE) << "SpatialIndex::~SpatialIndex( )";
}

void SpatialIndex::reset()
{
    CORVANE_LOG(UTIL::logTRACE) << "SpatialIndex::reset( )";
    m_tree = std::make_shared<Tree>();
}

void SpatialIndex::insert(const MarkPtr& mark)
{
    CORVANE_ASSERT(mark.get() != 0);
    // Read once, so the box checked is the box filed.
    const BoundingBox envelope = mark->getEnvelope();
    // The tree requires proper boxes; an inverted one is undefined behaviour there.
    if (!isProper(envelope))
        return;
    m_tree->insert(std::make_pair(envelope, mark));
}

MarkSeqPtr SpatialIndex::find(const BoundingBox& box) const
{
    CORVANE_LOG(UTIL::logTRACE) << "SpatialIndex::find( const Corvane::PEL::BoundingBox& )";
    MarkSeqPtr found = std::make_shared<MarkSeq>();
    // Hits arrive in tree order, not in drawing order.
    m_tree->query(bgi::intersects(box),
                  boost::make_function_output_iterator(
                      [&found](const Tree::value_type& entry) { found->push_back(entry.second); }));
    return found;
}

}  // namespace PEL
}  // namespace Corvane
