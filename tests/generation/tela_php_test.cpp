/*
 * Checks the text that the PHP generators write for an edit page and for the feeds of its details;
 * the PHP is linted here but not served. A test describes the page as rows of the design tables
 * with addField, update and seed, then calls openPage, then has the files written by writePage or
 * by a direct generator call. What comes back is compared as text, next to the messages shown to
 * the user. Rows go in before openPage, and a test that changes them later closes Tabelas and
 * opens the page again. The layout tests run one body over a table of cases, while the feed tests
 * need no application database.
 */
#include "tela_fixture.h"

#include "generation/php/TelaJsPHP.h"
#include "generation/php/TelaPHP.h"
#include "repository/RepositoryFilters.h"

#include <QDir>
#include <QFileInfo>

using namespace pelmora;
using namespace pelmora::generation;
using namespace Qt::StringLiterals;

namespace {

const QString telaPath = u"cadastros/cliente/clientes_tela.php"_s;

using TelaPhpTest = TelaTest;

// Takes the fields of addCustomerFields as they are, so the incomplete lookup of ENDERECO is part
// of the test. One detail reaches the page and the other must leave no trace, neither a list nor a
// feed file.
TEST_F(TelaPhpTest, TheCustomerPageGetsOneRowPerEditFieldAndAFeedPerEditableDetail)
{
    addCustomerFields();
    openPage();
    const QString page = writePage();
    // The second detail's lookup names no source table: it is shown, and that detail is left out.
    const QString incompleto = u"\nImpossivel Prosseguir"_s;
    // The whole list is compared, so an extra message or another order fails too. The three
    // missing parts of the lookup are reported one by one before the message that drops the
    // detail.
    EXPECT_EQ(messages(), (QList<ScriptedUserInterface::Shown> {
                              plain(u"Tabela Origem para o campo CIDADE está vazia."_s + incompleto),
                              plain(u"O Campo chave para o campo CIDADE está vazio."_s + incompleto),
                              plain(u"Os valores a seres listado para o campo CIDADE está vazio."_s + incompleto),
                              plain(u"A tabela detalhe ENDERECO não entrou na página clientes_tela.php: um campo de lista "
                                    "não tem Tabela Origem, Campo chave ou campo a ser listado."_s)}));

    EXPECT_TRUE(page.contains(u"<title>Clientes d&#039;Ouro</title>"_s));
    EXPECT_TRUE(page.contains(u"$nometabela = \"CLIENTE\";"_s));
    EXPECT_TRUE(page.contains(u"$chaveprimaria = \"ID\";"_s));
    // The record number reaches the statement as a bound parameter, not as part of the SQL text.
    EXPECT_TRUE(page.contains(u"$stmt->execute([$atitude]);"_s));
    // Which list include the page gets depends on its details: tabelaslistD.php here,
    // tabelaslist2.php in the event test, where neither detail is editable, and none in the test
    // that deletes the details.
    EXPECT_TRUE(page.contains(u"include \"../../tabelaslistD.php\" ;"_s));
    EXPECT_TRUE(page.contains(u"<?php include '../../topotela.php';"_s));
    EXPECT_TRUE(page.contains(u"<form class=\"needs-validation\" name=\"CLIENTE\" action=\"clientes_dados.php\" method=\"post\">"_s));
    // The closing quote belongs to the searched text, so a longer name that starts with ID would
    // not count as a match.
    for (const QString &absent : {u"'CAMPO'=>'ID'"_s, u"'CAMPO'=>'OBS'"_s, u"'CAMPO'=>'CAMPOHASH'"_s, u"'CAMPO'=>'VIRTUAL'"_s})
        EXPECT_FALSE(page.contains(absent)) << absent.toStdString();
    EXPECT_TRUE(page.contains(u"'CAMPO'=>'NOME'"_s));
    EXPECT_TRUE(page.contains(u"'CAMPO'=>'CADASTRO'"_s));
    // The page's JavaScript files and the feed of the detail on the page.
    EXPECT_TRUE(QFileInfo::exists(siteFile(u"javascript/valida.js"_s)));
    EXPECT_TRUE(QFileInfo::exists(siteFile(u"cadastros/cliente/item_tela_js.php"_s)));
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"cadastros/cliente/endereco_tela_js.php"_s)));
    EXPECT_TRUE(page.contains(u"$tab_ITEM"_s));
    // Searches for the bare table name, which also covers dialogs, scripts and includes, not just
    // a $tab_ variable.
    EXPECT_FALSE(page.contains(u"ENDERECO"_s));
    // ITEM is the first editable detail: the client script block, with the audit of ITEM.
    EXPECT_TRUE(page.contains(u"encodeURIComponent('ITEM')"_s));
}

