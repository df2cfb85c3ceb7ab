#pragma once

#include "app/ui/WebEngineSetup.h"

#include <QApplication>

// The application object a widget test needs, made once for the whole test program.
inline void ensureWidgetApplication()
{
    if (qApp)
        return;
    pelmora::app::ui::prepareWebEngine();
    static int argc = 1;
    static char name[] = "pelmora-widget-test";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
}
