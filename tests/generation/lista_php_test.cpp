/*
 * Checks the PHP list page that GeraListaPHP writes for the open page's table, by generating it
 * into a site folder and reading the result back. A test changes the repository rows with
 * addField, addCustomerFields or update, then opens the page and generates, through generate() or,
 * where no page can be read back from the usual path, with the two calls written out. The tests of
 * good pages compare header cells and text fragments. The failure tests compare the messages shown
 * and the files that must not exist.
 */
#include "generation_fixture.h"

#include "generation/php/ListaPHP.h"
#include "generation/support/PageFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace pelmora;
using namespace pelmora::generation;
using namespace Qt::StringLiterals;

namespace {

class GenerationListaPhp : public GenerationTest
{
protected:
    // The page's place while CAMINHO keeps the value the fixture gave it. The tests that change
    // CAMINHO check paths of their own.
    QString pagePath() const { return siteFile(u"cadastros/cliente/clientes.php"_s); }

    // Reads the page back from disk, so it suits only tests in which the page is written. It may
    // be called again after more rows are changed; the tests that do so close dados->Tabelas in
    // between.
    QString generate()
    {
        openPage();
        php::GeraListaPHP(*context);
        return phpText(pagePath());
    }

    // The header cells between the two tags, in order.
    static QStringList cells(const QString &page, const QString &open, const QString &close)
    {
        // The closing tag is searched from the opening one onwards, so the cells of thead and
        // tfoot never mix.
        const qsizetype from = page.indexOf(open);
        const QString part = page.mid(from, page.indexOf(close, from) - from);
        QStringList found;
        // The dot does not match a line break, so the greedy .* stays within one line and gives
        // one match per cell as long as the page puts each cell on its own line.
        static const QRegularExpression cell(u"<th[^>]*>.*</th>"_s);
        for (auto it = cell.globalMatch(part); it.hasNext();)
            found += it.next().captured();
        return found;
    }
};

TEST_F(GenerationListaPhp, WritesTheListPageOfTheMasterTable)
{
    addCustomerFields();
    const QString page = generate();
    EXPECT_EQ(phpLintErrors(pagePath()), QString());
    EXPECT_TRUE(messages().isEmpty());
    // The file ends with two characters, its last line break, that the memo's text lacks.
    EXPECT_EQ(memo.text(), page.chopped(2)) << "the page goes through the output memo";
    EXPECT_TRUE(fileBytes(pagePath()).contains("</th>\r\n<th>"));

    // One cell per column, with the action column first. The markup in the title of "Nome" must
    // come out escaped, as text and not as tags.
    const QStringList head = {
        u"<th style=\"background-color:#003322; color:#ffffff\" width=\"175\">Ação</th>"_s,
        u"<th>Código</th>"_s,
        u"<th width=3>Nome &lt;b&gt;d&#039;Ouro&lt;/b&gt;</th>"_s,
        u"<th>NASCIMENTO</th>"_s,
        u"<th>CPF</th>"_s,
        u"<th>Cidade</th>"_s,
        u"<th>ATIVO</th>"_s,
        u"<th>FOTO</th>"_s,
        u"<th>Ação extra</th>"_s,
    };
    EXPECT_EQ(cells(page, u"<thead>"_s, u"</thead>"_s), head);
    // The footer repeats the header's cells except for the first, which is empty and has another
    // width.
    EXPECT_EQ(cells(page, u"<tfoot>"_s, u"</tfoot>"_s), QStringList {u"<th width=\"145\"></th>"_s} + head.mid(1));

    // Sections in their order.
    const QStringList order = {u"@ session_start();"_s, u"<!DOCTYPE html>"_s, u"function alterar(id)"_s, u"<style>"_s,
                               u"include \"../../conexao.php\";"_s, u"include \"../../menu\""_s, u"alert alert-info"_s,
                               u"<table id=\"tablemodel\" class=\"display\""_s, u"jquery-3.7.1"_s,
                               u"include \"../../rodape.php\""_s, u"</html>"_s};
    qsizetype at = 0;
    for (const QString &piece : order) {
        // Each piece is searched from the place of the one before, so a piece that stands too
        // early counts as not found.
        const qsizetype found = page.indexOf(piece, at);
        EXPECT_GE(found, at) << piece.toStdString();
        // A missing piece gives -1. Keeping the old position then lets the later pieces still be
        // checked from the last good place, so one gap gives one failure.
        at = std::max(found, at);
    }
    EXPECT_TRUE(page.contains(u"\"ajax\": 'clientes_serv.php',"_s));
    EXPECT_TRUE(page.contains(u"\"serverSide\": true,"_s));
    EXPECT_TRUE(page.contains(u"\"pageLength\": 10,"_s));
    // The action column, the picture column and the constant column neither sort nor search.
    EXPECT_TRUE(page.contains(u"var semPesquisa = [0, 7, 8];"_s));
    EXPECT_TRUE(page.contains(u"<meta name=\"author\" content=\"Equipe &quot;Pelmora&quot;\">"_s));
    EXPECT_TRUE(page.contains(u"<title>Clientes d&#039;Ouro</title>"_s));
    // The same title needs two escapes: the apostrophe is an entity in HTML, as in the title tag,
    // but a backslash pair inside this JavaScript string.
    EXPECT_TRUE(page.contains(u"&titulo=' + encodeURIComponent('Clientes d\\'Ouro');"_s));
    EXPECT_TRUE(page.contains(u"\t$arquivo = 'Clientes';"_s));
    EXPECT_TRUE(page.contains(u"\t$retorno = '/cadastros/clientes/' . $arquivo;"_s));
    EXPECT_TRUE(page.contains(u"href=\"clientes_tela.php?atitude=0\"><?php include \"../../incluir.php\"; ?>Novo Registro</a>"_s));

    // The first three bytes are passed over and the next fifteen must be the start of the
    // function.
    EXPECT_EQ(fileBytes(siteFile(u"javascript/valida.js"_s)).mid(3, 15), QByteArray("function valida"));
}

TEST_F(GenerationListaPhp, RowActionsFollowTheTableFlags)
{
    struct Case
    {
        const char *editavel;
        const char *exclusao;
        bool alterar;
        bool excluir;
    };
    // An empty EDITAVEL counts as no, just like "N". The third case also shows that the two flags
    // work separately: no alterar, but the deletion function is there.
    for (const Case &c : {Case {"S", "S", true, true}, Case {"N", "N", false, false}, Case {"", "S", false, true}}) {
        update(u"TABELAS"_s, u"INDICE"_s, 1, {{u"EDITAVEL"_s, QString::fromUtf8(c.editavel)},
                                              {u"BOTAOEXCLUSAO"_s, QString::fromUtf8(c.exclusao)}});
        const QString page = generate();
        EXPECT_EQ(page.contains(u"function alterar(id)"_s), c.alterar) << c.editavel;
        EXPECT_EQ(page.contains(u"function ExclusaoCLIENTE(id)"_s), c.excluir) << c.exclusao;
        // The audit function depends on neither flag.
        EXPECT_TRUE(page.contains(u"function auditCLIENTE(id)"_s));
        // A closed dataset holds no row, so the flags read in this round are not carried into the
        // next one.
        dados->Tabelas.close();
    }
}

TEST_F(GenerationListaPhp, OnlyNHidesTheNewRecordButtonAndAnEmptyPageLengthIsLeftOut)
{
    // A null BOTAOINSERT still shows the button, unlike an empty EDITAVEL, which hides its action.
    update(u"TABELAS"_s, u"INDICE"_s, 1, {{u"BOTAOINSERT"_s, QVariant()}, {u"LINHAPAGINA"_s, QVariant()}});
    QString page = generate();
    EXPECT_TRUE(page.contains(u"Novo Registro"_s));
    EXPECT_FALSE(page.contains(u"pageLength"_s));

    dados->Tabelas.close();
    update(u"TABELAS"_s, u"INDICE"_s, 1, {{u"BOTAOINSERT"_s, u"N"_s}});
    page = generate();
    EXPECT_FALSE(page.contains(u"Novo Registro"_s));
    // Only the button goes; the div with this class is still written.
    EXPECT_TRUE(page.contains(u"<div class=\"col-md-12\""_s));
}

// Seven cells are expected from eight fields. UF and MEDICO give two columns each, ID, PACIENTE
// and PROC one each, and OCULTO, NAOLISTADO and ARQUIVO none.
TEST_F(GenerationListaPhp, ListedFieldsGiveColumnsByTheirTypeAndVisibility)
{
    addField(1, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}});
    addField(1, u"UF"_s, u"LISTA"_s, {{u"VISIVEL"_s, u"S"_s}, {u"TITULO"_s, u"Estado"_s}});
    // With VISIVEL "N" a field of this list type still keeps one column, whereas the plain text
    // field OCULTO loses its only one.
    addField(1, u"PACIENTE"_s, u"LISTAPAC"_s, {{u"VISIVEL"_s, u"N"_s}});
    // Both columns of this field take the 4 as their width.
    addField(1, u"MEDICO"_s, u"SELECTPICKER"_s, {{u"DROPDOWNCOUNT"_s, 4}});
    addField(1, u"PROC"_s, u"LISTAPROC"_s);
    addField(1, u"OCULTO"_s, u"TEXTO"_s, {{u"VISIVEL"_s, u"N"_s}});
    addField(1, u"NAOLISTADO"_s, u"TEXTO"_s, {{u"MARCADO"_s, u"N"_s}});
    addField(1, u"ARQUIVO"_s, u"INCLUDE"_s);
    const QString page = generate();
    // The action column is dropped from the comparison by mid(1).
    EXPECT_EQ(cells(page, u"<thead>"_s, u"</thead>"_s).mid(1),
              QStringList({u"<th>ID</th>"_s, u"<th>Estado</th>"_s, u"<th>Estado</th>"_s, u"<th>PACIENTE</th>"_s,
                           u"<th width=4>MEDICO</th>"_s, u"<th width=4>MEDICO</th>"_s, u"<th>PROC</th>"_s}));
}

