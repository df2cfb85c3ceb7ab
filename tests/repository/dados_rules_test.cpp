/*
 * Exercises the rules that Dados attaches to its datasets: defaults and audit stamps, the page
 * lock, checks made while a column is set, values completed at post, and calculated columns. Tests
 * seed extra rows through the second connection before openDesigner opens the selections, then act
 * on the datasets as the designer would. Results are read from the edit buffer, from committed
 * rows, and from the fake host and the message list. An action refused by the lock or by a column
 * check shows one message and throws shell::SilentStop, leaving the dataset usable.
 */
#include "dados_fixture.h"

#include "db/Error.h"
#include "repository/RepositoryFilters.h"
#include "shell/SilentStop.h"

#include <QDateTime>

#include <functional>

using namespace pelmora;
using namespace pelmora::repository;

namespace {

using Values = QList<std::pair<QString, QString>>;

// Each column's value as text, in the dataset's current row or edit buffer.
void expectValues(const db::Dataset &d, const Values &expected)
{
    // A null column reads as empty text here, so tests that must tell null from empty ask isNull()
    // or query the committed row.
    for (const auto &[column, value] : expected)
        EXPECT_EQ(d.fieldByName(column).asString(), value) << column.toStdString();
}

// The stamp's time as the wall clock read it.
QDateTime wallClock(const db::Field &field)
{
    // Rebuilding from date and time drops whatever time zone the field's value carries, so it
    // compares with currentDateTime() by local clock reading.
    const QDateTime stamp = field.asDateTime();
    return QDateTime(stamp.date(), stamp.time());
}

// Logged expects user, address, version and time; UserOnly expects the user column alone; None
// means that the case checks no stamp.
enum class Stamp { Logged, UserOnly, None };

struct InsertCase
{
    const char *dataset;
    Values defaults;
    Stamp stamp;
};

// Many defaults are copied from the rows that are current when the new row starts. PROJETO 1,
// SISTEMA 7, PAGINA 1 and TABELA 1 are the seeded keys, a page's PANODEFUNDO and LINGUAGEM equal
// the project's fundo.jpg and PHP, and LINHAPAGINA 10 equals the page's PAGINACAO. A new field
// carries INDICE 999999 until it is saved.
const InsertCase insertCases[] = {
    {"Campos",
     {{"INDICE", "999999"}, {"PROJETO", "1"}, {"PAGINA", "1"}, {"TABELA", "1"}, {"CAMPO", "VIRTUAL"}, {"TAMANHO", "1"},
      {"MARCADO", "S"}, {"MARCADO1", "S"}, {"LEITURASOMENTE", "N"}, {"VISIVEL", "S"}, {"VISIVEL1", "S"},
      {"DROPDOWNCOUNT", "1"}, {"FONTSIZE", "8"}, {"FONT", "Verdana"}, {"FONTCOLOR", "0"}, {"MASCARAS", ""},
      {"OBRIGATORIO", "N"}, {"NIVELGRUPO", "0"}, {"ALINHAMENTO", "E"}, {"ALINHAMENTO1", "E"}, {"TOTALIZA", "N"},
      {"LINHA", "0"}, {"COMPRIMENTOFILTRO", "12"}, {"WRAP", "N"}, {"TemEvento", "N"}},
     Stamp::Logged},
    {"Paginas",
     {{"PROJETO", "1"}, {"LARGURATAB", "780"}, {"ZEBRA", "N"}, {"COLUNAS", "1"}, {"PANODEFUNDO", "fundo.jpg"},
      {"LINGUAGEM", "PHP"}, {"CONEXAOASP", "openrs"}},
     Stamp::Logged},
    {"Tabelas",
     {{"PROJETO", "1"}, {"PAGINA", "1"}, {"EDITAVEL", "S"}, {"BOTAOEDICAO", "S"}, {"BOTAOINSERT", "S"},
      {"BOTAOGRAVAR", "S"}, {"BOTAOEXCLUSAO", "S"}, {"LINHAPAGINA", "10"}, {"TOTAL", ""}},
     Stamp::Logged},
    {"Menu",
     {{"PROJETO", "1"}, {"ITEM", "Definido pelo usuário"}, {"ATIVO", "S"}, {"SISTEMA", "7"}, {"SUBMENU", "N"}},
     Stamp::Logged},
    {"MenuVert", {{"PROJETO", "1"}, {"PAGINA", "1"}, {"ITEM", "Definido pelo usuário"}, {"ATIVO", "S"}}, Stamp::None},
    {"Botao", {{"PAGINA", "1"}}, Stamp::Logged},
    {"Sistema", {{"PROJETO", "1"}}, Stamp::None},
    {"Funcoes", {{"PROJETO", "1"}, {"PAGINA", "1"}}, Stamp::None},
    {"JavaScript", {{"PAGINA", "1"}}, Stamp::None},
    {"FuncoesPadroes", {}, Stamp::UserOnly},
    {"Dominio", {{"TAMANHO", "12"}}, Stamp::None},
    {"DefLinguagem", {{"LINGUAGEMO", "3"}}, Stamp::None},
    {"Fontes", {{"PROJETO", "1"}}, Stamp::None},
    {"MenuOrigem", {}, Stamp::Logged},
};

TEST_F(DadosTest, NewRowsGetTheirDefaultsAndTheInsertStamp)
{
    seed(QStringLiteral("INSERT INTO LINGUAGEM (INDICE, DESCRICAO) VALUES (0, 'Delphi');\n"
                        "INSERT INTO LINGUAGEM (INDICE, DESCRICAO) VALUES (0, 'PHP');\n"
                        "INSERT INTO LINGUAGEM (INDICE, DESCRICAO) VALUES (0, 'ASP');\n"));
    attachApplicationDatabase();
    openDesigner();
    dados->Linguagem.open();
    // Leaves Linguagem on its last row, whose key 3 is what the new DefLinguagem row must take as
    // LINGUAGEMO.
    dados->Linguagem.last();
    for (const InsertCase &c : insertCases) {
        SCOPED_TRACE(c.dataset);
        db::Dataset &d = dataset(QString::fromLatin1(c.dataset));
        d.open();
        // Taken on both sides of the append, so the stamp has to fall between the two readings.
        const QDateTime before = QDateTime::currentDateTime();
        d.append();
        const QDateTime after = QDateTime::currentDateTime();
        expectValues(d, c.defaults);
        switch (c.stamp) {
        case Stamp::Logged:
            expectValues(d, {{"USER1", "5"}, {"IP1", "10.0.0.9"}, {"VERSAO1", "Morvesk-1.4"},
                             {"USER2", ""}});
            EXPECT_LE(before, wallClock(d.fieldByName(QStringLiteral("DATAUSER1"))));
            EXPECT_GE(after, wallClock(d.fieldByName(QStringLiteral("DATAUSER1"))));
            break;
        case Stamp::UserOnly:
            // An empty USER2 shows that inserting does not also fill in the edit stamp.
            expectValues(d, {{"USER1", "5"}, {"USER2", ""}});
            break;
        case Stamp::None:
            break;
        }
        // Drops the unsaved row, so that later cases again take their defaults from the seeded
        // page and table rather than from a half-filled one.
        d.cancel();
    }
}

TEST_F(DadosTest, RowsStampedBeforeTheMainWindowExistsGetEmptyAuditValues)
{
    // Without a host there is nobody to ask for the user code, and the two globals are still empty
    // at that point. The append must go through all the same.
    dados->setHost(nullptr);
    IPLocal.clear();
    VersaoSistema.clear();
    openDesigner();
    dados->Campos.append();
    expectValues(dados->Campos, {{"USER1", ""}, {"IP1", ""}, {"VERSAO1", ""}});
    // The time does not depend on the host, so it is stamped even when the other audit values are
    // empty.
    EXPECT_FALSE(dados->Campos.fieldByName(QStringLiteral("DATAUSER1")).isNull());
}

TEST_F(DadosTest, EditsGetTheEditStamp)
{
    // SetUp seeds no rows in these three tables, and the edit stamp needs an existing row to edit.
    seed(QStringLiteral(
        "INSERT INTO MENU (INDICE, PROJETO, SISTEMA, ITEM, HORIZONTAL, VERTICAL, ATIVO) VALUES (0, 1, 7, 'Início', 1, 1, 'S');\n"
        "INSERT INTO BOTAO (ID, PAGINA, TITULO, LINK, USER1) VALUES (0, 1, 'Voltar', 'index.php', 1);\n"
        "INSERT INTO FUNCOESPADROES (INDICE, NOME, ARQUIVO) VALUES (0, 'valida', 'valida.js');\n"));
    openDesigner();
    filters::refilter(dados->Menu, 2, filters::menuOfSystemInProject(7));
    const std::pair<db::Dataset *, Stamp> cases[] = {
        {&dados->Campos, Stamp::Logged}, {&dados->Paginas, Stamp::Logged}, {&dados->Tabelas, Stamp::Logged},
        {&dados->Menu, Stamp::Logged},   {&dados->Botao, Stamp::Logged},      {&dados->FuncoesPadroes, Stamp::UserOnly}};
    for (const auto &[d, stamp] : cases) {
        SCOPED_TRACE(d->name().toStdString());
        d->open();
        // Stops the test if the selection is empty, since there would be no row to stamp.
        ASSERT_FALSE(d->isEmpty());
        d->edit();
        if (stamp == Stamp::UserOnly) {
            expectValues(*d, {{"USER2", "5"}});
        } else {
            // IP1 stays empty because the rows were inserted by plain SQL, outside the module; an
            // edit must not fill in the insert stamp afterwards.
            expectValues(*d, {{"USER2", "5"}, {"IP2", "10.0.0.9"}, {"VERSAO2", "Morvesk-1.4"},
                              {"IP1", ""}});
            EXPECT_FALSE(d->fieldByName(QStringLiteral("DATAUSER2")).isNull());
        }
        d->cancel();
    }
}

// ---- page lock

struct LockOperation
{
    const char *name;
    const char *message;
    // Takes Dados as an argument because the table is built before any fixture exists.
    std::function<void(Dados &)> run;
    const char *countSql; // rows the operation would add or remove
    // The change in committed rows when the page is open. It is 0 for the insert, since append()
    // only starts a row and nothing posts it, and -1 for the deletes, which are committed at once.
    int countChange;
    std::function<db::Dataset &(Dados &)> dataset;
    db::DataSetState stateWhenAllowed;
};

// Every operation works on the rows that openDesigner leaves current. The message differs by kind:
// one for including a field, one shared by the edits and one shared by the deletes. The deletes
// end in Browse, while the insert and the edits leave their buffer open.
const LockOperation lockOperations[] = {
    {"insert field", "Página Travada. Impossivel Incluir Campo", [](Dados &d) { d.Campos.append(); },
     "SELECT COUNT(*) FROM CAMPOS", 0, [](Dados &d) -> db::Dataset & { return d.Campos; }, db::DataSetState::Insert},
    {"edit page", "Página Travada. Impossivel alterar", [](Dados &d) { d.Paginas.edit(); }, "SELECT COUNT(*) FROM PAGINAS",
     0, [](Dados &d) -> db::Dataset & { return d.Paginas; }, db::DataSetState::Edit},
    {"edit table", "Página Travada. Impossivel alterar", [](Dados &d) { d.Tabelas.edit(); }, "SELECT COUNT(*) FROM TABELAS",
     0, [](Dados &d) -> db::Dataset & { return d.Tabelas; }, db::DataSetState::Edit},
    {"edit field", "Página Travada. Impossivel alterar", [](Dados &d) { d.Campos.edit(); }, "SELECT COUNT(*) FROM CAMPOS",
     0, [](Dados &d) -> db::Dataset & { return d.Campos; }, db::DataSetState::Edit},
    {"delete page", "Página Travada. Impossivel Excluir", [](Dados &d) { d.Paginas.remove(); },
     "SELECT COUNT(*) FROM PAGINAS", -1, [](Dados &d) -> db::Dataset & { return d.Paginas; }, db::DataSetState::Browse},
    {"delete table", "Página Travada. Impossivel Excluir", [](Dados &d) { d.Tabelas.remove(); },
     "SELECT COUNT(*) FROM TABELAS", -1, [](Dados &d) -> db::Dataset & { return d.Tabelas; }, db::DataSetState::Browse},
    {"delete field", "Página Travada. Impossivel Excluir", [](Dados &d) { d.Campos.remove(); },
     "SELECT COUNT(*) FROM CAMPOS", -1, [](Dados &d) -> db::Dataset & { return d.Campos; }, db::DataSetState::Browse},
};

// The parameter pairs a TRAVADO value with an index into lockOperations.
class DadosLockTest : public DadosTest, public testing::WithParamInterface<std::tuple<const char *, int>>
{
};

TEST_P(DadosLockTest, LockedPagesRefuseWithTheirMessage)
{
    const QString travado = QString::fromLatin1(std::get<0>(GetParam()));
    const LockOperation &operation = lockOperations[std::get<1>(GetParam())];
    // An empty parameter is written as NULL and the others as a quoted letter, so S gives SET
    // TRAVADO = 'S'. This has to happen before openDesigner, because the page row is read there.
    seed(QStringLiteral("UPDATE PAGINAS SET TRAVADO = %1 WHERE INDICE = 1;\n")
             .arg(travado.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + travado + QLatin1Char('\'')));
    openDesigner();
    // Counted through the second connection, so a row that is only in a buffer does not change the
    // number.
    const int countBefore = committed(QString::fromLatin1(operation.countSql)).toInt();
    db::Dataset &d = operation.dataset(*dados);
    // Both S and T lock the page; N and NULL leave it open.
    const bool locked = travado == QLatin1String("S") || travado == QLatin1String("T");

    if (locked) {
        EXPECT_THROW(operation.run(*dados), shell::SilentStop);
        EXPECT_EQ(messages(), QList {plain(QString::fromUtf8(operation.message))});
        // A refusal must leave nothing half done: the dataset is still browsing, its row is still
        // there and the committed count is the same.
        EXPECT_EQ(d.state(), db::DataSetState::Browse);
        EXPECT_EQ(committed(QString::fromLatin1(operation.countSql)).toInt(), countBefore);
        EXPECT_FALSE(d.isEmpty());
    } else {
        EXPECT_NO_THROW(operation.run(*dados));
        EXPECT_TRUE(messages().isEmpty());
        // Deleting the page when it is allowed brings PAGINAS from 1 row to 0, whereas editing it
        // keeps the count and leaves the dataset in Edit.
        EXPECT_EQ(d.state(), operation.stateWhenAllowed);
        EXPECT_EQ(committed(QString::fromLatin1(operation.countSql)).toInt(), countBefore + operation.countChange);
    }
}

// Crosses the four TRAVADO values with the seven operations, which makes 28 tests. The range
// follows the size of lockOperations, so a row added to the table is run without a change here.
INSTANTIATE_TEST_SUITE_P(Matrix, DadosLockTest,
                         testing::Combine(testing::Values("", "N", "S", "T"),
                                          testing::Range(0, int(std::size(lockOperations)))),
                         [](const testing::TestParamInfo<std::tuple<const char *, int>> &info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique. "insert field" with S becomes insert_field_travado_S,
                             // and the empty value is written as vazio.
                             const QString travado = QString::fromLatin1(std::get<0>(info.param));
                             QString name = QString::fromLatin1(lockOperations[std::get<1>(info.param)].name);
                             name.replace(u' ', u'_');
                             return (name + QStringLiteral("_travado_") + (travado.isEmpty() ? QStringLiteral("vazio") : travado))
                                 .toStdString();
                         });

TEST_F(DadosTest, UnlockingSuspendsThePageEditGuard)
{
    seed(QStringLiteral("UPDATE PAGINAS SET TRAVADO = 'T' WHERE INDICE = 1;\n"));
    openDesigner();
    // A locked page refuses edit(), and that would also block the edit that clears TRAVADO. The
    // guard is off only while this callback runs.
    dados->withPageEditGuardSuspended([this] {
        dados->Paginas.edit();
        dados->Paginas.fieldByName(QStringLiteral("TRAVADO")).setValue(QStringLiteral("N"));
        dados->Paginas.post();
    });
    EXPECT_EQ(committed(QStringLiteral("SELECT TRAVADO FROM PAGINAS WHERE INDICE = 1")).toString(), QStringLiteral("N"));

    // The guard is active again here, but the page now holds N, so this edit passes. It stores S,
    // and the next edit is refused. The single message at the end shows that neither earlier edit
    // raised one.
    dados->Paginas.edit();
    dados->Paginas.fieldByName(QStringLiteral("TRAVADO")).setValue(QStringLiteral("S"));
    dados->Paginas.post();
    EXPECT_THROW(dados->Paginas.edit(), shell::SilentStop);
    EXPECT_EQ(messages(), QList {plain(QStringLiteral("Página Travada. Impossivel alterar"))});
}

// ---- column checks

const QString onlySOrN = QStringLiteral("Atenção! Só é permitido valores S ou N");
const QString requiredNeedsN = QStringLiteral("Atenção! Favor colocar o Como Campo Obrigatório = \"N\"");
// The carriage returns belong to the text and are compared with it.
const QString cannotBeRequired = QStringLiteral(
    "Atenção! Este campo não pode ser obrigatório,\rpois o mesmo não se encontra selecionado para\rtela de manipulação");
const QString noBlanks =
    QStringLiteral("Não permitido utilização de espaços em branco. Somente para páginas do tipo \"Ficha Forms\"");
const QString changePageType = QStringLiteral("Atenção! Você deve trocar o Tipo da Pagina\rpara poder utilizar este "
                                              "recurso. Favor Modificar\rtipo de pagina para \"Ficha (Banco de Dado\" )");

// One assignment to one column: row prepares the stored values, then value is set in column. The
// after list is read from the edit buffer straight away, without a post.
struct CheckCase
{
    const char *name;
    const char *pageType;
    const char *table;
    const char *row; // SET clause for the current row
    const char *column;
    const char *value;
    // True when the assignment does not throw. An accepted value may still bring a message and be
    // changed by the rule, so after and messages have to be read together with it.
    bool accepted;
    Values after;
    QStringList messages;
};

// MARCADO takes only S or N, while MARCADO1 and OBRIGATORIO also take empty; a lower-case s is
// refused. A required field must be part of the edit screen: MARCADO1 N turns OBRIGATORIO S into
// N, and OBRIGATORIO S is cleared while MARCADO1 is N, both with a message but no refusal. The
// audit columns USER1 and DATAUSER2 are exempt. In TABULACAO a blank inside the text is refused
// unless the page is Ficha Forms, but a leading one passes. MDTI S is refused on Banco de Dados
// pages and accepted on Ficha (BD).
const CheckCase checkCases[] = {
    {"MARCADO other letter", "Banco de Dados", "CAMPOS", "MARCADO = 'S'", "MARCADO", "X", false, {{"MARCADO", "S"}}, {onlySOrN}},
    {"MARCADO empty", "Banco de Dados", "CAMPOS", "MARCADO = 'S'", "MARCADO", "", false, {{"MARCADO", "S"}}, {onlySOrN}},
    {"MARCADO N", "Banco de Dados", "CAMPOS", "MARCADO = 'S'", "MARCADO", "N", true, {{"MARCADO", "N"}}, {}},
    {"MARCADO1 empty", "Banco de Dados", "CAMPOS", "MARCADO1 = 'S'", "MARCADO1", "", true, {{"MARCADO1", ""}}, {}},
    {"MARCADO1 other letter", "Banco de Dados", "CAMPOS", "MARCADO1 = 'S'", "MARCADO1", "s", false, {{"MARCADO1", "S"}},
     {onlySOrN}},
    {"MARCADO1 N on a required field", "Banco de Dados", "CAMPOS", "OBRIGATORIO = 'S', CAMPO = 'NOME'", "MARCADO1", "N",
     true, {{"MARCADO1", "N"}, {"OBRIGATORIO", "N"}}, {requiredNeedsN}},
    {"MARCADO1 N on a required audit field", "Banco de Dados", "CAMPOS", "OBRIGATORIO = 'S', CAMPO = 'USER1'", "MARCADO1",
     "N", true, {{"MARCADO1", "N"}, {"OBRIGATORIO", "S"}}, {}},
    {"OBRIGATORIO S on a field not edited", "Banco de Dados", "CAMPOS", "MARCADO1 = 'N', OBRIGATORIO = 'N', CAMPO = 'NOME'",
     "OBRIGATORIO", "S", true, {{"OBRIGATORIO", ""}, {"MARCADO1", "N"}}, {cannotBeRequired}},
    {"OBRIGATORIO S on an audit field not edited", "Banco de Dados", "CAMPOS",
     "MARCADO1 = 'N', OBRIGATORIO = 'N', CAMPO = 'DATAUSER2'", "OBRIGATORIO", "S", true, {{"OBRIGATORIO", "S"}}, {}},
    {"OBRIGATORIO S on an edited field", "Banco de Dados", "CAMPOS", "MARCADO1 = 'S', OBRIGATORIO = 'N'", "OBRIGATORIO", "S",
     true, {{"OBRIGATORIO", "S"}}, {}},
    {"OBRIGATORIO other letter", "Banco de Dados", "CAMPOS", "OBRIGATORIO = 'N'", "OBRIGATORIO", "X", false,
     {{"OBRIGATORIO", "N"}}, {onlySOrN}},
    {"OBRIGATORIO empty", "Banco de Dados", "CAMPOS", "OBRIGATORIO = 'N'", "OBRIGATORIO", "", true, {{"OBRIGATORIO", ""}}, {}},
    {"TABULACAO with a blank", "Banco de Dados", "CAMPOS", "TABULACAO = 'Geral'", "TABULACAO", "Dados Gerais", false,
     {{"TABULACAO", "Geral"}}, {noBlanks}},
    {"TABULACAO with a blank on Ficha Forms", "Ficha Forms", "CAMPOS", "TABULACAO = 'Geral'", "TABULACAO", "Dados Gerais",
     true, {{"TABULACAO", "Dados Gerais"}}, {}},
    {"TABULACAO with a leading blank only", "Banco de Dados", "CAMPOS", "TABULACAO = 'Geral'", "TABULACAO", " Dados", true,
     {{"TABULACAO", " Dados"}}, {}},
    {"MDTI S on Banco de Dados", "Banco de Dados", "TABELAS", "MDTI = 'N'", "MDTI", "S", false, {{"MDTI", "N"}},
     {changePageType}},
    {"MDTI S on Ficha (BD)", "Ficha (BD)", "TABELAS", "MDTI = 'N'", "MDTI", "S", true, {{"MDTI", "S"}}, {}},
    {"MDTI N on Banco de Dados", "Banco de Dados", "TABELAS", "MDTI = 'S'", "MDTI", "N", true, {{"MDTI", "N"}}, {}},
};

// Lets a failure show the case by name instead of the bytes of the struct.
void PrintTo(const CheckCase &c, std::ostream *out)
{
    *out << c.name;
}

class DadosCheckTest : public DadosTest, public testing::WithParamInterface<CheckCase>
{
};

TEST_P(DadosCheckTest, ColumnValuesAreCheckedAsTheyAreSet)
{
    const CheckCase &c = GetParam();
    // For an MDTI case the second statement becomes UPDATE TABELAS SET MDTI = 'N' WHERE INDICE =
    // 1. The page type is stored first because the TABULACAO and MDTI rules depend on it.
    seed(QStringLiteral("UPDATE PAGINAS SET TIPO = '%1' WHERE INDICE = 1;\nUPDATE %2 SET %3 WHERE INDICE = 1;\n")
             .arg(QString::fromUtf8(c.pageType), QString::fromLatin1(c.table), QString::fromLatin1(c.row)));
    openDesigner();
    db::Dataset &d = QLatin1String(c.table) == QLatin1String("CAMPOS") ? dados->Campos : dados->Tabelas;
    // Makes the row prepared above the current one, wherever the selection's order places it.
    ASSERT_TRUE(d.locate(QStringLiteral("INDICE"), 1));
    d.edit();
    bool refused = false;
    try {
        // The rule runs inside setValue, so a refusal is thrown from this call and not from a
        // later post.
        d.fieldByName(QString::fromLatin1(c.column)).setValue(QString::fromUtf8(c.value));
    } catch (const shell::SilentStop &) {
        refused = true;
    }
    EXPECT_EQ(!refused, c.accepted);
    // The edit stays open after a refusal too, with the old value in the column, so the user can
    // type another one.
    EXPECT_EQ(d.state(), db::DataSetState::Edit);
    expectValues(d, c.after);
    QList<ScriptedUserInterface::Shown> expected;
    for (const QString &message : c.messages)
        expected.append(plain(message));
    // The whole list is compared, so a case without messages also proves that the rule stayed
    // silent.
    EXPECT_EQ(messages(), expected);
}

INSTANTIATE_TEST_SUITE_P(Columns, DadosCheckTest, testing::ValuesIn(checkCases),
                         [](const testing::TestParamInfo<CheckCase> &info) {
                             QString name = QString::fromUtf8(info.param.name);
                             for (QChar &ch : name) {
                                 // isLetterOrNumber() accepts accented letters as well, hence the
                                 // second test for plain ASCII. "MDTI S on Ficha (BD)" becomes
                                 // MDTI_S_on_Ficha__BD_.
                                 if (!ch.isLetterOrNumber() || ch.unicode() > 127)
                                     ch = u'_';
                             }
                             return name.toStdString();
                         });

TEST_F(DadosTest, SingleLetterColumnsKeepTheFirstCharacterTyped)
{
    openDesigner();
    dados->Campos.edit();
    // These columns store one letter, but their pick lists offer longer texts. setAsString() cuts
    // the text to its first character, so "Sim" is held as S.
    dados->Campos.fieldByName(QStringLiteral("PESQUISA")).setAsString(QStringLiteral("Sim"));
    EXPECT_EQ(dados->Campos.fieldByName(QStringLiteral("PESQUISA")).asString(), QStringLiteral("S"));
    dados->Campos.fieldByName(QStringLiteral("PESQUISA")).setAsString(QStringLiteral("D-Pesq. por Intervalo de Data"));
    EXPECT_EQ(dados->Campos.fieldByName(QStringLiteral("PESQUISA")).asString(), QStringLiteral("D"));
    dados->Campos.post();
    EXPECT_EQ(committed(QStringLiteral("SELECT PESQUISA FROM CAMPOS WHERE INDICE = 1")).toString(), QStringLiteral("D"));

    const QString tipo = dados->Tabelas.fieldByName(QStringLiteral("TIPO")).asString();
    // Tabelas is not being edited at this point, so the text is dropped and the stored type
    // remains. After append() the same call takes effect and gives D.
    dados->Tabelas.fieldByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("Dx"));
    EXPECT_EQ(dados->Tabelas.fieldByName(QStringLiteral("TIPO")).asString(), tipo) << "ignored while browsing";
    dados->Tabelas.append();
    dados->Tabelas.fieldByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("Dx"));
    EXPECT_EQ(dados->Tabelas.fieldByName(QStringLiteral("TIPO")).asString(), QStringLiteral("D"));
    // Discards the row, which was only needed to have an open buffer.
    dados->Tabelas.cancel();

    dados->Projeto.edit();
    dados->Projeto.fieldByName(QStringLiteral("TIPOMENU")).setAsString(QStringLiteral("2-Vertical"));
    EXPECT_EQ(dados->Projeto.fieldByName(QStringLiteral("TIPOMENU")).asString(), QStringLiteral("2"));
}

