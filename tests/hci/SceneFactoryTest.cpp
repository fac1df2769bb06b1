/*
 * Runs one table of ids through the scene factory, handing it the fixture's controller, and checks
 * what comes back: null, or a scene with the expected resource, runtime class and controller whose
 * view is not yet loaded.
 */
#include "support/AppFixture.h"

#include "zerOdori/app/sceneFactory.h"
#include "zerOdori/navigation/GridViewController.h"
#include "zerOdori/navigation/LandingViewController.h"
#include "zerOdori/navigation/TopButtonViewController.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

using Corvane::HCI::CorvaneScene;
using Corvane::HCI::sceneFactory;

class SceneFactoryTest : public Corvane::TEST::AppFixture {};

// Each id builds its class with its interface resource; every id outside 0
// to 13 gives no scene.
TEST_F(SceneFactoryTest, BuildsTheSceneOfEachIdAndNothingElse)
{
    // The null rows take the ids next to the range, -1 and 14, and both ends of int; a scene added
    // as id 14 has to replace that row.
    const struct {
        int id;
        const char* resource;  // null: no scene
        const char* className;
    } cases[] = {
        {0, "LandingView", "Corvane::HCI::LandingViewController"},
        {1, "GridView", "Corvane::HCI::GridViewController"},
        {2, "SingleSheetScene", "Corvane::HCI::SingleSheetScene"},
        {3, "My2SheetScene", "Corvane::HCI::My2SheetScene"},
        {4, "My4SheetScene", "Corvane::HCI::My4SheetScene"},
        {5, "TopButtonView", "Corvane::HCI::TopButtonViewController"},
        {6, "PenStatusView", "Corvane::HCI::PenStatusViewController"},
        {7, "PenBarView", "Corvane::HCI::PenBarViewController"},
        {8, "InactivePenBarView", "Corvane::HCI::InActivePenBarViewController"},
        {9, "EditorScene", "Corvane::HCI::EditorScene"},
        {10, "EditorRibbon", "Corvane::HCI::EditorRibbon"},
        {11, "MetaDataScene", "Corvane::HCI::MetaDataScene"},
        {12, "HelpScene", "Corvane::HCI::HelpScene"},
        {13, "NoPensScene", "Corvane::HCI::NoPensScene"},
        {-1, nullptr, nullptr},
        {14, nullptr, nullptr},
        {INT_MIN, nullptr, nullptr},
        {INT_MAX, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Owns the scene for this pass only, so it is deleted before the next id is built.
        std::unique_ptr<CorvaneScene> scene(sceneFactory::constructScene(c.id, &controller()));
        if (!c.resource) {
            EXPECT_EQ(nullptr, scene);
            continue;
        }
        // Ends the whole test on null, later ids included, because the lines below dereference the
        // scene.
        ASSERT_NE(nullptr, scene);
        EXPECT_EQ(QString(c.resource), scene->resourceName());
        // The meta-object is looked up virtually, so this names the object's own class though the
        // pointer is to the base; a subclass lacking Q_OBJECT would give its parent's name.
        EXPECT_STREQ(c.className, scene->metaObject()->className());
        EXPECT_EQ(&controller(), scene->windowController());
        // Checked last, so it also shows that the reads above load no view.
        EXPECT_FALSE(scene->isViewLoaded()) << "set up only when its view is asked for";
    }
}

}  // namespace