// One edit field and the piece of PHP its entry must contain. The entry is looked up as a
// substring, so a case spells out just the keys its field type affects.
struct EntryCase
{
    QString campo;
    QString tipo;
    // Further columns of the field's design row, handed to addField unchanged.
    QList<Coluna> columns;
    QString entry;
};

TEST_F(TelaPhpTest, TheFieldTableEntryFollowsTheFieldType)
{
    // The key is not marked for editing, so it gets no entry and stays out of the count at the end
    // of the test. NOME follows it as the second field, and its entry has LINHA 2.
    addField(1, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}, {u"MARCADO1"_s, u"N"_s}});
    // Shared by the four list types: the three columns come out as TABELAORIGEM, CHAVE and LISTAR.
    // LISTAPROC also takes its default from $xConvenio, with null when the page has not set that
    // variable.
    const QList<Coluna> lookup = {{u"TABELAORIGEM"_s, u"CIDADE"_s}, {u"CAMPOCHAVE"_s, u"ID"_s}, {u"MOSTRARCAMPO"_s, u"NOME"_s}};
    // Values land in single-quoted PHP strings, so d'Ouro becomes d\'Ouro and a\b becomes a\\b.
    // The choices of a COMBO are joined with commas: "Sim", "Não" and "Talvez" on separate lines
    // give [Sim,Não,Talvez], the last line break adds no empty choice, and no choices give [].
    // Picture types point at the page's own table, with BMP as the key unless CAMPOCHAVE names
    // another, as JPG does for RETRATO. Events are written with onfocus before onblur, whatever
    // order the columns were given in.
    const QList<EntryCase> cases = {
        {u"NOME"_s, u"TEXTO"_s,
         {{u"TITULO"_s, u"Nome d'Ouro"_s}, {u"COMPRIMENTO"_s, 6}, {u"TAMANHO"_s, 60}, {u"OBRIGATORIO"_s, u"S"_s},
          {u"VALORPADRAO"_s, u"a\\b"_s}, {u"COLOR"_s, u"#fff"_s}, {u"TABULACAO"_s, u"Dados"_s}, {u"GRUPO"_s, u"Pessoal"_s}},
         u"['TAB'=>'Dados', 'GRUPO'=>'Pessoal', 'LINHA'=>2, 'COLUNA'=>6, 'CAMPO'=>'NOME', 'TIPO'=>'TEXTO', "
         "'CAPTION'=>'Nome d\\'Ouro', 'TAMANHO'=>60, 'OBRIGATORIO'=>'S', 'TABELAORIGEM'=>Null, 'CHAVE'=>Null, "
         "'LISTAR'=>Null, 'LEITURA'=>'', 'PESQUISA'=>'', 'EVENTO'=>'', 'VALORPADRAO'=>'a\\\\b', 'PROPRIEDADE'=>'#fff']"_s},
        {u"CIDADE"_s, u"LISTA"_s, lookup, u"'TABELAORIGEM'=>'CIDADE', 'CHAVE'=>'ID', 'LISTAR'=>'NOME', "_s},
        {u"ESTADO"_s, u"SELECTPICKER"_s, lookup, u"'TABELAORIGEM'=>'CIDADE', 'CHAVE'=>'ID', 'LISTAR'=>'NOME', "_s},
        {u"PACIENTE"_s, u"LISTAPAC"_s, lookup, u"'TABELAORIGEM'=>'CIDADE', 'CHAVE'=>'ID', 'LISTAR'=>'NOME', "_s},
        {u"PROC"_s, u"LISTAPROC"_s, lookup, u"'VALORPADRAO'=>$xConvenio ?? null, "_s},
        {u"FOTO"_s, u"FOTO"_s, {}, u"'TABELAORIGEM'=>'CLIENTE', 'CHAVE'=>'BMP', 'LISTAR'=>Null, "_s},
        {u"RETRATO"_s, u"IMAGE"_s, {{u"CAMPOCHAVE"_s, u"JPG"_s}}, u"'TABELAORIGEM'=>'CLIENTE', 'CHAVE'=>'JPG', 'LISTAR'=>Null, "_s},
        {u"SITUACAO"_s, u"COMBO"_s, {{u"VALORPOPUP"_s, u"Sim\r\nNão\r\nTalvez\r\n"_s}},
         u"'TIPO'=>'COMBO', 'CAPTION'=>'SITUACAO', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>'[Sim,Não,Talvez]', "
         "'CHAVE'=>Null, "_s},
        {u"VAZIO"_s, u"COMBO"_s, {}, u"'TABELAORIGEM'=>'[]'"_s},
        {u"PESO"_s, u"NUMERO"_s, {}, u"'CAMPO'=>'PESO', 'TIPO'=>'NUMERO', 'CAPTION'=>'PESO', 'TAMANHO'=>null, "
                                     "'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>null, "_s},
        {u"PRECO"_s, u"DINHEIRO"_s, {{u"CAMPOCHAVE"_s, u"2"_s}}, u"'TABELAORIGEM'=>Null, 'CHAVE'=>'2', 'LISTAR'=>Null"_s},
        {u"VIRTUAL"_s, u"INCLUDE"_s, {{u"VALORPADRAO"_s, u"extra.php"_s}}, u"'CAMPO'=>'VIRTUAL', 'TIPO'=>'INCLUDE'"_s},
        {u"EMAIL"_s, u"EMAIL"_s, {{u"ONBLUR"_s, u"valida(this)"_s}, {u"ONFOCUS"_s, u"marca()"_s}},
         u"'EVENTO'=>' onfocus=marca() onblur=valida(this)'"_s},
    };
    for (const EntryCase &c : cases)
        addField(1, c.campo, c.tipo, c.columns);
    // Same name as the INCLUDE case but with type TEXTO: a VIRTUAL field gets an entry as an
    // INCLUDE and none as plain text. Its title occurs nowhere else, so searching for the title
    // tells the two fields apart.
    addField(1, u"VIRTUAL"_s, u"TEXTO"_s, {{u"TITULO"_s, u"Não entra"_s}});
    openPage();
    const QString page = writePage();
    for (const EntryCase &c : cases)
        EXPECT_TRUE(page.contains(c.entry)) << c.campo.toStdString() << ": " << c.entry.toStdString();
    EXPECT_FALSE(page.contains(u"Não entra"_s));
    // Tabs and groups: the tab strip and the cards; a patient lookup brings its style and script.
    EXPECT_TRUE(page.contains(u"id='myTab' role='tablist'"_s));
    // With a tab and a group on NOME, fields are keyed by tab, then group, then line, and the
    // groups are drawn tab by tab.
    EXPECT_TRUE(page.contains(u"$camposPorGrupoSubgrupo[$campo['TAB']][$campo['GRUPO']][$campo['LINHA']][] = $campo;"_s));
    EXPECT_TRUE(page.contains(u"$mostraGrupos($camposPorGrupoSubgrupo[$tab], $row);"_s));
    EXPECT_TRUE(page.contains(u"<script src=\"/buscapacientes.js\"></script>"_s));
    EXPECT_TRUE(page.contains(u"/bootstrap-5.1.3-dist/css/bootstrap-select.css"_s));
    EXPECT_TRUE(page.contains(u"bootstrap-select.min.js"_s));
    // Counts the entries: 13 cases give 13, so neither ID nor the second VIRTUAL field has slipped
    // in.
    EXPECT_EQ(page.count(u"'CAMPO'=>"_s), cases.size());
}

