#pragma once

#include <atomic>
#include <functional>

class QPainter;
class QRect;

namespace Corvane {
namespace HCI {

// Paints a region of device pixels with a painter whose transform maps those
// pixels to its target (a tile, a band of a picture, a picture whole). It may
// stop early once `cancelled` is set; what it drew is then thrown away. It
// runs on drawing threads, several at once on different targets: it reads
// only what cannot change while it runs.
typedef std::function<void(QPainter& painter, const QRect& region,
                           const std::atomic<bool>& cancelled)>
    RegionDraw;

// A flag that is never set, for a draw that is not to be cancelled.
const std::atomic<bool>& neverCancelled();

}  // namespace HCI
}  // namespace Corvane
