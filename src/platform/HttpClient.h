#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <stdexcept>
#include <utility>

namespace pelmora::platform {

// A request that could not be made or got no answer: refused connection, time-out, bad certificate,
// an address this client does not go to. The text never holds a header's value.
class HttpError : public std::runtime_error
{
public:
    explicit HttpError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

struct HttpResponse
{
    int status = 0;
    QByteArray body;
};

using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

// An HTTP client over libcurl for one request at a time. It goes to https addresses with the
// server's certificate and name checked; plain http only to a loopback host. Compressed answers
// are inflated. Safe to use from a thread of its own (one client per thread).
class HttpClient
{
public:
    // Time-outs in milliseconds: to connect, and for the whole request once connected.
    void setConnectTimeout(int milliseconds) { m_connectTimeout = milliseconds; }
    void setTimeout(int milliseconds) { m_timeout = milliseconds; }

    // Posts the body with the headers; any status the server answers is a response. Throws
    // HttpError when there is no answer. A header's name or value that holds a line break is refused.
    HttpResponse post(const QString &address, const QByteArray &body, const HttpHeaders &headers) const;

    // Whether the client goes to the address: https, or http to a loopback host.
    static bool acceptsAddress(const QString &address);

private:
    int m_connectTimeout = 60000;
    int m_timeout = 60000;
};

} // namespace pelmora::platform