// On the main table an incomplete lookup is reported but does not drop anything, unlike on a
// detail, where the whole detail is left out of the page.
TEST_F(TelaPhpTest, AnEmptyLookupIsShownAndItsRowWrittenAllTheSame)
{
    addField(1, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}, {u"MARCADO1"_s, u"N"_s}});
    addField(1, u"CIDADE"_s, u"LISTA"_s);
    // Removes both details, so the messages below can come from the main table's CIDADE field
    // alone.
    seed(u"DELETE FROM TABELAS WHERE INDICE > 1;\n"_s);
    openPage();
    const QString page = writePage();
    EXPECT_EQ(messages(), (QList<ScriptedUserInterface::Shown> {
                              plain(u"Tabela Origem para o campo CIDADE está vazia.\nImpossivel Prosseguir"_s),
                              plain(u"O Campo chave para o campo CIDADE está vazio.\nImpossivel Prosseguir"_s),
                              plain(u"Os valores a seres listado para o campo CIDADE está vazio.\nImpossivel Prosseguir"_s)}));
    // A list type with nothing filled in writes empty strings, where a plain text field writes
    // Null for the same keys.
    EXPECT_TRUE(page.contains(u"'TABELAORIGEM'=>'', 'CHAVE'=>'', 'LISTAR'=>''"_s));
}

