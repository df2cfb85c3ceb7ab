/*
 * Checks the PHP scripts that save a page's data, one for the master table and one for each detail
 * table. A test shapes the fields and the project in the database, calls openPage so that the
 * writers find the changes, runs a writer over context and then reads the files it left or the
 * messages it showed. The scripts are linted and compared as text, not executed. Afterwards memo
 * holds the script written last, which some tests compare with the file.
 */
#include "generation_fixture.h"

#include "generation/php/DadosPHP.h"
#include "generation/support/PageFile.h"

#include <QFile>
#include <QFileInfo>

using namespace pelmora;
using namespace pelmora::generation;
using namespace Qt::StringLiterals;

namespace {

class GenerationDadosPhp : public GenerationTest
{
protected:
    QString backEnd(const QString &name) const { return siteFile(u"cadastros/cliente/"_s + name); }

    QString read(const QString &name)
    {
        // Linting on each read means that every test looking at a script's text also checks its
        // syntax. The expectation does not stop the test, so missing lines are still listed.
        EXPECT_EQ(phpLintErrors(backEnd(name)), QString()) << name.toStdString();
        return phpText(backEnd(name));
    }

    void expectLines(const QString &script, const QStringList &lines)
    {
        // The line break is part of the search, so a line that continues differently does not
        // match. Neither the beginning of the line nor the order of the lines is checked.
        for (const QString &line : lines)
            EXPECT_TRUE(script.contains(line + u"\r\n"_s)) << "missing line: " << line.toStdString();
    }