TEST_F(DadosTest, LookupFieldsGetTheirDefaultColumnsWhenPosted)
{
    openDesigner();
    // With TABELAORIGEM filled, a blank MOSTRARCAMPO is saved as NOME and an empty CAMPOCHAVE as
    // ID; a single space counts as blank. Columns that are already filled are kept, and without
    // TABELAORIGEM both stay empty.
    const struct
    {
        const char *tabelaOrigem, *mostrarCampo, *campoChave, *savedMostrar, *savedChave;
    } cases[] = {
        {"CIDADE", " ", "", "NOME", "ID"},
        {"CIDADE", "DESCRICAO", "CODIGO", "DESCRICAO", "CODIGO"},
        {"", "", "", "", ""},
    };
    // The cases reuse one row, so each sets all three columns and overwrites what the previous one
    // saved.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tabelaOrigem);
        dados->Campos.edit();
        dados->Campos.fieldByName(QStringLiteral("TABELAORIGEM")).setValue(QString::fromLatin1(c.tabelaOrigem));
        dados->Campos.fieldByName(QStringLiteral("MOSTRARCAMPO")).setValue(QString::fromLatin1(c.mostrarCampo));
        dados->Campos.fieldByName(QStringLiteral("CAMPOCHAVE")).setValue(QString::fromLatin1(c.campoChave));
        dados->Campos.post();
        // COALESCE makes a null column read as empty text, so the check does not depend on which
        // of the two is stored.
        EXPECT_EQ(committed(QStringLiteral("SELECT COALESCE(MOSTRARCAMPO, '') FROM CAMPOS WHERE INDICE = 1")).toString(),
                  QString::fromLatin1(c.savedMostrar));
        EXPECT_EQ(committed(QStringLiteral("SELECT COALESCE(CAMPOCHAVE, '') FROM CAMPOS WHERE INDICE = 1")).toString(),
                  QString::fromLatin1(c.savedChave));
    }
}

