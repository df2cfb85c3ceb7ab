/*
 * Generates Delphi projects from a test database and checks the files as text, as parsed forms and
 * as statements prepared on the server. Each test seeds menu or field rows, opens the page so that
 * the generator's datasets hold them, runs writers by id or presses a command button, and then
 * reads the site folder. Messages collect over a test, so loops note their number before a run and
 * compare from there. The last test needs no generator and feeds small hand-made units and forms
 * to the checkers themselves.
 */
#include "commands_fixture.h"
#include "delphi_checks.h"

#include "shell/UserAction.h"
#include "generation/commands/ProjectBuild.h"
#include "generation/commands/WriterRegistry.h"
#include "repository/RepositoryFilters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace pelmora;
using namespace Qt::StringLiterals;
namespace filters = repository::filters;

namespace {

// A row of MENU as a case needs it. In the expected menus a row with vertical 0 gives the caption
// of its group, and the higher ones are the items below it.
struct MenuRow
{
    int horizontal;
    int vertical;
    QString descricao;
    // Null is written as SQL NULL and stands for an item that opens no page.
    QVariant pagina;
};

} // namespace

// A "DELPHI" project over the source database of CommandsTest, whose CLIENTE gains a few columns
// and a lookup table CIDADE; page 1 is the customer page in the language "DELPHI".
class DelphiTest : public CommandsTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns only from that function; the wrapper stops
        // this one too, before it uses a source that may not be there.
        ASSERT_NO_FATAL_FAILURE(CommandsTest::SetUp());
        source->execute(u"create table CIDADE (ID integer not null primary key, NOME varchar(60), UF char(2));\n"
                        "alter table CLIENTE add SEXO varchar(1), add SALDO numeric(15, 2), add NOTAS blob sub_type text,"
                        " add CODIGO varchar(10)"_s);
        source->connection().close();
        // The values carry their own edge cases: the apostrophe in the title must be doubled in
        // Pascal strings, and the blanks after the user name must be gone from the settings
        // written.
        update(u"PROJETO"_s, u"PROJETO"_s, 1,
               {{u"TIPO"_s, u"DELPHI"_s}, {u"TITULO"_s, u"Loja d'Ouro"_s}, {u"BANCO"_s, source->databaseName()},
                {u"USUARIO"_s, u"SYSDBA  "_s}, {u"SENHA"_s, u"chave"_s}, {u"DIALETO"_s, 3}});
        update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"LINGUAGEM"_s, u"DELPHI"_s}});
    }

    // Inserts the rows for project 1 and system 1, the pair openMenu filters on. Apostrophes are
    // doubled for SQL, and description and page go in with one arg call, so a % sequence in a
    // description is not taken for a placeholder.
    void addMenu(const QList<MenuRow> &rows)
    {
        for (const MenuRow &row : rows)
            seed(u"INSERT INTO MENU (INDICE, PROJETO, SISTEMA, ITEM, HORIZONTAL, VERTICAL, ATIVO, DESCRICAO, PAGINA, "
                     "SUBMENU) VALUES (0, 1, 1, 'x', %1, %2, 'S', '%3', %4, 'N');\n"_s.arg(row.horizontal)
                         .arg(row.vertical)
                         .arg(QString(row.descricao).replace(u'\'', u"''"_s),
                              row.pagina.isNull() ? u"NULL"_s : row.pagina.toString()));
    }

    // Has to come after the rows are seeded, since the writers work on what the opened datasets
    // hold.
    void openMenu()
    {
        openPage();
        filters::refilter(dados->Menu, 2, filters::menuOfSystem(1, 1));
    }

    // Runs the writers in the order given and looks at no result; a refusal shows up in
    // messages().
    void run(const QStringList &ids)
    {
        const generation::commands::WriterRegistry writers = generation::commands::WriterRegistry::standard();
        for (const QString &id : ids)
            writers.run(id, *context);
    }
    // Writes the project file, the main form, the global unit and the data module, but no page.
    // The client's config.ini comes out of this run as well.
    void runSkeleton()
    {
        run({u"GeraProjetoDPR"_s, u"GeraPrincipalDFM"_s, u"GeraPrincipalPAS"_s, u"GeraGlobalPAS"_s,
             u"GeraArquivosPAS"_s, u"GeraArquivosDFM"_s});
    }
    // Writes the data module and the page without the rest of the skeleton, so the folder need not
    // hold a global unit even though Pagina1.pas names Global in its uses clause.
    void runPage() { run({u"GeraArquivosPAS"_s, u"GeraArquivosDFM"_s, u"GeraPaginaPAS"_s, u"GeraPaginaDFM"_s}); }

    // Both checkers over every Delphi file written, and the form files' statements prepared on the
    // application database.
    void checkFiles()
    {
        // The problems are compared with an empty string rather than tested with isEmpty, so a
        // failure prints their text.
        EXPECT_EQ(checkDelphiFolder(sitePath()), QString());
        EXPECT_EQ(prepareFormStatements(sitePath(), source->connection()), QString());
    }

    QStringList lines(const QString &file) const { return ansiLines(siteFile(file)); }

    // The objects of a form file by name.
    QMap<QString, FormObject> objects(const QString &file) const
    {
        // Names are compared with their case here, unlike in the folder check. Of two objects with
        // one name the later wins, so a test for duplicates has to count lines instead.
        QList<FormObject> list;
        EXPECT_EQ(readFormFile(siteFile(file), &list), QString());
        QMap<QString, FormObject> byName;
        for (const FormObject &object : list)
            byName.insert(object.name, object);
        return byName;
    }

    // The lines of the form file's object, from its "object" line to its "end".
    QStringList objectLines(const QString &file, const QString &name) const
    {
        const QStringList all = lines(file);
        qsizetype at = -1;
        for (qsizetype i = 0; i < all.size() && at < 0; ++i) {
            // The colon must follow the name directly, so Db_ID does not match a longer name. An
            // object written with a blank before its colon, like the submenu items, is not found
            // by this.
            if (all.at(i).trimmed().startsWith(u"object "_s + name + u':'))
                at = i;
        }
        if (at < 0)
            return {};
        // The trimmed line starts with "object", so the first o gives the depth of indentation.
        const qsizetype indent = all.at(at).indexOf(u'o');
        QStringList found;
        for (qsizetype i = at; i < all.size(); ++i) {
            found += all.at(i).trimmed();
            // Only an "end" at the object's own depth closes it. For an object indented by two
            // blanks, "    end" belongs to a nested one and is kept, so the result includes all
            // nested objects.
            if (i > at && all.at(i) == QString(indent, u' ') + u"end"_s)
                break;
        }
        return found;
    }
};

