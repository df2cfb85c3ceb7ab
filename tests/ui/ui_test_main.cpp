// Widget tests need the application object, made as the program makes it. They run offscreen,
// also when the test runner lists them.

#include "app/ui/QtTranslations.h"
#include "app/ui/WebEngineSetup.h"

#include <QApplication>
#include <QTemporaryFile>

#include <gtest/gtest.h>

namespace {

// A test made with a screen size (PELMORA_TEST_SCREEN, "1366x768") runs on an offscreen screen of that
// size, as a window maximized on a small laptop has it.
void useTestScreen(QTemporaryFile &config)
{
#ifdef PELMORA_TEST_SCREEN
    const QStringList size = QStringLiteral(PELMORA_TEST_SCREEN).split(u'x');
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen" || !config.open())
        return;
    config.write(QStringLiteral(R"({"screens": [{"name": "tela", "x": 0, "y": 0, "width": %1, "height": %2, )"
                                R"("logicalDpiX": 96, "logicalDpiY": 96, "dpr": 1}]})")
                     .arg(size.at(0), size.at(1))
                     .toUtf8());
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
#else
    Q_UNUSED(config);
#endif
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryFile screenConfig;
    useTestScreen(screenConfig);
    pelmora::app::ui::prepareWebEngine();
    QApplication application(argc, argv);
    pelmora::app::ui::installQtTranslations(application);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