TEST_F(DadosTest, DetailTablesWithoutLinkColumnAreLinkedByIdAfterAMessage)
{
    openDesigner();
    // Posts one master and one detail table, both without CAMPOLIGACAO. The single message that
    // follows therefore belongs to the detail row.
    for (const char *tipo : {"M", "D"}) {
        dados->Tabelas.append();
        dados->Tabelas.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("ITEM_%1").arg(tipo));
        dados->Tabelas.fieldByName(QStringLiteral("TIPO")).setValue(QString::fromLatin1(tipo));
        dados->Tabelas.post();
    }
    EXPECT_EQ(messages(), QList {plain(QStringLiteral("ATENCAO! Campo ligação da tabela detalhe deve ser preenchido,\r"
                                                      "será peenchido com ID por padrão"))});
    // The missing link is completed during the post, so ID is already committed, while the master
    // row keeps its null.
    EXPECT_EQ(committed(QStringLiteral("SELECT CAMPOLIGACAO FROM TABELAS WHERE NOME = 'ITEM_D'")).toString(), QStringLiteral("ID"));
    EXPECT_TRUE(committed(QStringLiteral("SELECT CAMPOLIGACAO FROM TABELAS WHERE NOME = 'ITEM_M'")).isNull());

    // The select reads empty columns as their defaults, and saving the row again stores them.
    ASSERT_TRUE(dados->Tabelas.locate(QStringLiteral("NOME"), QStringLiteral("ITEM_D")));
    EXPECT_EQ(dados->Tabelas.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("ITEM_D"));
    EXPECT_TRUE(committed(QStringLiteral("SELECT DESCRICAO FROM TABELAS WHERE NOME = 'ITEM_D'")).isNull());
    // Nothing is changed between edit and post; the post alone writes the defaults held in the
    // buffer.
    dados->Tabelas.edit();
    dados->Tabelas.post();
    // Joining with a null gives null in SQL, so the result also proves that all four columns were
    // stored: ITEM_D, display, N and N.
    EXPECT_EQ(committed(QStringLiteral("SELECT DESCRICAO || TIPOTABELA || BOTAOIMPRIME || BOTAOWHATSAPP FROM TABELAS "
                                       "WHERE NOME = 'ITEM_D'"))
                  .toString(),
              QStringLiteral("ITEM_DdisplayNN"));
}