namespace {

// One set of menu rows with what each generated file must hold for it. The unit and menu lists are
// compared whole and in order, so an extra entry fails as much as a missing one.
struct MenuCase
{
    const char *name;
    QList<MenuRow> rows;
    QStringList units;             // the project file's unit lines after xPrincipal's
    QString implementationUses;    // the main unit's
    QStringList menu;              // the main form's menu, its objects, captions and handlers
    QStringList handlers;          // the lines that open the pages
    // Also the number of messages the run must add, one for each such row.
    int withoutPage;               // rows told to be recreated
};

// The menu part of the main form file, trimmed, between MainMenu1's own lines and its end.
QStringList menuTree(const QStringList &objectLines)
{
    // Skips the object line and the two property lines after it; the closing "end" goes below. An
    // object that was not found gives an empty list and stays empty.
    QStringList tree = objectLines.mid(3);
    if (!tree.isEmpty())
        tree.removeLast();
    return tree;
}

} // namespace

// Runs the skeleton writers over several menus and compares the project file, the main unit and
// the main form. Item names come from the numbers in the rows, while the Items[] indexes in the
// handlers count positions from 0. A row 2/1 in the second group gives SubMenu2_0 but
// Items[1].Items[0].
TEST_F(DelphiTest, SkeletonFollowsTheMenuRows)
{
    // Ends in a semicolon because it is the last unit listed. With no page the data module's line
    // takes the semicolon instead, and a page under two items is listed once.
    const QString pagina1 = u"   Pagina1 in 'Pagina1.pas' {Form1};"_s;
    // The submenu number is the row's vertical less one: 1/1 gives SubMenu1_0 and 1/2 gives
    // SubMenu1_1. A second row with the same numbers gets a suffix, SubMenu1_0_1, and its handler
    // uses the next position, Items[1]. An item without page keeps its place but has no OnClick. A
    // group without its vertical 0 row takes the caption of its first item.
    const MenuCase cases[] = {
        {"no menu rows", {}, {u"   Arquivos in 'arquivos.pas' {Dados: TDataModule};"_s}, u"  uses arquivos;"_s, {}, {}, 0},
        {"numbered from 0, one page under two items",
         {{0, 0, u"Cadastro"_s, {}}, {0, 1, u"Clientes"_s, 1}, {1, 0, u"Relatórios d'Hoje"_s, {}},
          {1, 1, u"Vendas d'Hoje"_s, 1}},
         {u"   Arquivos in 'arquivos.pas' {Dados: TDataModule},"_s, pagina1},
         u"  uses arquivos,  Pagina1;"_s,
         {u"object MenuPrincipal0: TMenuItem"_s, u"Caption = 'Cadastro'"_s, u"object SubMenu0_0 : TMenuItem"_s,
          u"Caption = 'Clientes'"_s, u"OnClick = SubMenu0_0Click"_s, u"end"_s, u"object TracoMenu: TMenuItem"_s,
          u"Caption = '-'"_s, u"end"_s, u"object Sair1: TMenuItem"_s, u"Caption = '&Sair'"_s,
          u"OnClick = Sair1Click"_s, u"end"_s, u"end"_s, u"object MenuPrincipal1: TMenuItem"_s,
          u"Caption = 'Relatórios d''Hoje'"_s, u"object SubMenu1_0 : TMenuItem"_s, u"Caption = 'Vendas d''Hoje'"_s,
          u"OnClick = SubMenu1_0Click"_s, u"end"_s, u"end"_s},
         {u"LabelTopo.Caption := AjustaControle( MainMenu1.Items[0].Items[0].Caption );"_s,
          u"LabelTopo.Caption := AjustaControle( MainMenu1.Items[1].Items[0].Caption );"_s},
         0},
        {"numbered from 1, an item without page, a second group without its top row",
         {{1, 0, u"Cadastro"_s, {}}, {1, 1, u"Clientes"_s, 1}, {1, 2, u"Perdido"_s, {}}, {2, 1, u"Outro"_s, 1}},
         {u"   Arquivos in 'arquivos.pas' {Dados: TDataModule},"_s, pagina1},
         u"  uses arquivos,  Pagina1;"_s,
         {u"object MenuPrincipal1: TMenuItem"_s, u"Caption = 'Cadastro'"_s, u"object SubMenu1_0 : TMenuItem"_s,
          u"Caption = 'Clientes'"_s, u"OnClick = SubMenu1_0Click"_s, u"end"_s, u"object SubMenu1_1 : TMenuItem"_s,
          u"Caption = 'Perdido'"_s, u"end"_s, u"end"_s, u"object MenuPrincipal2: TMenuItem"_s, u"Caption = 'Outro'"_s,
          u"object SubMenu2_0 : TMenuItem"_s, u"Caption = 'Outro'"_s, u"OnClick = SubMenu2_0Click"_s, u"end"_s,
          u"object TracoMenu: TMenuItem"_s, u"Caption = '-'"_s, u"end"_s, u"object Sair1: TMenuItem"_s,
          u"Caption = '&Sair'"_s, u"OnClick = Sair1Click"_s, u"end"_s, u"end"_s},
         {u"LabelTopo.Caption := AjustaControle( MainMenu1.Items[0].Items[0].Caption );"_s,
          u"LabelTopo.Caption := AjustaControle( MainMenu1.Items[1].Items[0].Caption );"_s},
         1},
        {"submenu rows sharing their numbers",
         {{1, 0, u"Cadastro"_s, {}}, {1, 1, u"Clientes"_s, 1}, {1, 1, u"Clientes de novo"_s, 1}},
         {u"   Arquivos in 'arquivos.pas' {Dados: TDataModule},"_s, pagina1},
         u"  uses arquivos,  Pagina1;"_s,
         {u"object MenuPrincipal1: TMenuItem"_s, u"Caption = 'Cadastro'"_s, u"object SubMenu1_0 : TMenuItem"_s,
          u"Caption = 'Clientes'"_s, u"OnClick = SubMenu1_0Click"_s, u"end"_s, u"object SubMenu1_0_1 : TMenuItem"_s,
          u"Caption = 'Clientes de novo'"_s, u"OnClick = SubMenu1_0_1Click"_s, u"end"_s,
          u"object TracoMenu: TMenuItem"_s, u"Caption = '-'"_s, u"end"_s, u"object Sair1: TMenuItem"_s,
          u"Caption = '&Sair'"_s, u"OnClick = Sair1Click"_s, u"end"_s, u"end"_s},
         {u"LabelTopo.Caption := AjustaControle( MainMenu1.Items[0].Items[0].Caption );"_s,
          u"LabelTopo.Caption := AjustaControle( MainMenu1.Items[0].Items[1].Caption );"_s},
         0},
    };
    for (const MenuCase &test : cases) {
        SCOPED_TRACE(test.name);
        // The cases share one database and one site folder, so both are emptied before each;
        // otherwise a file left by the previous case could satisfy a check.
        seed(u"DELETE FROM MENU;\n"_s);
        addMenu(test.rows);
        QDir(sitePath()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(sitePath()));
        openMenu();
        // Messages of earlier cases are still in the list.
        const qsizetype before = messages().size();
        runSkeleton();
        ASSERT_EQ(messages().size(), before + test.withoutPage);
        for (qsizetype i = before; i < messages().size(); ++i)
            EXPECT_EQ(messages().at(i), plain(u"Favor Deletar item do Menu e recria-lo novamente"_s));

        const QStringList dpr = lines(u"Projeto1.DPR"_s);
        ASSERT_GE(dpr.size(), 4);
        EXPECT_EQ(dpr.mid(4, test.units.size()), test.units);
        // The line after the expected units must be the blank one, which shows that no further
        // unit follows.
        EXPECT_EQ(dpr.at(4 + test.units.size()), u" "_s);
        EXPECT_TRUE(lines(u"xPrincipal.PAS"_s).contains(test.implementationUses));
        EXPECT_EQ(menuTree(objectLines(u"xPrincipal.DFM"_s, u"MainMenu1"_s)), test.menu);
        QStringList handlers;
        for (const QString &line : lines(u"xPrincipal.PAS"_s)) {
            // Picks the caption lines from the page-opening handlers in file order, so their
            // sequence is checked along with their indexes.
            if (line.contains(u"MainMenu1.Items["_s))
                handlers += line.trimmed();
        }
        EXPECT_EQ(handlers, test.handlers);
        // Compared after decoding; the file itself holds the apostrophe doubled.
        EXPECT_EQ(objects(u"xPrincipal.DFM"_s).value(u"LabelTopo"_s).texts.value(u"Caption"_s),
                  QStringList {u"Loja d'Ouro"_s});
        checkFiles();
    }
}