// Goes through two refusals in turn: a table without a primary key, then a table name that is no
// plain identifier. The generator is called directly because writePage would go on to read a page
// that does not exist.
TEST_F(TelaPhpTest, APageThatCannotGiveValidPhpGetsAMessageInsteadOfAFile)
{
    addField(1, u"NOME"_s, u"TEXTO"_s);
    openPage();
    php::GeraTelaPHP(*context);
    EXPECT_EQ(messages(), (QList<ScriptedUserInterface::Shown> {plain(
                              u"O arquivo clientes_tela.php não foi gerado: a tabela CLIENTE não tem campo com Chave Primária."_s)}));
    // The key added on the next line removes the first reason for refusal, so the second message
    // can be due to the name alone.
    update(u"TABELAS"_s, u"INDICE"_s, 1, {{u"NOME"_s, u"CLIENTE; DROP"_s}});
    addField(1, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}});
    // Tabelas is still open from the first run; closing it lets openPage read the changed name and
    // the new field.
    dados->Tabelas.close();
    openPage();
    php::GeraTelaPHP(*context);
    EXPECT_TRUE(messages().last().text.startsWith(u"O arquivo clientes_tela.php não foi gerado: CLIENTE; DROP"_s));
    // Checked once after both runs, so it covers the two refusals together.
    EXPECT_FALSE(QFileInfo::exists(siteFile(telaPath)));
}

// With NAOMUDARSTRINGSQL set, the page keeps the designer's own statement up to its WHERE and then
// gets the condition on the bound key. The page also carries the designer's ONLOAD code, whose
// place in the script matters.
TEST_F(TelaPhpTest, TheDesignStatementIsCutAtItsWhereAndTheOnLoadCodeRunsAfterTheRead)
{
    addField(1, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}});
    addField(1, u"CONVENIO"_s, u"INTEIRO"_s);
    update(u"TABELAS"_s, u"INDICE"_s, 1, {{u"NAOMUDARSTRINGSQL"_s, u"S"_s}, {u"BOTAOGRAVAR"_s, u"N"_s}});
    // The ONLOAD code counts the rows of $tabela, so it has a meaning only once the page has
    // filled that variable.
    update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"ONLOAD"_s, u"$visto = count($tabela);"_s}, {u"TIPO"_s, u"Linha do Tempo"_s}});
    seed(u"DELETE FROM TABELAS WHERE INDICE > 1;\n"_s);
    openPage();
    const QString page = writePage();
    // The two blanks before WHERE belong to the expected text.
    EXPECT_TRUE(page.contains(u"$SQL = \"SELECT * FROM CLIENTE A  WHERE A.ID=?\";"_s));
    // Compares positions: the read must stand before the ONLOAD code, or count() would be given an
    // unset variable.
    EXPECT_LT(page.indexOf(u"$tabela = $stmt->fetchAll();"_s), page.indexOf(u"$visto = count($tabela);"_s));
    // A field named CONVENIO fills the variable that a LISTAPROC entry reads as its default value.
    EXPECT_TRUE(page.contains(u"$xConvenio = $row1['CONVENIO'];"_s));
    EXPECT_TRUE(page.contains(u"<?php include '../../topotela1.php';"_s));
    EXPECT_TRUE(page.contains(u"/css/linhatempo.css"_s));
    EXPECT_TRUE(page.contains(u"echo \"<div class='col-md-7'>\";"_s));
    EXPECT_TRUE(page.contains(u"<div class=\"col-md-5\">"_s));
    // The page has no detail left, so no list include of any kind may appear.
    EXPECT_FALSE(page.contains(u"tabelaslist"_s));
}

// One combination of tabs and groups, with the texts that must and must not be in the page. The
// absent texts matter as much as the expected ones, since a page that wrote two layouts at once
// would pass on the expected ones alone.
struct LayoutCase
{
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char *name;
    // TABULACAO and GRUPO of the edit field NOME, of a field that is not edited, and of a detail's edit field.
    QString tab, group, unmarkedTab, detailTab;
    QStringList expected;
    QStringList absent;
};

// GoogleTest finds this overload through the namespace of LayoutCase and uses it to print the
// parameter. Without it a failure would show the raw bytes of the struct.
void PrintTo(const LayoutCase &c, std::ostream *out)
{
    *out << c.name;
}

// Adds the parameter through WithParamInterface because TelaTest already brings testing::Test as a
// base; TestWithParam would bring it in a second time.
class TelaLayoutTest : public TelaTest, public testing::WithParamInterface<LayoutCase>
{
};

