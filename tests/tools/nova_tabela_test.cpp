/*
 * Drives the table and column editor through its widgets and checks the statements it builds, the
 * messages it shows and the resulting database structure. The flags CriarTabela and CriarNovoCampo
 * choose between creating a table, adding a column and altering one, and FormActivate turns them
 * into widget states. The tests therefore set the flags first, activate, fill in the values and
 * only then press the button. Success is read from the extracted DDL, refusal from the system
 * tables and the recorded messages.
 */
#include "tools_fixture.h"

using namespace pelmora;
using namespace Qt::StringLiterals;
using Kind = ScriptedUserInterface::Kind;
using Shown = ScriptedUserInterface::Shown;

class NovaTabelaTest : public ToolsTest
{
protected:
    // Create sets both editor flags, Add sets only CriarNovoCampo, and Alter clears both.
    enum class Mode { Create, Add, Alter };

    // Sets the editor up as an opener and its activation do, then types the other values.
    void prepare(Mode mode, const QString &tabela, const QString &campo, const QString &tipo, const QString &tamanho,
                 bool chave, bool naoNulo)
    {
        editor().CriarTabela = mode == Mode::Create;
        editor().CriarNovoCampo = mode != Mode::Alter;
        ec().edit(u"NomeTabela"_s).setText(tabela);
        editor().FormActivate();
        // Activation in Create mode empties the table name, so it has to be typed again. In the
        // other modes the name given before activation is the one that is used.
        if (mode == Mode::Create)
            ec().edit(u"NomeTabela"_s).setText(tabela);
        ec().edit(u"NomeCampo"_s).setText(campo);
        ec().comboBox(u"Tipo"_s).setText(tipo);
        editor().TipoChange();
        ec().edit(u"Tamanho"_s).setText(tamanho);
        // The check boxes are set after activation, because activation sets CheckBox1 itself and
        // would overwrite an earlier value.
        ec().checkBox(u"CheckBox1"_s).setChecked(chave);
        // A checked PermiteNulo puts NOT NULL into the statement, which is why naoNulo is passed
        // on without being inverted.
        ec().checkBox(u"PermiteNulo"_s).setChecked(naoNulo);
    }
    void run() { ec().button(u"BitBtn1"_s).press(); }
};