// Checks the connection data in both places it is written, the settings file and the data module,
// and then that a second run leaves a changed settings file as it is.
TEST_F(DelphiTest, ClientSettingsAreWrittenOnceAndTheDataModuleConnectsAsDesigned)
{
    openMenu();
    runSkeleton();
    // The seeded user name ends in two blanks, and the expected line has none.
    EXPECT_EQ(lines(u"config.ini"_s), (QStringList {u"[main]"_s, u"banco="_s + source->databaseName(),
                                                     u"user_name=SYSDBA"_s, u"password=chave"_s}));
    const FormObject database = objects(u"arquivos.dfm"_s).value(u"IBDatabase1"_s);
    EXPECT_EQ(database.texts.value(u"DatabaseName"_s), QStringList {source->databaseName()});
    EXPECT_EQ(database.texts.value(u"Params.Strings"_s), (QStringList {u"user_name=SYSDBA"_s, u"password=chave"_s}));
    // Read from the raw lines because the form reader keeps only quoted values and string lists in
    // texts, not numbers.
    EXPECT_TRUE(objectLines(u"arquivos.dfm"_s, u"IBDatabase1"_s).contains(u"SQLDialect = 3"_s));
    EXPECT_TRUE(lines(u"xPrincipal.PAS"_s).contains(u"  Dialogs, Menus, Buttons, StdCtrls, ExtCtrls, IniFiles, SHDocVw, Global;"_s));
    EXPECT_TRUE(QFileInfo::exists(siteFile(u"global.pas"_s)));

    // Stands for settings changed at the client: another section and another database, so a
    // rewritten file could not be mistaken for it.
    QFile kept(siteFile(u"config.ini"_s));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("[sgbd]\r\nbanco=outro.fdb\r\n");
    // Flushes the text to disk before the writers look at the file.
    kept.close();
    runSkeleton();
    EXPECT_EQ(fileBytes(siteFile(u"config.ini"_s)), QByteArray("[sgbd]\r\nbanco=outro.fdb\r\n"));
    checkFiles();
}

