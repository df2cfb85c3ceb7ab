// pelmora-setup: makes a new project repository with its first administrator and the config.ini
// that points the designer at it.

#include "db/Error.h"
#include "platform/PasswordHash.h"
#include "repository/RepositorySchema.h"
#include "setup/AdminPassword.h"
#include "setup/ConfigFile.h"
#include "setup/FirstAdministrator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <iostream>
#include <stdexcept>

using namespace pelmora;

namespace {

// Removes the new repository again unless the whole set-up went through, so that it can be rerun.
class RemoveOnFailure
{
public:
    explicit RemoveOnFailure(QString path) : m_path(std::move(path)) {}
    ~RemoveOnFailure()
    {
        // Also runs while an exception unwinds runSetup, after the connection local to
        // createFirstAdministrator is gone. A failed removal is not reported.
        if (!m_dismissed)
            QFile::remove(m_path);
    }
    // A copy would have its own m_dismissed and could delete the repository after the original was
    // dismissed.
    RemoveOnFailure(const RemoveOnFailure &) = delete;
    RemoveOnFailure &operator=(const RemoveOnFailure &) = delete;

    void dismiss() { m_dismissed = true; }

private:
    QString m_path;
    bool m_dismissed = false;
};

// Returns the cleaned path given for `option`, or throws with `what` naming the file in the
// message. An omitted option reads as an empty value and fails the first check. "/srv/a/../b.fdb"
// comes back as "/srv/b.fdb".
QString newFilePath(const QCommandLineParser &parser, const QCommandLineOption &option, const QString &what)
{
    const QString path = parser.value(option);
    if (path.isEmpty())
        throw std::runtime_error(QStringLiteral("Informe o caminho do %1 (--%2).")
                                     .arg(what, option.names().constFirst())
                                     .toStdString());
    if (!QDir::isAbsolutePath(path))
        throw std::runtime_error(QStringLiteral("O caminho do %1 deve ser absoluto: %2").arg(what, path).toStdString());
    if (QFileInfo::exists(path))
        throw std::runtime_error(
            QStringLiteral("O %1 já existe e não será substituído: %2").arg(what, path).toStdString());
    return QDir::cleanPath(path);
}

// The order limits what a failure leaves behind. The password comes first, because an empty or
// mismatched one throws before any file exists. The config file comes last, so it is not written
// for a repository without its administrator.
void runSetup(const QString &repositoryPath, const QString &configPath)
{
    const QString passwordHash = platform::hashPassword(setup::adminPassword());
    repository::createRepository(repositoryPath);
    // Created only after createRepository has returned, so a failure inside that call does not
    // make the guard delete whatever is at the path.
    RemoveOnFailure cleanUp(repositoryPath);
    setup::createFirstAdministrator(repositoryPath, passwordHash);
    setup::writeConfigFile(configPath, repositoryPath);
    cleanUp.dismiss();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelmora-setup"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Cria o repositório de projetos do Pelmora, o primeiro administrador e o config.ini.\n"
                       "A senha do administrador vem de PELMORA_ADMIN_PASSWORD ou é pedida no terminal."));
    parser.addHelpOption();
    const QCommandLineOption repositoryOption(QStringLiteral("repository"),
                                              QStringLiteral("Caminho absoluto do novo repositório (.fdb)."),
                                              QStringLiteral("arquivo"));
    const QCommandLineOption configOption(QStringLiteral("config"),
                                          QStringLiteral("Caminho absoluto do novo config.ini."),
                                          QStringLiteral("arquivo"));
    parser.addOptions({repositoryOption, configOption});
    // Handles --help and unknown options itself by ending the process, so the code below sees only
    // a successful parse.
    parser.process(app);

    try {
        // Both paths are checked before runSetup, so a missing --config is reported before the
        // password is asked for.
        const QString repositoryPath = newFilePath(parser, repositoryOption, QStringLiteral("repositório"));
        const QString configPath = newFilePath(parser, configOption, QStringLiteral("config.ini"));
        runSetup(repositoryPath, configPath);
        std::cout << QStringLiteral("Repositório criado: %1\nAdministrador: usuário 1\nConfiguração: %2\n")
                         .arg(repositoryPath, configPath)
                         .toStdString();
        return 0;
    } catch (const db::Error &error) {
        std::cerr << error.message().toStdString() << std::endl;
    } catch (const std::exception &error) {
        std::cerr << error.what() << std::endl;
    }
    // Reached only after a handler above has printed its error; success returns 0 inside the try.
    return 1;
}