TEST_P(TelaLayoutTest, TheLayoutFollowsTheTabsAndGroupsOfTheEditFields)
{
    const LayoutCase &c = GetParam();
    // ID is not edited, so a tab on it must not give the page a tab strip. The case "Neither"
    // depends on this.
    addField(1, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}, {u"MARCADO1"_s, u"N"_s}, {u"TABULACAO"_s, c.unmarkedTab}});
    addField(1, u"NOME"_s, u"TEXTO"_s, {{u"TABULACAO"_s, c.tab}, {u"GRUPO"_s, c.group}});
    // Leaves ITEM as the single detail, so that detailTab sits on the one detail field the test
    // adds.
    seed(u"DELETE FROM TABELAS WHERE INDICE = 3;\n"_s);
    addField(2, u"CLIENTE"_s, u"INTEIRO"_s, {{u"LIGACAO"_s, u"ID"_s}, {u"TABULACAO"_s, c.detailTab}});
    openPage();
    const QString page = writePage();
    for (const QString &text : c.expected)
        EXPECT_TRUE(page.contains(text)) << text.toStdString();
    for (const QString &text : c.absent)
        EXPECT_FALSE(page.contains(text)) << text.toStdString();
}

// Marks of the possible layouts. The grouping by tab and the grouping by group start with the same
// variable, but neither text is contained in the other, so looking for one never finds the other
// by mistake.
const QString TabStrip = u"id='myTab' role='tablist'"_s;
const QString ByTabGroupLine = u"$camposPorGrupoSubgrupo[$campo['TAB']][$campo['GRUPO']][$campo['LINHA']][] = $campo;"_s;
const QString ByGroupLine = u"$camposPorGrupoSubgrupo[$campo['GRUPO']][$campo['LINHA']][] = $campo;"_s;
const QString ByLine = u"$camposPorLinha[$campo['LINHA']][] = $campo;"_s;
// Inside a tab the page draws either the groups or, when there are none, the lines directly; this
// text and the next tell the two apart.
const QString GroupsOfTab = u"$mostraGrupos($camposPorGrupoSubgrupo[$tab], $row);"_s;
const QString LinesOfTab = u"foreach ($camposPorGrupoSubgrupo[$tab] as $linhas) {"_s;
const QString TabStyle = u"/css/tabcontrols.css"_s;
const QString Collapse = u"/javascript/colapsar.js"_s;

// Tabs decide the outer grouping. A group of two blanks counts as no group, so "TabsOnly" draws
// lines inside its tab, although the fields are still keyed by tab, group and line. Without tabs
// the fields are keyed by group and line, or by line alone, and the collapsing script comes in.
// The names make a single case selectable, as in
// Layouts/TelaLayoutTest.TheLayoutFollowsTheTabsAndGroupsOfTheEditFields/TabsOnly.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TelaLayoutTest,
    testing::Values(
        LayoutCase {"TabsAndGroups", u"Dados"_s, u"Pessoal"_s, {}, {}, {TabStrip, ByTabGroupLine, GroupsOfTab, TabStyle},
                    {ByLine, LinesOfTab, Collapse}},
        LayoutCase {"TabsOnly", u"Dados"_s, u"  "_s, {}, {}, {TabStrip, ByTabGroupLine, LinesOfTab}, {GroupsOfTab, ByLine}},
        LayoutCase {"GroupsOnly", {}, u"Pessoal"_s, {}, {}, {ByGroupLine, Collapse}, {TabStrip, ByTabGroupLine, ByLine, TabStyle}},
        LayoutCase {"Neither", {}, {}, u"Chave"_s, {}, {ByLine, Collapse}, {TabStrip, ByGroupLine, TabStyle}},
        // A detail's edit field with a tab gives the page its tabs.
        LayoutCase {"TabOfADetail", {}, {}, {}, u"Itens"_s, {TabStrip, ByTabGroupLine, LinesOfTab, TabStyle}, {ByLine}}),
    [](const testing::TestParamInfo<LayoutCase> &info) { return std::string(info.param.name); });

// One button as the designer enters it, and a piece of the markup it must lead to.
struct ButtonCase
{
    QString titulo;
    QString link;
    QString expected;
};

