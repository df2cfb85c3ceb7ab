#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>

#include <utility>

typedef void CURL;

// An answer of the site: status (0 when there was none), the Location header as sent, and the body.
struct HttpAnswer
{
    long status = 0;
    QString location;
    QByteArray body;
};

using FormFields = QList<std::pair<QString, QString>>;

// `php -S` on a free loopback port serving a folder, with output buffering as a deployed site has it
// (the generated pages send headers after their byte-order mark) and every PHP notice shown in the
// page. Requests go through one client that keeps the session cookie.
class PhpSite
{
public:
    PhpSite(const QString &root, const QList<std::pair<QString, QString>> &environment);
    ~PhpSite();
    PhpSite(const PhpSite &) = delete;
    PhpSite &operator=(const PhpSite &) = delete;

    bool started() const { return m_port > 0; }
    // What php printed: its start-up failure or its request log.
    QString log();

    HttpAnswer get(const QString &path, const FormFields &query = {});
    HttpAnswer post(const QString &path, const FormFields &form);
    // Forgets the session cookie.
    void forgetSession();

private:
    HttpAnswer perform(const QString &url);
    QString url(const QString &path) const;

    QProcess m_php;
    int m_port = 0;
    CURL *m_curl = nullptr;
};

// The text of HTML content or an attribute value: the character references htmlspecialchars writes
// turned back into their characters.
QString htmlUnescaped(QString text);

// Encodes fields as a query string or form body.
QByteArray encodeFields(const FormFields &fields);
