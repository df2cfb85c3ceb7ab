/*
 * Presses the designer's buttons and checks the files that land in the site folder, or the state
 * in which the writers were called. The fixture gives the page a title and captions full of quotes
 * and markup, plus a background picture, so the real writers have to escape the one and copy the
 * other. Where only the data offered to the writers matters, spies replace them and their notes
 * are compared. The remaining tests cover the support files and how often a view is notified
 * during a run.
 */
#include "commands_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

using namespace pelmora;
using namespace Qt::StringLiterals;

namespace {

// Text a page may hold only escaped: it would end a PHP string or open markup.
const QString Hostile = u"d'Ouro $x \"y\" <script>alert(1)</script>"_s;

} // namespace

class CommandsPage : public CommandsTest
{
protected:
    void SetUp() override
    {
        // The base fixture must be complete before any field is added; a fatal failure there ends
        // this SetUp too.
        ASSERT_NO_FATAL_FAILURE(CommandsTest::SetUp());
        addCustomerFields();
        update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"TITULO"_s, u"Clientes "_s + Hostile}});
        update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"PANODEFUNDO"_s, u"ceu.png"_s}});
        // The caption goes into an SQL literal, so its quote is doubled first: d'Ouro is sent as
        // d''Ouro and stored as d'Ouro. Both statements take the same %1.
        seed(u"UPDATE CAMPOS SET TITULO = '%1', MASCARAS = '999.999.999-99' WHERE CAMPO = 'CPF';\n"
             "UPDATE CAMPOS SET TITULO = '%1' WHERE CAMPO = 'DESCRICAO';\n"_s.arg(QString(Hostile).replace(u'\'', u"''"_s)));
        QFile picture(programPath() + u"/figuras/ceu.png"_s);
        // The content need not be a real image; it only has to be found again, byte for byte, in
        // the site folder.
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        picture.write("PNG");
        picture.close();
        // Comes last, so that the datasets are read with all the edits above in them.
        openPage();
    }
};

TEST_F(CommandsPage, TudoWritesTheListPageItsFeedAndTheBackEndsOfAPhpPage)
{
    calls.clear();
    button(u"BotaoTudo"_s).press();

    EXPECT_EQ(phpFilesBelow(sitePath()),
              QStringList({u"cadastros/cliente/clientes.php"_s, u"cadastros/cliente/clientes_dados.php"_s,
                           u"cadastros/cliente/clientes_serv.php"_s, u"cadastros/cliente/clientes_tela.php"_s,
                           u"cadastros/cliente/endereco_sub_dados.php"_s, u"cadastros/cliente/item_sub_dados.php"_s,
                           u"cadastros/cliente/item_tela_js.php"_s}));
    for (const QString &file : phpFilesBelow(sitePath())) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray bytes = fileBytes(siteFile(file));
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        // Equal counts mean that each line feed belongs to a CRLF pair; one bare line feed would
        // make the first count larger.
        EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
        // The edit page keeps the captions as PHP string values for its field table, escaped when shown.
        if (!file.endsWith(u"_tela.php"_s))
            EXPECT_FALSE(QString::fromUtf8(bytes).contains(u"<script>alert(1)"_s));
        EXPECT_EQ(phpLintErrors(siteFile(file)), QString());
    }
    EXPECT_TRUE(QFileInfo::exists(siteFile(u"javascript/valida.js"_s)));
    EXPECT_EQ(fileBytes(siteFile(u"figuras/ceu.png"_s)), QByteArray("PNG"));

    // The hostile texts reached the page, escaped.
    EXPECT_TRUE(phpText(siteFile(u"cadastros/cliente/clientes.php"_s))
                    .contains(u"<title>Clientes d&#039;Ouro $x &quot;y&quot; &lt;script&gt;alert(1)&lt;/script&gt;</title>"_s));
    // The source table's new column EMAIL got its field row before the writers ran.
    EXPECT_TRUE(phpText(siteFile(u"cadastros/cliente/clientes_dados.php"_s)).contains(u"$_POST['EMAIL']"_s));

    EXPECT_TRUE(phpText(siteFile(u"cadastros/cliente/clientes_tela.php"_s))
                    .contains(u"<title>Clientes d&#039;Ouro $x &quot;y&quot; &lt;script&gt;alert(1)&lt;/script&gt;</title>"_s));
    const QString tempo = c().label(u"w_Tempo"_s).caption();
    EXPECT_TRUE(tempo.startsWith(u"Inicio:"_s));
    EXPECT_TRUE(tempo.contains(u"  Fim:"_s));
    EXPECT_EQ(c().pageControl(u"PageControl6"_s).activeTab(), &c().tabSheet(u"TabCampos"_s));
    // The run must leave the table cursor on the master table, where openPage had put it.
    EXPECT_EQ(dados->Tabelas.fieldByName(u"NOME"_s).asString(), u"CLIENTE"_s);
}

