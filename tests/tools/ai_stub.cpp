/*
 * Runs a Python HTTP stub as a child process and talks to it through files in a shared temporary
 * folder. The script reports its port in one file, takes the reply to give from another and logs
 * the requests it receives in a third. A start that fails leaves the port at 0, which shows as an
 * empty base address.
 */
#include "ai_stub.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

AiStub::AiStub()
{
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.start(QStringLiteral("python3"), {QStringLiteral(PELMORA_AI_STUB_SCRIPT), m_dir.path()});
    if (!m_server.waitForStarted(5000))
        return;
    QFile portFile(m_dir.file(QStringLiteral("port")));
    const QDeadlineTimer deadline(10000);
    // Polls for up to ten seconds, since the process having started does not mean that it has
    // written its port yet.
    while (!portFile.exists() && !deadline.hasExpired())
        QThread::msleep(20);
    if (portFile.open(QIODevice::ReadOnly))
        m_port = portFile.readAll().trimmed().toInt();
}

AiStub::~AiStub()
{
    stop();
}

QString AiStub::baseAddress() const
{
    return m_port ? QStringLiteral("http://127.0.0.1:%1").arg(m_port) : QString();
}

void AiStub::stop()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    // Kills rather than asks, then waits, so the process has normally ended before the folder it
    // uses is removed.
    m_server.kill();
    m_server.waitForFinished(5000);
}

void AiStub::setReply(int status, const QString &body, double delaySeconds)
{
    QFile file(m_dir.file(QStringLiteral("reply.json")));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(QJsonDocument(QJsonObject {{QStringLiteral("status"), status}, {QStringLiteral("body"), body},
                                          {QStringLiteral("delay"), delaySeconds}})
                   .toJson());
}

QList<QJsonObject> AiStub::requests() const
{
    QList<QJsonObject> recorded;
    QFile file(m_dir.file(QStringLiteral("requests.jsonl")));
    if (!file.open(QIODevice::ReadOnly))
        return recorded;
    // One JSON object per line; the newline after the last one yields an empty piece, which is
    // skipped.
    for (const QByteArray &line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            recorded.append(QJsonDocument::fromJson(line).object());
    return recorded;
}

QByteArray AiStub::body(const QJsonObject &request)
{
    // The log carries the body as Base64, so its bytes survive inside JSON whatever they are.
    return QByteArray::fromBase64(request.value(QStringLiteral("body")).toString().toLatin1());
}

bool waitUntil(const std::function<bool()> &done, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired()) {
        // Without running the event loop here, the network replies and timers the condition
        // depends on would not be delivered.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    // Asks once more, so a condition met during the last pass still counts although the deadline
    // has gone by.
    return done();
}
