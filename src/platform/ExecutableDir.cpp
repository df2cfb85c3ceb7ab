/*
 * Asks Qt for the program's folder once an application object exists, and Linux's /proc/self/exe
 * link before that.
 */
#include "platform/ExecutableDir.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace pelmora::platform {

QString executableDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

} // namespace pelmora::platform
