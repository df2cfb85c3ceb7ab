#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <utility>

typedef void CURL;

// An answer of the site: status (0 when there was none), the Location header as sent, and the body.
struct HttpAnswer
{
    long status = 0;
    QString location;
    QStringList cookies; // the Set-Cookie headers as sent
    QByteArray body;
};

using FormFields = QList<std::pair<QString, QString>>;

// `php -S` on a free loopback port serving a folder, with output buffering and PHP's default memory
// limit as a deployed site has them (the generated pages send headers after their byte-order mark)
// and every PHP notice shown in the page. Requests go through one client that keeps the session cookie.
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
    // The session's form token, as the edit page's forms post it.
    QString formToken();

private:
    HttpAnswer perform(const QString &url);
    QString url(const QString &path) const;

    QProcess m_php;
    int m_port = 0;
    CURL *m_curl = nullptr;
};

// The first row of a statement over the database, read on a connection of its own that is closed
// before it returns (the embedded engine lets one process at a time have the database open); empty
// when there is no row.
QVariantMap firstRow(const QString &databaseName, const QStringList &params, const QString &sql);

// The text of HTML content or an attribute value: the character references htmlspecialchars writes
// turned back into their characters.
QString htmlUnescaped(QString text);

// Encodes fields as a query string or form body.
QByteArray encodeFields(const FormFields &fields);