// The title and the link decide the kind. A plain link gets the record number appended, while a
// link with its own query is kept as it is, escaped for HTML. A link that starts with onclick=
// becomes an attribute of the button, with no anchor around it. The title mapa is recognised
// despite its blanks, and its link is ignored. The logo text <i> must come out as &lt;i&gt;.
TEST_F(TelaPhpTest, EachButtonKindGetsItsMarkup)
{
    addField(1, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}});
    const QList<ButtonCase> cases = {
        {u"Vendas"_s, u"/vendas.php"_s,
         u"<a href=\"/vendas.php?atitude=<?php echo (int) $atitude; ?>\"><button class=\"btn btn-warning\" type=\"button\" "
         "name=\"button1\" id=\"button1\" title=\"Dica\">Vendas</button></a>"_s},
        {u"Filtro"_s, u"/f.php?x=1&y=\"2\""_s, u"<a href=\"/f.php?x=1&amp;y=&quot;2&quot;\"><button"_s},
        {u"Abrir"_s, u"onclick=\"abre('a')\""_s,
         u"<button class=\"btn btn-warning\" type=\"button\" name=\"button3\" id=\"button3\" onclick=\"abre(&#039;a&#039;)\">"
         "&lt;i&gt; Abrir</button>"_s},
        {u" mapa "_s, u"/nada.php"_s, u"'https://www.google.com/maps/place/' . urlencode(($reg['ENDERECO'] ?? '')"_s},
        {u"WhatsApp"_s, u""_s, u"'/whatsapp.php?celular=' . urlencode((string) ($reg['CELULAR'] ?? ''))"_s},
    };
    // Quotes are doubled for the SQL literal, on copies because the cases are const. The
    // two-argument arg() fills both places in one pass, so a percent sign in a title could not
    // disturb the link.
    for (const ButtonCase &c : cases)
        seed(u"INSERT INTO BOTAO (ID, PAGINA, ORDEM, TITULO, LEGENDA, LINK, LOGO) VALUES (0, 1, 1, '%1', 'Dica', '%2', '<i>');\n"_s
                 .arg(QString(c.titulo).replace(u'\'', u"''"_s), QString(c.link).replace(u'\'', u"''"_s)));
    openPage();
    const QString page = writePage();
    for (const ButtonCase &c : cases)
        EXPECT_TRUE(page.contains(c.expected)) << c.titulo.toStdString();
    EXPECT_FALSE(page.contains(u"/nada.php"_s));
    // The map and WhatsApp buttons read columns of the record through $reg, so each of them needs
    // its own loop; the other three buttons need none.
    EXPECT_EQ(page.count(u"foreach ($tabela1 as $reg) {"_s), 2);
}

// A call in an event column is looked up among the catalog functions by its exact text, so
// Valida(this) does not match valida(this). The unknown call leads to a message and the page is
// still written.
TEST_F(TelaPhpTest, EventCallsBringTheirCatalogFunctions)
{
    update(u"FUNCOESPADROES"_s, u"INDICE"_s, 1, {{u"CHAMADA"_s, u"valida(this)"_s}});
    addField(1, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}});
    addField(1, u"NOME"_s, u"TEXTO"_s, {{u"ONCHANGE"_s, u"valida(this)"_s}, {u"ONBLUR"_s, u"valida(this)"_s}});
    addField(1, u"CPF"_s, u"TEXTO"_s, {{u"ONCHANGE"_s, u"Valida(this)"_s}});
    // With neither detail editable the page has no use for a feed, which the last check of this
    // test confirms.
    update(u"TABELAS"_s, u"INDICE"_s, 2, {{u"EDITAVEL"_s, u"N"_s}});
    update(u"TABELAS"_s, u"INDICE"_s, 3, {{u"EDITAVEL"_s, u"N"_s}});
    addField(2, u"CLIENTE"_s, u"INTEIRO"_s, {{u"LIGACAO"_s, u"ID"_s}});
    addField(3, u"CLIENTE"_s, u"INTEIRO"_s, {{u"LIGACAO"_s, u"ID"_s}});
    openPage();
    // Removes the script after the page is opened, so the file read below must have been written
    // again by writePage.
    QFile::remove(siteFile(u"javascript/valida.js"_s));
    const QString page = writePage();
    // NOME uses the call in two events, and the script tag is expected twice.
    EXPECT_EQ(page.count(u"<script type=\"text/javascript\" charset=\"UTF-8\" src=\"/javascript/valida.js\"></script>"_s), 2);
    EXPECT_EQ(messages(), (QList<ScriptedUserInterface::Shown> {
                              plain(u"Não encontrei função Valida(this) a ser utilizada pelo campo CPF favor verificar"_s)}));
    EXPECT_TRUE(phpText(siteFile(u"javascript/valida.js"_s)).startsWith(u"function valida(campo) {"_s));
    EXPECT_TRUE(page.contains(u"include \"../../tabelaslist2.php\" ;"_s));
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"cadastros/cliente/item_tela_js.php"_s)));
}

