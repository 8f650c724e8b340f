// The main of every window test: a Qt application without native dialogs,
// on the offscreen platform unless the environment names another.

#include <QApplication>

#include <gtest/gtest.h>

// Under AddressSanitizer: Qt's and fontconfig's caches live until exit and
// are no leaks of ours.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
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
