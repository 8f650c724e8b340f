// The main of every window test: a Qt application without native dialogs,
// on the offscreen platform unless the environment names another.

#include <QApplication>

#include <gtest/gtest.h>

// Under LeakSanitizer: the libraries below Qt that keep their caches until
// exit are named in the suppressions; every other leak fails the test.
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" KALVENTO_LSAN_SUPPRESSIONS;
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
