/*
 * Sends one POST per call over a libcurl handle that is made and freed inside the call. post()
 * puts the address through acceptsAddress() and checks the headers, and throws HttpError before
 * anything is sent if either is refused. Any status the server answers, 404 or 500 included, comes
 * back as a response.
 */
#include "platform/HttpClient.h"

#include "platform/CurlLibrary.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QUrl>

#include <curl/curl.h>

namespace pelmora::platform {

using namespace Qt::StringLiterals;

namespace {

// libcurl hands over the body in pieces. Returning another number than it passed would abort the
// transfer.
size_t appendToBody(char *data, size_t size, size_t count, void *body)
{
    static_cast<QByteArray *>(body)->append(data, qsizetype(size * count));
    return size * count;
}

bool isLoopback(const QString &host)
{
    // The whole 127 block counts as this computer. The anchors keep out host names that merely
    // begin like such an address.
    static const QRegularExpression ipv4Loopback(u"^127\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}$"_s);
    return host.compare(u"localhost"_s, Qt::CaseInsensitive) == 0 || host == u"::1"_s
           || ipv4Loopback.match(host).hasMatch();
}

// A line break would start another header line, and a zero byte would cut the text short where
// libcurl reads it as a C string.
bool holdsLineBreak(const QByteArray &text)
{
    return text.contains('\r') || text.contains('\n') || text.contains('\0');
}

} // namespace

bool HttpClient::acceptsAddress(const QString &address)
{
    // Strict parsing refuses a malformed address that QUrl's tolerant mode would try to repair.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == u"https"_s || (scheme == u"http"_s && isLoopback(url.host()));
}

HttpResponse HttpClient::post(const QString &address, const QByteArray &body, const HttpHeaders &headers) const
{
    const QString host = QUrl(address).host();
    if (!acceptsAddress(address))
        throw HttpError(u"O endereço %1 não é aceito: use https (http só para este computador)"_s.arg(address));
    initialiseCurl();
    CURL *curl = curl_easy_init();
    if (!curl)
        throw HttpError(u"O cliente HTTP não pôde ser iniciado"_s);
    curl_slist *list = nullptr;
    // Set up before the loop, which may throw halfway. The list is captured by reference because
    // appending changes it.
    const auto cleanUp = qScopeGuard([&] {
        curl_slist_free_all(list);
        curl_easy_cleanup(curl);
    });
    for (const auto &[name, value] : headers) {
        if (holdsLineBreak(name) || holdsLineBreak(value) || name.contains(':'))
            throw HttpError(u"Um cabeçalho da requisição a %1 contém caracteres inválidos"_s.arg(host));
        list = curl_slist_append(list, QByteArray(name + ": " + value).constData());
    }

    char errorBuffer[CURL_ERROR_SIZE] = {};
    HttpResponse response;
    const QByteArray url = address.toUtf8();
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its time-outs, which do not suit a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(m_connectTimeout));
    // libcurl counts this limit from the start of the request, so connecting uses up part of it.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(m_timeout));
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl does not copy the body, so the caller's bytes must last until the transfer ends. The
    // size is given separately because the body may hold zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendToBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);

    const CURLcode result = curl_easy_perform(curl);
    if (result != CURLE_OK) {
        const QString detail = errorBuffer[0] ? QString::fromUtf8(errorBuffer) : QString::fromUtf8(curl_easy_strerror(result));
        throw HttpError(u"A requisição a %1 falhou: %2"_s.arg(host, detail));
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = int(status);
    return response;
}

} // namespace pelmora::platform
