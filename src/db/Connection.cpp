/*
 * Opens, creates and drops Firebird databases and runs the transactions on them, with the server
 * calls wrapped in fb::guarded. Handles are made late: asking a transaction for its handle starts
 * it, which in turn opens the connection. Transactions enter themselves in their connection's
 * list, so closing it can end them one by one, and an end first makes the clients let go of their
 * cursors and statements. Attaching, closing, dropping and rolling back report to
 * ReusedReads::written; a commit does not.
 */
#include "Connection.h"

#include "DirectStatement.h"
#include "Error.h"
#include "FirebirdApi.h"
#include "ReusedReads.h"

#include <algorithm>
#include <optional>

namespace pelmora::db {

using namespace Firebird;

Transaction::Transaction(Connection &connection)
    : m_connection(&connection)
{
    connection.m_transactions.push_back(this);
}

Transaction::~Transaction()
{
    try {
        if (inTransaction())
            end(true);
    } catch (const Error &) {
        // nothing sensible is left to do with a transaction that cannot end while it goes away
    }
    // Needed for a transaction that is not running: end() was not called for it, yet the cache may
    // hold statements under it.
    m_connection->m_statementCache.release(*this);
    auto &list = m_connection->m_transactions;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Transaction::start()
{
    if (m_handle)
        return;
    IAttachment *attachment = m_connection->attachment();
    fb::guarded([&] {
        fb::Status status;
        // Read committed with record versions reads the last committed version of a row that
        // another transaction is changing; nowait makes a lock conflict fail at once instead of
        // blocking.
        const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                     isc_tpb_rec_version, isc_tpb_nowait};
        m_handle = attachment->startTransaction(&status, sizeof tpb, tpb);
    });
}

ITransaction *Transaction::handle()
{
    start();
    return m_handle;
}

void Transaction::commitRetaining()
{
    if (!m_handle)
        return;
    fb::guarded([&] {
        fb::Status status;
        m_handle->commitRetaining(&status);
    });
}

void Transaction::rollbackRetaining()
{
    if (!m_handle)
        return;
    fb::guarded([&] {
        fb::Status status;
        m_handle->rollbackRetaining(&status);
    });
    // Rows read earlier may contain the changes just undone, so this counts as a write for kept
    // reads.
    ReusedReads::written();
}

void Transaction::commit()
{
    end(true);
}

void Transaction::rollback()
{
    end(false);
}

void Transaction::end(bool commit)
{
    // The loop runs over a copy, so a client that adds or removes itself while letting go does not
    // upset it. Clients are released even when no transaction was started.
    const auto clients = m_clients;
    for (ConnectionClient *client : clients)
        client->releaseHandles();
    m_connection->m_statementCache.release(*this);
    if (!m_handle)
        return;
    fb::guarded([&] {
        fb::Status status;
        if (commit)
            m_handle->commit(&status);
        else
            m_handle->rollback(&status);
    });
    // A successful end frees the interface, so the pointer is only forgotten. If the call throws,
    // the handle stays and the transaction still counts as running; close() then uses abandon().
    m_handle = nullptr;
    if (!commit)
        ReusedReads::written();
}

void Transaction::abandon()
{
    if (m_handle)
        m_handle->release();
    m_handle = nullptr;
}

void Transaction::addClient(ConnectionClient *client)
{
    if (std::find(m_clients.begin(), m_clients.end(), client) == m_clients.end())
        m_clients.push_back(client);
}

void Transaction::removeClient(ConnectionClient *client)
{
    m_clients.erase(std::remove(m_clients.begin(), m_clients.end(), client), m_clients.end());
}

Connection::Connection()
    : m_params({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=")})
    , m_defaultTransaction(std::make_unique<Transaction>(*this))
{
}

Connection::~Connection()
{
    try {
        close();
    } catch (const Error &) {
        // the attachment is gone with the process's handle; nothing to report to
    }
    m_defaultTransaction.reset();
}

void Connection::setDatabaseName(const QString &name)
{
    // The same name leaves an open connection alone. Another name closes it first, and if that
    // throws, the old name stays.
    if (name == m_databaseName)
        return;
    close();
    m_databaseName = name;
}

void Connection::setParams(const QStringList &lines)
{
    m_params = lines;
}

void Connection::setParam(int line, const QString &text)
{
    while (m_params.size() <= line)
        m_params.append(QString());
    m_params[line] = text;
}

QString Connection::paramValue(const QString &name) const
{
    for (const QString &line : m_params) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Lines without "=" or starting with it are skipped. Only the first "=" divides, so
        // "password=a=b" gives "a=b", and the first line with the name wins.
        if (equals > 0 && line.left(equals).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return QString();
}

void Connection::setSqlDialect(int dialect)
{
    if (dialect < 1 || dialect > 3)
        throw Error(QStringLiteral("Dialeto SQL inválido: %1").arg(dialect));
    m_dialect = dialect;
}

void Connection::setCharacterSet(const QString &name)
{
    m_characterSet = name;
}

QByteArray Connection::buildDpb(bool forCreate, int pageSize) const
{
    return fb::guarded([&] {
        fb::Status status;
        IXpbBuilder *dpb = fb::util()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
        const QByteArray user = paramValue(QStringLiteral("user_name")).toUtf8();
        const QByteArray password = paramValue(QStringLiteral("password")).toUtf8();
        const QString roleName = paramValue(QStringLiteral("sql_role_name"));
        QString charSet = paramValue(QStringLiteral("lc_ctype"));
        // A "lc_ctype" parameter line goes before m_characterSet.
        if (charSet.isEmpty())
            charSet = m_characterSet;
        if (!user.isEmpty())
            dpb->insertString(&status, isc_dpb_user_name, user.constData());
        if (!password.isEmpty())
            dpb->insertString(&status, isc_dpb_password, password.constData());
        if (!roleName.isEmpty())
            dpb->insertString(&status, isc_dpb_sql_role_name, roleName.toUtf8().constData());
        if (!charSet.isEmpty())
            dpb->insertString(&status, isc_dpb_lc_ctype, charSet.toUtf8().constData());
        dpb->insertInt(&status, isc_dpb_sql_dialect, m_dialect);
        if (forCreate) {
            dpb->insertInt(&status, isc_dpb_page_size, pageSize);
            if (!charSet.isEmpty())
                dpb->insertString(&status, isc_dpb_set_db_charset, charSet.toUtf8().constData());
        }
        // The builder owns its buffer, so the bytes are copied out before dispose().
        QByteArray buffer(reinterpret_cast<const char *>(dpb->getBuffer(&status)),
                          static_cast<qsizetype>(dpb->getBufferLength(&status)));
        dpb->dispose();
        return buffer;
    });
}

void Connection::open()
{
    if (m_attachment)
        return;
    if (m_databaseName.trimmed().isEmpty())
        throw Error(QStringLiteral("Nome do banco de dados não informado"));
    const QByteArray dpb = buildDpb(false, 0);
    const QByteArray name = m_databaseName.toUtf8();
    fb::guarded([&] {
        fb::Status status;
        m_attachment = fb::provider()->attachDatabase(&status, name.constData(), static_cast<unsigned>(dpb.size()),
                                                      reinterpret_cast<const unsigned char *>(dpb.constData()));
    });
    ReusedReads::written();
}

void Connection::createDatabase(int pageSize)
{
    close();
    const QByteArray dpb = buildDpb(true, pageSize);
    const QByteArray name = m_databaseName.toUtf8();
    fb::guarded([&] {
        fb::Status status;
        m_attachment = fb::provider()->createDatabase(&status, name.constData(), static_cast<unsigned>(dpb.size()),
                                                      reinterpret_cast<const unsigned char *>(dpb.constData()));
    });
    ReusedReads::written();
}

void Connection::dropDatabase()
{
    // Dropping is a call on an attachment, so a closed connection is opened first. Pending work is
    // rolled back, as it would be lost anyway.
    IAttachment *attachment = this->attachment();
    for (Transaction *transaction : m_transactions)
        transaction->end(false);
    m_statementCache.clear();
    fb::guarded([&] {
        fb::Status status;
        attachment->dropDatabase(&status);
    });
    m_attachment = nullptr;
    ReusedReads::written();
}

void Connection::close()
{
    if (!m_attachment)
        return;
    // A connection the server has ended cannot commit or detach; its handles go all the same, so
    // that the next use opens it again.
    std::optional<Error> failure;
    // Each transaction has its own try, so that one failure does not keep the others from
    // committing. The first error is remembered and later ones do not replace it.
    for (Transaction *transaction : m_transactions) {
        try {
            transaction->end(true);
        } catch (const Error &error) {
            failure = failure.value_or(error);
            transaction->abandon();
        }
    }
    m_statementCache.clear();
    ReusedReads::written();
    IAttachment *attachment = m_attachment;
    // Cleared before the detach, so the connection counts as closed whatever the server answers.
    m_attachment = nullptr;
    try {
        fb::guarded([&] {
            fb::Status status;
            attachment->detach(&status);
        });
    } catch (const Error &error) {
        failure = failure.value_or(error);
        attachment->release();
    }
    // Thrown last, when the handles are gone: the caller gets the error, but isConnected() is
    // already false.
    if (failure)
        throw *failure;
}

IAttachment *Connection::attachment()
{
    open();
    return m_attachment;
}

QStringList Connection::tableNames()
{
    DirectStatement query(*this);
    // A null system flag counts as 0, a user table; RDB$VIEW_BLR is filled only for views.
    query.setSql(QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS "
                                "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL "
                                "ORDER BY RDB$RELATION_NAME"));
    query.execQuery();
    QStringList names;
    while (query.next())
        names.append(query.value(0).toString().trimmed());
    return names;
}

} // namespace pelmora::db