// ---- calculated columns

const char *const eventColumns[] = {"ONFOCUS",     "ONBLUR",     "ONSELECT",    "ONCHANGE",   "ONLOAD",    "ONUNLOAD",
                                    "ONCLICK",     "ONMOUSEOVER", "ONMOUSEOUT", "ONMOUSEMOVE", "ONMOUSEUP", "ONMOUSEDOWN",
                                    "ONDBLCLICK",  "ONKEYPRESS", "ONKEYDOWN",   "ONKEYUP",    "ONINPUT"};

// Runs once for each event column, to show that every one of them counts for TemEvento.
class DadosEventTest : public DadosTest, public testing::WithParamInterface<const char *>
{
};

TEST_P(DadosEventTest, TemEventoWhenTheScriptIsNotEmpty)
{
    const QString column = QString::fromLatin1(GetParam());
    // Only field 2 gets a script; field 1 stays without one and must keep showing N.
    seed(QStringLiteral("UPDATE CAMPOS SET %1 = 'valida();' WHERE INDICE = 2;\n").arg(column));
    openDesigner();
    ASSERT_TRUE(dados->Campos.locate(QStringLiteral("INDICE"), 1));
    EXPECT_EQ(dados->Campos.fieldByName(QStringLiteral("TemEvento")).asString(), QStringLiteral("N"));
    ASSERT_TRUE(dados->Campos.locate(QStringLiteral("INDICE"), 2));
    EXPECT_EQ(dados->Campos.fieldByName(QStringLiteral("TemEvento")).asString(), QStringLiteral("S"));

    dados->Campos.edit();
    // TemEvento is recalculated from the edit buffer on each change, before any post: clearing the
    // only script gives N, and any text, even "x", gives S again.
    dados->Campos.fieldByName(column).clear();
    EXPECT_EQ(dados->Campos.fieldByName(QStringLiteral("TemEvento")).asString(), QStringLiteral("N"));
    dados->Campos.fieldByName(column).setValue(QStringLiteral("x"));
    EXPECT_EQ(dados->Campos.fieldByName(QStringLiteral("TemEvento")).asString(), QStringLiteral("S"));
}

