#pragma once

#include <QString>

#include <stdexcept>

typedef void CURL;

namespace pelmora::platform {

// Where an FTP client goes and who it logs in as. A port of 0 is FTP's usual one.
struct FtpEndpoint
{
    QString host;
    int port = 0;
    QString user;
    QString password;
};

// How long the client waits: for the connection with its login, and on a transfer or an answer
// that has stopped moving. Zero waits for ever.
struct FtpTimeouts
{
    int connectSeconds = 30;
    int stalledSeconds = 60;
};

// A failed connection, login or upload. The text names the server and the remote path, never the
// password.
class FtpError : public std::runtime_error
{
public:
    explicit FtpError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

// An FTP client over libcurl: passive mode, IPv4, no proxy. The credentials go to the server in the
// login, never into a URL. One connection is kept from connect() to disconnect(), and every upload
// in between uses it.
class FtpClient
{
public:
    FtpClient() = default;
    ~FtpClient();
    FtpClient(const FtpClient &) = delete;
    FtpClient &operator=(const FtpClient &) = delete;

    // Takes effect at the next connect.
    void setEndpoint(const FtpEndpoint &endpoint) { m_endpoint = endpoint; }
    const FtpEndpoint &endpoint() const { return m_endpoint; }
    void setTimeouts(const FtpTimeouts &timeouts) { m_timeouts = timeouts; }

    bool connected() const { return m_curl != nullptr; }
    // Connects and logs in; throws FtpError.
    void connect();
    void disconnect();

    // Uploads a local file to a path relative to the login folder ("/" first for a path from the
    // server's root), replacing a remote file of that name. The remote folder must exist. Throws
    // FtpError; a failure leaves the client connected.
    void put(const QString &localFile, const QString &remotePath);

private:
    QString serverName() const;
    void perform(const QString &remotePath, const QString &failure);

    FtpEndpoint m_endpoint;
    FtpTimeouts m_timeouts;
    CURL *m_curl = nullptr;
    char m_errorBuffer[256] = {};
};

} // namespace pelmora::platform
