/*
 * Drives the login form against a database through a scripted user interface and compares the
 * messages, focus, modal result and failure counter it leaves. Tests that need users add them
 * first, then show the form, pick a user by name or code, set a password and trigger the check by
 * a click or a key. messages() holds what was shown so far in the whole test, and committed()
 * reads a value back from the database by SQL. The closing tests go one step on: concluirLogin
 * takes the modal result and hands the current user, with their rights, to the main window.
 */
#include "users_fixture.h"

#include "app/Login.h"
#include "platform/PasswordHash.h"
#include "repository/RepositoryFilters.h"
#include "shell/SilentStop.h"

using namespace pelmora;
using namespace pelmora::app;
using shell::ModalResult;
using Shown = ScriptedUserInterface::Shown;

namespace {

// Expected both when a code is left that matches no listed user and when the check runs with
// nobody shown.
const QString NotFound = QStringLiteral("Usuário não Encontrado!");

// The number is what remains after the failure being reported, so the first wrong password gives
// invalid(9), which reads "restam 9 vezes".
QString invalid(int left)
{
    return QStringLiteral("Senha Invalida. restam %1 vezes").arg(left);
}

} // namespace

class LoginTest : public RepositoryTest
{
protected:
    // The login form as the main window's first showing opens it.
    std::unique_ptr<Senha> showLogin()
    {
        // The callback stores the message count instead of a flag, so a test can tell between
        // which two messages the end was requested. It captures the fixture, so the form must not
        // outlive the test body.
        auto senha = std::make_unique<Senha>(*dados, ui, [this] { terminatedAfter = messages().size(); }, dir.path());
        // Called by hand, since no window shows the form here. The user list, the pre-filled
        // fields and the starting focus are checked only after this call.
        senha->FormShow();
        return senha;
    }

    // The number of messages shown when the program was asked to end; -1 while it was not.
    qsizetype terminatedAfter = -1;
};

TEST_F(LoginTest, EveryWrongPasswordCountsDownAndTheTenthEndsTheProgram)
{
    const int ana = addUser(QStringLiteral("Ana"), QStringLiteral("certa"));
    auto senha = showLogin();
    senha->escolherNome(ana);

    // Attempt n leaves 10 - n: the first entry belongs to attempt 1 and the closing 0 to attempt
    // 10.
    const int left[] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    for (int attempt = 1; attempt <= 10; ++attempt) {
        SCOPED_TRACE(attempt);
        // Has to be set again on every pass, because a failed click empties the password.
        senha->setPassword(QStringLiteral("errada"));
        // Taken before the click, so that mid(before) below yields only the messages of this
        // attempt.
        const qsizetype before = messages().size();
        senha->PanelLogarClick();

        QList<Shown> expected;
        // The tenth failure shows two messages, and the order matters: the block comes first, then
        // the usual countdown with 0 left.
        if (attempt == 10)
            expected.append(errorMessage(QStringLiteral("Senha Bloqueada. Entre em contato com com o Adminsitrador do Sistema")));
        expected.append(errorMessage(invalid(left[attempt - 1])));
        EXPECT_EQ(messages().mid(before), expected);
        EXPECT_EQ(senha->vezes(), attempt);
        EXPECT_TRUE(senha->password().isEmpty());
        EXPECT_EQ(senha->focus(), LoginFocus::Password);
        // Up to the ninth failure the form stays open and nothing asks the program to end.
        if (attempt < 10) {
            EXPECT_EQ(terminatedAfter, -1);
            EXPECT_EQ(senha->modalResult(), ModalResult::None);
        }
    }
    // Nine attempts with one message each and the block message make 10 when the end is requested.
    // The countdown message follows, so the total is 11 and 11 - 1 = 10.
    EXPECT_EQ(terminatedAfter, messages().size() - 1) << "the end is asked for between the two messages";
    EXPECT_EQ(senha->modalResult(), ModalResult::Cancel);
    // Ana is the only user added, so the query without a WHERE clause reads her row.
    EXPECT_EQ(committed(QStringLiteral("SELECT SENHA FROM USUARIOS")).toString(), QStringLiteral("certa"))
        << "the block leaves the user's row alone";
}

