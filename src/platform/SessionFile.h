#pragma once

#include <QString>
#include <QStringList>

namespace pelmora::platform {

class ProtectedSecret;

// What the main window keeps of one run for the next: the two database paths and passwords of the
// transfer workbench and the state of a few panels, tabs and boxes.
struct Session
{
    QString sourcePath;          // w_Path
    QString destinationPath;     // w_BancoDados
    QString sourcePassword;      // w_Senha1
    QString destinationPassword; // w_Senha2
    bool paginaWebShown = false; // tab TabGeraFuncoes ("Pagina Web")
    bool panel46Shown = false;
    bool panel24Shown = false;
    bool contarRegistro = false; // CheckBox6 ("Contar Registro da Origem")
    bool bancoProjeto = false;   // BancoAsp ("Banco Projeto")
    bool funcoesShown = false;   // tab TabFuncoes ("Funções")

    friend bool operator==(const Session &, const Session &) = default;
};

// The session file ULTIMAENTRADA.TXT: eleven lines in the ANSI code page, one value each, in the
// order of Session with the fixed line 4 between the passwords and the flags. A flag is "S" or "N".
// The passwords are written protected; a password line in clear, as earlier versions wrote it, is
// read as the password itself.
class SessionFile
{
public:
    static inline const QString FileName = QStringLiteral("ULTIMAENTRADA.TXT");
    // Line 4 is written as this text and never read.
    static inline const QString ObsoleteLine =
        QStringLiteral("Não Existe mais - Esta no Arquivo de Configuração");

    SessionFile(QString path, const platform::ProtectedSecret &secret);

    QString path() const { return m_path; }

    // Reads the file into `session`. Each line the file has replaces its value: a flag is set only
    // by exactly "S". A missing file, or a line the file does not reach, leaves the value as it was.
    // A protected password that cannot be opened (the key was lost or replaced) becomes empty; the
    // result then holds a message for the user about it.
    QStringList read(Session &session) const;

    // Replaces the file with the session's eleven lines. Throws std::runtime_error when the
    // passwords cannot be protected or the file cannot be written; an existing file then stays.
    void write(const Session &session) const;

private:
    QString readPassword(const QString &line, const QString &whichDatabase, QStringList &messages) const;

    QString m_path;
    const platform::ProtectedSecret &m_secret;
};

} // namespace pelmora::platform