// The customer page as the designer leaves it: ID off the form, then a row of each kind of control.
class DelphiPageTest : public DelphiTest
{
protected:
    // The order of the addField calls is the order of the rows on the form and of the columns in
    // the statements, so moving or inserting one changes the expected positions below.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DelphiTest::SetUp());
        // Marked N but a primary key: it is still read and shown in a control of its own. EMAIL at
        // the end is marked N without being a key and must get no control and no column.
        addField(1, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}, {u"MARCADO1"_s, u"N"_s}, {u"TITULO"_s, u"Código"_s}});
        addField(1, u"NOME"_s, u"TEXTO"_s, {{u"TITULO"_s, u"Nome d'Ouro"_s}, {u"TAMANHO"_s, 60}, {u"OBRIGATORIO"_s, u"S"_s},
                                           {u"ORIGEM"_s, u"CLIENTE.NOME"_s}, {u"MASCARAS"_s, u">L<"_s}});
        // The values are separated by CR LF and become the three items of the group; the last one
        // ends in an apostrophe to test the doubling.
        addField(1, u"SEXO"_s, u"TEXTO"_s, {{u"TIPOCAMPO"_s, u"R"_s}, {u"VALORPOPUP"_s, u"M\r\nF\r\nO'"_s}});
        addField(1, u"ATIVO"_s, u"ONOFF"_s, {{u"CHECKBOX"_s, u"S"_s}, {u"VALORCHECADO"_s, u"S"_s},
                                            {u"VALORNAOCHECADO"_s, u"N"_s}, {u"DROPDOWNCOUNT"_s, 1}});
        addField(1, u"CIDADE"_s, u"LISTA"_s, {{u"TABELAORIGEM"_s, u"CIDADE"_s}, {u"CAMPOCHAVE"_s, u"ID"_s},
                                             {u"MOSTRARCAMPO"_s, u"NOME"_s}, {u"TITULO"_s, u"Cidade"_s}});
        // Carries its own position and width, which must come out unchanged in place of the
        // computed ones.
        addField(1, u"CODIGO"_s, u"TEXTO"_s, {{u"TOPO"_s, 200}, {u"ESQUERDA"_s, 300}, {u"COMPRIMENTOEDIT"_s, 90}});
        // A second lookup on CIDADE that shows another column, so that the shared query has to
        // read ID, NOME and UF.
        addField(1, u"FOTO"_s, u"FOTO"_s, {{u"TIPOCAMPO"_s, u"I"_s}, {u"TABELAORIGEM"_s, u"CIDADE"_s}, {u"CAMPOCHAVE"_s, u"ID"_s},
                                          {u"MOSTRARCAMPO"_s, u"UF"_s}});
        addField(1, u"NASCIMENTO"_s, u"DATA"_s, {{u"DISPLAYFORMAT"_s, u"dd/mm/yyyy"_s}, {u"MASCARAS"_s, u"!99/99/0000;1;_"_s}});
        addField(1, u"SALDO"_s, u"DINHEIRO"_s);
        addField(1, u"NOTAS"_s, u"TEXTO"_s, {{u"TIPOCAMPO"_s, u"M"_s}, {u"DROPDOWNCOUNT"_s, 3}});
        addField(1, u"OBS"_s, u"TEXTO"_s, {{u"TIPOCAMPO"_s, u"V"_s}, {u"VALORPOPUP"_s, u"a\r\nb"_s}});
        addField(1, u"EMAIL"_s, u"TEXTO"_s, {{u"MARCADO1"_s, u"N"_s}});
    }

    // Left, Top, Width and Height of a form file object, as written.
    QStringList bounds(const QString &name) const
    {
        // Collected in the order written, not in the order of the list above. The object's lines
        // include those of nested objects, so only the first four matches are kept as its own.
        QStringList found;
        for (const QString &line : objectLines(u"Pagina1.dfm"_s, name)) {
            for (const QString &property : {u"Left = "_s, u"Top = "_s, u"Width = "_s, u"Height = "_s}) {
                if (line.startsWith(property))
                    found += line;
            }
        }
        return found.mid(0, 4);
    }
};