TEST_F(NovaTabelaTest, EachModeWritesItsStatementAndRunsIt)
{
    struct Case
    {
        Mode mode;
        QString tabela, campo, tipo, tamanho;
        bool chave, naoNulo;
        QStringList statements;
        QString done;
        QString ddl; // what isql-fb then extracts
    };
    // The statements are compared to the last space, so the uneven blanks are part of the
    // expectation. The name " ID " is trimmed, the size 1 is ignored for types other than CHAR and
    // VARCHAR, and "Itens Pedido" is quoted because of its blank and its small letters. Altering
    // with naoNulo gives two statements, first the type and then the NOT NULL. The cases share one
    // database and run in this order.
    const QList<Case> cases = {
        {Mode::Create, u"PRODUTO"_s, u" ID "_s, u"INTEGER"_s, u"1"_s, true, true,
         {u"CREATE TABLE PRODUTO(\r\nID INTEGER NOT NULL PRIMARY KEY)"_s}, u"Tabela Criarda"_s,
         u"CREATE TABLE PRODUTO (ID INTEGER NOT NULL"_s},
        {Mode::Create, u"CIDADE"_s, u"NOME"_s, u"VARCHAR"_s, u"60"_s, true, true,
         {u"CREATE TABLE CIDADE(\r\nNOME VARCHAR(60)  NOT NULL PRIMARY KEY )"_s}, u"Tabela Criarda"_s,
         u"CREATE TABLE CIDADE (NOME VARCHAR(60) NOT NULL"_s},
        {Mode::Create, u"ETIQUETA"_s, u"TEXTO"_s, u"CHAR"_s, u"3"_s, false, false,
         {u"CREATE TABLE ETIQUETA(\r\nTEXTO CHAR(3)    )"_s}, u"Tabela Criarda"_s, u"CREATE TABLE ETIQUETA (TEXTO CHAR(3)"_s},
        {Mode::Add, u"CLIENTE"_s, u"SALDO"_s, u"NUMERIC(15,2)"_s, u"1"_s, false, false,
         {u"ALTER TABLE CLIENTE ADD \r\nSALDO NUMERIC(15,2)  "_s}, u"Campo Adicionado"_s, u"SALDO NUMERIC(15, 2)"_s},
        {Mode::Add, u"Itens Pedido"_s, u"OBS"_s, u"VARCHAR"_s, u"80"_s, false, false,
         {u"ALTER TABLE \"Itens Pedido\" ADD \r\nOBS VARCHAR(80)   "_s}, u"Campo Adicionado"_s, u"OBS VARCHAR(80)"_s},
        {Mode::Alter, u"CLIENTE"_s, u"NOME"_s, u"VARCHAR"_s, u"90"_s, false, true,
         {u"ALTER TABLE CLIENTE ALTER \r\nNOME TYPE VARCHAR(90)"_s, u"ALTER TABLE CLIENTE ALTER  COLUMN NOME SET NOT NULL"_s},
         u"Campo Atualizado"_s, u"NOME VARCHAR(90) NOT NULL"_s},
        {Mode::Alter, u"Itens Pedido"_s, u"QTD"_s, u"BIGINT"_s, u"1"_s, false, false,
         {u"ALTER TABLE \"Itens Pedido\" ALTER \r\nQTD TYPE BIGINT"_s}, u"Campo Atualizado"_s, u"QTD BIGINT"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statements.first().toStdString());
        prepare(c.mode, c.tabela, c.campo, c.tipo, c.tamanho, c.chave, c.naoNulo);
        // The statements are read before the button is pressed, so their text is checked apart
        // from whether the database accepts them.
        EXPECT_EQ(editor().comandos(), c.statements);
        // Reset here so that the true value checked after the run can only come from this case.
        asp->NaoTemNovoCampo = false;
        // Creating a table asks for confirmation, so the answer must be queued before the press;
        // the other two modes do not ask.
        if (c.mode == Mode::Create)
            ui.answerConfirm(true);
        run();
        EXPECT_TRUE(asp->NaoTemNovoCampo);
        EXPECT_EQ(ui.shown().last(), (Shown {Kind::Information, c.done}));
    }
    // The structure is extracted once after the last case, so each fragment must also survive the
    // cases that follow it. The fragments for new tables stop before the key clause, which is not
    // compared here.
    const QString ddl = extractedDdl();
    for (const Case &c : cases)
        EXPECT_TRUE(ddl.contains(c.ddl)) << c.ddl.toStdString() << "\n" << ddl.toStdString();
}

TEST_F(NovaTabelaTest, FailuresShowTheStatementAndTheAlterKeepsTheTypeChange)
{
    // CLIENTE already exists, and so does its column NOME, so the first two runs pass the editor's
    // own checks and are refused by the database.
    prepare(Mode::Create, u"CLIENTE"_s, u"ID"_s, u"INTEGER"_s, u"1"_s, true, true);
    ui.answerConfirm(true);
    run();
    prepare(Mode::Add, u"CLIENTE"_s, u"NOME"_s, u"INTEGER"_s, u"1"_s, false, false);
    run();
    // PEDIDO's DATA is empty in its rows: the type changes, NOT NULL is refused.
    prepare(Mode::Alter, u"PEDIDO"_s, u"DATA"_s, u"TIMESTAMP"_s, u"1"_s, false, true);
    run();
    // The whole message list is compared, which also proves that one question was asked in three
    // runs. The last error quotes only the second ALTER, since the type change before it went
    // through.
    EXPECT_EQ(ui.shown(),
              (QList<Shown> {{Kind::Confirm, u"Deseja Realmente Criar a Nova Tabela?"_s},
                             {Kind::Error, u"Erro na Criação da Tabela:CREATE TABLE CLIENTE(\r\nID INTEGER NOT NULL PRIMARY KEY)"_s},
                             {Kind::Error, u"Erro na Criação do Campo:ALTER TABLE CLIENTE ADD \r\nNOME INTEGER  "_s},
                             {Kind::Error, u"Erro na Alteração do Campo:ALTER TABLE PEDIDO ALTER  COLUMN DATA SET NOT NULL. "
                                           "Se for not null e já possuir valor, a atualização irá dar erro"_s}}));
    // The comma directly after TIMESTAMP shows that the column is still nullable: with NOT NULL in
    // between, the fragment would not match.
    EXPECT_TRUE(extractedDdl().contains(u"DATA TIMESTAMP,"_s));
}