TEST_F(GenerationListaPhp, ATableWithoutQualifyingFieldsHasOnlyTheActionColumn)
{
    addField(1, u"ID"_s, u"INTEIRO"_s, {{u"MARCADO"_s, u"N"_s}});
    const QString page = generate();
    EXPECT_EQ(cells(page, u"<thead>"_s, u"</thead>"_s).size(), 1);
    EXPECT_EQ(phpLintErrors(pagePath()), QString());
}

TEST_F(GenerationListaPhp, APageWithoutFolderIsWrittenBelowTheProjectFolder)
{
    addCustomerFields();
    // Without CAMINHO the path loses "cadastros" but keeps "cliente", so pagePath() does not apply
    // here.
    update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"CAMINHO"_s, QVariant()}});
    openPage();
    php::GeraListaPHP(*context);
    EXPECT_TRUE(QFileInfo::exists(siteFile(u"cliente/clientes.php"_s)));
}

TEST_F(GenerationListaPhp, AFolderThatCannotBeMadeIsReportedThenTheSave)
{
    addCustomerFields();
    // A file where a folder above the page's must be made.
    QFile blocker(siteFile(u"nao"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The path is used in lower case and with forward slashes, so "Nao\Existe" runs into the file
    // "nao" made above.
    update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"CAMINHO"_s, u"Nao\\Existe"_s}});
    openPage();
    php::GeraListaPHP(*context);
    // The failed folder does not end the work silently: the save is still reported as failed,
    // hence two messages in this order.
    EXPECT_EQ(messages(), QList({plain(u"Não foi possível criar o diretório: "_s + siteFile(u"nao/existe/cliente"_s)),
                                 plain(mensagens::ListagemNaoCriada)}));
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"javascript"_s)));
}