    // An entry of $campos; an update writes its field only when the request carried it.
    static QString entry(const QString &campo, const QString &tipo, bool last = false)
    {
        // leftJustified fills up to 45 characters but does not cut, so a longer name pushes the
        // comma to the right. The last entry closes the array instead of ending in a comma.
        return QString(16, u' ') + (u"['NOME'=>'"_s + campo + u'\'').leftJustified(45) + u','
             + (u"'VALOR'=>$vl"_s + campo).leftJustified(45) + u", 'TIPO'=>'"_s + tipo
             + u"', 'POSTADO'=>array_key_exists('%1', $_POST)"_s.arg(campo) + (last ? u"]"_s : u"],"_s);
    }
};

TEST_F(GenerationDadosPhp, TheMasterBackEndBindsEveryPostedValue)
{
    addCustomerFields();
    openPage();
    php::GeraDadosPHP(*context);
    const QString script = read(u"clientes_dados.php"_s);
    EXPECT_TRUE(messages().isEmpty());
    // The text in memo lacks only the line break that ends the file.
    EXPECT_EQ(memo.text() + u"\r\n"_s, script);
    // An empty value takes two steps to become NULL: an empty NASCIMENTO sets $vlNASCIMENTO to the
    // text "null", and the loop filling $valores turns that text into a real null for binding.
    // CIDADE is read from cpCIDADE, not from a field of its own name. ATIVO is decided by whether
    // it was posted at all, and CADASTRO has the T between date and time replaced by a blank.
    expectLines(script, {
        u"<meta charset=\"ISO-8859-1\">"_s,
        u"<title>Clientes d&#039;Ouro</title>"_s,
        u"\tif (empty($_SESSION['IDUSUARIO'])) {"_s,
        u"\t\theader(\"Location: /index.html\");"_s,
        u"\tinclude '../../funcoesbanco.php';"_s,
        u"\t$nometabela = 'CLIENTE';"_s,
        u"\t$retorno = 'location:clientes_tela.php';"_s,
        u"\t$vlNOME = $_POST['NOME'] ?? '';"_s,
        u"\t$vlNASCIMENTO = ($_POST['NASCIMENTO'] ?? '') !== '' ? $_POST['NASCIMENTO'] : \"null\";"_s,
        u"\t$vlCPF = trim(remover_simbolos($_POST['CPF'] ?? ''));"_s,
        u"\t$vlCIDADE = ($_POST['cpCIDADE'] ?? '') !== '' ? $_POST['cpCIDADE'] : 'null';"_s,
        u"\t$vlATIVO = isset($_POST['ATIVO']) ? 'S' : 'N';"_s,
        u"\t$vlCADASTRO = ($_POST['CADASTRO'] ?? '') !== '' ? str_replace('T', ' ', $_POST['CADASTRO']) : \"null\";"_s,
        entry(u"NOME"_s, u"TEXTO"_s),
        entry(u"OBS"_s, u"TEXTO"_s, true),
        u"\t$datauser = date('m-d-y H:i:s');"_s,
        u"\t\t$valores[] = $campo['VALOR'] === \"null\" ? null : $campo['VALOR'];"_s,
        u"\t\tarray_push($colunas, 'USER1', 'DATAUSER1', 'VERSAO1', 'IP1');"_s,
        u"\t\tarray_push($valores, $usuario, $datauser, $versao, $ip);"_s,
        u"\t\t$valores[] = $opcao;"_s,
        u"\t\t\t$retorno = $retorno . \"?atitude=\" . urlencode((string) $registro['ID']) . \"&sucesso=I\";"_s,
        u"\theader($retorno);"_s,
    });
    // The insert asks for the new key, which the script then puts into the address it returns to.
    EXPECT_TRUE(script.contains(u") RETURNING ID\";"_s));
    EXPECT_TRUE(script.contains(u" = ? WHERE ID = ?\";"_s));
    // Pictures, the key (not edited), fields not edited and the virtual field are not posted.
    for (const char *absent : {"vlFOTO", "vlID", "vlCAMPOHASH", "vlVIRTUAL"})
        EXPECT_FALSE(script.contains(QString::fromUtf8(absent))) << absent;
}

TEST_F(GenerationDadosPhp, ValuesFollowTheFieldType)
{
    // Forty letters take both columns past their width: the first text is 10 + 40 + 1 = 51
    // characters, the second 12 + 40 = 52, so neither gets any padding.
    const QString longName(40, u'L');
    // A key not called ID shows that its name is taken from the field row, both in RETURNING and
    // in the WHERE of the update.
    addField(1, u"CODIGO"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}, {u"MARCADO1"_s, u"N"_s}});
    // With this pop-up list an unticked box gives 'null', unlike ATIVO in the master test, which
    // gives 'N'.
    addField(1, u"VIP"_s, u"ONOFF"_s, {{u"VALORPOPUP"_s, u"Sim\r\nNão"_s}});
    addField(1, u"FAIXA"_s, u"RANGE"_s);
    addField(1, u"SEXO"_s, u"SEXO(M/F/A)"_s);
    addField(1, u"FONE"_s, u"TELEFONEFIXO"_s);
    addField(1, u"SOMENTELEITURA"_s, u"TEXTO"_s, {{u"LEITURASOMENTE"_s, u"S"_s}});
    addField(1, u"TOTAL"_s, u"SOMA"_s);
    addField(1, longName, u"TEXTO"_s);
    openPage();
    php::GeraDadosPHP(*context);
    const QString script = read(u"clientes_dados.php"_s);
    expectLines(script, {
        u"\t$vlVIP = isset($_POST['VIP']) ? 'S' : 'null';"_s,
        u"\t$vlFAIXA = ($_POST['cpFAIXA'] ?? '') !== '' ? $_POST['cpFAIXA'] : 'null';"_s,
        u"\t$vlSEXO = ($_POST['cpSEXO'] ?? '') !== '' ? $_POST['cpSEXO'] : 'null';"_s,
        u"\t$vlFONE = trim(remover_simbolos($_POST['FONE'] ?? ''));"_s,
        QString(16, u' ') + u"['NOME'=>'"_s + longName + u"',"_s + u"'VALOR'=>$vl"_s + longName
            + u", 'TIPO'=>'TEXTO', 'POSTADO'=>array_key_exists('"_s + longName + u"', $_POST)]"_s,
    });
    EXPECT_TRUE(script.contains(u") RETURNING CODIGO\";"_s));
    EXPECT_TRUE(script.contains(u" = ? WHERE CODIGO = ?\";"_s));
    // A read-only field and a sum are not taken from the request, so they must not get a variable.
    EXPECT_FALSE(script.contains(u"vlSOMENTELEITURA"_s));
    EXPECT_FALSE(script.contains(u"vlTOTAL"_s));
}