// Follows one page through its form: positions first, then which controls exist, the dataset's
// statements, the shared lookup query, the persistent fields and a few fixed lines of the unit.
TEST_F(DelphiPageTest, PageFormLaysOutItsFieldsAndReadsTheKeyOffTheForm)
{
    openPage();
    runPage();
    // The streamed text is evaluated only on failure, so first() is not called on an empty list.
    ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    checkFiles();

    // Rows start at 2 and labels sit 2 lower than their controls. CODIGO has a fixed place but
    // still uses up a row: CIDADE is at 82 and NASCIMENTO at 142, which leaves two rows of 20 for
    // CODIGO and FOTO. Heights follow the content: three items of 22 give SEXO 66, and a
    // DROPDOWNCOUNT of 3 gives NOTAS 60.
    const struct
    {
        const char *object;
        QStringList bounds;
    } layout[] = {
        {"Lb_ID", {u"Left = 4"_s, u"Top = 4"_s, u"Width = 120"_s, u"Height = 16"_s}},
        {"Db_ID", {u"Left = 130"_s, u"Top = 2"_s, u"Width = 121"_s, u"Height = 22"_s}},
        {"Db_NOME", {u"Left = 130"_s, u"Top = 2"_s, u"Width = 420"_s, u"Height = 22"_s}},
        {"Db_SEXO", {u"Left = 130"_s, u"Top = 22"_s, u"Width = 20"_s, u"Height = 66"_s}},
        {"Db_ATIVO", {u"Left = 130"_s, u"Top = 42"_s, u"Width = 0"_s, u"Height = 20"_s}},
        {"Lb_CIDADE", {u"Left = 4"_s, u"Top = 84"_s, u"Width = 120"_s, u"Height = 16"_s}},
        {"Db_CIDADE", {u"Left = 130"_s, u"Top = 82"_s, u"Width = 18"_s, u"Height = 21"_s}},
        {"Db_CODIGO", {u"Left = 300"_s, u"Top = 200"_s, u"Width = 90"_s, u"Height = 22"_s}},
        {"Db_NASCIMENTO", {u"Left = 130"_s, u"Top = 142"_s, u"Width = 121"_s, u"Height = 22"_s}},
        {"Db_NOTAS", {u"Left = 130"_s, u"Top = 182"_s, u"Width = 0"_s, u"Height = 60"_s}},
        {"Lb_OBS", {u"Left = 4"_s, u"Top = 204"_s, u"Width = 120"_s, u"Height = 16"_s}},
    };
    for (const auto &row : layout) {
        SCOPED_TRACE(row.object);
        EXPECT_EQ(bounds(QString::fromUtf8(row.object)), row.bounds);
    }
    const QMap<QString, FormObject> form = objects(u"Pagina1.dfm"_s);
    // The radio group and the check box have no separate label. OBS is the opposite case: it has a
    // label and is read by the dataset, but gets no Db_ control.
    EXPECT_FALSE(form.contains(u"Lb_SEXO"_s));
    EXPECT_FALSE(form.contains(u"Lb_ATIVO"_s));
    EXPECT_FALSE(form.contains(u"Db_OBS"_s));
    EXPECT_FALSE(form.contains(u"Db_EMAIL"_s));
    EXPECT_EQ(form.value(u"Db_FOTO"_s).className, u"TImage"_s);
    EXPECT_EQ(form.value(u"Db_SEXO"_s).texts.value(u"Items.Strings"_s), (QStringList {u"M"_s, u"F"_s, u"O'"_s}));
    EXPECT_EQ(form.value(u"Lb_NOME"_s).texts.value(u"Caption"_s), QStringList {u"Nome d'Ouro"_s});
    EXPECT_EQ(form.value(u"Db_CIDADE"_s).className, u"TDbLookUpComboBox"_s);

    const FormObject dataset = form.value(u"IBDataSet1"_s);
    // ID stands last because it is off the form; the fields on the form come first in their own
    // order. The insert and update lists leave it out, and the update finds its row by OLD_ID, the
    // key's value before the edit.
    const QString lidos = u"NOME, SEXO, ATIVO, CIDADE, CODIGO, FOTO, NASCIMENTO, SALDO, NOTAS, OBS, ID"_s;
    EXPECT_EQ(dataset.texts.value(u"SelectSQL.Strings"_s), QStringList {u"SELECT "_s + lidos + u" FROM CLIENTE"_s});
    EXPECT_EQ(dataset.texts.value(u"RefreshSQL.Strings"_s),
              QStringList {u"SELECT "_s + lidos + u" FROM CLIENTE WHERE ID = :ID"_s});
    EXPECT_EQ(dataset.texts.value(u"InsertSQL.Strings"_s),
              QStringList {u"insert into CLIENTE (NOME, SEXO, ATIVO, CIDADE, CODIGO, FOTO, NASCIMENTO, SALDO, NOTAS, OBS) "
                           "values (:NOME, :SEXO, :ATIVO, :CIDADE, :CODIGO, :FOTO, :NASCIMENTO, :SALDO, :NOTAS, :OBS)"_s});
    EXPECT_EQ(dataset.texts.value(u"ModifySQL.Strings"_s),
              QStringList {u"update CLIENTE set NOME=:NOME, SEXO=:SEXO, ATIVO=:ATIVO, CIDADE=:CIDADE, CODIGO=:CODIGO, "
                           "FOTO=:FOTO, NASCIMENTO=:NASCIMENTO, SALDO=:SALDO, NOTAS=:NOTAS, OBS=:OBS where ID=:OLD_ID"_s});
    EXPECT_EQ(dataset.texts.value(u"DeleteSQL.Strings"_s), QStringList {u"DELETE FROM CLIENTE WHERE ID = :ID"_s});

    // Two lookups on one table share one query, which reads the columns of both.
    EXPECT_EQ(form.value(u"cltCIDADE"_s).texts.value(u"SQL.Strings"_s), QStringList {u"SELECT ID, NOME, UF FROM CIDADE"_s});
    // Counted on the raw lines, since the map built by objects() would hide a second query of the
    // same name.
    int queries = 0;
    for (const QString &line : lines(u"Pagina1.dfm"_s))
        queries += line.trimmed() == u"object cltCIDADE: TIBQuery"_s;
    EXPECT_EQ(queries, 1);

    // The persistent fields: the key read off the form, none for a column whose type has no class.
    EXPECT_EQ(form.value(u"IBDataSet1ID"_s).className, u"TIntegerField"_s);
    // The edit control is there all the same, so the form can show a column that has no persistent
    // field.
    EXPECT_FALSE(form.contains(u"IBDataSet1SALDO"_s));
    EXPECT_TRUE(form.contains(u"Db_SALDO"_s));
    // Compared as a whole and undecoded, so the order of the properties and the doubled apostrophe
    // in the label are checked too. TAMANHO 60 becomes Size, and OBRIGATORIO becomes Required.
    EXPECT_EQ(objectLines(u"Pagina1.dfm"_s, u"IBDataSet1NOME"_s),
              (QStringList {u"object IBDataSet1NOME: TIBStringField"_s, u"DisplayLabel = 'Nome d''Ouro'"_s,
                            u"FieldName = 'NOME'"_s, u"Origin = 'CLIENTE.NOME'"_s, u"Required = True"_s,
                            u"EditMask = '>L<'"_s, u"Size = 60"_s, u"end"_s}));
    EXPECT_TRUE(objectLines(u"Pagina1.dfm"_s, u"IBDataSet1NASCIMENTO"_s).contains(u"DisplayFormat = 'dd/mm/yyyy'"_s));

    const QStringList pas = lines(u"Pagina1.pas"_s);
    // Whole lines are compared without trimming, including the blank after the last semicolon.
    EXPECT_TRUE(pas.contains(u"  StdCtrls, Buttons, ExtCtrls, Mask, DBCtrls, Dialogs, DB, IBX.IBCustomDataSet, IBX.IBQuery, Global; "_s));
    EXPECT_TRUE(pas.contains(u"    if CarregaFigura( 'primeiro.bmp' )  then Button1.Glyph.LoadFromFile( ExtractFilePath( "
                             "Application.ExeName ) + 'figuras\\primeiro.bmp' );"_s));
    EXPECT_TRUE(pas.contains(u"    if CarregaFigura( 'maisUm.bmp' )    then Button3.Glyph.LoadFromFile( ExtractFilePath( "
                             "Application.ExeName ) + 'figuras\\maisUm.bmp' );"_s));
}