TEST_F(GenerationListaPhp, APageThatCannotBeWrittenIsReportedAndTheJavaScriptIsNotWritten)
{
    addCustomerFields();
    // A folder in the page's place cannot be written, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(pagePath()));
    openPage();
    php::GeraListaPHP(*context);
    // Only one message this time, since the folder exists and just the save fails.
    EXPECT_EQ(messages(), QList({plain(mensagens::ListagemNaoCriada)}));
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"javascript/valida.js"_s)));
}

TEST_F(GenerationListaPhp, ATableNameThatIsNoIdentifierIsRefused)
{
    addCustomerFields();
    // The table's name becomes part of JavaScript function names, as in ExclusaoCLIENTE, so quotes
    // and brackets in it would break out of the script.
    update(u"TABELAS"_s, u"INDICE"_s, 1, {{u"NOME"_s, u"CLIENTE'); alert(1); ('"_s}});
    openPage();
    php::GeraListaPHP(*context);
    ASSERT_EQ(messages().size(), 1);
    // The message names both the page's file and the refused name, and the refusal comes before
    // anything is written at the page's path.
    EXPECT_TRUE(messages().first().text.startsWith(u"O arquivo clientes.php não foi gerado: CLIENTE'); alert(1); ('"_s));
    EXPECT_FALSE(QFileInfo::exists(pagePath()));
}

} // namespace
