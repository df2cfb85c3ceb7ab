#include "tools_fixture.h"

#include "tools/Container.h"

#include "db/Error.h"
#include "designer/ScreenPreview.h"
#include "repository/RepositoryFilters.h"

using namespace pelmora;
using namespace Qt::StringLiterals;
using Kind = ScriptedUserInterface::Kind;
using Shown = ScriptedUserInterface::Shown;

namespace {

using Columns = QList<std::pair<QString, QString>>;

} // namespace

TEST_F(ToolsTest, ActivationListsTheTablesAndTheFirstTablesColumnsWithTheirTypes)
{
    m().FormActivate();
    EXPECT_EQ(m().tabelas(), dados->BancoOrigem.tableNames());
    ASSERT_EQ(m().tabelas().first(), u"CLIENTE"_s);
    EXPECT_TRUE(m().tabelas().contains(u"Itens Pedido"_s));
    EXPECT_EQ(m().NomeTabelaUso, u"CLIENTE"_s);
    EXPECT_EQ(m().caption(), u"Manipulador de Banco de Dados: CLIENTE"_s);
    Columns cliente = listedColumns();
    std::sort(cliente.begin(), cliente.end());
    EXPECT_EQ(cliente, (Columns {{u"ID"_s, u"ftInteger"_s}, {u"NOME"_s, u"ftWideString"_s}, {u"UF"_s, u"ftWideString"_s}}));

    m().TreeView1Click(u"Itens Pedido"_s);
    EXPECT_EQ(m().caption(), u"Manipulador de Banco de Dados: Itens Pedido"_s);
    Columns itens = listedColumns();
    std::sort(itens.begin(), itens.end());
    EXPECT_EQ(itens, (Columns {{u"CODIGO"_s, u"ftWideString"_s}, {u"DOBRO"_s, u"ftLargeint"_s}, {u"ID"_s, u"ftInteger"_s},
                               {u"QTD"_s, u"ftInteger"_s}}));

    // Coming back to the window shows the first table again.
    m().FormActivate();
    EXPECT_EQ(m().NomeTabelaUso, u"CLIENTE"_s);
}

TEST_F(ToolsTest, ExecutarRunsStatementsAndOpensSelects)
{
    struct Case
    {
        QString text;
        bool keepsText;
        bool opensDados;
        QString check; // a select on a second connection that must give a row
    };
    const QList<Case> cases = {
        {u"\r\n\r\n   create table NOVA (A integer)"_s, false, false,
         u"SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'NOVA'"_s},
        {u"alter table NOVA add B varchar(5)"_s, false, false,
         u"SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'NOVA' AND RDB$FIELD_NAME = 'B'"_s},
        {u"insert into CLIENTE (ID, NOME) values (9, 'Zé')"_s, true, false, u"SELECT 1 FROM CLIENTE WHERE NOME = 'Zé'"_s},
        {u"update CLIENTE set UF = 'BA' where ID = 1"_s, true, false, u"SELECT 1 FROM CLIENTE WHERE ID = 1 AND UF = 'BA'"_s},
        {u"delete from PEDIDO where ID = 2"_s, true, false, u"SELECT 1 FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM PEDIDO WHERE ID = 2)"_s},
        {u"  select NOME from CLIENTE order by ID"_s, true, true, {}},
    };
    shell::Memo &comando = mc().memo(u"Comando"_s);
    shell::PageControl &pages = mc().pageControl(u"PageControl1"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        pages.setActiveTab(mc().tabSheet(u"TabSheet1"_s));
        comando.setText(c.text);
        mc().button(u"SpeedButton1"_s).press();
        EXPECT_EQ(comando.text(), c.keepsText ? c.text : QString());
        EXPECT_EQ(pages.activeTab()->name(), c.opensDados ? u"TabSheet2"_s : u"TabSheet1"_s);
        if (!c.check.isEmpty()) {
            EXPECT_EQ(sourceValue(c.check).toInt(), 1);
        }
    }
    db::Dataset &consulta = m().ConsultaSQL;
    ASSERT_TRUE(consulta.isActive());
    EXPECT_EQ(consulta.recordCount(), 4);
    EXPECT_EQ(consulta.fieldByName(u"NOME"_s).asString(), u"Ana"_s);
}

TEST_F(ToolsTest, ExecutarShowsServerErrorsAndCommitsNothing)
{
    shell::Memo &comando = mc().memo(u"Comando"_s);
    shell::PageControl &pages = mc().pageControl(u"PageControl1"_s);
    // "DROPS" is taken for a DROP: it runs as a statement, which the server refuses.
    for (const QString &text : {u"DROPS"_s, u"insert into CLIENTE (ID, NOME) values (1, 'repetido')"_s,
                                u"create table CLIENTE (X integer)"_s, u"select * from NADA"_s}) {
        SCOPED_TRACE(text.toStdString());
        comando.setText(text);
        EXPECT_THROW(mc().button(u"SpeedButton1"_s).press(), db::Error);
        EXPECT_EQ(comando.text(), text);
        EXPECT_EQ(pages.activeTab()->name(), u"TabSheet1"_s);
        EXPECT_FALSE(m().ConsultaSQL.isActive());
    }
    EXPECT_EQ(sourceValue(u"SELECT COUNT(*) FROM CLIENTE"_s).toInt(), 3);
    EXPECT_EQ(sourceValue(u"SELECT NOME FROM CLIENTE WHERE ID = 1"_s).toString(), u"Ana"_s);
}

