/*
 * Carries out the login: loads the active users, takes a code or a chosen name with a password,
 * checks them and passes the user's rights to the main window. A code or name becomes the shown
 * user, and the password is checked against that user's row. The methods share the current row of
 * the Usuarios dataset, which must stay on the accepted user until concluirLogin has read the
 * rights and ID from it. Changes, focus moves and the end of the login go out as signals. FormShow
 * has to run first, since it opens the dataset.
 */
#include "app/Login.h"

#include "db/Error.h"
#include "repository/RepositorySchema.h"
#include "designer/FirebirdAsp.h"
#include "platform/AccountName.h"
#include "platform/IniFile.h"
#include "platform/PasswordHash.h"
#include "repository/Dados.h"
#include "shell/SilentStop.h"

#include <QDir>

#include <stdexcept>

namespace pelmora::app {

using namespace Qt::StringLiterals;

namespace {

const QString ActiveUsers = u"SELECT * FROM USUARIOS WHERE ATIVO = 'S' ORDER BY NOME"_s;
const QString UserNotFound = u"Usuário não Encontrado!"_s;
constexpr int AllowedAttempts = 10;
// Cuts both a typed code and one read from user.ini.
constexpr int CodeWidth = 8;

LoginFocus nextInTabOrder(LoginFocus focus)
{
    switch (focus) {
    case LoginFocus::Codigo: return LoginFocus::Nome;
    case LoginFocus::Nome: return LoginFocus::Password;
    case LoginFocus::Password: return LoginFocus::PanelLogar;
    case LoginFocus::PanelLogar: return LoginFocus::PanelLimparSenha;
    case LoginFocus::PanelLimparSenha: return LoginFocus::PanelSair;
    case LoginFocus::PanelSair: return LoginFocus::Codigo;
    }
    return LoginFocus::Codigo;
}

// An empty optional keeps text that is no number apart from the valid number 0: "007" gives 7,
// "abc" and an empty text give nothing.
std::optional<int> userCode(const QString &text)
{
    bool ok = false;
    const int id = text.toInt(&ok);
    return ok ? std::optional<int>(id) : std::nullopt;
}

} // namespace

// Keeps references to the Usuarios dataset and to the user interface, so both must outlive this
// object. The terminate callback may be empty; it is tested before it is called.
Senha::Senha(repository::Dados &dados, shell::UserInterface &ui, std::function<void()> terminate,
             QString settingsFolder)
    : m_usuarios(dados.Usuarios)
    , m_ui(ui)
    , m_terminate(std::move(terminate))
    , m_settingsFolder(std::move(settingsFolder))
{
}

QString Senha::ObtemUsuarioWindows()
{
    const QString name = platform::accountName();
    return name.isEmpty() ? u"Não foi possível obter o nome neste computador..."_s : name;
}

// The users come from the project repository: one that is missing or broken is named, with the way
// to make one.
void Senha::FormShow()
{
    m_usuarios.close();
    m_usuarios.selectSql().setText(ActiveUsers);
    try {
        // The upgrade runs before the query, and an error from either ends in the same message
        // naming the database.
        repository::upgradeRepository(m_usuarios.connection());
        m_usuarios.open();
    } catch (const db::Error &error) {
        throw std::runtime_error(
            u"Não foi possível abrir o repositório de projetos %1 (a linha projeto= do config.ini).\n"
            "Um repositório novo se faz com pelmora-setup --repository <arquivo.fdb> --config <config.ini>; "
            "scripts/run o faz quando falta.\n\n%2"_s
                .arg(QDir::toNativeSeparators(m_usuarios.connection().databaseName()), error.message())
                .toStdString());
    }
    emit changed();
    readUserIni();
}

void Senha::readUserIni()
{
    const platform::IniFile IniUsuario(QDir(m_settingsFolder).filePath(u"user.ini"_s));
    // The entry for the Windows account is tried first, then the general one under main. Without
    // either, the form stays as it is.
    QString code = IniUsuario.readString(u"usuario"_s, ObtemUsuarioWindows(), QString());
    if (code.isEmpty())
        code = IniUsuario.readString(u"main"_s, u"usuario"_s, QString());
    if (code.isEmpty())
        return;

    m_codigo = code.left(CodeWidth);
    emit changed();
    w_CodigoExit();

    m_password = IniUsuario.readString(u"main"_s, u"senha"_s, QString());
    emit changed();
    // Comes after w_CodigoExit, which asks for a focus of its own, so that this request is the one
    // that stands.
    requestFocus(m_password.isEmpty() ? LoginFocus::Password : LoginFocus::PanelLogar);
}

void Senha::setCodigo(const QString &text)
{
    m_codigo = text.left(CodeWidth);
}

bool Senha::locateCodigo()
{
    const std::optional<int> id = userCode(m_codigo);
    return id && m_usuarios.locate(u"ID"_s, *id);
}

// Turns the typed code into the shown user. A refusal leaves m_usuarioMostrado as it was, and
// locateUsuarioMostrado relies on that to notice that the code was not accepted.
void Senha::w_CodigoExit()
{
    if (m_codigo.isEmpty())
        return;
    if (!locateCodigo()) {
        refuse(UserNotFound, LoginFocus::Codigo);
        return;
    }
    if (m_usuarios.fieldByName(u"ATIVO"_s).asString() == u"B"_s) {
        refuse(u"Cadastro de usuário Bloqueado!"_s, LoginFocus::Codigo);
        return;
    }
    m_usuarioMostrado = m_usuarios.fieldByName(u"ID"_s).asInteger();
    emit changed();
    requestFocus(LoginFocus::Password);
}

QList<Senha::ListedUser> Senha::nomes() const
{
    QList<ListedUser> listed;
    if (!m_usuarios.isActive())
        return listed;
    const int id = m_usuarios.fieldByName(u"ID"_s).index();
    const int nome = m_usuarios.fieldByName(u"NOME"_s).index();
    const int rows = m_usuarios.visibleRowCount();
    for (int row = 0; row < rows; ++row)
        listed.append({m_usuarios.valueAt(row, id).toInt(), m_usuarios.valueAt(row, nome).toString()});
    return listed;
}

void Senha::escolherNome(int id)
{
    if (!m_usuarios.locate(u"ID"_s, id))
        return;
    m_usuarioMostrado = id;
    // Keeps the code equal to the shown user, so the password check does not look the code up
    // again.
    m_codigo = QString::number(id);
    emit changed();
}

void Senha::setPassword(const QString &text)
{
    m_password = text;
}

void Senha::moveFocus(LoginFocus target)
{
    if (target == m_focus)
        return;
    const LoginFocus left = m_focus;
    // Set before the code is checked, because w_CodigoExit may request another focus and that
    // request has to win over target.
    m_focus = target;
    if (left == LoginFocus::Codigo)
        w_CodigoExit();
}

void Senha::PanelLogarClick()
{
    if (m_password.isEmpty())
        requestFocus(LoginFocus::Password);
    checkPassword(Path::Logar);
}

void Senha::PanelSairClick()
{
    close(shell::ModalResult::Cancel);
}

void Senha::PanelLimparSenhaClick()
{
    m_password.clear();
    emit changed();
    requestFocus(LoginFocus::Password);
}

void Senha::keyPressed(LoginKey key)
{
    // Remembered because the handling below can move the focus. Enter on PanelLimparSenha with a
    // blank password moves it to PanelSair, yet the click at the end must still be the one that
    // clears the password, not the one that closes the form.
    const LoginFocus receiver = m_focus;
    switch (key) {
    case LoginKey::Escape:
        close(shell::ModalResult::Cancel);
        return;
    case LoginKey::Enter:
        if (m_password.trimmed().isEmpty()) {
            moveFocus(nextInTabOrder(receiver));
        } else {
            // checkPassword returns nothing, so a changed count is how a wrong password is
            // recognised here; the key then goes no further.
            const int attempts = m_vezes;
            checkPassword(Path::Enter);
            if (m_vezes != attempts)
                return;
        }
        break;
    case LoginKey::Other:
        if (receiver == LoginFocus::PanelLogar && !m_password.trimmed().isEmpty())
            checkPassword(Path::OtherKey);
        break;
    }
    if (receiver == LoginFocus::PanelLimparSenha)
        PanelLimparSenhaClick();
    else if (receiver == LoginFocus::PanelSair)
        PanelSairClick();
}

// The password is checked against the user the form shows: a code typed but not yet checked is
// checked first, and without a user shown there is nothing to check against.
bool Senha::locateUsuarioMostrado()
{
    // With user 7 shown and "12" typed, the code is checked now. If 12 is refused, 7 is still
    // shown and the two still differ, so the method gives up without a second message.
    if (!m_codigo.isEmpty() && userCode(m_codigo) != m_usuarioMostrado) {
        w_CodigoExit();
        if (userCode(m_codigo) != m_usuarioMostrado)
            return false;
    }
    // Locating again puts the dataset on the shown user's row, which passwordMatches,
    // checkPassword and logIn then read without searching.
    if (!m_usuarioMostrado || !m_usuarios.locate(u"ID"_s, *m_usuarioMostrado)) {
        refuse(UserNotFound, LoginFocus::Codigo);
        return false;
    }
    return true;
}

// Needs the dataset on the user's row. A stored value that is not in hash form is compared as
// plain text; logIn later replaces it.
bool Senha::passwordMatches() const
{
    const QString stored = m_usuarios.fieldByName(u"SENHA"_s).asString();
    if (platform::isPasswordHash(stored))
        return platform::verifyPassword(stored, m_password);
    return stored == m_password;
}

// The path tells what triggered the check. A wrong password counts on each path, but OtherKey
// leaves the typed text in place. The user's state is looked at only after the password has
// matched.
void Senha::checkPassword(Path path)
{
    if (!locateUsuarioMostrado())
        return;
    if (!passwordMatches()) {
        countWrongPassword();
        if (path != Path::OtherKey) {
            m_password.clear();
            emit changed();
        }
        requestFocus(LoginFocus::Password);
        return;
    }

    const QString ativo = m_usuarios.fieldByName(u"ATIVO"_s).asString();
    if (ativo == u"N"_s) {
        error(path == Path::Logar ? u"Usuário Desativado. Você não tem mais acesso ao sistema."_s
                                  : u"Usuário Desativado"_s);
        return;
    }
    if (ativo == u"B"_s) {
        if (path == Path::Logar)
            error(u"Usuário Bloqueado. Você não tem mais acesso ao sistema#"_s);
        else if (path == Path::Enter)
            error(u"Usuário Bloqueado. Você não tem mais acesso ao sistema"_s);
        return;
    }
    // Enter also wants the code to be the exact text of the ID: for user 7, "7" logs in and "007"
    // does not, though both locate the same row. OtherKey does not log in.
    if (path == Path::Logar || (path == Path::Enter && m_codigo == m_usuarios.fieldByName(u"ID"_s).asString()))
        logIn();
}

void Senha::countWrongPassword()
{
    ++m_vezes;
    const bool lastAttempt = m_vezes >= AllowedAttempts;
    if (lastAttempt) {
        error(u"Senha Bloqueada. Entre em contato com com o Adminsitrador do Sistema"_s);
        if (m_terminate)
            m_terminate();
    }
    // The first wrong password reports 9 left. The tenth reports 0 after the blocking message, and
    // then the form closes as cancelled.
    error(u"Senha Invalida. restam %1 vezes"_s.arg(AllowedAttempts - m_vezes));
    if (lastAttempt)
        close(shell::ModalResult::Cancel);
}

// A password still stored in clear is rewritten in the protected form. A row the repository refuses
// to take back (an older row without its required columns) keeps its clear value until a later
// login: the user is logged in all the same.
void Senha::logIn()
{
    if (!platform::isPasswordHash(m_usuarios.fieldByName(u"SENHA"_s).asString())) {
        m_usuarios.edit();
        m_usuarios.fieldByName(u"SENHA"_s).setValue(platform::hashPassword(m_password));
        try {
            m_usuarios.post();
        } catch (const db::Error &) {
            // Leaves the edit state and drops the refused value, so the row can still be read
            // after the login.
            m_usuarios.cancel();
        }
    }
    close(shell::ModalResult::Ok);
}

void Senha::refuse(const QString &message, LoginFocus focus)
{
    error(message);
    requestFocus(focus);
}

// Moves the focus on the form's own account and announces it. Unlike moveFocus it does not check
// the code, so w_CodigoExit can call it without starting itself again.
void Senha::requestFocus(LoginFocus target)
{
    m_focus = target;
    emit focusRequested(target);
}

void Senha::close(shell::ModalResult result)
{
    // Stored before the signal, so a receiver already finds the result. Closing does not end the
    // calling method.
    m_modalResult = result;
    emit finished(result);
}

void Senha::error(const QString &message)
{
    m_ui.showMessage(shell::MessageKind::Error, message);
}

// Pairs a rights column of USUARIOS with the menu item it governs. Both are looked up by these
// names in concluirLogin, so renaming a column or control means changing it here.
const QList<MenuRight> &menuRights()
{
    static const QList<MenuRight> rights = {
        {u"DOMINIO"_s, u"CadastrodeDominios1"_s},      {u"LINGUAGENS"_s, u"ConversordeLinguagens1"_s},
        {u"MENUJAVASCRIPT"_s, u"CadastrodeFunes1"_s},  {u"USUARIOS"_s, u"CadastrodeUsurios1"_s},
        {u"CONFIGURACAO"_s, u"ConfiguraodoSistema1"_s}, {u"CRIARPAGINA"_s, u"CriarNovaPgina1"_s},
    };
    return rights;
}

QString concluirLogin(designer::FirebirdAsp &window, shell::ModalResult result, const std::function<void()> &terminate)
{
    if (result != shell::ModalResult::Ok) {
        if (terminate)
            terminate();
        // The code below assumes an accepted login and its user row, so it relies on this call not
        // returning.
        shell::silentStop();
    }
    const db::Dataset &usuarios = window.dados().Usuarios;
    // Exactly "S" enables an item; another value, or an empty one, disables it.
    for (const MenuRight &right : menuRights())
        window.controls().button(right.menuItem).setEnabled(usuarios.fieldByName(right.column).asString() == u"S"_s);
    window.setCodusuario(usuarios.fieldByName(u"ID"_s).asString());
    return u"BotaoAbrirProjeto"_s;
}

} // namespace pelmora::app
