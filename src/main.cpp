// Pelmora: the designer and code generator.

#include "app/Startup.h"
#include "app/ui/QtDesktop.h"
#include "app/ui/QtTranslations.h"
#include "app/ui/WebEngineSetup.h"
#include "shell/ui/QtUserInterface.h"

#include <QApplication>
#include <QCommandLineParser>

#include <exception>

using namespace pelmora;

int main(int argc, char *argv[])
{
    // Qt WebEngine wants its set-up made before the application object exists, so this stays
    // first.
    app::ui::prepareWebEngine();
    QApplication application(argc, argv);
    app::ui::installQtTranslations(application);

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption quitAfterStart(QStringLiteral("quit-after-start"),
                                            QStringLiteral("Fecha a janela principal logo depois de abri-la, sem pedir o login."));
    parser.addOption(quitAfterStart);
    // process() ends the program itself after --help or an unknown option, so nothing below runs
    // then.
    parser.process(application);

    // Declared outside the try block because the handler still needs it, when program and desktop
    // are already destroyed.
    shell::ui::QtUserInterface ui;
    try {
        app::Program program(ui);
        app::ui::QtDesktop desktop(ui);
        desktop.setQuitAfterStart(parser.isSet(quitAfterStart));
        return program.run(desktop);
    } catch (const std::exception &error) {
        // Qt's toStdString() yields UTF-8, so messages built with it are read back the same way.
        ui.showErrorDialog(QString::fromUtf8(error.what()));
        return 1;
    }
}