// One stored password, one typed password and whether the pair logs in.
struct PasswordCase
{
    const char *name;
    // True when the stored text goes through hashPassword before it is saved, false when it is
    // saved as plain text.
    bool hashed;
    QString stored;
    // The text "<stored>" is a marker that the test replaces with the value actually saved, which
    // for a hashed case is known only at run time.
    QString typed;
    bool logsIn;
};

// GoogleTest finds this overload by argument type and prints the case name in failures. Without it
// the struct would appear as raw bytes.
void PrintTo(const PasswordCase &c, std::ostream *out)
{
    *out << c.name;
}

class LoginPasswordTest : public LoginTest, public testing::WithParamInterface<PasswordCase>
{
};

TEST_P(LoginPasswordTest, ThePasswordIsComparedExactly)
{
    const PasswordCase &c = GetParam();
    const QString stored = c.hashed ? platform::hashPassword(c.stored) : c.stored;
    const int ana = addUser(QStringLiteral("Ana"), stored);
    auto senha = showLogin();
    senha->escolherNome(ana);
    // For the marker, the saved hash itself is typed as the password. It must be refused, or
    // reading the table would be enough to log in.
    senha->setPassword(c.typed == QStringLiteral("<stored>") ? stored : c.typed);
    senha->PanelLogarClick();

    EXPECT_EQ(senha->modalResult(), c.logsIn ? ModalResult::Ok : ModalResult::None);
    // Success shows nothing. A refusal is the first failure on a new form, hence 9 left.
    EXPECT_EQ(messages(), c.logsIn ? QList<Shown>() : QList<Shown> {errorMessage(invalid(9))});
}

// The refused pairs differ by case or by one trailing blank, so neither case folding nor trimming
// may slip into the comparison. LegacyEmpty logs in with an empty password because the click does
// compare it, unlike Enter on a blank password. The lambda builds the test names, which GoogleTest
// requires to be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Passwords, LoginPasswordTest,
    testing::Values(PasswordCase {"Hashed", true, QStringLiteral("Segredo"), QStringLiteral("Segredo"), true},
                    PasswordCase {"HashedOtherCase", true, QStringLiteral("Segredo"), QStringLiteral("segredo"), false},
                    PasswordCase {"HashedTypedAsStored", true, QStringLiteral("Segredo"), QStringLiteral("<stored>"), false},
                    PasswordCase {"Legacy", false, QStringLiteral("Segredo"), QStringLiteral("Segredo"), true},
                    PasswordCase {"LegacyOtherCase", false, QStringLiteral("Segredo"), QStringLiteral("SEGREDO"), false},
                    PasswordCase {"LegacyTrailingBlank", false, QStringLiteral("Segredo"), QStringLiteral("Segredo "), false},
                    PasswordCase {"LegacyEmpty", false, QString(), QString(), true}),
    [](const testing::TestParamInfo<PasswordCase> &info) { return std::string(info.param.name); });