// The column names contain only letters, so they can serve as test names unchanged.
INSTANTIATE_TEST_SUITE_P(Events, DadosEventTest, testing::ValuesIn(eventColumns),
                         [](const testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

TEST_F(DadosTest, TotalSumsTheListedWidthsOfEachTable)
{
    // CLIENTE must total 4 + 5 = 9. OBS with 7 is left out because its MARCADO is N, and X with
    // 100 because it belongs to page 2, although its table number is also 1. ITEM has no fields at
    // all.
    seed(QStringLiteral(
        "UPDATE CAMPOS SET COMPRIMENTO = 4 WHERE INDICE = 1;\n"
        "UPDATE CAMPOS SET COMPRIMENTO = 5 WHERE INDICE = 2;\n"
        "INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, MARCADO, COMPRIMENTO) VALUES (0, 1, 1, 1, 'OBS', 'N', 7);\n"
        "INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, MARCADO, COMPRIMENTO) VALUES (0, 1, 2, 1, 'X', 'S', 100);\n"
        "INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, TIPO) VALUES (0, 1, 1, 'ITEM', 'D');\n"));
    openDesigner();
    ASSERT_EQ(dados->Tabelas.recordCount(), 2);
    dados->Tabelas.first();
    EXPECT_EQ(dados->Tabelas.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("CLIENTE"));
    EXPECT_EQ(dados->Tabelas.fieldByName(QStringLiteral("TOTAL")).value(), QVariant(9));
    dados->Tabelas.next();
    // A table without fields totals 0, whereas the new row below, not yet saved, has a null total.
    EXPECT_EQ(dados->Tabelas.fieldByName(QStringLiteral("TOTAL")).value(), QVariant(0));
    dados->Tabelas.append();
    EXPECT_TRUE(dados->Tabelas.fieldByName(QStringLiteral("TOTAL")).isNull());
}

TEST_F(DadosTest, LineBudgetShowsTheWidthOfTheCurrentLine)
{
    seed(QStringLiteral(
        "UPDATE CAMPOS SET COMPRIMENTO = 6 WHERE INDICE IN (1, 2);\n"
        "INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, MARCADO1, LINHA, COMPRIMENTO) VALUES (0, 1, 1, 1, 'A', 'S', 2, 7);\n"
        "INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, MARCADO1, LINHA, COMPRIMENTO) VALUES (0, 1, 1, 1, 'B', 'S', 2, 6);\n"
        "INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, MARCADO1, LINHA, COMPRIMENTO) VALUES (0, 1, 1, 1, 'C', 'N', 3, 5);\n"
        "INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, MARCADO1, LINHA, COMPRIMENTO, GRUPO) VALUES (0, 1, 1, 1, 'D', 'S', 1, 3, 'Endereço');\n"
        "INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, MARCADO1, COMPRIMENTO) VALUES (0, 1, 1, 1, 'E', 'S', 9);\n"));
    openDesigner();
    const struct
    {
        const char *campo;
        const char *text;
        bool red;
    } cases[] = {{"NOME", "12", false}, {"A", "13", true}, {"C", "", false}, {"D", "3", false}, {"ID", "12", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.campo);
        // Both host values are first set to something the case does not expect, so a result left
        // over from the previous row cannot pass.
        host.lineTotal = QStringLiteral("?");
        host.lineOverBudget = !c.red;
        ASSERT_TRUE(dados->Campos.locate(QStringLiteral("CAMPO"), QString::fromLatin1(c.campo)));
        EXPECT_EQ(host.lineTotal, QString::fromLatin1(c.text));
        EXPECT_EQ(host.lineOverBudget, c.red);
    }
    host.lineTotal = QStringLiteral("?");
    // Moving to a field without a line must not call the host at all. The call counter shows this,
    // which the unchanged text alone would not prove.
    const int shown = host.lineTotalShown;
    ASSERT_TRUE(dados->Campos.locate(QStringLiteral("CAMPO"), QStringLiteral("E")));
    EXPECT_EQ(host.lineTotalShown, shown);
    EXPECT_EQ(host.lineTotal, QStringLiteral("?"));
}

TEST_F(DadosTest, PageChangesShowTheCaption)
{
    openDesigner();
    // openDesigner has already triggered the caption by opening the page, with the project and
    // system opened before it.
    EXPECT_EQ(host.caption, QStringLiteral("Loja -> Vendas -> Clientes"));
    dados->Paginas.edit();
    // The caption follows the edit buffer, so the new title shows before the page is posted.
    dados->Paginas.fieldByName(QStringLiteral("TITULO")).setValue(QStringLiteral("Fornecedores"));
    EXPECT_EQ(host.caption, QStringLiteral("Loja -> Vendas -> Fornecedores"));
}

TEST_F(DadosTest, OpeningPagesOpensJavaScriptAndFieldsFollowTheCacheBox)
{
    openDesigner();
    // openDesigner never opens JavaScript itself; opening Paginas brings it along.
    EXPECT_TRUE(dados->JavaScript.isActive());
    EXPECT_FALSE(dados->Campos.cachedUpdates());
    // The box is read when Campos opens. Ticking it does nothing to the open dataset, and only the
    // close and reopen below switch cached updates on.
    host.cache = true;
    EXPECT_FALSE(dados->Campos.cachedUpdates());
    dados->Campos.close();
    dados->Campos.open();
    EXPECT_TRUE(dados->Campos.cachedUpdates());
}

TEST_F(DadosTest, DeclaredColumnsAreRequiredAndCaptioned)
{
    openDesigner();
    // Whether the key is required differs by dataset: Campos and MenuVert accept a row without
    // INDICE, while Sistema demands one, so whoever adds a system must supply its key.
    EXPECT_TRUE(dados->Campos.fieldByName(QStringLiteral("CAMPO")).required());
    EXPECT_FALSE(dados->Campos.fieldByName(QStringLiteral("INDICE")).required());
    EXPECT_EQ(dados->Campos.fieldByName(QStringLiteral("MARCADO1")).displayLabel(), QStringLiteral("Manipulação"));
    EXPECT_EQ(dados->Campos.fieldByName(QStringLiteral("TemEvento")).displayLabel(), QStringLiteral("Tem Evento?"));
    EXPECT_EQ(dados->Tabelas.fieldByName(QStringLiteral("TIPOTABELA")).displayLabel(), QStringLiteral("Tipo de Taela"));
    EXPECT_TRUE(dados->Sistema.fieldByName(QStringLiteral("INDICE")).required());
    dados->MenuVert.open();
    EXPECT_FALSE(dados->MenuVert.fieldByName(QStringLiteral("INDICE")).required());
    EXPECT_TRUE(dados->MenuVert.fieldByName(QStringLiteral("VERTICAL")).required());

    dados->Tabelas.append();
    // The defaults alone do not fill the required columns, so the post fails with db::Error, not
    // with SilentStop. The row stays in Insert and can still be completed or cancelled.
    EXPECT_THROW(dados->Tabelas.post(), db::Error);
    EXPECT_EQ(dados->Tabelas.state(), db::DataSetState::Insert);
}

} // namespace
