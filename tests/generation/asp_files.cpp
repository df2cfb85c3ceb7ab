#include "asp_files.h"

#include "generation_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace Qt::StringLiterals;

QString ansiText(const QString &path)
{
    return QString::fromLatin1(fileBytes(path));
}

void writeFile(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text.toLatin1());
}

QString checked(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return program + u" did not finish"_s;
    return process.exitCode() == 0 ? QString() : QString::fromUtf8(process.readAll());
}
