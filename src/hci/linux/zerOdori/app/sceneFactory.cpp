/*
 * Looks the id up in SceneTable and has the row's own make build the scene; no row gives null.
 */
#include "zerOdori/app/sceneFactory.h"

#include "zerOdori/app/SceneTable.h"

namespace Corvane {
namespace HCI {

CorvaneScene* sceneFactory::constructScene(int sceneId, WindowController* windowController)
{
    const SceneRow* row = SceneTable::row(sceneId);
    return row ? row->make(QString::fromLatin1(row->resourceName), windowController) : nullptr;
}

}  // namespace HCI
}  // namespace Corvane
