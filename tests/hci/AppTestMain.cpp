#include "zerOdori/drawing/DrawingThreads.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

// Every test of the program runs with a QApplication on the offscreen
// platform, so no display is needed; the drawing threads end before it.
int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    Corvane::HCI::DrawingThreads::shutdown();
    return status;
}