// Checks which columns reach each statement when the key has two parts. The computed DOBRO and the
// array NOTAS are selected but are neither inserted nor updated.
TEST_F(DelphiTest, PageOfATableWithTwoKeysAndColumnsThatAreOnlyRead)
{
    source->execute(u"create table PEDIDO (LOJA integer not null, NUMERO varchar(10) not null, TOTAL numeric(9, 2), "
                    "DOBRO computed by (TOTAL * 2), NOTAS integer [3], primary key (LOJA, NUMERO))"_s);
    source->connection().close();
    // Points the table row that page 1 uses at PEDIDO, so the seeded page is generated for the new
    // table.
    update(u"TABELAS"_s, u"INDICE"_s, 1, {{u"NOME"_s, u"PEDIDO"_s}});
    // One key off the form and one on it: LOJA is read last and appears in no insert or set list,
    // while NUMERO is treated like any other form field there. Both are in each WHERE, in the
    // order of the key.
    addField(1, u"LOJA"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}, {u"MARCADO1"_s, u"N"_s}});
    addField(1, u"NUMERO"_s, u"TEXTO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}, {u"TAMANHO"_s, 10}});
    addField(1, u"TOTAL"_s, u"DINHEIRO"_s);
    addField(1, u"DOBRO"_s, u"DINHEIRO"_s);
    addField(1, u"NOTAS"_s, u"INTEIRO"_s);
    openPage();
    runPage();
    ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    checkFiles();

    const QMap<QString, FormObject> form = objects(u"Pagina1.dfm"_s);
    const FormObject dataset = form.value(u"IBDataSet1"_s);
    EXPECT_EQ(dataset.texts.value(u"RefreshSQL.Strings"_s),
              QStringList {u"SELECT NUMERO, TOTAL, DOBRO, NOTAS, LOJA FROM PEDIDO WHERE LOJA = :LOJA AND NUMERO = :NUMERO"_s});
    EXPECT_EQ(dataset.texts.value(u"InsertSQL.Strings"_s),
              QStringList {u"insert into PEDIDO (NUMERO, TOTAL) values (:NUMERO, :TOTAL)"_s});
    // NUMERO can be edited, so it is set from its new value while the row is found by OLD_NUMERO.
    EXPECT_EQ(dataset.texts.value(u"ModifySQL.Strings"_s),
              QStringList {u"update PEDIDO set NUMERO=:NUMERO, TOTAL=:TOTAL where LOJA=:OLD_LOJA and NUMERO=:OLD_NUMERO"_s});
    EXPECT_EQ(dataset.texts.value(u"DeleteSQL.Strings"_s),
              QStringList {u"DELETE FROM PEDIDO WHERE LOJA = :LOJA AND NUMERO = :NUMERO"_s});
    // Both keys in the top panel, one row each; the text key keeps its width rule.
    const QStringList top = objectLines(u"Pagina1.dfm"_s, u"Panel9"_s);
    for (const QString &line : {u"object Lb_LOJA: TLabel"_s, u"object Db_LOJA: TDbEdit"_s, u"object Db_NUMERO: TDbEdit"_s})
        EXPECT_TRUE(top.contains(line)) << line.toStdString();
    EXPECT_EQ(form.value(u"IBDataSet1NUMERO"_s).className, u"TIBStringField"_s);
    // The loop above has already required Db_NUMERO in the top panel, so what this adds is that
    // the central panel does not hold it as well.
    EXPECT_FALSE(form.contains(u"Db_NUMERO"_s) && objectLines(u"Pagina1.dfm"_s, u"PanelCentral"_s).contains(u"object Db_NUMERO: TDbEdit"_s));
}