// Both details stay editable here, which brings the client script block. The page then has no rich
// text editor, even though OBS is formatted text; the next test shows the opposite case.
TEST_F(TelaPhpTest, AnEditableFirstDetailGetsTheClientScriptsAndNoRichTextBlock)
{
    update(u"TABELAS"_s, u"INDICE"_s, 1, {{u"TIPO"_s, u"D"_s}, {u"BOTAOWHATSAPP"_s, u"S"_s}});
    addField(1, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}});
    addField(1, u"OBS"_s, u"MEMOFORMATADO"_s);
    openPage();
    const QString page = writePage();
    EXPECT_TRUE(page.contains(u"function exclusao(id, tabela) {"_s));
    EXPECT_TRUE(page.contains(u"function whatsapp(id) {"_s));
    // Here the title stands in a JavaScript string, so its apostrophe is escaped with a backslash
    // and not as an HTML entity.
    EXPECT_TRUE(page.contains(u"encodeURIComponent('CLIENTE') + \"&titulo=\" + encodeURIComponent('Clientes d\\'Ouro');"_s));
    EXPECT_TRUE(page.contains(u"'/cadastros/cliente/clientes_tela.php?atitude=' + \"<?php echo (int) ($_GET['atitude'] ?? 0); ?>&data=\""_s));
    EXPECT_FALSE(page.contains(u"tinymce"_s));
}

// Once no detail is editable, the rich text blocks take the place of the client scripts. OBS is
// not marked for editing and its table still counts.
TEST_F(TelaPhpTest, EveryTableWithFormattedTextGetsARichTextBlockWhenNoDetailIsEditable)
{
    addField(1, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}});
    addField(1, u"OBS"_s, u"MEMOFORMATADO"_s, {{u"MARCADO1"_s, u"N"_s}, {u"GRUPO"_s, u"Notas"_s}});
    addField(1, u"NOME"_s, u"TEXTO"_s, {{u"GRUPO"_s, u"Pessoal"_s}});
    addField(2, u"TEXTO"_s, u"MEMOFORMATADO"_s);
    update(u"TABELAS"_s, u"INDICE"_s, 2, {{u"EDITAVEL"_s, u"N"_s}});
    update(u"TABELAS"_s, u"INDICE"_s, 3, {{u"EDITAVEL"_s, u"N"_s}});
    openPage();
    const QString page = writePage();
    // One block for CLIENTE because of OBS and one for ITEM because of TEXTO.
    EXPECT_EQ(page.count(u"tinymce.init({"_s), 2);
    EXPECT_FALSE(page.contains(u"function exclusao"_s));
    // Groups without tabs: cards, no tab strip.
    EXPECT_TRUE(page.contains(u"$camposPorGrupoSubgrupo[$campo['GRUPO']][$campo['LINHA']][] = $campo;"_s));
    EXPECT_FALSE(page.contains(u"id='myTab'"_s));
}

// Builds on GenerationTest and not on TelaTest, as a feed is generated from the design alone.
// SetUp creates the page folder itself because no edit page is written here.
class TelaJsPhpTest : public GenerationTest
{
protected:
    // The feed of detail table 2 (ITEM) after the given fields.
    void SetUp() override
    {
        GenerationTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(siteFile(u"cadastros/cliente"_s)));
    }

    QString feedOfItem()
    {
        // The feed generator works on the row Tabelas stands on. openPage leaves it on the main
        // table, so one step forward reaches ITEM.
        openPage();
        dados->Tabelas.next();
        php::GeraTelaJsPHP(*context);
        const QString path = siteFile(u"cadastros/cliente/item_tela_js.php"_s);
        EXPECT_EQ(phpLintErrors(path), QString());
        return phpText(path);
    }
};

