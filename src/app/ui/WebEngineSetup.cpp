#include "app/ui/WebEngineSetup.h"

#include <QCoreApplication>
#include <QList>
#include <QLoggingCategory>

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
    // The engine's report of its graphics set-up and the pages' console messages are for whoever
    // debugs them (QT_LOGGING_RULES brings them back), not for every start.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false\njs.info=false\njs.debug=false"));
}

} // namespace pelmora::app::ui