// Each case seeds the field ID and one more field that together cannot give a valid page. Both
// writers must refuse with a message naming their own file, and neither may leave a file behind.
TEST_F(DelphiTest, PageThatCannotBeWrittenIsRefused)
{
    const struct
    {
        const char *name;
        // Columns of the ID field; N for the primary key leaves the table without one.
        QList<Coluna> key;
        // Name of the second field. "id" against "ID" shows that names are compared without regard
        // to case, as Pascal does.
        QString campo;
        QList<Coluna> columns;
        QString shown; // for the .pas file; the .dfm is told alike
    } cases[] = {
        {"no key field", {{u"CHAVEPRIMARIA"_s, u"N"_s}}, u"NOME"_s, {},
         u"O arquivo Pagina1.pas não foi gerado: a tabela CLIENTE não tem campo com Chave Primária."_s},
        {"a field that is no identifier", {{u"CHAVEPRIMARIA"_s, u"S"_s}}, u"NOME COMPLETO"_s, {},
         u"O arquivo Pagina1.pas não foi gerado: NOME COMPLETO não serve como nome de tabela ou coluna (use letras, "
         "dígitos e _, começando por letra)."_s},
        {"a lookup table that is no identifier", {{u"CHAVEPRIMARIA"_s, u"S"_s}}, u"CIDADE"_s,
         {{u"TABELAORIGEM"_s, u"CIDADE;X"_s}, {u"CAMPOCHAVE"_s, u"ID"_s}, {u"MOSTRARCAMPO"_s, u"NOME"_s}},
         u"O arquivo Pagina1.pas não foi gerado: CIDADE;X não serve como nome de tabela ou coluna (use letras, "
         "dígitos e _, começando por letra)."_s},
        // Pascal would meet Db_ID declared twice.
        {"a field named twice", {{u"CHAVEPRIMARIA"_s, u"S"_s}}, u"id"_s, {},
         u"O arquivo Pagina1.pas não foi gerado: id aparece mais de uma vez entre os campos da tabela CLIENTE."_s},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        // The fields of the previous case would otherwise add their own problems.
        seed(u"DELETE FROM CAMPOS;\n"_s);
        addField(1, u"ID"_s, u"INTEIRO"_s, test.key);
        addField(1, test.campo, u"TEXTO"_s, test.columns);
        openPage();
        const qsizetype before = messages().size();
        run({u"GeraPaginaPAS"_s, u"GeraPaginaDFM"_s});
        // Two messages for two writers: the refusal of the unit does not keep the form's writer
        // from running and reporting for itself.
        ASSERT_EQ(messages().size(), before + 2);
        EXPECT_EQ(messages().at(before), plain(test.shown));
        EXPECT_EQ(messages().at(before + 1), plain(QString(test.shown).replace(u"Pagina1.pas"_s, u"Pagina1.dfm"_s)));
        // The refusal comes before anything is written, so not even a partial file exists.
        EXPECT_FALSE(QFileInfo::exists(siteFile(u"Pagina1.pas"_s)));
        EXPECT_FALSE(QFileInfo::exists(siteFile(u"Pagina1.dfm"_s)));
    }
}