namespace {

// What a writer finds: the names of the table rows and the number of field rows.
QString tablesAndFields(db::Dataset &tabelas, db::Dataset &campos)
{
    // Reads by row number through valueAt instead of moving the cursor, so looking does not change
    // the position the writer is using. One table PRODUTO without fields gives "[PRODUTO] 0", no
    // table at all gives "[] 0".
    QStringList nomes;
    const int nome = tabelas.fieldByName(u"NOME"_s).index();
    for (int row = 0; row < tabelas.visibleRowCount(); ++row)
        nomes << tabelas.valueAt(row, nome).toString();
    return u"[%1] %2"_s.arg(nomes.join(u','), QString::number(campos.visibleRowCount()));
}

} // namespace

TEST_F(CommandsPage, APageWithoutADefaultTableIsWrittenFromItsOwnTableRows)
{
    struct Case
    {
        QString command;
        QString tabela; // the page's one table row, if any
    };
    // Both commands are tried with no table row and with one, since an empty result must replace
    // the old rows just as a filled one does.
    for (const Case &cs : {Case {u"BotaoTudo"_s, {}}, Case {u"BotaoTudo"_s, u"PRODUTO"_s},
                           Case {u"GerarPagina1"_s, {}}, Case {u"GerarPagina1"_s, u"PRODUTO"_s}}) {
        SCOPED_TRACE((cs.command + u' ' + cs.tabela).toStdString());
        seed(u"INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO, NOMEARQUIVO, CAMINHO) "
             "VALUES (0, 1, 1, 'Avisos', 'Página Vazia', 'Avisos', 'Cadastros');\n"_s);
        // The table row finds its page through MAX(INDICE), so it relies on the page just inserted
        // having the highest key.
        if (!cs.tabela.isEmpty())
            seed(u"INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, TIPO) "
                 "SELECT 0, 1, MAX(INDICE), '%1', 'M' FROM PAGINAS;\n"_s.arg(cs.tabela));
        openPage();
        // openPage reads the rows of page 1, so CLIENTE is current here. Then Paginas moves to the
        // new page, and by the time a writer runs the rows of page 1 must be gone.
        ASSERT_EQ(dados->Tabelas.fieldByName(u"NOME"_s).asString(), u"CLIENTE"_s);
        ASSERT_TRUE(dados->Paginas.locate(u"TITULO"_s, u"Avisos"_s));
        spyOnWriters([this] { return tablesAndFields(dados->Tabelas, dados->Campos); });
        calls.clear();

        button(cs.command).press();

        // Without this check the loop below would pass on an empty list.
        ASSERT_FALSE(calls.isEmpty());
        for (const QString &call : calls)
            EXPECT_TRUE(call.endsWith(u" [%1] 0"_s.arg(cs.tabela))) << call.toStdString();
        // The table rows go first: their delete finds the page by its title and would match
        // nothing once the page is gone.
        seed(u"DELETE FROM TABELAS WHERE PAGINA IN (SELECT INDICE FROM PAGINAS WHERE TITULO = 'Avisos');\n"
             "DELETE FROM PAGINAS WHERE TITULO = 'Avisos';\n"_s);
    }
}

TEST_F(CommandsPage, TheClassicSupportFileCommandsWriteTheSiteFiles)
{
    ASSERT_TRUE(QDir().mkpath(siteFile(u"css"_s)));
    button(u"BitBtn12"_s).press();
    button(u"BotaoGerarPaginas"_s).press();
    for (const QString &file : {u"common.asp"_s, u"paginabloqueada.asp"_s, u"showme.asp"_s, u"footer.asp"_s})
        EXPECT_TRUE(QFileInfo::exists(siteFile(file))) << file.toStdString();
    // The text after the expectation is evaluated only when it fails, so first() is not called on
    // an empty list.
    EXPECT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
}

TEST_F(CommandsPage, AWriterWalksTheFieldRowsWithoutTheViewsFollowingEveryRow)
{
    db::Dataset &campos = dados->Campos;
    // With more than two rows, a notice for each row walked cannot be mistaken for the single
    // notice expected below.
    ASSERT_GT(campos.recordCount(), 2);
    QList<int> heard;
    db::DataSource view(&campos);
    view.onDataChange = [&](db::DataSource &, db::Field *) { heard.append(campos.recNo()); };

    button(u"BotaoDados"_s).press();

    EXPECT_TRUE(QFileInfo::exists(siteFile(u"cadastros/cliente/clientes_dados.php"_s)));
    // The data script's writers walk every field row; the views hear once, of the row given back.
    ASSERT_EQ(heard.size(), 1);
    // The one notice must come after the cursor is back in its place, so the number heard equals
    // the final one.
    EXPECT_EQ(heard.last(), campos.recNo());
}
