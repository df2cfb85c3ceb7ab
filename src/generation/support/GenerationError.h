#pragma once

#include <QString>

#include <stdexcept>

namespace pelmora::generation {

// A failure of a writer that the user is told about: a file that cannot be saved, a stored name that
// would leave the project's output folder, a project without an output folder.
class GenerationError : public std::runtime_error
{
public:
    explicit GenerationError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace pelmora::generation
