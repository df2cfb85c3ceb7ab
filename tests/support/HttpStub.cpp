/*
 * Runs a Python script as a child process and talks to it through files in a temporary directory:
 * the script's port and recorded requests are read from there, and the reply to give is written
 * there. The constructor blocks until the port is known or the start has failed, so the address
 * can be used at once.
 */
#include "HttpStub.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

HttpStub::HttpStub(const QString &certificate, const QString &key)
    : m_tls(!certificate.isEmpty())
{
    QStringList arguments = {QStringLiteral(PELMORA_HTTP_STUB_SCRIPT), m_dir.path()};
    if (m_tls)
        arguments << certificate << key;
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.start(QStringLiteral("python3"), arguments);
    if (!m_server.waitForStarted(5000))
        return;
    QFile portFile(m_dir.file(QStringLiteral("port")));
    // waitForFinished(20) is also the pause between two looks at the port file. On each failure
    // m_port stays 0, which makes baseAddress empty.
    const QDeadlineTimer deadline(10000);
    // A server that ends (a script error) ends the wait.
    while (!portFile.exists() && !deadline.hasExpired())
        if (m_server.waitForFinished(20))
            return;
    if (portFile.open(QIODevice::ReadOnly))
        m_port = portFile.readAll().trimmed().toInt();
}

HttpStub::~HttpStub()
{
    // Runs before the members are destroyed, so the process has been killed before its directory
    // goes.
    stop();
}

QString HttpStub::baseAddress() const
{
    return m_port ? QStringLiteral("%1://127.0.0.1:%2").arg(m_tls ? QStringLiteral("https") : QStringLiteral("http")).arg(m_port)
                  : QString();
}

void HttpStub::stop()
{
    // Makes a second call harmless, such as the destructor's after a test has stopped the server.
    // The port is kept, so baseAddress still gives the old address.
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.kill();
    m_server.waitForFinished(5000);
}

void HttpStub::setReply(int status, const QString &body, double delaySeconds)
{
    QFile file(m_dir.file(QStringLiteral("reply.json")));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(QJsonDocument(QJsonObject {{QStringLiteral("status"), status}, {QStringLiteral("body"), body},
                                          {QStringLiteral("delay"), delaySeconds}})
                   .toJson());
}

QList<QJsonObject> HttpStub::requests() const
{
    QList<QJsonObject> recorded;
    QFile file(m_dir.file(QStringLiteral("requests.jsonl")));
    // No file means no request has been recorded yet, which gives an empty list.
    if (!file.open(QIODevice::ReadOnly))
        return recorded;
    // The newline after the last record leaves an empty piece at the end, which is skipped.
    for (const QByteArray &line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            recorded.append(QJsonDocument::fromJson(line).object());
    return recorded;
}

QByteArray HttpStub::body(const QJsonObject &request)
{
    // The record carries the body in Base64, since JSON text cannot hold arbitrary bytes.
    return QByteArray::fromBase64(request.value(QStringLiteral("body")).toString().toLatin1());
}

bool waitUntil(const std::function<bool()> &done, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents returns early when nothing is pending; the sleep keeps the loop from
        // spinning.
        QThread::msleep(5);
    }
    // Asks once more, so a condition met during the last round still counts after the time is up.
    // The function must therefore bear repeated calls.
    return done();
}