TEST_F(LoginTest, ALegacyPasswordIsRewrittenProtectedAndVerifiedNextTime)
{
    const int ana = addUser(QStringLiteral("Ana"), QStringLiteral("velha"));
    auto first = showLogin();
    first->escolherNome(ana);
    first->setPassword(QStringLiteral("velha"));
    first->PanelLogarClick();
    // Stops here on failure, because the rewrite checked below is expected only after a successful
    // login.
    ASSERT_EQ(first->modalResult(), ModalResult::Ok);

    const QString stored = committed(QStringLiteral("SELECT SENHA FROM USUARIOS")).toString();
    EXPECT_TRUE(platform::isPasswordHash(stored)) << stored.toStdString();
    EXPECT_TRUE(platform::verifyPassword(stored, QStringLiteral("velha")));
    // Saving the new hash must not move the dataset off the user, since concluirLogin later takes
    // the user from the current row.
    EXPECT_EQ(dados->Usuarios.fieldByName(QStringLiteral("ID")).asInteger(), ana) << "the user stays current";

    // A new form makes the second login go through the hash now stored, where the first compared
    // plain text.
    auto next = showLogin();
    next->escolherNome(ana);
    next->setPassword(QStringLiteral("velha"));
    next->PanelLogarClick();
    EXPECT_EQ(next->modalResult(), ModalResult::Ok);
    // The same string as before shows that a password already hashed is not written again.
    EXPECT_EQ(committed(QStringLiteral("SELECT SENHA FROM USUARIOS")).toString(), stored);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(LoginTest, AnOlderRowThatCannotBeSavedStillLogsIn)
{
    // Inserted by SQL instead of addUser, with only four columns filled. The ID is given as 0 yet
    // the form finds the user under code 1, so the test relies on the database numbering the row
    // itself.
    seed(QStringLiteral("INSERT INTO USUARIOS (ID, NOME, SENHA, ATIVO) VALUES (0, 'Antigo', 'velha', 'S');\n"));
    auto senha = showLogin();
    senha->setCodigo(QStringLiteral("1"));
    // Runs the code edit's exit handler directly, which looks up the user for the typed code.
    senha->w_CodigoExit();
    senha->setPassword(QStringLiteral("velha"));
    senha->PanelLogarClick();

    EXPECT_EQ(senha->modalResult(), ModalResult::Ok);
    // The failed save must be abandoned: a dataset left in edit state would carry the pending
    // change into whatever uses it next.
    EXPECT_EQ(dados->Usuarios.state(), db::DataSetState::Browse);
    // The plain password stays in the table, so the rewrite is optional and the login does not
    // depend on it.
    EXPECT_EQ(committed(QStringLiteral("SELECT SENHA FROM USUARIOS")).toString(), QStringLiteral("velha"));
}

TEST_F(LoginTest, OnlyActiveUsersAreListedOrFoundByCode)
{
    const int ana = addUser(QStringLiteral("Ana"), QStringLiteral("a"));
    // The third argument is the active state: "B" and "N" keep a user out of the list, while users
    // added without it count as active.
    const int bruno = addUser(QStringLiteral("Bruno"), QStringLiteral("b"), QStringLiteral("B"));
    addUser(QStringLiteral("Carla"), QStringLiteral("c"), QStringLiteral("N"));
    const int aline = addUser(QStringLiteral("Aline"), QStringLiteral("d"));
    auto senha = showLogin();

    // Aline was added last but comes first, so the list is ordered by name and not by ID.
    EXPECT_EQ(senha->nomes(), (QList<Senha::ListedUser> {{aline, QStringLiteral("Aline")}, {ana, QStringLiteral("Ana")}}));

    // The lookup happens when focus leaves the code edit, so the test enters it, types and moves
    // away. Bruno exists but is blocked, and gets the same answer as an unknown code, with focus
    // pulled back to the edit.
    senha->moveFocus(LoginFocus::Codigo);
    senha->setCodigo(QString::number(bruno));
    senha->moveFocus(LoginFocus::Nome);
    EXPECT_EQ(messages(), QList<Shown> {errorMessage(NotFound)});
    EXPECT_EQ(senha->focus(), LoginFocus::Codigo);
    EXPECT_FALSE(senha->usuarioMostrado());

    senha->setCodigo(QString::number(ana));
    senha->moveFocus(LoginFocus::Nome);
    EXPECT_EQ(senha->usuarioMostrado(), ana);
    EXPECT_EQ(senha->focus(), LoginFocus::Password) << "a known code sends the user on to the password";
}

TEST_F(LoginTest, EnterWithABlankPasswordMovesOnWithoutCounting)
{
    const int ana = addUser(QStringLiteral("Ana"), QStringLiteral("a"));
    auto senha = showLogin();
    senha->escolherNome(ana);
    senha->moveFocus(LoginFocus::Password);
    // Three blanks count as no password for Enter: focus goes on to the login panel, nothing is
    // compared and the failure counter stays at 0.
    senha->setPassword(QStringLiteral("   "));
    senha->keyPressed(LoginKey::Enter);

    EXPECT_EQ(senha->focus(), LoginFocus::PanelLogar);
    EXPECT_EQ(senha->vezes(), 0);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(senha->modalResult(), ModalResult::None);
}

// A user settings file and the state in which the form must open after reading it.
struct UserIniCase
{
    const char *name;
    QString ini; // "%1" stands for the session's account name
    QString codigo;
    // Empty when the file leads to no user being shown.
    std::optional<int> mostrado;
    QString password;
    LoginFocus focus;
};

void PrintTo(const UserIniCase &c, std::ostream *out)
{
    *out << c.name;
}

class LoginUserIniTest : public LoginTest, public testing::WithParamInterface<UserIniCase>
{
};

TEST_P(LoginUserIniTest, PreFillsTheCodeAndPassword)
{
    // The cases name users by the fixed codes 1 and 2, so Ana must be added before Bia and both
    // must be the first users in the table.
    const UserIniCase &c = GetParam();
    addUser(QStringLiteral("Ana"), QStringLiteral("a"));
    addUser(QStringLiteral("Bia"), QStringLiteral("b"));
    // The account name is filled in at run time, so the test works under whichever account runs
    // it. The copy is needed because replace changes the string in place and the parameter is
    // const.
    writeUserIni(QString(c.ini).replace(QStringLiteral("%1"), Senha::ObtemUsuarioWindows()));
    auto senha = showLogin();

    EXPECT_EQ(senha->codigo(), c.codigo);
    EXPECT_EQ(senha->usuarioMostrado(), c.mostrado);
    EXPECT_EQ(senha->password(), c.password);
    EXPECT_EQ(senha->focus(), c.focus);
    EXPECT_TRUE(messages().isEmpty());
}

// An entry for the account under [usuario] beats the one under [main], and an entry for another
// account is ignored. Focus lands on the first thing still missing: the code, then the password,
// then the login panel when both are filled. A password without a code is not taken over.
INSTANTIATE_TEST_SUITE_P(
    UserIni, LoginUserIniTest,
    testing::Values(UserIniCase {"AccountEntryWins", QStringLiteral("[usuario]\r\n%1=2\r\n[main]\r\nusuario=1\r\n"),
                                 QStringLiteral("2"), 2, QString(), LoginFocus::Password},
                    UserIniCase {"MainWhenTheAccountHasNone",
                                 QStringLiteral("[usuario]\r\noutra.conta=2\r\n[main]\r\nusuario=1\r\nsenha=a\r\n"),
                                 QStringLiteral("1"), 1, QStringLiteral("a"), LoginFocus::PanelLogar},
                    UserIniCase {"NoCodeNoPreFill", QStringLiteral("[main]\r\nsenha=a\r\n"), QString(), std::nullopt,
                                 QString(), LoginFocus::Codigo}),
    [](const testing::TestParamInfo<UserIniCase> &info) { return std::string(info.param.name); });

TEST_F(LoginTest, ThePasswordIsCheckedAgainstTheUserShown)
{
    const int ana = addUser(QStringLiteral("Ana"), QStringLiteral("ana"));
    const int bia = addUser(QStringLiteral("Bia"), QStringLiteral("bia"));
    auto senha = showLogin();

    // Nobody shown yet: the first listed user is current, but nobody is checked.
    senha->setPassword(QStringLiteral("ana"));
    senha->PanelLogarClick();
    EXPECT_EQ(messages(), QList<Shown> {errorMessage(NotFound)});
    EXPECT_EQ(senha->vezes(), 0);

    // A code typed for nobody.
    senha->escolherNome(ana);
    // Typing over the code separates it from the name chosen before. The click goes by the code,
    // finds nobody and sends focus back there, and Ana's correct password does not help.
    senha->setCodigo(QStringLiteral("99"));
    senha->setPassword(QStringLiteral("ana"));
    senha->PanelLogarClick();
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(messages().last(), errorMessage(NotFound));
    // Checks that find no user are not wrong passwords and use up no attempt.
    EXPECT_EQ(senha->vezes(), 0);
    EXPECT_EQ(senha->focus(), LoginFocus::Codigo);

    // Another user's code typed over the name, the code edit not left yet.
    senha->setCodigo(QString::number(bia));
    // Ana's password is tried against Bia's code. The click has to look the code up itself, and
    // the 9 left confirms that the two refusals before were not counted.
    senha->setPassword(QStringLiteral("ana"));
    senha->PanelLogarClick();
    EXPECT_EQ(messages().last(), errorMessage(invalid(9)));
    EXPECT_EQ(senha->usuarioMostrado(), bia);

    senha->setPassword(QStringLiteral("bia"));
    senha->PanelLogarClick();
    ASSERT_EQ(senha->modalResult(), ModalResult::Ok);
    // After Ok the function returns this name and stores the user's ID in the window. The empty
    // last argument is the place where the cancelling test passes its termination callback.
    EXPECT_EQ(concluirLogin(*window, senha->modalResult(), {}), QStringLiteral("BotaoAbrirProjeto"));
    EXPECT_EQ(window->codusuario(), QString::number(bia));
}

// The three ways to trigger the check: a click on the login panel, Enter, and some other key while
// the login panel has focus.
enum class Path { Logar, Enter, OtherKeyOnLogar };

struct RefusalCase
{
    const char *name;
    Path path;
    // "N" for a deactivated user, "B" for a blocked one.
    QString ativo;
    QString message; // empty: nothing is shown
};

void PrintTo(const RefusalCase &c, std::ostream *out)
{
    *out << c.name;
}

class LoginRefusalTest : public LoginTest, public testing::WithParamInterface<RefusalCase>
{
};

// The list holds only active users; a state changed after the list was read still refuses.
TEST_P(LoginRefusalTest, ARightPasswordOfAnInactiveUserIsRefused)
{
    const RefusalCase &c = GetParam();
    const int id = addUser(QStringLiteral("Nadia"), QStringLiteral("n"), c.ativo);
    auto senha = showLogin();
    // The form has read its list by now. Reopening the dataset with a query that has no filter on
    // the active state brings the inactive user into reach, as if the state had changed while the
    // form was open.
    dados->Usuarios.close();
    dados->Usuarios.selectSql().setText(QStringLiteral("SELECT * FROM USUARIOS ORDER BY NOME"));
    dados->Usuarios.open();

    senha->moveFocus(LoginFocus::Nome);
    senha->escolherNome(id);
    senha->setPassword(QStringLiteral("n"));
    switch (c.path) {
    case Path::Logar:
        senha->PanelLogarClick();
        break;
    case Path::Enter:
        senha->keyPressed(LoginKey::Enter);
        break;
    case Path::OtherKeyOnLogar:
        senha->moveFocus(LoginFocus::PanelLogar);
        senha->keyPressed(LoginKey::Other);
        break;
    }
    EXPECT_EQ(messages(), c.message.isEmpty() ? QList<Shown>() : QList<Shown> {errorMessage(c.message)});
    EXPECT_EQ(senha->modalResult(), ModalResult::None);
    // The password was right, so the refusal does not count as a failed attempt.
    EXPECT_EQ(senha->vezes(), 0);
}

// The wording depends on both the state and the way the check was triggered, and messages are
// compared whole, down to the last character. In the last case the form refuses without showing
// anything, so only the modal result tells it from a login.
INSTANTIATE_TEST_SUITE_P(
    States, LoginRefusalTest,
    testing::Values(
        RefusalCase {"LogarCancelled", Path::Logar, QStringLiteral("N"),
                     QStringLiteral("Usuário Desativado. Você não tem mais acesso ao sistema.")},
        RefusalCase {"LogarBlocked", Path::Logar, QStringLiteral("B"),
                     QStringLiteral("Usuário Bloqueado. Você não tem mais acesso ao sistema#")},
        RefusalCase {"EnterCancelled", Path::Enter, QStringLiteral("N"), QStringLiteral("Usuário Desativado")},
        RefusalCase {"EnterBlocked", Path::Enter, QStringLiteral("B"),
                     QStringLiteral("Usuário Bloqueado. Você não tem mais acesso ao sistema")},
        RefusalCase {"OtherKeyCancelled", Path::OtherKeyOnLogar, QStringLiteral("N"), QStringLiteral("Usuário Desativado")},
        RefusalCase {"OtherKeyBlocked", Path::OtherKeyOnLogar, QStringLiteral("B"), QString()}),
    [](const testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });

TEST_F(LoginTest, EnterAndOtherKeysCheckWithoutAlwaysClosing)
{
    const int ana = addUser(QStringLiteral("Ana"), QStringLiteral("ana"));
    auto senha = showLogin();
    senha->moveFocus(LoginFocus::Nome);
    senha->escolherNome(ana);

    senha->moveFocus(LoginFocus::PanelLogar);
    senha->setPassword(QStringLiteral("errada"));
    // Another key on the login panel does check the password and uses up an attempt, but unlike a
    // click or Enter it leaves the wrong text in the edit.
    senha->keyPressed(LoginKey::Other);
    EXPECT_EQ(messages(), QList<Shown> {errorMessage(invalid(9))});
    EXPECT_EQ(senha->password(), QStringLiteral("errada")) << "another key keeps the password";
    EXPECT_EQ(senha->focus(), LoginFocus::Password);

    senha->moveFocus(LoginFocus::PanelLogar);
    senha->setPassword(QStringLiteral("ana"));
    senha->keyPressed(LoginKey::Other);
    EXPECT_EQ(senha->modalResult(), ModalResult::None) << "another key never logs in";

    // With the code emptied, Enter does not log in although the password is right, and it shows no
    // message either.
    senha->setCodigo(QString());
    senha->keyPressed(LoginKey::Enter);
    EXPECT_EQ(senha->modalResult(), ModalResult::None) << "Enter logs in only when the code is the user's";

    senha->setPassword(QStringLiteral("errada"));
    senha->keyPressed(LoginKey::Enter);
    // The counter is shared by both kinds of key: the other key took it to 9 left, and Enter now
    // takes it to 8.
    EXPECT_EQ(messages().last(), errorMessage(invalid(8)));
    EXPECT_TRUE(senha->password().isEmpty());

    senha->setCodigo(QString::number(ana));
    senha->setPassword(QStringLiteral("ana"));
    senha->keyPressed(LoginKey::Enter);
    EXPECT_EQ(senha->modalResult(), ModalResult::Ok);
    // Only the two wrong passwords produced messages.
    EXPECT_EQ(messages().size(), 2);
}

TEST_F(LoginTest, ThePanelsAndEscape)
{
    auto senha = showLogin();
    senha->setPassword(QStringLiteral("x"));
    senha->PanelLimparSenhaClick();
    EXPECT_TRUE(senha->password().isEmpty());
    EXPECT_EQ(senha->focus(), LoginFocus::Password);

    senha->setPassword(QStringLiteral("x"));
    // Goes through focus and a key this time, to reach the same clearing that the direct click did
    // above.
    senha->moveFocus(LoginFocus::PanelLimparSenha);
    senha->keyPressed(LoginKey::Other);
    EXPECT_TRUE(senha->password().isEmpty()) << "a key on a panel clicks it";
    EXPECT_EQ(senha->modalResult(), ModalResult::None);

    senha->moveFocus(LoginFocus::PanelSair);
    senha->keyPressed(LoginKey::Enter);
    EXPECT_EQ(senha->modalResult(), ModalResult::Cancel);

    // A second form is needed because the first already holds Cancel, which would hide whether
    // Escape sets it.
    auto other = showLogin();
    other->keyPressed(LoginKey::Escape);
    EXPECT_EQ(other->modalResult(), ModalResult::Cancel);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(LoginTest, TheRightsEnableTheirMenuItems)
{
    // Pairs each right stored with a user with the menu button it must enable.
    const struct
    {
        QString right;
        QString item;
    } table[] = {
        {QStringLiteral("DOMINIO"), QStringLiteral("CadastrodeDominios1")},
        {QStringLiteral("LINGUAGENS"), QStringLiteral("ConversordeLinguagens1")},
        {QStringLiteral("MENUJAVASCRIPT"), QStringLiteral("CadastrodeFunes1")},
        {QStringLiteral("USUARIOS"), QStringLiteral("CadastrodeUsurios1")},
        {QStringLiteral("CONFIGURACAO"), QStringLiteral("ConfiguraodoSistema1")},
        {QStringLiteral("CRIARPAGINA"), QStringLiteral("CriarNovaPgina1")},
    };
    for (const auto &granted : table) {
        SCOPED_TRACE(granted.right.toStdString());
        // Each user holds exactly one right. The window is reused between passes, so a login must
        // also disable the item its predecessor had enabled.
        const int id = addUser(granted.right, QStringLiteral("x"), QStringLiteral("S"), {granted.right});
        // Reopened so that the user just added is among the rows, since locate below must find it.
        dados->Usuarios.close();
        dados->Usuarios.open();
        // No form is involved here: concluirLogin works from the current row, so the user has to
        // be made current first.
        ASSERT_TRUE(dados->Usuarios.locate(QStringLiteral("ID"), id));
        concluirLogin(*window, ModalResult::Ok, {});
        for (const auto &item : table)
            EXPECT_EQ(window->controls().button(item.item).isEnabled(), item.item == granted.item) << item.item.toStdString();
        EXPECT_EQ(window->codusuario(), QString::number(id));
    }
}

TEST_F(LoginTest, CancellingEndsTheProgram)
{
    int terminations = 0;
    // On Cancel the callback runs once and then the exception unwinds the caller, so nothing after
    // the call may be relied on to run.
    EXPECT_THROW(concluirLogin(*window, ModalResult::Cancel, [&] { ++terminations; }), shell::SilentStop);
    EXPECT_EQ(terminations, 1);
    EXPECT_TRUE(window->codusuario().isEmpty());
}

TEST_F(LoginTest, TheLoggedUserStampsLaterEdits)
{
    addUser(QStringLiteral("Ana"), QStringLiteral("ana"));
    const int bia = addUser(QStringLiteral("Bia"), QStringLiteral("bia"));
    // Both rows are given 0 as their key while the page refers to project 1, so the project is
    // expected to be numbered 1 by the database.
    seed(QStringLiteral("INSERT INTO PROJETO (PROJETO, NOME, TIPO) VALUES (0, 'Loja', 'PHP');\n"
                        "INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO, PAGINACAO) "
                        "VALUES (0, 1, 7, 'Clientes', 'Banco de Dados', 10);\n"));
    auto senha = showLogin();
    // Bia is the second user, so a stamp that merely took the first user would not pass.
    senha->escolherNome(bia);
    senha->setPassword(QStringLiteral("bia"));
    senha->PanelLogarClick();
    // Needed before the edit: this is the step that makes the chosen user known beyond the form.
    concluirLogin(*window, senha->modalResult(), {});

    // Narrows the pages to project 1, which leaves the seeded page as the row to edit.
    repository::filters::refilter(dados->Paginas, 1, repository::filters::pagesOfProject(1));
    dados->Paginas.edit();
    dados->Paginas.fieldByName(QStringLiteral("TITULO")).setValue(QStringLiteral("Clientes e Fornecedores"));
    dados->Paginas.post();
    EXPECT_EQ(committed(QStringLiteral("SELECT USER2 FROM PAGINAS")).toInt(), bia);
}
