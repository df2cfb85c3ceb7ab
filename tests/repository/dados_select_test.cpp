/*
 * Pins the SQL and wiring of the datasets reached through the fixture's dados object. The first
 * tests walk static tables with a row per dataset, look the dataset up by name and compare its
 * select, key, master, connection and write-back statements. The later tests call openDesigner(),
 * swap one line of a select through refilter and read the rows back from the database. Line
 * numbers in the filter table are zero-based positions in selectSql().lines(), so the select table
 * and the filter table have to agree. Extra rows are seeded before the designer is opened, and a
 * replaced line stays in the select until something replaces it again.
 */
#include "dados_fixture.h"

#include "db/DirectStatement.h"
#include "repository/RepositoryFilters.h"

#include <QRegularExpression>
#include <QSet>

using namespace pelmora;
using namespace pelmora::repository;
using namespace pelmora::repository::filters;

namespace {

// A dataset and the exact lines its select must consist of. The comparison covers trailing spaces,
// double spaces and empty last lines, so "SELECT * " and "SELECT *" are different expectations.
struct SelectCase
{
    const char *dataset;
    QStringList lines;
};

// How a select is split matters as much as its words, because filters replace a line by its
// position. Projeto has its WHERE at index 3, Menu at 2 and Campos at 1; joining or splitting a
// line above the WHERE would make a filter overwrite the wrong part of the statement.
const SelectCase selectCases[] = {
    {"Projeto",
     {"SELECT P.*", "FROM PROJETO P", "INNER JOIN PROJETO_USUARIO PU ON (P.PROJETO=PU.PROJETO)",
      "WHERE PU.USUARIO = :ID", "ORDER BY P.PROJETO", "DESC"}},
    {"Sistema", {"select * from SISTEMA", "WHERE PROJETO = :PROJETO", "ORDER BY INDICE"}},
    {"Paginas", {"SELECT * from PAGINAS", "WHERE PROJETO = :PROJETO", "ORDER BY TITULO", "ASC"}},
    {"Tabelas",
     {"SELECT INDICE, PROJETO, PAGINA, NOME, STRINGSQL, TIPO, MENUACESSO, MDTI, EDITAVEL, BEFOREINSERT, BOTAOEDICAO, "
      "USER1, USER2, BOTAOINSERT, VINCULOEMPRESA, GRUPO, CAMPOLIGACAO, DATAUSER1,  DATAUSER2, IP1, IP2, VERSAO1, "
      "VERSAO2, GRAPH_LABEL, GRAPH_VALOR, ORDEM, COALESCE( DESCRICAO, NOME) AS DESCRICAO,  NAOADICIONARWHERE, "
      "NAOMUDARSTRINGSQL, COALESCE(TIPOTABELA, 'display') AS TIPOTABELA, BOTAOEXCLUSAO, BOTAOGRAVAR, "
      "COALESCE(BOTAOIMPRIME,'N') AS BOTAOIMPRIME, COALESCE(BOTAOWHATSAPP,'N') AS BOTAOWHATSAPP, LINHAPAGINA",
      "FROM TABELAS", "WHERE PROJETO = :PROJETO AND PAGINA = :PAGINA", "ORDER BY TIPO DESC, ORDEM, NOME", "ASC"}},
    {"Campos",
     {"SELECT * FROM CAMPOS", "WHERE TABELA = :TABELA", "ORDER BY TABULACAO, GRUPO NULLS LAST, LINHA, NUMERO, POSICAOLEFT"}},
    {"Menu",
     {"SELECT INDICE, PROJETO, ITEM, HORIZONTAL, VERTICAL, ATIVO, HTTP, DESCRICAO, USER1, USER2, PAGINA, SISTEMA, "
      "SUBMENU, ITEMSUBMENU, PROGRAMACAOPHP, DATAUSER1, DATAUSER2, IP1, IP2, VERSAO1, VERSAO2",
      "FROM MENU", "WHERE PROJETO = :PROJETO AND SISTEMA = :SISTEMA AND ATIVO = 'S'",
      "ORDER BY HORIZONTAL ASC, VERTICAL ASC, SUBMENU DESC, ITEMSUBMENU", ""}},
    {"MenuVert", {"SELECT * ", "FROM MENUVERTICAL", "WHERE PAGINA = :INDICE AND ATIVO = 'S'", "ORDER BY VERTICAL"}},
    {"Botao", {"SELECT *", "FROM BOTAO", "WHERE PAGINA = :INDICE", "ORDER BY ORDEM", "ASC"}},
    {"Funcoes",
     {"SELECT INDICE, PROJETO, PAGINA, FUNCAO, DESCRICAO, ARQUIVO, LIB", "FROM FUNCOES", "WHERE PAGINA = :INDICE",
      "ORDER BY INDICE", "ASC"}},
    {"JavaScript",
     {"SELECT j.ID, j.PAGINA, j.FUNCAO, F.NOME, F.ARQUIVO, F.FUNCAO AS EXIBEFUNCAO", "FROM JAVASCRIPT j",
      "INNER JOIN FUNCOESPADROES F ON (F.INDICE= j.FUNCAO )", "WHERE j.PAGINA = :INDICE"}},
    {"FuncoesPadroes", {"SELECT *", "FROM FUNCOESPADROES", "ORDER BY NOME", ""}},
    {"Dominio", {"select * from DOMINIOCAMPO", "ORDER BY TITULO", "ASC"}},
    {"Linguagem", {"SELECT * ", "FROM LINGUAGEM", "ORDER BY INDICE", "ASC"}},
    {"DefLinguagem",
     {"select Def.INDICE, Def.LINGUAGEMD, Def.LINGUAGEMO, Def.PALAVRAO, Def.PALAVRAD, Linguagem.DESCRICAO",
      "from DEFLINGUAGEM Def", "LEFT JOIN LINGUAGEM ON (Linguagem.INDICE = Def.LINGUAGEMD )",
      "WHERE Def.LINGUAGEMO = :INDICE", "ORDER BY Def.INDICE", "ASC"}},
    {"Fontes", {"SELECT *", "FROM FONTES", "WHERE PROJETO = :PROJETO", "ORDER BY ID DESC"}},
    {"Usuarios", {"SELECT *", "FROM USUARIOS", "WHERE ATIVO='S'", "ORDER BY NOME", "ASC"}},
    {"Configuracao", {"SELECT * FROM CONFIGURACAO"}},
    {"MenuOrigem", {"SELECT * FROM MENU"}},
};

TEST_F(DadosTest, EveryDatasetStartsWithItsSelectLineByLine)
{
    for (const SelectCase &c : selectCases) {
        // A failure inside the loop reports the same source line for each dataset, so the trace
        // names the one being checked.
        SCOPED_TRACE(c.dataset);
        EXPECT_EQ(dataset(QString::fromLatin1(c.dataset)).selectSql().lines(), c.lines);
    }
}

struct StructureCase
{
    const char *dataset;
    const char *key;
    bool serverKey;
    const char *master; // the data source's dataset, or null
};

// The key given here is checked twice: as the dataset's key field and as the column in the where
// clause of its update. The master is named by its dataset, not by the data source between the
// two, so Menu lists Projeto although the link runs through xProjeto.
const StructureCase structureCases[] = {
    {"Projeto", "PROJETO", true, nullptr},     {"Sistema", "INDICE", false, nullptr},
    {"Paginas", "INDICE", true, nullptr},      {"Tabelas", "INDICE", true, nullptr},
    {"Campos", "INDICE", true, nullptr},       {"Menu", "INDICE", true, "Projeto"},
    {"MenuVert", "INDICE", true, "Paginas"},   {"Botao", "ID", true, "Paginas"},
    {"Funcoes", "INDICE", true, "Paginas"},    {"JavaScript", "ID", true, "Paginas"},
    {"FuncoesPadroes", "INDICE", true, nullptr}, {"Dominio", "INDICE", true, nullptr},
    {"Linguagem", "INDICE", true, nullptr},    {"DefLinguagem", "INDICE", true, "Linguagem"},
    {"Fontes", "ID", true, "Projeto"},         {"Usuarios", "ID", true, nullptr},
    {"Configuracao", "INDICE", false, nullptr}, {"MenuOrigem", "ID", true, nullptr},
};

TEST_F(DadosTest, DatasetsHaveTheirKeysMastersAndConnections)
{
    for (const StructureCase &c : structureCases) {
        SCOPED_TRACE(c.dataset);
        db::Dataset &d = dataset(QString::fromLatin1(c.dataset));
        EXPECT_EQ(d.keyField(), QString::fromLatin1(c.key));
        // The update finds its row by the key's old value, for example " where INDICE =
        // :OLD_INDICE". The key column is itself among the assigned columns, so a where clause on
        // the new value would miss the row once the key is edited. Testing the end of the text
        // also rules out anything after that condition.
        EXPECT_EQ(d.writeBack().modify.endsWith(QStringLiteral(" where %1 = :OLD_%1").arg(c.key)), true);
        // Masters are compared by address. If the data source is missing, the expression yields
        // null and the check fails with a message instead of dereferencing a null pointer.
        if (c.master)
            EXPECT_EQ(d.dataSource() ? d.dataSource()->dataSet() : nullptr, &dataset(QString::fromLatin1(c.master)));
        else
            EXPECT_EQ(d.dataSource(), nullptr);
        // MenuOrigem is the exception in the table: it reads through BancoFirebird and
        // IBTransaction1, while the other datasets share BancoProjeto and its transaction.
        const bool application = d.name() == QLatin1String("MenuOrigem");
        EXPECT_EQ(&d.connection(), application ? &dados->BancoFirebird : &dados->BancoProjeto);
        EXPECT_EQ(&d.transaction(), application ? &dados->IBTransaction1 : &dados->TransBancoProjeto);
    }
    // The loose statements have to sit in the right transactions too. IBSQL1 shares the one of
    // MenuOrigem, IBSQL3 shares the one of the project datasets, and IBSQL2 works on BancoOrigem
    // through IBTransaction2.
    EXPECT_EQ(&dados->IBSQL1.transaction(), &dados->IBTransaction1);
    EXPECT_EQ(&dados->IBSQL2.transaction(), &dados->IBTransaction2);
    EXPECT_EQ(&dados->IBSQL3.transaction(), &dados->TransBancoProjeto);
    EXPECT_EQ(&dados->IBTransaction2.connection(), &dados->BancoOrigem);
    EXPECT_EQ(dados->BancoOrigem.sqlDialect(), 2);
    EXPECT_EQ(dados->BancoFirebird.sqlDialect(), 3);

    // Compares addresses, so a data source attached to another dataset with the same columns still
    // fails. The set's name is added to the message because the loop has no trace.
    const std::pair<db::DataSource *, db::Dataset *> sources[] = {
        {&dados->xCampos, &dados->Campos},     {&dados->xProjeto, &dados->Projeto},
        {&dados->xPaginas, &dados->Paginas},   {&dados->xTabelas, &dados->Tabelas},
        {&dados->xLinguagem, &dados->Linguagem}, {&dados->xSistema, &dados->Sistema},
        {&dados->xUsuarios, &dados->Usuarios}, {&dados->xBotao, &dados->Botao},
        {&dados->xFuncoesPadroes, &dados->FuncoesPadroes}};
    for (const auto &[source, set] : sources)
        EXPECT_EQ(source->dataSet(), set) << set->name().toStdString();
}

// The columns an insert statement names.
QSet<QString> insertedColumns(const QString &insert)
{
    // The class [^)]* stops at the first closing parenthesis, which keeps the values list out:
    // "insert into T (A, B) values (:A, :B)" captures "A, B". When the text doesn't match, the
    // capture is empty and the split gives a set holding one empty name, which equals no real
    // column set, so a malformed insert fails the comparison.
    static const QRegularExpression list(QStringLiteral("^insert into \\S+ \\(([^)]*)\\)"));
    const QRegularExpressionMatch match = list.match(insert);
    const QStringList names = match.captured(1).split(QStringLiteral(", "));
    return QSet<QString>(names.begin(), names.end());
}

// The columns an update sets from a parameter of the same name. "update T set A = :A, B = :B where
// K = :OLD_K" gives A and B.
QSet<QString> assignedColumns(const QString &modify)
{
    // The back reference \1 demands that the parameter repeats the column name, so a column fed
    // from a differently named parameter is not collected and shows up as missing.
    static const QRegularExpression assignment(QStringLiteral("(\\w+) = :\\1"));
    QSet<QString> names;
    // Everything from the first " where " on is cut off before matching, so the key condition
    // can't add to the assigned columns.
    for (auto it = assignment.globalMatch(modify.section(QStringLiteral(" where "), 0, 0)); it.hasNext();)
        names.insert(it.next().captured(1));
    return names;
}

// Ties a dataset to the table it writes. The table name is given separately because it can't be
// derived from the dataset: MenuVert writes MENUVERTICAL and Dominio writes DOMINIOCAMPO.
struct WriteBackCase
{
    const char *dataset;
    // Compared with RDB$RELATION_NAME, where Firebird keeps unquoted names in upper case, so it
    // has to be written in upper case here.
    const char *table;
    // Columns that exist in the table but must appear in neither the insert nor the update.
    QSet<QString> notWritten;
};

// MenuOrigem has no row because it works on a different connection; its insert columns are spelled
// out after the loop.
const WriteBackCase writeBackCases[] = {
    {"Projeto", "PROJETO", {"USER1", "USER2", "DATA1", "DATA2"}},
    {"Sistema", "SISTEMA", {}},
    {"Paginas", "PAGINAS", {}},
    {"Tabelas", "TABELAS", {}},
    {"Campos", "CAMPOS", {}},
    {"Menu", "MENU", {}},
    {"MenuVert", "MENUVERTICAL", {"PROGRAMACAOPHP"}},
    {"Botao", "BOTAO", {}},
    {"Funcoes", "FUNCOES", {}},
    {"JavaScript", "JAVASCRIPT", {}},
    {"FuncoesPadroes", "FUNCOESPADROES", {"DATA1", "DATA2"}},
    {"Dominio", "DOMINIOCAMPO", {}},
    {"Linguagem", "LINGUAGEM", {}},
    {"DefLinguagem", "DEFLINGUAGEM", {}},
    {"Fontes", "FONTES", {}},
    {"Usuarios", "USUARIOS", {}},
    {"Configuracao", "CONFIGURACAO", {}},
};

TEST_F(DadosTest, WriteBackStoresEveryColumnOfTheTableButTheListedOnes)
{
    for (const WriteBackCase &c : writeBackCases) {
        SCOPED_TRACE(c.dataset);
        db::DirectStatement query(observer);
        // The expected columns come from Firebird's system table rather than from a list in the
        // test, so a column added to the schema fails here until the dataset writes it or
        // notWritten names it. RDB$FIELD_NAME is padded with blanks, hence the TRIM.
        query.setSql(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '%1'")
                         .arg(c.table));
        query.execQuery();
        QSet<QString> expected;
        while (query.next())
            expected.insert(query.value(0).toString());
        expected -= c.notWritten;
        const db::WriteBackSql &sql = dataset(QString::fromLatin1(c.dataset)).writeBack();
        // Set equality catches extra columns as well as missing ones. The key column is part of
        // the expected set for both statements.
        EXPECT_EQ(insertedColumns(sql.insert), expected);
        EXPECT_EQ(assignedColumns(sql.modify), expected);
    }
    EXPECT_EQ(insertedColumns(dados->MenuOrigem.writeBack().insert),
              (QSet<QString> {"ID", "SISTEMA", "ITEM", "DESCRICAO", "ATIVO", "HTTP", "USER1", "USER2", "DATAUSER1",
                              "DATAUSER2", "IP1", "IP2", "VERSAO1", "VERSAO2"}));
}

TEST_F(DadosTest, RefreshStatementsReadTheListedColumns)
{
    // Columns left out of the write-back still have to come back on a refresh. DATA1 and DATA2 of
    // Projeto and PROGRAMACAOPHP of MenuVert are listed in notWritten above and are required in
    // the refresh text here.
    EXPECT_TRUE(dados->Projeto.writeBack().refresh.contains(QStringLiteral("USUARIO, USER1, USER2, DATA1, DATA2 from PROJETO")));
    EXPECT_TRUE(dados->FuncoesPadroes.writeBack().refresh.contains(QStringLiteral("TRAVADO, DATA1, DATA2 from")));
    EXPECT_TRUE(dados->MenuVert.writeBack().refresh.contains(QStringLiteral("PAGINA, PROGRAMACAOPHP from MENUVERTICAL")));
    EXPECT_EQ(dados->Tabelas.writeBack().refresh, QStringLiteral("select * from TABELAS where INDICE = :INDICE"));
    EXPECT_EQ(dados->Menu.writeBack().refresh, QStringLiteral("select * from MENU where INDICE = :INDICE"));

    // Both keys are sent as 0 and replaced by the server's generator, which starts at 1. The
    // second row can therefore point to the function with FUNCAO 1, and PAGINA 1 puts it under the
    // page that is current after opening.
    seed(QStringLiteral("INSERT INTO FUNCOESPADROES (INDICE, NOME, ARQUIVO) VALUES (0, 'valida', 'valida.js');\n"
                        "INSERT INTO JAVASCRIPT (ID, PAGINA, FUNCAO) VALUES (0, 1, 1);\n"));
    openDesigner();
    ASSERT_EQ(dados->JavaScript.recordCount(), 1);
    // NOME and ARQUIVO belong to the joined FUNCOESPADROES, not to JAVASCRIPT. A refresh that
    // dropped the joined columns would leave them without their values.
    dados->JavaScript.refreshRecord();
    EXPECT_EQ(dados->JavaScript.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("valida"));
    EXPECT_EQ(dados->JavaScript.fieldByName(QStringLiteral("ARQUIVO")).asString(), QStringLiteral("valida.js"));
}

// A replacement line, the dataset and position it goes to, and the text it must show there.
struct FilterCase
{
    const char *name;
    const char *dataset;
    // Zero-based index into the lines of the dataset's select.
    int line;
    FilterLine filter;
    QString text;
};

// An invalid QVariant, used as an empty key. It stands above filterCases because namespace-scope
// objects of one file are initialised in the order of their definitions, and that table passes it
// to the filter functions.
const QVariant none;

// The field filters put a 0 before the key: 12 becomes TABELA=012, and an empty key leaves
// TABELA=0, which is still valid SQL. filterFieldRows is different and shows a plain 1. Typed
// search text appears as a placeholder, while an empty search falls back to the clause without
// LIKE. Where :PROJETO remains in a Menu line, the master dataset supplies the value. Trailing
// blanks are part of the expected text.
const FilterCase filterCases[] = {
    {"projects of user", "Projeto", 3, projectsOfUser(1), "WHERE PU.USUARIO=1"},
    {"systems of project", "Sistema", 1, systemsOfProject(1), "WHERE PROJETO=1"},
    {"pages of system", "Paginas", 1, pagesOfSystem(1, 7), "WHERE PROJETO=1 AND SISTEMA=7"},
    {"pages of a project without systems", "Paginas", 1, pagesOfSystem(1, QVariant()), "WHERE PROJETO=1 AND SISTEMA=0"},
    {"pages of project", "Paginas", 1, pagesOfProject(1), "WHERE PROJETO=1"},
    {"title search, empty", "Paginas", 1, pagesByTitle(1, {}), "WHERE PROJETO=1"},
    {"title search", "Paginas", 1, pagesByTitle(1, "cli"), "WHERE PROJETO=1 AND UPPER(TITULO) LIKE :TITULO ESCAPE '\\'"},
    {"menu of system", "Menu", 2, menuOfSystem(1, 7), "WHERE PROJETO=1 AND SISTEMA='7' AND ATIVO='S' "},
    {"menu of system in project", "Menu", 2, menuOfSystemInProject(7),
     "WHERE PROJETO=:PROJETO AND SISTEMA='7' AND ATIVO='S' "},
    {"menu of project", "Menu", 2, menuOfProject(false), "WHERE PROJETO = :PROJETO"},
    {"active menu of project", "Menu", 2, menuOfProject(true), "WHERE PROJETO = :PROJETO AND ATIVO='S' "},
    {"classic ASP menu", "Menu", 2, activeMenuForAsp(), "WHERE PROJETO = :PROJETO AND ATIVO = 'S'"},
    {"PHP menu", "Menu", 2, menuOfSystemForPhp(7), "WHERE PROJETO=:PROJETO AND SISTEMA=7 AND ATIVO='S' "},
    {"menu search, empty", "Menu", 2, menuByDescription(1, 7, {}), "WHERE PROJETO=1 AND SISTEMA=7 AND ATIVO='S' "},
    {"menu search", "Menu", 2, menuByDescription(1, 7, "cad"),
     "WHERE PROJETO=1 AND SISTEMA=7 AND ATIVO='S' AND UPPER(DESCRICAO) LIKE :DESCRICAO ESCAPE '\\'"},
    {"active vertical items", "MenuVert", 2, verticalMenuItems(true), "WHERE PAGINA = :INDICE AND ATIVO = 'S'"},
    {"all vertical items", "MenuVert", 2, verticalMenuItems(false), "WHERE PAGINA = :INDICE"},
    {"field rows", "Campos", 1, fieldRows(1, 1, FieldSelection::All), "WHERE ((PAGINA=01) AND (TABELA=01))"},
    {"field rows, empty keys", "Campos", 1, fieldRows(none, none, FieldSelection::All), "WHERE ((PAGINA=0) AND (TABELA=0))"},
    {"selected field rows", "Campos", 1, fieldRows(1, 12, FieldSelection::Selected),
     "WHERE ((PAGINA=01) AND (TABELA=012)) AND ((MARCADO='S') OR (MARCADO1='S')) "},
    {"listed field rows", "Campos", 1, fieldRows(1, 1, FieldSelection::Listed),
     "WHERE ((PAGINA=01) AND (TABELA=01)) AND (MARCADO='S') "},
    {"group", "Campos", 1, fieldRowsOfGroup(1, 1, FieldSelection::All, "Dados"),
     "WHERE ((PAGINA=01) AND (TABELA=01)) AND (GRUPO IS NOT DISTINCT FROM :GRUPO)"},
    {"group of selected", "Campos", 1, fieldRowsOfGroup(1, 1, FieldSelection::Selected, "Dados"),
     "WHERE ((PAGINA=01) AND (TABELA=01)) AND ((MARCADO='S') OR (MARCADO1='S'))  AND (GRUPO IS NOT DISTINCT FROM :GRUPO)"},
    {"name search", "Campos", 1, fieldRowsNamed(1, 1, FieldSelection::All, "NO"),
     "WHERE ((PAGINA=01) AND (TABELA=01)) AND (CAMPO LIKE :CAMPO ESCAPE '\\')"},
    {"field builder", "Campos", 1, fieldRowsForBuilder(1, 1), "WHERE ((PAGINA=01 ) AND (TABELA=01))"},
    {"screen preview", "Campos", 1, editedFieldRowsForPreview(1, 1), "WHERE (PAGINA=01) AND (TABELA=01) AND MARCADO1='S' "},
    {"edit page", "Campos", 1, editedFieldRowsForEditPage(1, 1), "WHERE (PAGINA=01) AND (TABELA=01) AND MARCADO1='S'"},
    {"filter page", "Campos", 1, filterFieldRows(1, 1), "WHERE ((PAGINA=1) AND (TABELA=1)) AND (PESQUISA IS NOT NULL)"},
    {"edit page order", "Campos", 2, editPageFieldOrder(), "ORDER BY TABULACAO, GRUPO NULLS LAST, LINHA, NUMERO"},
};

TEST_F(DadosTest, EveryReplacementHasItsTextAndLeavesAnOpenableSelect)
{
    openDesigner();
    for (const FilterCase &c : filterCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.filter.text, c.text);
        db::Dataset &d = dataset(QString::fromLatin1(c.dataset));
        QStringList expected = d.selectSql().lines();
        expected[c.line] = c.text;
        // refilter reopens the dataset, so the combined select really runs on the server and a
        // syntax error or unknown column would throw.
        EXPECT_NO_THROW(refilter(d, c.line, c.filter));
        EXPECT_EQ(d.selectSql().lines(), expected);
        EXPECT_TRUE(d.isActive());
    }
    EXPECT_EQ(activeUsersSelect(), QStringLiteral("SELECT * FROM USUARIOS WHERE ATIVO = 'S' ORDER BY NOME"));
    // This one replaces the whole statement instead of a line, so it is set and opened directly,
    // without refilter.
    dados->Usuarios.selectSql().setText(activeUsersSelect());
    dados->Usuarios.open();
    EXPECT_EQ(dados->Usuarios.recordCount(), 1);
}

