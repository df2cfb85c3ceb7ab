/*
 * Maps a session to a text file whose lines are known by position alone. Writing fills a list by
 * line index, protects the two passwords, encodes the lines as Windows-1252 and replaces the file
 * as a whole. Reading splits the text and copies the lines it finds into the caller's session. A
 * SecretError over a password becomes a user message when reading, but passes to the caller when
 * writing.
 */
#include "platform/SessionFile.h"

#include "platform/ProtectedSecret.h"
#include "platform/Windows1252.h"

#include <QFile>
#include <QSaveFile>

#include <stdexcept>
#include <utility>

namespace pelmora::platform {

namespace {

// The values are line positions counted from 0, and LineCount follows from them as 11. Inserting
// or reordering entries changes how files already written are read.
enum Line {
    SourcePath,
    DestinationPath,
    SourcePassword,
    DestinationPassword,
    Obsolete,
    PaginaWeb,
    Panel46,
    Panel24,
    ContarRegistro,
    BancoProjeto,
    Funcoes,
    LineCount
};

const QString Yes = QStringLiteral("S");
const QString No = QStringLiteral("N");

// The lines of a text file as the platform's string lists split them: at CR LF, LF or CR, with no
// empty line after a final break.
QStringList splitLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    QString normalised = text;
    // CR LF is reduced first, or each pair would become two breaks. "A", CR LF, "B", CR thus gives
    // two lines; only one final break is dropped, so a second one leaves an empty line.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (normalised.endsWith(u'\n'))
        normalised.chop(1);
    return normalised.split(u'\n');
}

void readFlag(const QStringList &lines, Line line, bool &flag)
{
    if (line < lines.size())
        flag = lines.at(line) == Yes;
}

const QString &flagText(bool flag)
{
    return flag ? Yes : No;
}

} // namespace

SessionFile::SessionFile(QString path, const platform::ProtectedSecret &secret)
    : m_path(std::move(path))
    , m_secret(secret)
{
}

QStringList SessionFile::read(Session &session) const
{
    QFile file(m_path);
    // A file that exists but cannot be opened is treated like a missing one: the session keeps its
    // values and no message results.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = splitLines(platform::fromWindows1252(file.readAll()));

    QStringList messages;
    const auto has = [&](Line line) { return line < lines.size(); };
    if (has(SourcePath))
        session.sourcePath = lines.at(SourcePath);
    if (has(DestinationPath))
        session.destinationPath = lines.at(DestinationPath);
    if (has(SourcePassword))
        session.sourcePassword = readPassword(lines.at(SourcePassword), QStringLiteral("origem"), messages);
    if (has(DestinationPassword))
        session.destinationPassword =
            readPassword(lines.at(DestinationPassword), QStringLiteral("destino"), messages);
    readFlag(lines, PaginaWeb, session.paginaWebShown);
    readFlag(lines, Panel46, session.panel46Shown);
    readFlag(lines, Panel24, session.panel24Shown);
    readFlag(lines, ContarRegistro, session.contarRegistro);
    readFlag(lines, BancoProjeto, session.bancoProjeto);
    readFlag(lines, Funcoes, session.funcoesShown);
    return messages;
}

// Gives an empty password and adds a message when the line cannot be opened, so that reading goes
// on with the remaining lines.
QString SessionFile::readPassword(const QString &line, const QString &whichDatabase,
                                  QStringList &messages) const
{
    // A line without the protected prefix gives no value, and value_or then takes the line itself
    // as the password. ExposedKeyFileError derives from SecretError, so its handler has to come
    // first to be reached.
    try {
        return m_secret.unprotect(line).value_or(line);
    } catch (const platform::ExposedKeyFileError &error) {
        messages.append(QStringLiteral("A senha do banco de dados de %1 guardada em %2 não foi aberta: o arquivo de "
                                       "chave %3 pode ser lido por outros usuários ou pertence a outro usuário. "
                                       "Deixe-o legível somente pelo seu dono e digite a senha novamente.")
                            .arg(whichDatabase, FileName, error.keyFile()));
        return {};
    } catch (const platform::SecretError &) {
        messages.append(QStringLiteral("A senha do banco de dados de %1 guardada em %2 não pôde ser aberta: "
                                       "a chave de proteção desta conta foi perdida ou trocada. "
                                       "Digite a senha novamente.")
                            .arg(whichDatabase, FileName));
        return {};
    }
}

void SessionFile::write(const Session &session) const
{
    QStringList lines(LineCount);
    lines[SourcePath] = session.sourcePath;
    lines[DestinationPath] = session.destinationPath;
    // protect can throw, and both calls come before the file is opened, so trouble with the key
    // leaves the existing file untouched.
    lines[SourcePassword] = m_secret.protect(session.sourcePassword);
    lines[DestinationPassword] = m_secret.protect(session.destinationPassword);
    lines[Obsolete] = ObsoleteLine;
    lines[PaginaWeb] = flagText(session.paginaWebShown);
    lines[Panel46] = flagText(session.panel46Shown);
    lines[Panel24] = flagText(session.panel24Shown);
    lines[ContarRegistro] = flagText(session.contarRegistro);
    lines[BancoProjeto] = flagText(session.bancoProjeto);
    lines[Funcoes] = flagText(session.funcoesShown);

    // The conversion writes '?' for a character the code page lacks. Protected passwords are ASCII
    // by now, so their original characters survive it.
    QByteArray bytes;
    for (const QString &line : std::as_const(lines))
        bytes += platform::toWindows1252(line) + "\r\n";

    // QSaveFile writes to a temporary file that takes the real name only at commit, so a failure
    // at any step of the chain keeps the former file. Permissions are narrowed before the first
    // byte is written.
    QSaveFile file(m_path);
    // The file holds the protected passwords: only its owner reads it.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(bytes) != bytes.size() || !file.commit()) {
        throw std::runtime_error(QStringLiteral("Não foi possível gravar %1: %2")
                                     .arg(m_path, file.errorString())
                                     .toStdString());
    }
}

} // namespace pelmora::platform