TEST_F(NovaTabelaTest, RefusesTypedNamesAndSizesThatAreNotSoundAndRunsNothing)
{
    struct Case
    {
        Mode mode;
        QString tabela, campo, tipo, tamanho;
    };
    // The first six cases have a bad name: a leading digit, a second statement, a blank with a
    // comma, nothing at all, 32 letters, and quotes. The last four have a bad size: zero,
    // negative, text after the number, and empty. Those four use VARCHAR or CHAR, because the size
    // does not matter for the other types.
    const QList<Case> cases = {
        {Mode::Create, u"1TABELA"_s, u"ID"_s, u"INTEGER"_s, u"1"_s},
        {Mode::Create, u"T; DROP TABLE CLIENTE"_s, u"ID"_s, u"INTEGER"_s, u"1"_s},
        {Mode::Create, u"NOVA"_s, u"ID integer, X"_s, u"INTEGER"_s, u"1"_s},
        {Mode::Create, u""_s, u"ID"_s, u"INTEGER"_s, u"1"_s},
        {Mode::Create, QString(32, u'A'), u"ID"_s, u"INTEGER"_s, u"1"_s},
        {Mode::Add, u"CLIENTE"_s, u"\"X\""_s, u"INTEGER"_s, u"1"_s},
        {Mode::Create, u"NOVA"_s, u"NOME"_s, u"VARCHAR"_s, u"0"_s},
        {Mode::Create, u"NOVA"_s, u"NOME"_s, u"CHAR"_s, u"-2"_s},
        {Mode::Add, u"CLIENTE"_s, u"NOVO"_s, u"VARCHAR"_s, u"10) , ADD Y INTEGER"_s},
        {Mode::Add, u"CLIENTE"_s, u"NOVO"_s, u"VARCHAR"_s, u""_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.tabela + u" "_s + c.campo + u" "_s + c.tamanho).toStdString());
        prepare(c.mode, c.tabela, c.campo, c.tipo, c.tamanho, false, false);
        const qsizetype before = ui.shown().size();
        run();
        // Exactly one new message means that the warning replaces the confirmation, so no answer
        // is queued even for Create. The assertion also guards the call to last() below.
        ASSERT_EQ(ui.shown().size(), before + 1);
        EXPECT_EQ(ui.shown().last().kind, Kind::Warning);
    }
    // These totals are the tables and the CLIENTE columns that exist before the loop, so a change
    // to the prepared database has to be matched here. One check after the loop covers all the
    // cases.
    EXPECT_EQ(sourceValue(u"SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0"_s).toInt(), 4);
    EXPECT_EQ(sourceValue(u"SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CLIENTE'"_s).toInt(), 3);
}

