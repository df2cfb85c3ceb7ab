#pragma once

#include "support/TempDir.h"

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>

#include <functional>

// A stand-in HTTP server (http_stub_server.py) on a free loopback port, for as long as the object
// lives. It records every request it gets and answers with the reply set last. Given a certificate
// and its key it speaks HTTPS.
class HttpStub
{
public:
    explicit HttpStub(const QString &certificate = {}, const QString &key = {});
    ~HttpStub();

    // "http://127.0.0.1:<port>" ("https" with a certificate); empty when the server did not start.
    QString baseAddress() const;
    int port() const { return m_port; }
    void stop();

    void setReply(int status, const QString &body, double delaySeconds = 0);
    // Each request: "method", "path", "headers" (names in lower case) and "body" (the bytes).
    QList<QJsonObject> requests() const;
    static QByteArray body(const QJsonObject &request);

private:
    TempDir m_dir;
    QProcess m_server;
    int m_port = 0;
    bool m_tls = false;
};

// Runs the event loop until `done` holds or the time is up; returns `done`.
bool waitUntil(const std::function<bool()> &done, int milliseconds = 10000);