TEST_F(ToolsTest, GeneratorAndTriggerNeedATableAndWorkOnQuotedNames)
{
    for (const char *button : {"SpeedButton10", "SpeedButton9"}) {
        mc().memo(u"Comando"_s).setText(u"antes"_s);
        mc().button(QString::fromLatin1(button)).press();
        EXPECT_EQ(mc().memo(u"Comando"_s).text(), u"antes"_s);
    }
    EXPECT_EQ(ui.shown(), (QList<Shown> {{Kind::Warning, u"Selecione primeiro a tabela que deseja criar o Generator"_s},
                                         {Kind::Warning, u"Selecione primeiro a tabela que deseja criar o Generator"_s}}));

    m().FormActivate();
    m().TreeView1Click(u"Itens Pedido"_s);
    mc().button(u"SpeedButton10"_s).press();
    mc().button(u"SpeedButton9"_s).press();
    EXPECT_TRUE(mc().memo(u"Comando"_s).text().isEmpty());
    source->execute(u"insert into \"Itens Pedido\" (CODIGO) values ('B-2')"_s);
    EXPECT_EQ(sourceValue(u"SELECT ID FROM \"Itens Pedido\" WHERE CODIGO = 'B-2'"_s).toInt(), 1);
    const QString ddl = extractedDdl();
    EXPECT_TRUE(ddl.contains(u"CREATE GENERATOR \"GEN_Itens Pedido\""_s)) << ddl.toStdString();
    EXPECT_TRUE(ddl.contains(u"CREATE TRIGGER \"INS_Itens Pedido\" FOR \"Itens Pedido\""_s)) << ddl.toStdString();
}

TEST_F(ToolsTest, AuditColumnsGoOnATableWithRowsOnce)
{
    m().FormActivate();
    asp->NaoTemNovoCampo = false;
    mc().button(u"SpeedButton8"_s).press();
    EXPECT_TRUE(asp->NaoTemNovoCampo);
    EXPECT_EQ(sourceValue(u"SELECT COUNT(*) FROM CLIENTE WHERE USER1 = 1 AND DATAUSER1 IS NOT NULL"_s).toInt(), 3);
    mc().button(u"SpeedButton8"_s).press();
    EXPECT_EQ(ui.shown(), (QList<Shown> {{Kind::Information, u"Campos Adicionados"_s},
                                         {Kind::Error, u"Erro na Criação dos Campos"_s}}));
    const QString ddl = extractedDdl();
    for (const char *column : {"USER1 INTEGER DEFAULT 1 NOT NULL", "DATAUSER1 TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL",
                               "IP1 VARCHAR(45)", "VERSAO1 VARCHAR(20)", "USER2 INTEGER", "DATAUSER2 TIMESTAMP",
                               "IP2 VARCHAR(45)", "VERSAO2 VARCHAR(20)"})
        EXPECT_TRUE(ddl.contains(QString::fromLatin1(column))) << column << "\n" << ddl.toStdString();
}

TEST_F(ToolsTest, DroppingAColumnAsksAndShowsTheServersRefusal)
{
    m().FormActivate();
    const auto dropColumn = [this](const QString &column, bool yes) {
        ASSERT_TRUE(m().Query1.locate(u"RDB$FIELD_NAME"_s, column));
        ui.answerConfirm(yes);
        mc().button(u"SpeedButton6"_s).press();
    };
    dropColumn(u"UF"_s, false);
    dropColumn(u"UF"_s, true);
    // ID is CLIENTE's key, which PEDIDO references.
    dropColumn(u"ID"_s, true);
    Columns left = listedColumns();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (Columns {{u"ID"_s, u"ftInteger"_s}, {u"NOME"_s, u"ftWideString"_s}}));
    ASSERT_EQ(ui.shown().size(), 4);
    EXPECT_EQ(ui.shown().at(0), (Shown {Kind::Confirm, u"Deseja Realmente Excluir o Campo?"_s}));
    EXPECT_EQ(ui.shown().at(3).kind, Kind::Error);
    EXPECT_TRUE(ui.shown().at(3).text.contains(u"Cannot delete PRIMARY KEY being used in FOREIGN KEY definition"_s))
        << ui.shown().at(3).text.toStdString();
    EXPECT_EQ(sourceValue(u"SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CLIENTE'"_s).toInt(), 2);
}

