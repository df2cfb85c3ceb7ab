#include "setup/ConfigFile.h"

#include <QFile>

#include <stdexcept>

namespace pelmora::setup {

void writeConfigFile(const QString &configPath, const QString &repositoryPath)
{
    // UTF-8 with a byte-order mark, so that a path outside the ANSI code page reads back whole.
    const QByteArray text = QByteArray("\xEF\xBB\xBF")
                          + QStringLiteral("[main]\n"
                                           "usuario=SYSDBA\n"
                                           "senha=\n"
                                           "projeto=%1\n"
                                           "externo=nao\n")
                                .arg(repositoryPath)
                                .toUtf8();
    QFile file(configPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw std::runtime_error(
            QStringLiteral("Não foi possível criar %1: %2").arg(configPath, file.errorString()).toStdString());
    // The file may come to hold the repository's password: only its owner reads it.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || file.write(text) != text.size()
        || !file.flush()) {
        const QString reason = file.errorString();
        file.remove();
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar %1: %2").arg(configPath, reason).toStdString());
    }
}

} // namespace pelmora::setup
