#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

// A test run in a fresh process ends with exit() while its QApplication still
// lives; the font library's cache, which Qt would have released, is then left
// to the leak checker. It is the library's own, not the program's.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

// Every test of the program runs with a QApplication on the offscreen
// platform, so no display is needed.
int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
