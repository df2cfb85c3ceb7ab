/*
 * Drives CadUsuarios without a form on screen and then reads the rows back with separate queries,
 * so a value counts only once it is stored, not while it merely stands in the dataset. Setters act
 * on the current row and reach the table when Usuarios or Projeto_Usuario is posted. Tests that
 * check the stamps call setCodusuario before they build the form, because the user columns take
 * their value from it.
 */
#include "users_fixture.h"

#include "app/Login.h"
#include "app/UserAdministration.h"
#include "platform/PasswordHash.h"
#include "shell/SilentStop.h"

#include <QDate>

using namespace pelmora;
using namespace pelmora::app;

class UsersTest : public RepositoryTest
{
protected:
    QVariant userColumn(int id, const QString &column)
    {
        return committed(QStringLiteral("SELECT %1 FROM USUARIOS WHERE ID = %2").arg(column).arg(id));
    }
};

TEST_F(UsersTest, ANewUserIsActiveWithoutRightsAndStampedWithTheLoggedUser)
{
    window->setCodusuario(QStringLiteral("7"));
    CadUsuarios form(*dados, ui);
    form.Usuarios.append();
    form.setColuna(QStringLiteral("NOME"), QStringLiteral("Davi"));
    form.setColuna(QStringLiteral("CIDADE"), QStringLiteral("Olinda"));
    form.setColuna(QStringLiteral("BAIRRO"), QStringLiteral("Carmo"));
    form.setColuna(QStringLiteral("CPF"), QStringLiteral("98765432100"));
    form.setColuna(QStringLiteral("NASCIMENTO"), QStringLiteral("02/03/1985"));
    // The new password goes through its own setter instead of the SENHA column, so that what is
    // stored is a hash; the check below verifies the clear text against it.
    form.setNovaSenha(QStringLiteral("Nova#1"));
    form.Usuarios.post();

    const int id = form.Usuarios.fieldByName(QStringLiteral("ID")).asInteger();
    EXPECT_EQ(committed(QStringLiteral("SELECT NOME FROM USUARIOS WHERE ID = %1").arg(id)).toString(), QStringLiteral("Davi"))
        << "the server's key is current after the reopen";
    EXPECT_EQ(userColumn(id, QStringLiteral("ATIVO")).toString(), QStringLiteral("S"));
    // The test sets none of these rights, so each "N" is what a new row gets by itself.
    for (const char *right : {"CRIARPAGINA", "MENUJAVASCRIPT", "DOMINIO", "LINGUAGENS", "CONFIGURACAO", "USUARIOS"})
        EXPECT_EQ(userColumn(id, QString::fromLatin1(right)).toString(), QStringLiteral("N")) << right;
    // An insert stamps USER1; the edit in the next test stamps USER2.
    EXPECT_EQ(userColumn(id, QStringLiteral("USER1")).toInt(), 7);
    EXPECT_EQ(userColumn(id, QStringLiteral("IP1")).toString(), QStringLiteral("10.0.0.9"));
    EXPECT_EQ(userColumn(id, QStringLiteral("VERSAO1")).toString(), QStringLiteral("Morvesk-1.4"));
    EXPECT_TRUE(platform::verifyPassword(userColumn(id, QStringLiteral("SENHA")).toString(), QStringLiteral("Nova#1")));
    // Cleared by the post, so the typed text cannot be applied to a later row.
    EXPECT_TRUE(form.novaSenha().isEmpty());
}

TEST_F(UsersTest, ThePasswordFieldOnlySetsANewPassword)
{
    const QString stored = platform::hashPassword(QStringLiteral("antiga"));
    const int ana = addUser(QStringLiteral("Ana"), stored);
    window->setCodusuario(QStringLiteral("7"));
    CadUsuarios form(*dados, ui);
    EXPECT_TRUE(form.novaSenha().isEmpty()) << "the stored value is never shown";

    // A post that changes another column must leave the hash exactly as it was, not hash it again
    // or blank it because the password field is empty.
    form.setColuna(QStringLiteral("CELULAR"), QStringLiteral("81999990000"));
    form.Usuarios.post();
    EXPECT_EQ(userColumn(ana, QStringLiteral("SENHA")).toString(), stored);
    EXPECT_EQ(userColumn(ana, QStringLiteral("CELULAR")).toString(), QStringLiteral("81999990000"));
    EXPECT_EQ(userColumn(ana, QStringLiteral("USER2")).toInt(), 7);

    // No column is touched here, so the setter itself has to put the dataset into edit state;
    // otherwise there would be nothing to post.
    form.setNovaSenha(QStringLiteral("Nova"));
    EXPECT_EQ(form.Usuarios.state(), db::DataSetState::Edit) << "typing a password edits the row";
    // Cancelling drops the typed password with the edit. The empty edit and post that follow would
    // store "Nova" if it had lingered.
    form.Usuarios.cancel();
    EXPECT_TRUE(form.novaSenha().isEmpty());
    form.Usuarios.edit();
    form.Usuarios.post();
    EXPECT_EQ(userColumn(ana, QStringLiteral("SENHA")).toString(), stored);

    form.setNovaSenha(QStringLiteral("Nova"));
    form.Usuarios.post();
    EXPECT_TRUE(platform::verifyPassword(userColumn(ana, QStringLiteral("SENHA")).toString(), QStringLiteral("Nova")));
    EXPECT_TRUE(form.novaSenha().isEmpty());
}