// Reads a column from the first row to the end in the order of the select, and leaves the cursor
// at the end.
QStringList columnValues(db::Dataset &d, const QString &column)
{
    QStringList values;
    for (d.first(); !d.eof(); d.next())
        values.append(d.fieldByName(column).asString());
    return values;
}

// The field filters run their keys as parameters: every key of one filter runs one statement, and it
// finds the rows the shown text names, empty keys included.
TEST_F(DadosTest, FieldFiltersRunTheirKeysAsParametersAndFindTheRowsTheirTextNames)
{
    // A carries both marks and a PESQUISA value, B has MARCADO1='S' only, and C sits alone under
    // table 2. Z lies under page 0 and table 0, so the empty keys, whose text reads PAGINA=0 AND
    // TABELA=0, have a row to find.
    seed(QStringLiteral(
        "INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, MARCADO, MARCADO1, PESQUISA) VALUES (0, 1, 1, 1, 'A', 'S', 'S', 'T');\n"
        "INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, MARCADO, MARCADO1) VALUES (0, 1, 1, 1, 'B', 'N', 'S');\n"
        "INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, MARCADO, MARCADO1) VALUES (0, 1, 1, 2, 'C', 'S', 'N');\n"
        "INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, MARCADO, MARCADO1, PESQUISA) VALUES (0, 1, 0, 0, 'Z', 'S', 'S', 'T');\n"));
    openDesigner();
    db::Dataset &campos = dados->Campos;
    using Filter = FilterLine (*)(const QVariant &, const QVariant &);
    // The lambdas fix the extra arguments so that each filter can be called with just a page and a
    // table. The group filter gets an empty group, which selects the rows without one.
    const std::pair<const char *, Filter> filters[] = {
        {"all", [](const QVariant &p, const QVariant &t) { return fieldRows(p, t, FieldSelection::All); }},
        {"selected", [](const QVariant &p, const QVariant &t) { return fieldRows(p, t, FieldSelection::Selected); }},
        {"listed", [](const QVariant &p, const QVariant &t) { return fieldRows(p, t, FieldSelection::Listed); }},
        {"group", [](const QVariant &p, const QVariant &t) { return fieldRowsOfGroup(p, t, FieldSelection::All, {}); }},
        {"name", [](const QVariant &p, const QVariant &t) { return fieldRowsNamed(p, t, FieldSelection::All, "A"); }},
        {"builder", fieldRowsForBuilder},
        {"preview", editedFieldRowsForPreview},
        {"edit page", editedFieldRowsForEditPage},
        {"filter page", filterFieldRows},
    };
    // The first pair makes the server prepare the statement; the other three have to reuse it,
    // including the pair of empty keys.
    const std::pair<QVariant, QVariant> keys[] = {{1, 1}, {1, 2}, {none, none}, {0, 0}};
    for (const auto &[name, filter] : filters) {
        SCOPED_TRACE(name);
        bool first = true;
        for (const auto &[pagina, tabela] : keys) {
            SCOPED_TRACE((pagina.toString() + u'/' + tabela.toString()).toStdString());
            const FilterLine line = filter(pagina, tabela);
            ASSERT_TRUE(line.runForm.has_value());
            // Leaving out runForm makes refilter run the shown text itself, which gives the
            // reference rows. The values are still passed because the group and name filters keep
            // a placeholder in their shown text.
            refilter(campos, 1, {line.text, line.values, std::nullopt});
            const QStringList shown = columnValues(campos, QStringLiteral("CAMPO"));
            // Read after the reference run, since that text contains the keys as literals and may
            // need a new statement for each pair. What is measured is the parameter form alone.
            const quint64 prepared = dados->BancoProjeto.statementCache().preparedCount();
            refilter(campos, 1, line);
            // The select keeps showing the text with its literal keys although the parameter form
            // was the one executed.
            EXPECT_EQ(campos.selectSql().line(1), line.text);
            EXPECT_EQ(columnValues(campos, QStringLiteral("CAMPO")), shown);
            // The first pair is exempt because its parameter form has yet to be prepared. For 1/2,
            // the empty keys and 0/0 the count must not move.
            if (!first)
                EXPECT_EQ(dados->BancoProjeto.statementCache().preparedCount(), prepared) << "the first key's statement";
            first = false;
        }
    }
}