// Drives the writers through the buttons instead of by id, in three steps that share one site
// folder: the page command in a PHP project, the menu command in a Delphi project, and the menu
// command with a folder that does not exist.
TEST_F(DelphiPageTest, CommandsWriteTheClientFiles)
{
    // The list-page command on a Delphi page of a PHP project writes the data module and the page.
    update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"TIPO"_s, u"PHP"_s}});
    openPage();
    // The page's language decides here, not the project's type: the project is PHP, yet Delphi
    // files must come out.
    shell::runUserAction(ui, [this] { button(u"BitBtn16"_s).press(); });
    ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    for (const QString &file : {u"arquivos.pas"_s, u"arquivos.dfm"_s, u"Pagina1.pas"_s, u"Pagina1.dfm"_s})
        EXPECT_TRUE(QFileInfo::exists(siteFile(file))) << file.toStdString();
    // The page command stays with the page and its data module; the project file belongs to the
    // menu command.
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"Projeto1.DPR"_s)));

    // "Gerar Menu" on a Delphi project writes the skeleton and the data module.
    update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"TIPO"_s, u"DELPHI"_s}});
    addMenu({{0, 0, u"Cadastro"_s, {}}, {0, 1, u"Clientes"_s, 1}});
    // Done before the press, so that the button finds the project build in place.
    generation::commands::installProjectBuild(*asp);
    // Opened again after the project row and the menu rows have changed, so the command works on
    // the new values.
    openMenu();
    shell::runUserAction(ui, [this] { button(u"GerarPaginaMenu"_s).press(); });
    ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    // The data module and the page are left out of the list because the first step already wrote
    // them, so their presence would prove nothing here.
    for (const QString &file : {u"Projeto1.DPR"_s, u"config.ini"_s, u"xPrincipal.DFM"_s, u"xPrincipal.PAS"_s,
                                u"global.pas"_s})
        EXPECT_TRUE(QFileInfo::exists(siteFile(file))) << file.toStdString();
    checkFiles();

    // A project folder that does not exist stops the menu command at its first writer.
    update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"CAMINHO"_s, dir.file(u"falta"_s)}});
    openMenu();
    shell::runUserAction(ui, [this] { button(u"GerarPaginaMenu"_s).press(); });
    // No message was there before, so a single one shows that the writers after the first did not
    // run and report the same folder again.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().first().kind, ScriptedUserInterface::Kind::ErrorDialog);
    EXPECT_TRUE(messages().first().text.contains(u"Projeto1.DPR"_s)) << messages().first().text.toStdString();
    // The command must not create the missing folder on its own.
    EXPECT_FALSE(QFileInfo::exists(dir.file(u"falta"_s)));
}

// The checkers find what would keep a client from compiling or its forms from loading.
TEST(DelphiCheckers, FindFormsAndUnitsThatDoNotMatch)
{
    // The private field X has no object on the form, and the matching case expects no problem:
    // only the fields that forms load into are compared.
    const QString unit = u"unit U;\r\ninterface\r\nuses Forms;\r\ntype\r\n  TF = class(TForm)\r\n    B: TButton;\r\n"
                         "    procedure BClick(Sender: TObject);\r\n  private\r\n    X: Integer;\r\n  end;\r\n"
                         "implementation\r\n{$R *.dfm}\r\nprocedure TF.BClick(Sender: TObject);\r\nbegin\r\nend;\r\nend.\r\n"_s;
    // The caption combines a doubled apostrophe with two character codes, and the list closes on
    // the line of its last item, so the plain case already covers the harder forms of a string.
    const QString form = u"object F: TF\r\n  Caption = 'a''b'#13#10'c'\r\n  object B: TButton\r\n    OnClick = BClick\r\n"
                         "    Items.Strings = (\r\n      'x'\r\n      'y')\r\n  end\r\nend\r\n"_s;
    // The replacements are traced by what remains. With 'a'b' the reader meets b outside the
    // quotes. Without the inner "end" the last one closes B, and F stays open. Without the
    // parenthesis after 'y' the next line, "end", is read as an item and is not a string.
    const struct
    {
        const char *name;
        QString unit;
        QString form;
        QString problem; // a part of what the check reports; empty for none
    } cases[] = {
        {"matching", unit, form, QString()},
        {"a unit that does not parse", QString(unit).replace(u"end;\r\nimplementation"_s, u"implementation"_s), form,
         u"Expected \"Identifier\""_s},
        {"an apostrophe not doubled", unit, QString(form).replace(u"'a''b'"_s, u"'a'b'"_s), u"a string left open"_s},
        {"an end missing", unit, QString(form).replace(u"  end\r\n"_s, QString()), u"left open"_s},
        {"a string list left open", unit, QString(form).replace(u"'y')"_s, u"'y'"_s), u"not a string"_s},
        {"an event without method", unit, QString(form).replace(u"= BClick"_s, u"= BDblClick"_s),
         u"names BDblClick, no method of the class"_s},
        {"a field without object", unit, QString(form).replace(u"object B: TButton"_s, u"object C: TButton"_s),
         u"field B: TBUTTON has no such object"_s},
        {"a field of another class", unit, QString(form).replace(u"object B: TButton"_s, u"object B: TEdit"_s),
         u"has no such object (TEDIT)"_s},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        // A new folder for each case, removed with it, so that one case's files cannot be checked
        // with the next one's.
        TempDir dir;
        for (const auto &[name, text] : {std::pair {u"U.pas"_s, test.unit}, std::pair {u"U.dfm"_s, test.form}}) {
            // Goes out of scope with each pass, which closes the file before the check reads it.
            QFile file(dir.file(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // The texts are plain ASCII, which is the same in Latin-1 and in the Windows-1252 that
            // the form reader expects.
            file.write(text.toLatin1());
        }
        const QString found = checkDelphiFolder(dir.path());
        // Needs a branch of its own, because contains() with an empty string is true for whatever
        // was found.
        if (test.problem.isEmpty())
            EXPECT_EQ(found, QString());
        else
            EXPECT_TRUE(found.contains(test.problem)) << found.toStdString();
    }
}
