#pragma once

#include <QString>
#include <stdexcept>

namespace Firebird {
class IStatus;
class FbException;
}

namespace pelmora::db {

// An error of the data layer. Errors raised by the server keep Firebird's own status text and codes;
// errors of the layer itself (a required field left empty, an unknown field) carry a text of ours
// and no server code. What it says to the user (what()) is the message, after "Erro no banco de
// dados:" and a line break when the server raised it; a caller that knows what failed puts its own
// sentence there instead (withSentence).
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message, int sqlCode = 0, long gdsCode = 0);

    QString message() const { return m_message; }
    int sqlCode() const { return m_sqlCode; }
    long gdsCode() const { return m_gdsCode; }
    // Whether the server said that the attachment is gone (ended by an administrator, the database
    // shut down, the network lost): nothing more can be asked on it.
    bool connectionLost() const;

    // The same error, told after the caller's sentence in place of the generic one: message() and
    // what() both start with the sentence.
    Error withSentence(const QString &sentence) const;

    // Builds the error from a failed Firebird call.
    static Error fromStatus(const Firebird::IStatus *status);
    static Error fromException(const Firebird::FbException &exception);

private:
    Error(const QString &message, int sqlCode, long gdsCode, const std::string &shown);

    QString m_message;
    int m_sqlCode;
    long m_gdsCode;
};

} // namespace pelmora::db