TEST_F(GenerationDadosPhp, EachDetailTableHasItsNumberedBackEnd)
{
    addCustomerFields();
    openPage();
    php::GeraSubDadosPHP(*context);
    EXPECT_TRUE(messages().isEmpty());
    const QString item = read(u"item_sub_dados.php"_s);
    // The posted names carry the number of the table, here 2, so that several detail forms can
    // share a page. On an insert the master's key is put at the front of both $colunas and
    // $valores, which keeps names and values in step.
    expectLines(item, {
        u"<title>Sub_Clientes d&#039;Ouro</title>"_s,
        u"<meta name=\"description\" content=\"Gravação de Sub-Detalhe Clientes d&#039;Ouro\">"_s,
        u"\t$nometabela = 'ITEM';"_s,
        u"\t$retorno = 'location:clientes_tela.php?atitude=' . urlencode((string) ($_POST['MASTER'] ?? ''));"_s,
        u"\t$vlDESCRICAO = trim($_POST['DESCRICAO2'] ?? '') !== '' ? $_POST['DESCRICAO2'] : \"null\";"_s,
        u"\t$novo = $_POST['OPCAO2'] === '0';"_s,
        u"\t\tif ($novo && $campo['NOME'] === 'CLIENTE') {"_s,
        u"\t\tarray_unshift($colunas, 'CLIENTE');"_s,
        u"\t\tarray_unshift($valores, $_POST['MASTER']);"_s,
        u"\t\tfalha(500, handleFirebirdException($e));"_s,
    });
    const QString endereco = read(u"endereco_sub_dados.php"_s);
    // The same names with number 3 belong to the second detail table.
    expectLines(endereco, {u"\t$vlCIDADE = ($_POST['cpCIDADE3'] ?? '') !== '' ? $_POST['cpCIDADE3'] : 'null';"_s,
                           u"\t$opcao = filter_var($_POST['OPCAO3'], FILTER_VALIDATE_INT);"_s,
                           u"\t\tarray_push($valores, $usuario, $datauser, $versao, $ip);"_s});
    // The hidden link field carries the master's key itself.
    EXPECT_FALSE(endereco.contains(u"array_unshift"_s));
    // memo still holds the address script, which shows that it was written after the one for ITEM.
    EXPECT_EQ(memo.text() + u"\r\n"_s, endereco);
}

TEST_F(GenerationDadosPhp, ADetailTableWithoutLinkIsReportedAndTheNextIsWritten)
{
    addCustomerFields();
    // Removes the link from the fields of table 2, which the message below names as ITEM; the
    // other detail table keeps its own.
    seed(u"UPDATE CAMPOS SET LIGACAO = NULL WHERE TABELA = 2;\n"_s);
    openPage();
    php::GeraSubDadosPHP(*context);
    EXPECT_EQ(messages(), QList({plain(u"O arquivo item_sub_dados.php não foi gerado: a tabela detalhe ITEM não tem "
                                       "campo de Ligação com a tabela mestre."_s)}));
    EXPECT_FALSE(QFileInfo::exists(backEnd(u"item_sub_dados.php"_s)));
    EXPECT_TRUE(QFileInfo::exists(backEnd(u"endereco_sub_dados.php"_s)));
}

TEST_F(GenerationDadosPhp, APageWithoutDetailTablesGetsNoDetailBackEnd)
{
    addCustomerFields();
    seed(u"DELETE FROM TABELAS WHERE TIPO = 'D';\n"_s);
    // Even with the project's path set to NULL no message may appear, as there is no detail table
    // to write for.
    update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"CAMINHO"_s, QVariant()}});
    openPage();
    php::GeraSubDadosPHP(*context);
    EXPECT_TRUE(messages().isEmpty());
    // The writer leaves the table cursor behind the last row.
    EXPECT_TRUE(dados->Tabelas.eof());
}

TEST_F(GenerationDadosPhp, AFailedSaveShowsTheWritersMessage)
{
    addCustomerFields();
    // A file where a folder above the page's must be made.
    QFile blocker(siteFile(u"cadastros/cliente"_s));
    // Opening for writing creates the empty file, and no folder can be made below a file.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The backslash separates folders and the names are put in lower case, so the page's folder
    // becomes cadastros/cliente/novo, below the blocking file.
    update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"TABELAPADRAO"_s, u"Cliente\\Novo"_s}});
    openPage();
    php::GeraDadosPHP(*context);
    php::GeraSubDadosPHP(*context);
    const QString folder = u"Não foi possível criar o diretório: "_s + siteFile(u"cadastros/cliente/novo"_s);
    // Each failed save gives two messages, the folder first and then the writer's own. The master
    // writer adds one pair and the detail writer one for each of its two tables, so the first
    // failure does not end its loop.
    EXPECT_EQ(messages(), QList({plain(folder), plain(mensagens::DadosNaoCriada), plain(folder),
                                 plain(mensagens::SubDadosNaoCriada), plain(folder), plain(mensagens::SubDadosNaoCriada)}));
}

} // namespace
