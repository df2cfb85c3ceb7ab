/*
 * Runs a PHP built-in web server as a child process and talks to it over one libcurl handle, so
 * that cookies carry over from request to request. The constructor picks a port, starts php and
 * waits until the port accepts connections. After that, get and post build the request and hand it
 * to perform, whose two callbacks fill the HttpAnswer. The free functions read one database row
 * and convert between plain text and its URL or HTML forms.
 */
#include "php_site.h"

#include "db/Connection.h"
#include "db/DirectStatement.h"

#include <QProcessEnvironment>
#include <QThread>
#include <QUrl>

#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

sockaddr_in loopback(int port)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

// Binding to port 0 makes the kernel choose an unused port, which getsockname then reads back. The
// probe is closed so that php can bind the same number. The result is 0 if either call fails.
int freePort()
{
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t size = sizeof address;
    int port = 0;
    if (bind(probe, reinterpret_cast<sockaddr *>(&address), size) == 0
        && getsockname(probe, reinterpret_cast<sockaddr *>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    close(probe);
    return port;
}

bool accepts(int port)
{
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(port);
    const bool connected = ::connect(client, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    close(client);
    return connected;
}

// libcurl calls this once per header line, and returning anything but size * count would abort the
// transfer. Names match in any case: "Location: a.php\r\n" is trimmed, loses its first 9
// characters and gives "a.php".
size_t takeHeader(char *data, size_t size, size_t count, void *answer)
{
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    auto *http = static_cast<HttpAnswer *>(answer);
    if (line.toLower().startsWith("location:"))
        http->location = QString::fromUtf8(line.mid(9).trimmed());
    else if (line.toLower().startsWith("set-cookie:"))
        http->cookies << QString::fromUtf8(line.mid(11).trimmed());
    return size * count;
}

size_t appendBody(char *data, size_t size, size_t count, void *body)
{
    static_cast<QByteArray *>(body)->append(data, qsizetype(size * count));
    return size * count;
}

} // namespace

QVariantMap firstRow(const QString &databaseName, const QStringList &params, const QString &sql)
{
    pelmora::db::Connection connection;
    connection.setDatabaseName(databaseName);
    connection.setParams(params);
    QVariantMap values;
    {
        // The inner block destroys the query before the connection it uses is closed.
        pelmora::db::DirectStatement query(connection);
        query.setSql(sql);
        query.execQuery();
        if (query.next()) {
            for (int i = 0; i < query.columnCount(); ++i)
                values.insert(query.columnName(i), query.value(i));
        }
    }
    connection.close();
    return values;
}

QByteArray encodeFields(const FormFields &fields)
{
    QByteArray encoded;
    for (const auto &[name, value] : fields) {
        if (!encoded.isEmpty())
            encoded += '&';
        // Names and values are escaped separately, so the '=' and '&' added here stay the only
        // separators: the field "a b" with value "c&d" becomes "a%20b=c%26d".
        encoded += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return encoded;
}

PhpSite::PhpSite(const QString &root, const QList<std::pair<QString, QString>> &environment)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : environment)
        env.insert(name, value);
    m_php.setProcessEnvironment(env);
    // php writes its request log to standard error; merging the channels lets log() get everything
    // with one readAll.
    m_php.setProcessChannelMode(QProcess::MergedChannels);
    const int port = freePort();
    m_php.start(u"php"_s, {u"-d"_s, u"output_buffering=4096"_s, u"-d"_s, u"memory_limit=128M"_s, u"-d"_s,
                           u"display_errors=1"_s, u"-d"_s, u"html_errors=0"_s, u"-d"_s, u"error_reporting=-1"_s, u"-S"_s,
                           u"127.0.0.1:%1"_s.arg(port), u"-t"_s, root});
    if (!m_php.waitForStarted(10000))
        return;
    // Polls for about 5 seconds at most (100 tries, 50 ms apart) and stops early if php has
    // exited. m_port is set only once a connection succeeds, so started() stays false otherwise.
    for (int tries = 0; tries < 100 && m_php.state() == QProcess::Running; ++tries) {
        if (accepts(port)) {
            m_port = port;
            break;
        }
        QThread::msleep(50);
    }
    m_curl = curl_easy_init();
    curl_easy_setopt(m_curl, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(m_curl, CURLOPT_PROXY, "");
    curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, 60L);
}

PhpSite::~PhpSite()
{
    if (m_curl)
        curl_easy_cleanup(m_curl);
    m_php.kill();
    m_php.waitForFinished(5000);
}

QString PhpSite::log()
{
    // Reading drains the buffer, so each call returns only what php printed since the previous
    // one.
    return QString::fromUtf8(m_php.readAll());
}

QString PhpSite::url(const QString &path) const
{
    // The path is filled in last, so percent escapes in it are not taken for placeholders.
    return u"http://127.0.0.1:%1%2"_s.arg(m_port).arg(path);
}

HttpAnswer PhpSite::get(const QString &path, const FormFields &query)
{
    curl_easy_setopt(m_curl, CURLOPT_HTTPGET, 1L);
    return perform(url(path) + (query.isEmpty() ? QString() : u'?' + QString::fromLatin1(encodeFields(query))));
}

HttpAnswer PhpSite::post(const QString &path, const FormFields &form)
{
    const QByteArray body = encodeFields(form);
    curl_easy_setopt(m_curl, CURLOPT_POST, 1L);
    // The size has to be set before COPYPOSTFIELDS, which uses it to know how many bytes to copy.
    curl_easy_setopt(m_curl, CURLOPT_POSTFIELDSIZE, long(body.size()));
    curl_easy_setopt(m_curl, CURLOPT_COPYPOSTFIELDS, body.constData());
    return perform(url(path));
}

QString PhpSite::formToken()
{
    return QString::fromUtf8(get(u"/token.php"_s).body);
}

void PhpSite::forgetSession()
{
    curl_easy_setopt(m_curl, CURLOPT_COOKIELIST, "ALL");
}

HttpAnswer PhpSite::perform(const QString &address)
{
    HttpAnswer answer;
    const QByteArray encoded = address.toUtf8();
    curl_easy_setopt(m_curl, CURLOPT_URL, encoded.constData());
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, appendBody);
    // These pointers lead into a local variable, so they are set anew for every request.
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &answer.body);
    curl_easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, takeHeader);
    curl_easy_setopt(m_curl, CURLOPT_HEADERDATA, &answer);
    if (curl_easy_perform(m_curl) == CURLE_OK)
        curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &answer.status);
    return answer;
}

QString htmlUnescaped(QString text)
{
    // "&amp;" must come last: "&amp;lt;" then gives "&lt;", while replacing it first would give
    // "<".
    return text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&#039;"), QStringLiteral("'"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}
