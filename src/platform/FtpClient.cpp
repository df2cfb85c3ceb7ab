/*
 * Uploads files through one libcurl handle, whose presence is what connected() reports. connect()
 * sets the options for the whole session and logs in without moving a file; put() switches the
 * same handle to uploading, so libcurl can reuse the open login. Both end in perform(), which
 * builds the address, runs the transfer and turns a failure into an FtpError.
 */
#include "platform/FtpClient.h"

#include "platform/CurlLibrary.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QUrl>

#include <curl/curl.h>

namespace pelmora::platform {

using namespace Qt::StringLiterals;

namespace {

// libcurl takes a return of 0 for the end of the file, so a read error has to abort instead, or a
// cut-off file would pass for a whole one.
size_t readFromFile(char *buffer, size_t size, size_t count, void *file)
{
    const qint64 read = static_cast<QFile *>(file)->read(buffer, qint64(size * count));
    return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
}

} // namespace

FtpClient::~FtpClient()
{
    disconnect();
}

QString FtpClient::serverName() const
{
    return m_endpoint.port > 0 ? u"%1:%2"_s.arg(m_endpoint.host).arg(m_endpoint.port) : m_endpoint.host;
}

void FtpClient::connect()
{
    if (connected())
        return;
    initialiseCurl();
    m_curl = curl_easy_init();
    if (!m_curl)
        throw FtpError(u"Falha no FTP com %1: o cliente não pôde ser iniciado"_s.arg(serverName()));
    const QByteArray user = m_endpoint.user.toUtf8();
    const QByteArray password = m_endpoint.password.toUtf8();
    // libcurl copies the strings set below but keeps only a pointer to this buffer, which is
    // therefore a member and not a local.
    curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_errorBuffer);
    curl_easy_setopt(m_curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(m_curl, CURLOPT_IPRESOLVE, long(CURL_IPRESOLVE_V4));
    curl_easy_setopt(m_curl, CURLOPT_FTP_USE_EPSV, 0L);
    curl_easy_setopt(m_curl, CURLOPT_PROXY, "");
    curl_easy_setopt(m_curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(m_curl, CURLOPT_PORT, long(m_endpoint.port));
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, long(m_timeouts.connectSeconds));
    curl_easy_setopt(m_curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(m_timeouts.stalledSeconds));
    // Less than 1 byte per second for stalledSeconds, 60 by default, ends the transfer; zero
    // seconds turns the check off.
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, m_timeouts.stalledSeconds > 0 ? 1L : 0L);
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, long(m_timeouts.stalledSeconds));
    curl_easy_setopt(m_curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(m_curl, CURLOPT_PASSWORD, password.constData());
    // No data is asked for, so the first perform() only connects and logs in.
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    try {
        perform(QString(), u"a conexão falhou"_s);
    } catch (const FtpError &) {
        // Without this the handle would remain and connected() would be true after a failed login.
        disconnect();
        throw;
    }
}

void FtpClient::disconnect()
{
    if (!m_curl)
        return;
    curl_easy_cleanup(m_curl);
    // The null pointer makes a second call, such as the destructor's, do nothing.
    m_curl = nullptr;
}

void FtpClient::put(const QString &localFile, const QString &remotePath)
{
    if (!connected())
        throw FtpError(u"Falha no FTP com %1: o cliente não está conectado"_s.arg(serverName()));
    QFile file(localFile);
    if (!file.open(QIODevice::ReadOnly))
        throw FtpError(u"Falha no FTP com %1: não foi possível abrir o arquivo local %2 (%3)"_s.arg(
            serverName(), QDir::toNativeSeparators(localFile), file.errorString()));
    // Undoes the setting connect() left on the handle.
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(m_curl, CURLOPT_APPEND, 0L);
    curl_easy_setopt(m_curl, CURLOPT_READFUNCTION, readFromFile);
    curl_easy_setopt(m_curl, CURLOPT_READDATA, &file);
    curl_easy_setopt(m_curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
    // The file is a local, so the handle must let go of it on a throw as well as on a normal
    // return.
    const auto forgetFile = qScopeGuard([this] { curl_easy_setopt(m_curl, CURLOPT_READDATA, nullptr); });
    perform(remotePath, u"o envio de %1 falhou"_s.arg(remotePath));
}

void FtpClient::perform(const QString &remotePath, const QString &failure)
{
    QUrl url;
    url.setScheme(u"ftp"_s);
    url.setHost(m_endpoint.host);
    // libcurl reads the path after the first slash as relative to the login folder: "a/b.wml"
    // stays below it, while "/a/b.wml" gives "//a/b.wml" and starts at the root.
    url.setPath(u'/' + remotePath);
    const QByteArray address = url.toEncoded();
    curl_easy_setopt(m_curl, CURLOPT_URL, address.constData());
    // Emptied first, so that a failure for which libcurl writes no text does not show an earlier
    // one.
    m_errorBuffer[0] = '\0';
    const CURLcode result = curl_easy_perform(m_curl);
    if (result == CURLE_OK)
        return;
    const QString detail = m_errorBuffer[0] ? QString::fromUtf8(m_errorBuffer) : QString::fromUtf8(curl_easy_strerror(result));
    throw FtpError(u"Falha no FTP com %1: %2 (%3)"_s.arg(serverName(), failure, detail));
}

} // namespace pelmora::platform