TEST_F(UsersTest, AGrantNamesAnExistingProject)
{
    // Inserted with 0 but numbered 1 by the database, which is why 42 is unknown and 1 is accepted
    // below.
    seed(QStringLiteral("INSERT INTO PROJETO (PROJETO, NOME, TIPO) VALUES (0, 'Loja', 'PHP');\n"));
    const int ana = addUser(QStringLiteral("Ana"), QStringLiteral("a"));
    window->setCodusuario(QStringLiteral("7"));
    CadUsuarios form(*dados, ui);
    EXPECT_TRUE(form.Projeto_Usuario.isEmpty());

    form.Projeto_Usuario.append();
    db::Field &projeto = form.Projeto_Usuario.fieldByName(QStringLiteral("PROJETO"));
    // The refusal shows its message first and then stops silently, so the caller has nothing more
    // to report. The field is still null afterwards and the row stays in insert state, ready for a
    // valid number.
    EXPECT_THROW(projeto.setValue(42), shell::SilentStop);
    EXPECT_EQ(messages(), QList<ScriptedUserInterface::Shown> {plainMessage(QStringLiteral("Projeto não encontrado"))});
    EXPECT_TRUE(projeto.isNull()) << "the value is refused";

    projeto.setValue(1);
    // The project's name is filled in as soon as the number is set, before the post, and must
    // still be there after it.
    EXPECT_EQ(form.Projeto_Usuario.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Loja"));
    form.Projeto_Usuario.post();

    // The test never sets USUARIO: the grant takes it from Ana, the form's current user.
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM PROJETO_USUARIO WHERE PROJETO = 1 AND USUARIO = %1").arg(ana)).toInt(), 1);
    EXPECT_EQ(committed(QStringLiteral("SELECT USER1 FROM PROJETO_USUARIO")).toInt(), 7);
    EXPECT_EQ(form.Projeto_Usuario.recordCount(), 1);
    EXPECT_EQ(form.Projeto_Usuario.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Loja"));
}

TEST_F(UsersTest, StateAndRightsAreStoredAsLetters)
{
    addUser(QStringLiteral("Ana"), QStringLiteral("a"));
    const int bia = addUser(QStringLiteral("Bia"), QStringLiteral("b"));
    CadUsuarios form(*dados, ui);
    // The setters below act on the current row, so Bia has to be found first; a failed search
    // would otherwise change whichever user is current.
    ASSERT_TRUE(form.Usuarios.locate(QStringLiteral("ID"), bia));

    // State 1 is stored as "B" and read back as 1. It is written at the post, together with the
    // two rights.
    form.setEstado(1);
    form.marcar(QStringLiteral("USUARIOS"), true);
    form.marcar(CadUsuarios::solicitarSenha().column, false);
    form.Usuarios.post();
    EXPECT_EQ(userColumn(bia, QStringLiteral("ATIVO")).toString(), QStringLiteral("B"));
    EXPECT_EQ(userColumn(bia, QStringLiteral("USUARIOS")).toString(), QStringLiteral("S"));
    EXPECT_EQ(userColumn(bia, QStringLiteral("SOLICITASENHA")).toString(), QStringLiteral("N"));
    EXPECT_EQ(form.estado(), 1);
    EXPECT_TRUE(form.marcado(QStringLiteral("USUARIOS")));

    // A new login over the same data module reads the users again in FormShow, so that call must
    // come before nomes(). Ana, still active with ID 1, is the only one left.
    Senha nextRun(*dados, ui, {}, dir.path());
    nextRun.FormShow();
    EXPECT_EQ(nextRun.nomes(), (QList<Senha::ListedUser> {{1, QStringLiteral("Ana")}}))
        << "a blocked user leaves the login list";
}

TEST_F(UsersTest, DeletingAUserIsDurable)
{
    addUser(QStringLiteral("Ana"), QStringLiteral("a"));
    const int bia = addUser(QStringLiteral("Bia"), QStringLiteral("b"));
    CadUsuarios form(*dados, ui);
    ASSERT_TRUE(form.Usuarios.locate(QStringLiteral("ID"), bia));
    // Removing needs no post: the row is gone from the table at once, and the count falls from 2
    // to 1.
    form.Usuarios.remove();
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM USUARIOS")).toInt(), 1);
}
