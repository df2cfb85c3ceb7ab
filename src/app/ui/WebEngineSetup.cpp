#include "app/ui/WebEngineSetup.h"

#include <QCoreApplication>
#include <QList>

#include <unistd.h>

namespace pelmora::app::ui {

QByteArray chromiumFlags(const QByteArray &configured, bool runsAsRoot)
{
    const QByteArray noSandbox = "--no-sandbox";
    if (!runsAsRoot || configured.split(' ').contains(noSandbox))
        return configured;
    return configured.trimmed().isEmpty() ? noSandbox : configured + ' ' + noSandbox;
}

void prepareWebEngine()
{
    const char *variable = "QTWEBENGINE_CHROMIUM_FLAGS";
    const QByteArray configured = qgetenv(variable);
    const QByteArray flags = chromiumFlags(configured, geteuid() == 0);
    if (flags != configured)
        qputenv(variable, flags);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

} // namespace pelmora::app::ui
