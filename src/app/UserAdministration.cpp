/*
 * Loads the users and the projects granted to the current one, and keeps the rules of both tables
 * in dataset event handlers. The constructor prepares the SQL and the write-back, attaches the
 * handlers and only then opens the datasets. Edits from the form put the user row into edit; from
 * there the handlers fill in defaults and audit stamps, hash a new password before the post and
 * commit after it. The grants follow the user row through xUsuarios.
 */
#include "app/UserAdministration.h"

#include "platform/PasswordHash.h"
#include "repository/Dados.h"
#include "repository/DadosColumns.h"
#include "shell/SilentStop.h"
#include "shell/UserInterface.h"

#include <QDateTime>

namespace pelmora::app {

using namespace Qt::StringLiterals;

namespace {

const QString Sim = u"S"_s;
const QString Nao = u"N"_s;
void set(db::Dataset &dataset, const QString &column, const QVariant &value)
{
    dataset.fieldByName(column).setValue(value);
}

// USER, DATAUSER, IP and VERSAO of the insert ("1") or of the last edit ("2"), by the logged user.
void stamp(db::Dataset &dataset, const QString &n, const QVariant &user)
{
    set(dataset, u"USER"_s + n, user);
    set(dataset, u"DATAUSER"_s + n, QDateTime::currentDateTime());
    set(dataset, u"IP"_s + n, repository::IPLocal);
    set(dataset, u"VERSAO"_s + n, repository::VersaoSistema);
}

// Adds a handler behind the one already in the slot instead of replacing it. The old handler is
// moved into the new closure and runs first, so the order of the chain() calls is the order of
// execution; an empty slot is simply skipped. If the first handler throws, the second does not
// run.
void chain(db::Dataset::Handler &slot, db::Dataset::Handler handler)
{
    slot = [first = std::move(slot), second = std::move(handler)](db::Dataset &dataset) {
        if (first)
            first(dataset);
        second(dataset);
    };
}

void commitAfterChange(db::Dataset &dataset)
{
    dataset.commitReopenAndReturn();
}

} // namespace

// attachUserRules walks this list to give a new user "N" for each right, so a right added here
// gets its default as well. SOLICITASENHA is kept apart and gets no default there.
const QList<CadUsuarios::Marcador> &CadUsuarios::direitos()
{
    static const QList<Marcador> list = {
        {u"Pode Criar Pagina Nova"_s, u"CRIARPAGINA"_s},
        {u"Cadastro de Funções Padrão"_s, u"MENUJAVASCRIPT"_s},
        {u"Cadastro de Dominios"_s, u"DOMINIO"_s},
        {u"Conversor de Linguagens"_s, u"LINGUAGENS"_s},
        {u"Configuração do Sistema"_s, u"CONFIGURACAO"_s},
        {u"Cadastro de Usuários"_s, u"USUARIOS"_s},
    };
    return list;
}

const CadUsuarios::Marcador &CadUsuarios::solicitarSenha()
{
    static const Marcador box = {u"Solicitar Alterar Senha"_s, u"SOLICITASENHA"_s};
    return box;
}

const QStringList &CadUsuarios::estados()
{
    static const QStringList captions = {u"Ativo"_s, u"Bloqueado"_s, u"Cancelado"_s};
    return captions;
}

const QStringList &CadUsuarios::valoresEstado()
{
    static const QStringList values = {u"S"_s, u"B"_s, u"N"_s};
    return values;
}

CadUsuarios::CadUsuarios(repository::Dados &dados, shell::UserInterface &ui)
    : Usuarios(dados.BancoProjeto, &dados.TransBancoProjeto, u"Usuarios"_s)
    , Projeto_Usuario(dados.BancoProjeto, &dados.TransBancoProjeto, u"Projeto_Usuario"_s)
    , m_dados(dados)
    , m_ui(ui)
{
    Usuarios.selectSql().setLines({u"SELECT *"_s, u"FROM USUARIOS"_s, u"ORDER BY NOME"_s, u"ASC"_s});
    Usuarios.setKeyField(u"ID"_s, true);
    // The dataset has its own select but writes through the same statements as the data module's
    // Usuarios.
    Usuarios.setWriteBack(dados.Usuarios.writeBack());

    Projeto_Usuario.selectSql().setLines(
        {u"SELECT P.ID, P.USUARIO, P.PROJETO, PJ.NOME, P.USER1, P.USER2, P.VERSAO1, P.VERSAO2, P.IP1, P.IP2, "
         "P.DATAUSER1, P.DATAUSER2"_s,
         u"FROM PROJETO_USUARIO P"_s, u"INNER JOIN PROJETO PJ ON (PJ.PROJETO=P.PROJETO)"_s, u"WHERE P.USUARIO=:ID"_s});
    Projeto_Usuario.setKeyField(u"ID"_s, true);
    // NOME is selected through the join but left out of this column list, because it belongs to
    // PROJETO and must not be written to PROJETO_USUARIO.
    Projeto_Usuario.setWriteBack(db::buildWriteBack(
        u"PROJETO_USUARIO"_s, u"ID"_s,
        QString::fromLatin1("ID, PROJETO, USUARIO, USER1, USER2, VERSAO1, VERSAO2, IP1, IP2, DATAUSER1, DATAUSER2")
            .split(u", "_s)));
    // The current user row supplies :ID of the grants query, which is why Usuarios is opened first
    // below.
    Projeto_Usuario.setDataSource(&xUsuarios);

    // The rules must be in place before the first open, or the afterOpen handlers would miss it.
    attachUserRules();
    attachGrantRules();
    Usuarios.open();
    Projeto_Usuario.open();
}

void CadUsuarios::attachUserRules()
{
    chain(Usuarios.afterOpen, repository::declareColumns);
    chain(Usuarios.afterInsert, [this](db::Dataset &usuarios) {
        set(usuarios, u"ID"_s, 9999);
        set(usuarios, u"ATIVO"_s, Sim);
        for (const Marcador &direito : direitos())
            set(usuarios, direito.column, Nao);
        stamp(usuarios, u"1"_s, m_dados.codusuario());
    });
    chain(Usuarios.afterEdit, [this](db::Dataset &usuarios) { stamp(usuarios, u"2"_s, m_dados.codusuario()); });
    // SENHA changes only when a new password was typed. With an empty field the stored value stays
    // as it is, so other columns can be edited without touching the password.
    chain(Usuarios.beforePost, [this](db::Dataset &usuarios) {
        if (!m_novaSenha.isEmpty())
            set(usuarios, u"SENHA"_s, platform::hashPassword(m_novaSenha));
    });
    // Clearing on scroll matters most: a password typed for one user would otherwise be hashed
    // into the next user's row at its post.
    const auto forgetNewPassword = [this](db::Dataset &) { m_novaSenha.clear(); };
    chain(Usuarios.afterPost, forgetNewPassword);
    chain(Usuarios.afterCancel, forgetNewPassword);
    chain(Usuarios.afterScroll, forgetNewPassword);
    // Chained after forgetNewPassword, so the typed password is already gone when the commit and
    // reopen run, even if they fail.
    chain(Usuarios.afterPost, commitAfterChange);
    chain(Usuarios.afterDelete, commitAfterChange);
}

void CadUsuarios::attachGrantRules()
{
    // The validator is set on the field at each open, so it is also there after a reopen.
    chain(Projeto_Usuario.afterOpen, [this](db::Dataset &grants) {
        grants.fieldByName(u"PROJETO"_s).onValidate = [this](db::Field &projeto) { validateProject(projeto); };
    });
    chain(Projeto_Usuario.afterInsert, [this](db::Dataset &grants) {
        set(grants, u"ID"_s, 99999);
        set(grants, u"USUARIO"_s, Usuarios.fieldByName(u"ID"_s).value());
        stamp(grants, u"1"_s, m_dados.codusuario());
    });
    chain(Projeto_Usuario.afterEdit, [this](db::Dataset &grants) { stamp(grants, u"2"_s, m_dados.codusuario()); });
    chain(Projeto_Usuario.afterPost, commitAfterChange);
}

// A grant names an existing project; the grant row shows the project's name.
void CadUsuarios::validateProject(db::Field &projeto)
{
    // A null project skips the query and is refused in the same way as an unknown one. With
    // project 7 and no such row, the query is empty, found stays false and the message appears.
    QVariant nome;
    bool found = false;
    if (!projeto.isNull()) {
        db::Dataset query(m_dados.BancoProjeto, &m_dados.TransBancoProjeto);
        query.selectSql().setText(u"SELECT NOME FROM PROJETO WHERE PROJETO = :PROJETO"_s);
        query.param(u"PROJETO"_s).setValue(projeto.value());
        query.open();
        found = !query.isEmpty();
        // The join fills NOME only when the grants are read, so a project just entered needs its
        // name fetched here.
        if (found)
            nome = query.field(0).value();
    }
    if (!found) {
        m_ui.showMessage(shell::MessageKind::Plain, u"Projeto não encontrado"_s);
        shell::silentStop();
    }
    set(Projeto_Usuario, u"NOME"_s, nome);
}

void CadUsuarios::setColuna(const QString &column, const QVariant &value)
{
    if (!Usuarios.isEditing())
        Usuarios.edit();
    set(Usuarios, column, value);
}

bool CadUsuarios::marcado(const QString &column) const
{
    // Anything other than "S", an empty value included, counts as not ticked.
    return Usuarios.fieldByName(column).asString() == Sim;
}

void CadUsuarios::marcar(const QString &column, bool ticked)
{
    setColuna(column, ticked ? Sim : Nao);
}

int CadUsuarios::estado() const
{
    return int(valoresEstado().indexOf(Usuarios.fieldByName(u"ATIVO"_s).asString()));
}

void CadUsuarios::setEstado(int index)
{
    // Index 1 stores "B". An index outside 0 to 2 stores an empty text, because value() returns a
    // default there instead of failing.
    setColuna(u"ATIVO"_s, valoresEstado().value(index));
}

void CadUsuarios::setNovaSenha(const QString &text)
{
    // A typed password must bring the row into edit, since it is stored only by a post. Emptying
    // the field does not start an edit.
    if (!text.isEmpty() && !Usuarios.isEditing())
        Usuarios.edit();
    m_novaSenha = text;
}

} // namespace pelmora::app
