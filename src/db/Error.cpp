/*
 * Turns failures into one exception type that carries a message, the server's codes and the text
 * for what(). fromStatus() reads the codes from Firebird's status vector, and connectionLost()
 * later judges by the stored gds code alone. Nonzero codes are what mark an error as the server's.
 */
#include "Error.h"

#include "FirebirdApi.h"

namespace pelmora::db {

namespace {

// What the user reads: a server's text, in English, comes after a sentence that says what failed.
std::string shownText(const QString &message, int sqlCode, long gdsCode)
{
    if (sqlCode == 0 && gdsCode == 0)
        return message.toStdString();
    return (QStringLiteral("Erro no banco de dados:\n") + message).toStdString();
}

} // namespace

Error::Error(const QString &message, int sqlCode, long gdsCode)
    : std::runtime_error(shownText(message, sqlCode, gdsCode))
    , m_message(message)
    , m_sqlCode(sqlCode)
    , m_gdsCode(gdsCode)
{
}

Error::Error(const QString &message, int sqlCode, long gdsCode, const std::string &shown)
    : std::runtime_error(shown)
    , m_message(message)
    , m_sqlCode(sqlCode)
    , m_gdsCode(gdsCode)
{
}

Error Error::withSentence(const QString &sentence) const
{
    // The private constructor skips shownText(), so the generic heading is not added. The codes
    // are kept, so connectionLost() answers as before. The sentence is joined as it is and must
    // bring its own space or line break.
    const QString told = sentence + m_message;
    return Error(told, m_sqlCode, m_gdsCode, told.toStdString());
}

bool Error::connectionLost() const
{
    switch (m_gdsCode) {
    case isc_att_shutdown:
    case isc_shutdown:
    case isc_network_error:
    case isc_net_read_err:
    case isc_net_write_err:
    case isc_lost_db_connection:
        return true;
    default:
        return false;
    }
}

Error Error::fromStatus(const Firebird::IStatus *status)
{
    auto *mutableStatus = const_cast<Firebird::IStatus *>(status);
    char buffer[4096];
    fb::util()->formatStatus(buffer, sizeof buffer, mutableStatus);
    const ISC_STATUS *vector = mutableStatus->getErrors();
    // The vector is a list of tagged entries: the second element is an error code only when the
    // first is isc_arg_gds. Otherwise 0 is stored, which connectionLost() takes as not lost.
    const long gds = (vector[0] == isc_arg_gds) ? static_cast<long>(vector[1]) : 0;
    return Error(QString::fromUtf8(buffer).trimmed(), isc_sqlcode(vector), gds);
}

Error Error::fromException(const Firebird::FbException &exception)
{
    return fromStatus(exception.getStatus());
}

} // namespace pelmora::db