// Shows which fields a feed selects. PRECO is hidden but still read, cast to two decimals, whereas
// the hidden text OCULTO, the VIRTUAL field and the unedited NOTA are left out. Lookups are
// numbered T1, T2 in field order: PRODUTO is optional and gets a LEFT JOIN, so an item without a
// product is still found, while the mandatory CIDADE gets an INNER JOIN.
TEST_F(TelaJsPhpTest, TheStatementSelectsTheFedColumnsAndJoinsTheLookups)
{
    addField(2, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}});
    addField(2, u"PRECO"_s, u"DINHEIRO"_s, {{u"VISIVEL"_s, u"N"_s}});
    addField(2, u"OCULTO"_s, u"TEXTO"_s, {{u"VISIVEL"_s, u"N"_s}});
    addField(2, u"PRODUTO"_s, u"LISTA"_s,
             {{u"TABELAORIGEM"_s, u"PRODUTO"_s}, {u"CAMPOCHAVE"_s, u"ID"_s}, {u"MOSTRARCAMPO"_s, u"NOME"_s}});
    addField(2, u"CIDADE"_s, u"SELECTPICKER"_s,
             {{u"OBRIGATORIO"_s, u"S"_s}, {u"TABELAORIGEM"_s, u"CIDADE"_s}, {u"CAMPOCHAVE"_s, u"ID"_s}, {u"MOSTRARCAMPO"_s, u"NOME"_s}});
    addField(2, u"VIRTUAL"_s, u"VIRTUAL"_s);
    addField(2, u"NOTA"_s, u"TEXTO"_s, {{u"MARCADO1"_s, u"N"_s}});
    const QString feed = feedOfItem();
    EXPECT_TRUE(feed.contains(
        u"$sql = \"SELECT A.ID, CAST(A.PRECO AS NUMERIC(12,2)) AS PRECO, A.PRODUTO, T1.NOME AS PRODUTO_NOME, A.CIDADE, "
        "T2.NOME AS CIDADE_NOME FROM ITEM A LEFT JOIN PRODUTO T1 ON (T1.ID = A.PRODUTO) INNER JOIN CIDADE T2 ON "
        "(T2.ID = A.CIDADE) WHERE A.ID = ?\";"_s))
        << feed.toStdString();
    // Anything but a whole number is turned away by the filter before it can be bound as the key.
    EXPECT_TRUE(feed.contains(u"$id = filter_input(INPUT_GET, 'id', FILTER_VALIDATE_INT);"_s));
    EXPECT_TRUE(feed.contains(u"\t$stmt->execute([$id]);"_s));
    EXPECT_TRUE(feed.contains(u"echo json_encode($result, JSON_UNESCAPED_UNICODE);"_s));
}

// Hiding the key in the field grid must not change the feed. If the generator looked at the
// filtered rows alone, it would find no key and fall back to ID, as in the next test. feedOfItem
// does not fit here, because the filter has to be set between moving to ITEM and generating.
TEST_F(TelaJsPhpTest, AKeyTheGridsFilterLeavesOutIsStillTheFeedsKey)
{
    addField(2, u"CODIGO"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}, {u"MARCADO"_s, u"N"_s}, {u"MARCADO1"_s, u"N"_s}});
    addField(2, u"DESCRICAO"_s, u"TEXTO"_s);
    openPage();
    dados->Tabelas.next();
    // "Somente Campos Selecionados": the grid keeps the listed and edited fields only.
    repository::filters::refilter(dados->Campos, 1,
                                  repository::filters::fieldRows(1, dados->Tabelas.fieldByName(u"INDICE"_s).value(),
                                                                 repository::filters::FieldSelection::Selected));
    php::GeraTelaJsPHP(*context);
    const QString feed = phpText(siteFile(u"cadastros/cliente/item_tela_js.php"_s));
    EXPECT_TRUE(feed.contains(u"$sql = \"SELECT A.CODIGO, A.DESCRICAO FROM ITEM A WHERE A.CODIGO = ?\";"_s))
        << feed.toStdString();
}

// Without a key field the feed selects and searches by ID, although no such field is in the
// design. The second half puts a list of two tables where one table name belongs and expects a
// message in place of a file.
TEST_F(TelaJsPhpTest, ATableWithoutAKeyIsReadByIdAndBadNamesAreRefused)
{
    addField(2, u"DESCRICAO"_s, u"TEXTO"_s);
    EXPECT_TRUE(feedOfItem().contains(u"$sql = \"SELECT A.ID, A.DESCRICAO FROM ITEM A WHERE A.ID = ?\";"_s));

    addField(2, u"X"_s, u"LISTA"_s, {{u"TABELAORIGEM"_s, u"CIDADE C, RDB$USERS"_s}, {u"CAMPOCHAVE"_s, u"ID"_s}, {u"MOSTRARCAMPO"_s, u"NOME"_s}});
    // Deletes the feed of the first half, so that a missing file at the end can be put down to the
    // refusal.
    QFile::remove(siteFile(u"cadastros/cliente/item_tela_js.php"_s));
    dados->Tabelas.close();
    openPage();
    dados->Tabelas.next();
    php::GeraTelaJsPHP(*context);
    // A count of one also shows that the first half, with its missing key, gave no message.
    EXPECT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().text.contains(u"CIDADE C, RDB$USERS"_s));
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"cadastros/cliente/item_tela_js.php"_s)));
}

} // namespace
