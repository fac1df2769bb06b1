/*
 * Keeps a short queue of drawn sheets in one static deque: put() adds at the back and drops from
 * the front, take() searches by sheet, size, pixels and layer.
 */
#include "zerOdori/drawing/PictureHandOver.h"

#include <algorithm>
#include <utility>

namespace Corvane {
namespace HCI {

std::deque<PictureHandOver::Picture>& PictureHandOver::kept()
{
    static std::deque<Picture> pictures;
    return pictures;
}

void PictureHandOver::put(Picture&& picture)
{
    std::deque<Picture>& pictures = kept();
    pictures.push_back(std::move(picture));
    // The oldest goes first: a fifth picture pushes out the first.
    while (pictures.size() > C_KEPT) {
        pictures.pop_front();
    }
}

bool PictureHandOver::take(const QString& sheetId, const QSizeF& sheetSize, const QSize& pixels,
                           SheetPainter::Layer layer, Picture& picture)
{
    std::deque<Picture>& pictures = kept();
    const auto found = std::find_if(pictures.begin(), pictures.end(), [&](const Picture& p) {
        return p.sheetId == sheetId && p.sheetSize == sheetSize && p.pixels == pixels &&
               p.layer == layer;
    });
    if (found == pictures.end()) {
        return false;
    }
    // Moved out before the erase, which destroys the entry. On a miss the caller's picture is left
    // as it was.
    picture = std::move(*found);
    pictures.erase(found);
    return true;
}

void PictureHandOver::clear()
{
    kept().clear();
}

std::size_t PictureHandOver::count()
{
    return kept().size();
}

}  // namespace HCI
}  // namespace Corvane