TEST_F(NovaTabelaTest, ActivationSetsTheModesWidgets)
{
    editor().CriarTabela = true;
    editor().FormActivate();
    // The widgets are changed between two activations to prove that activation resets them and
    // does not merely leave their first values in place.
    ec().edit(u"NomeTabela"_s).setText(u"DIGITADA"_s);
    ec().checkBox(u"CheckBox1"_s).setChecked(false);
    editor().FormActivate();
    EXPECT_EQ(ec().edit(u"NomeTabela"_s).text(), QString());
    EXPECT_TRUE(ec().checkBox(u"CheckBox1"_s).isChecked());
    EXPECT_EQ(ec().button(u"BitBtn1"_s).caption(), u"Criar Nova Tabela"_s);
    EXPECT_EQ(editor().focusMember(), u"NomeTabela"_s);

    editor().CriarTabela = false;
    editor().FormActivate();
    EXPECT_FALSE(ec().edit(u"NomeTabela"_s).isEnabled());
    EXPECT_TRUE(ec().edit(u"NomeCampo"_s).isEnabled());
    EXPECT_FALSE(ec().checkBox(u"CheckBox1"_s).isChecked());
    EXPECT_EQ(ec().button(u"BitBtn1"_s).caption(), u"Criar Novo Campo"_s);
    EXPECT_EQ(editor().focusMember(), u"NomeCampo"_s);

    // With both flags off an existing column is altered, so neither name can be edited and no
    // widget is named for the focus.
    editor().CriarNovoCampo = false;
    editor().FormActivate();
    EXPECT_FALSE(ec().edit(u"NomeTabela"_s).isEnabled());
    EXPECT_FALSE(ec().edit(u"NomeCampo"_s).isEnabled());
    EXPECT_EQ(editor().focusMember(), QString());

    // "Desistir" runs nothing and leaves the flags.
    bool closed = false;
    // The editor only asks to be closed through this signal, so the test listens for it instead of
    // looking at a window.
    QObject::connect(&editor(), &tools::NovaTabela::closeRequested, [&closed] { closed = true; });
    ec().button(u"BitBtn2"_s).press();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(editor().CriarTabela);
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(NovaTabelaTest, TheChosenTypeShowsItsDescriptionAndTheSizeForTextTypes)
{
    struct Case
    {
        QString tipo;
        bool tamanho;
        QString inicio;
    };
    // An empty inicio means that the memo must be empty too, not that its text is left unchecked:
    // NUMERIC(15,2) has no description. The flag tells whether the size edit and its label are
    // shown, which is so for CHAR and VARCHAR.
    const QList<Case> cases = {
        {u"SMALLINT"_s, false, u"O tipo de Dado SMALLINT, armazena dígitos"_s},
        {u"DOUBLE PRECISION"_s, false, u"Este é o tipo de campo no qual eu recomenda"_s},
        {u"CHAR"_s, true, u"O tipo de Dado CHAR, tem o seu tamanho"_s},
        {u"VARCHAR"_s, true, u"O tipo de Dado VARCHAR, tem o seu tamanho"_s},
        {u"BLOB"_s, false, u"O tipo de Dado BLOB, tem o tamanho variável"_s},
        {u"NUMERIC(15,2)"_s, false, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tipo.toStdString());
        ec().comboBox(u"Tipo"_s).setText(c.tipo);
        editor().TipoChange();
        EXPECT_EQ(ec().edit(u"Tamanho"_s).isVisible(), c.tamanho);
        EXPECT_EQ(ec().label(u"LabelTamanho"_s).isVisible(), c.tamanho);
        const QString memo = ec().memo(u"Memo1"_s).text();
        EXPECT_TRUE(c.inicio.isEmpty() ? memo.isEmpty() : memo.startsWith(c.inicio)) << memo.toStdString();
    }
    EXPECT_EQ(tools::NovaTabela::descricaoDoTipo(11).count(u'\r'), 6);
    // QString() compares equal to an empty string as well as to a null one, so either result
    // passes.
    EXPECT_EQ(tools::NovaTabela::descricaoDoTipo(12), QString());
}