TEST_F(DadosTest, TypedTextIsBoundAndFoundLiterally)
{
    // Each row is there to be found or to be kept out: 'Clientes antigos' belongs to project 2 and
    // must not show up in a search in project 1, and 'nome2' differs in case from the existing
    // NOME field.
    seed(QStringLiteral(
        "INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO) VALUES (0, 1, 8, 'Pedidos d''Água');\n"
        "INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO) VALUES (0, 2, 7, 'Clientes antigos');\n"
        "INSERT INTO MENU (INDICE, PROJETO, SISTEMA, ITEM, ATIVO, DESCRICAO) VALUES (0, 1, 7, 'a', 'S', 'Cadastro');\n"
        "INSERT INTO MENU (INDICE, PROJETO, SISTEMA, ITEM, ATIVO, DESCRICAO) VALUES (0, 1, 7, 'b', 'S', 'Vendas');\n"
        "INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, GRUPO) VALUES (0, 1, 1, 1, 'CIDADE', 'Endereço');\n"
        "INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, GRUPO) VALUES (0, 1, 1, 1, 'nome2', 'Endereço');\n"));
    openDesigner();

    refilter(dados->Paginas, 1, pagesByTitle(1, QStringLiteral("cli")));
    EXPECT_EQ(columnValues(dados->Paginas, QStringLiteral("TITULO")), QStringList {"Clientes"});
    // The apostrophe would end a string literal if the text were pasted into the SQL, and "á" has
    // to match "Á", so the upper-casing must cover accented letters too.
    refilter(dados->Paginas, 1, pagesByTitle(1, QStringLiteral("d'á")));
    EXPECT_EQ(columnValues(dados->Paginas, QStringLiteral("TITULO")), QStringList {"Pedidos d'Água"});

    refilter(dados->Menu, 2, menuByDescription(1, 7, QStringLiteral("cad")));
    EXPECT_EQ(columnValues(dados->Menu, QStringLiteral("DESCRICAO")), QStringList {"Cadastro"});
    // The filter names the project as a literal and no longer contains :PROJETO, yet the link to
    // the master must stay in place.
    EXPECT_EQ(dados->Menu.dataSource(), &dados->xProjeto);

    refilter(dados->Campos, 1, fieldRowsOfGroup(1, 1, FieldSelection::All, QStringLiteral("Endereço")));
    QStringList grouped = columnValues(dados->Campos, QStringLiteral("CAMPO"));
    // The seeded rows give no values to the columns of the ORDER BY apart from the same GRUPO, so
    // their relative order is open and the names are sorted before comparing.
    grouped.sort();
    EXPECT_EQ(grouped, (QStringList {"CIDADE", "nome2"}));
    // An empty group has to find the rows whose GRUPO is null. IS NOT DISTINCT FROM matches null
    // with null, where an equals sign would find nothing.
    refilter(dados->Campos, 1, fieldRowsOfGroup(1, 1, FieldSelection::All, QString()));
    EXPECT_EQ(columnValues(dados->Campos, QStringLiteral("CAMPO")), (QStringList {"ID", "NOME"}));
    // The name search compares CAMPO as stored, without UPPER, so 'nome2' stays out.
    refilter(dados->Campos, 1, fieldRowsNamed(1, 1, FieldSelection::All, QStringLiteral("NOME")));
    EXPECT_EQ(columnValues(dados->Campos, QStringLiteral("CAMPO")), QStringList {"NOME"});
    // CIDADE was seeded without marks, so the Selected condition keeps it out whatever the name
    // pattern matches.
    refilter(dados->Campos, 1, fieldRowsNamed(1, 1, FieldSelection::Selected, QStringLiteral("I")));
    EXPECT_EQ(columnValues(dados->Campos, QStringLiteral("CAMPO")), QStringList {"ID"});
}

} // namespace