TEST_F(ToolsTest, DroppingATableListsTheTablesAgain)
{
    m().FormActivate();
    m().TreeView1Click(u"Itens Pedido"_s);
    ui.answerConfirm(false);
    mc().button(u"SpeedButton4"_s).press();
    EXPECT_TRUE(m().tabelas().contains(u"Itens Pedido"_s));
    ui.answerConfirm(true);
    mc().button(u"SpeedButton4"_s).press();
    EXPECT_FALSE(m().tabelas().contains(u"Itens Pedido"_s));
    EXPECT_TRUE(m().Query1.isActive());
    EXPECT_TRUE(m().Query1.isEmpty());

    m().TreeView1Click(u"CLIENTE"_s);
    ui.answerConfirm(true);
    EXPECT_THROW(mc().button(u"SpeedButton4"_s).press(), db::Error);
    EXPECT_EQ(sourceValue(u"SELECT COUNT(*) FROM CLIENTE"_s).toInt(), 3);
}

TEST_F(ToolsTest, EditorOpenersGiveTheirModes)
{
    struct Case
    {
        const char *button;
        bool criarTabela, criarNovoCampo;
        QString caption, tabela, campo, tipo;
        bool chave;
        QString botao;
    };
    const QString novo = u"Incluir Nova Tabela no Banco de Dados"_s;
    // The create mode sets the flags alone: the rest is the design's until the activation.
    const QList<Case> cases = {
        {"SpeedButton3", true, true, novo, u"NomeTabela"_s, u"NomeCampo"_s, u"Tipo"_s, true, u"Criar Tabela"_s},
        {"SpeedButton7", false, true, novo, u"Itens Pedido"_s, u"NomeCampo"_s, u"Tipo"_s, true, u"Criar Tabela"_s},
        {"SpeedButton5", false, false, u"Alterar Definição de Tabela no Banco de Dados"_s, u"Itens Pedido"_s, u"CODIGO"_s,
         u"VARCHAR(10)"_s, false, u"Alterar Tabela"_s},
    };
    m().FormActivate();
    m().TreeView1Click(u"Itens Pedido"_s);
    ASSERT_TRUE(m().Query1.locate(u"RDB$FIELD_NAME"_s, u"CODIGO"_s));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        ui.answerModal(shell::ModalResult::None);
        mc().button(QString::fromLatin1(c.button)).press();
        EXPECT_EQ(ui.shown().last(), (Shown {Kind::Modal, tools::NovaTabela::FormName}));
        EXPECT_EQ(editor().CriarTabela, c.criarTabela);
        EXPECT_EQ(editor().CriarNovoCampo, c.criarNovoCampo);
        EXPECT_EQ(editor().caption(), c.caption);
        EXPECT_EQ(ec().edit(u"NomeTabela"_s).text(), c.tabela);
        EXPECT_EQ(ec().edit(u"NomeCampo"_s).text(), c.campo);
        EXPECT_EQ(ec().comboBox(u"Tipo"_s).text(), c.tipo);
        EXPECT_EQ(ec().checkBox(u"CheckBox1"_s).isChecked(), c.chave);
        EXPECT_EQ(ec().button(u"BitBtn1"_s).caption(), c.botao);
    }
}

TEST_F(ToolsTest, TheWindowsOpenersShowTheManipulator)
{
    designer::installScreenPreview(*asp);
    repository::filters::refilter(dados->Projeto, 3, repository::filters::projectsOfUser(1));
    ASSERT_TRUE(dados->Projeto.locate(u"PROJETO"_s, 1));
    for (const char *opener : {"ManipuladordeBancodeDados1", "BitBtn11", "Casa1"}) {
        ui.answerModal(shell::ModalResult::None);
        c().button(QString::fromLatin1(opener)).press();
    }
    ui.answerModal(shell::ModalResult::None);
    mc().button(u"SpeedButton2"_s).press();
    EXPECT_EQ(ui.shown(), (QList<Shown> {{Kind::Modal, tools::ManipularDados::ModelessFormName},
                                         {Kind::Modal, tools::ManipularDados::FormName},
                                         {Kind::Modal, tools::ManipularDados::FormName},
                                         {Kind::Modal, tools::Container::FormName}}));
}

TEST_F(ToolsTest, ADatabaseWithoutTablesKeepsTheTableInUseAndTheCaption)
{
    m().FormActivate();
    TestDatabase vazio;
    vazio.connection().close();
    dados->BancoOrigem.close();
    dados->BancoOrigem.setDatabaseName(vazio.databaseName());
    dados->BancoOrigem.setParams(vazio.params());
    m().FormActivate();
    EXPECT_TRUE(m().tabelas().isEmpty());
    EXPECT_EQ(m().NomeTabelaUso, u"CLIENTE"_s);
    EXPECT_EQ(m().caption(), u"Manipulador de Banco de Dados: CLIENTE"_s);
    EXPECT_TRUE(m().Query1.isEmpty());
}
