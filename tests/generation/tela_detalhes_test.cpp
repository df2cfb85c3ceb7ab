/*
 * Checks what the record page does with its detail tables: the SELECT of each one, its list, the
 * dialog that edits a row and the script behind that dialog. Rows are seeded first, then
 * openPage() loads the design and writePage() returns the page as text, which the tests search.
 * One number ties the parts of a detail together. ITEM is 2, so its statement is $SQL2, its dialog
 * wModal2, its hidden input OPCAO2, and its dialog fields end in 2; the back end must read the
 * same names.
 */
#include "tela_fixture.h"

#include "generation/php/DadosPHP.h"

#include <QFileInfo>

using namespace pelmora;
using namespace pelmora::generation;
using namespace Qt::StringLiterals;

namespace {

using TelaDetalhesTest = TelaTest;

// The text from `de` up to `ate` (both searched from the start).
QString entre(const QString &texto, const QString &de, const QString &ate)
{
    // The search for `ate` begins where `de` was found, and the result includes `de` but not
    // `ate`. If either is missing the result is empty, which makes a later check for contained
    // text fail.
    const qsizetype inicio = texto.indexOf(de);
    const qsizetype fim = texto.indexOf(ate, inicio);
    return inicio < 0 || fim < 0 ? QString() : texto.mid(inicio, fim - inicio);
}

TEST_F(TelaDetalhesTest, EachDetailListsTheRowsOfItsOwnLinkBoundAsAParameter)
{
    addCustomerPage();
    openPage();
    const QString page = writePage();
    // The message text after << is evaluated only when the expectation fails, so first() is not
    // called on an empty list.
    EXPECT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();

    // ITEM links by the record number; ENDERECO by its hidden link, the main record's CLIENTE.
    EXPECT_TRUE(page.contains(u"$SQL2 = \"SELECT A.ID AS ID, A.ID, A.CLIENTE, A.DESCRICAO, A.QUANTIDADE FROM ITEM A\" .\n"
                              "\t\" WHERE A.CLIENTE = ?\";\n$parametros2 = [$atitude];\n"_s.replace(u"\n"_s, u"\r\n"_s)));
    // ENDERECO has a lookup, so its join stands between FROM and WHERE and the name shown comes
    // back as CIDADE_NOME. The expected text is written with \n and converted, because the page
    // uses CRLF.
    EXPECT_TRUE(page.contains(u"$SQL3 = \"SELECT A.ID AS ID, A.ID, A.CLIENTE, A.CIDADE, T1.NOME AS CIDADE_NOME FROM ENDERECO A\" .\n"
                              "\t\" LEFT JOIN CIDADE T1 ON (T1.ID = A.CIDADE)\" .\n\t\" WHERE A.CLIENTE = ?\";\n"
                              "$parametros3 = [$xl_CLIENTE];\n"_s.replace(u"\n"_s, u"\r\n"_s)));
    EXPECT_TRUE(page.contains(u"$stmt3->execute($parametros3);\r\n$tab_ENDERECO = $stmt3->fetchAll();"_s));
    // The variable must exist before the branch that loads a saved record. For a new record it
    // stays null, and a comparison with null in SQL matches no row, so the list is empty.
    EXPECT_LT(page.indexOf(u"$xl_CLIENTE = null;"_s), page.indexOf(u"if ((string) $atitude !== \"0\") {"_s));
    EXPECT_TRUE(page.contains(u"\t\t$mostraRegistro($row);\r\n\t\t$xl_CLIENTE = $row['CLIENTE'] ?? null;\r\n\t}"_s));

    // ID appears twice because the SELECT starts with A.ID AS ID and the listed fields include ID
    // again. Titles, fields and summary entries must keep the same positions.
    EXPECT_TRUE(page.contains(u"$titulo = [\"ID\", \"ID\", \"CLIENTE\", \"DESCRICAO\", \"QUANTIDADE\"];"_s));
    EXPECT_TRUE(page.contains(u"$campos = [\"ID\", \"ID\", \"CLIENTE\", \"CIDADE\", \"CIDADE_NOME\"];"_s));
    EXPECT_TRUE(page.contains(u"$resumo = [\"N\", \"N\", \"N\", \"N\", \"N\"];"_s));
    EXPECT_TRUE(page.contains(u"echo listatabelaD($tab_ITEM, \"item\", $campos, $titulo, 2, \"display\", \"N\", \"N\");"_s));
    EXPECT_TRUE(page.contains(u"echo listatabelaD($tab_ENDERECO, \"endereco\", $campos, $titulo, 3, \"display\", \"N\", \"N\");"_s));
    // The insert button only for a saved record.
    EXPECT_TRUE(page.contains(u"if ((string) $atitude !== \"0\") {\r\n\techo \"<button type='button' class='btn btn-danger' id='x20' "
                              "data-bs-toggle='modal' data-bs-target='#wModal2'><svg"_s));
    EXPECT_TRUE(page.contains(u"echo \"<strong>ITEM</strong></div>\";"_s));

    // One dialog per editable detail, posting its number's fields to its back end.
    const QString dialogo2 = entre(page, u"<div class=\"modal fade\" id=\"wModal2\""_s, u"</script>"_s);
    // Each slice runs to the first </script> after the dialog's opening tag and so takes in the
    // dialog's own script. A check on dialogo2 cannot be met by text that belongs to dialog 3.
    const QString dialogo3 = entre(page, u"<div class=\"modal fade\" id=\"wModal3\""_s, u"</script>"_s);
    EXPECT_TRUE(dialogo2.contains(u"action=\"item_sub_dados.php\""_s));
    EXPECT_TRUE(dialogo2.contains(u"<input type=\"hidden\" name=\"OPCAO2\" id=\"OPCAO2\" value=\"0\">"_s));
    EXPECT_TRUE(dialogo3.contains(u"action=\"endereco_sub_dados.php\""_s));
    EXPECT_TRUE(dialogo3.contains(u"<input type=\"hidden\" name=\"MASTER\" value=\"<?php echo (int) $atitude; ?>\">"_s));
    // The detail number at the end keeps equal field names apart: both details have a CLIENTE,
    // which becomes CLIENTE2 and CLIENTE3 on the one page.
    EXPECT_TRUE(page.contains(u"'CAMPO'=>'DESCRICAO2', 'TIPO'=>'TEXTO'"_s));
    EXPECT_TRUE(page.contains(u"'CAMPO'=>'CLIENTE2', 'TIPO'=>'INTEIRO'"_s));
    EXPECT_TRUE(page.contains(u"'VALORPADRAO'=>'' . $atitude . ''"_s));
    EXPECT_TRUE(page.contains(u"'CAMPO'=>'CLIENTE3', 'TIPO'=>'OCULTO'"_s));
    EXPECT_TRUE(page.contains(u"'VALORPADRAO'=>'' . $xl_CLIENTE . ''"_s));
    EXPECT_EQ(page.count(u"$camposPorGrupoSubgrupo2 = [];"_s), 2);
    // Button ids are x, the detail number and then the record, so the insert button of detail 2 is
    // x20. Matching by the prefix x2 covers it as well.
    EXPECT_TRUE(dialogo2.contains(u"button[id^='x2']"_s));
    EXPECT_TRUE(dialogo2.contains(u"'item_tela_js.php?id=' + encodeURIComponent(valor)"_s));
    EXPECT_TRUE(dialogo3.contains(u"document.getElementById('OPCAO3').value = valor;"_s));
    // DataTables once, after the first dialog; every list made a DataTable.
    EXPECT_EQ(page.count(u"1.13.4/js/jquery.dataTables.min.js"_s), 1);
    EXPECT_LT(page.indexOf(u"1.13.4/js/jquery.dataTables.min.js"_s), page.indexOf(u"id=\"wModal3\""_s));
    EXPECT_GT(page.indexOf(u"1.13.4/js/jquery.dataTables.min.js"_s), page.indexOf(u"id=\"wModal2\""_s));
    EXPECT_TRUE(page.contains(u"$('#item').DataTable({ language: { url: '/datatables/plug-ins/2.13.1/i18n/pt-BR.json' } });"_s));
    EXPECT_TRUE(page.contains(u"$('#endereco').DataTable("_s));
    EXPECT_TRUE(QFileInfo::exists(pageFolder() + u"/endereco_tela_js.php"_s));
}

TEST_F(TelaDetalhesTest, AnEditableDetailAfterAListOnlyOneKeepsTheNumberItsBackEndReads)
{
    addCustomerPage();
    update(u"TABELAS"_s, u"INDICE"_s, 2, {{u"EDITAVEL"_s, u"N"_s}, {u"LINHAPAGINA"_s, 25}, {u"DESCRICAO"_s, u"Itens <b>"_s}});
    openPage();
    const QString page = writePage();
    // A page with both kinds of detail needs both list routines. The second include is guarded
    // because PHP stops with an error when a function is declared twice.
    EXPECT_TRUE(page.contains(u"include \"../../tabelaslist2.php\" ;\r\n"
                              "if (!function_exists('listatabelaD')) { include \"../../tabelaslistD.php\" ; }"_s));
    EXPECT_TRUE(page.contains(u"echo listatabela2($tab_ITEM, $campos, $titulo, $resumo, \"S\");"_s));
    // DESCRICAO is plain text for the reader, so its markup comes out as character references.
    EXPECT_TRUE(page.contains(u"echo \"<strong>Itens &lt;b&gt;</strong></div>\";"_s));
    EXPECT_FALSE(page.contains(u"id='x20'"_s));
    EXPECT_FALSE(page.contains(u"wModal2"_s));
    EXPECT_FALSE(QFileInfo::exists(pageFolder() + u"/item_tela_js.php"_s));
    EXPECT_TRUE(page.contains(u"$('#item').DataTable({ language: { url: '/datatables/plug-ins/2.13.1/i18n/pt-BR.json' }, "
                              "pageLength: 25 });"_s));

    // ENDERECO is detail 3 on the page and in its back end.
    EXPECT_TRUE(page.contains(u"id='x30' data-bs-toggle='modal' data-bs-target='#wModal3'"_s));
    EXPECT_TRUE(page.contains(u"echo listatabelaD($tab_ENDERECO, \"endereco\", $campos, $titulo, 3,"_s));
    EXPECT_TRUE(page.contains(u"name=\"OPCAO3\""_s));
    EXPECT_TRUE(page.contains(u"'CAMPO'=>'CIDADE3', 'TIPO'=>'LISTA'"_s));
    EXPECT_TRUE(page.contains(u"button[id^='x3']"_s));
    // The first dialog is now wModal3, so the DataTables script moves behind that one.
    EXPECT_LT(page.indexOf(u"id=\"wModal3\""_s), page.indexOf(u"1.13.4/js/jquery.dataTables.min.js"_s));
    // The back end is generated from the same open design to compare the numbering. Had the page
    // counted editable details only, ENDERECO would post OPCAO2 while its back end reads OPCAO3.
    // The cp in front of CIDADE3 belongs to the posted name.
    php::GeraSubDadosPHP(*context);
    const QString backEnd = pageText(u"endereco_sub_dados.php"_s);
    EXPECT_TRUE(backEnd.contains(u"$_POST['OPCAO3']"_s));
    EXPECT_TRUE(backEnd.contains(u"$_POST['cpCIDADE3']"_s));
}

TEST_F(TelaDetalhesTest, ADetailNamedAfterAStoredProcedureCallsItWithTheRecordNumber)
{
    addField(1, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}});
    // The word GROUP in the design statement asks for grouping, which is written as GROUP BY 1
    // because DESCRICAO is the first column and the other one is a sum. The ORDER BY is carried
    // over behind it.
    update(u"TABELAS"_s, u"INDICE"_s, 2,
           {{u"NOME"_s, u"Saldos"_s}, {u"EDITAVEL"_s, u"N"_s}, {u"STRINGSQL"_s, u"GROUP ORDER BY 2 DESC"_s}});
    seed(u"DELETE FROM TABELAS WHERE INDICE = 3;\n"_s);
    addField(2, u"DESCRICAO"_s, u"TEXTO"_s, {{u"TITULO"_s, u"Descrição"_s}});
    // FUNCAO wraps the column as SUM(A.TOTAL) AS TOTAL, and QUANTDECIMAL becomes the "2" in
    // $resumo. With no TITULO the field name serves as the heading.
    addField(2, u"TOTAL"_s, u"SOMA"_s, {{u"FUNCAO"_s, u"SOMA"_s}, {u"QUANTDECIMAL"_s, u"2"_s}});
    addField(2, u"OCULTA"_s, u"TEXTO"_s, {{u"VISIVEL"_s, u"N"_s}});
    openPage();
    const QString page = writePage();
    EXPECT_TRUE(page.contains(u"$SQL2 = \"SELECT A.DESCRICAO, SUM(A.TOTAL) AS TOTAL FROM Saldos(?) A\";\r\n"
                              "$parametros2 = [$atitude];\r\n$SQL2 .= \" GROUP BY 1\";\r\n$SQL2 .= \" ORDER BY 2 DESC\";"_s))
        << page.toStdString();
    // No ID entry; a hidden listed field adds a summary entry only.
    EXPECT_TRUE(page.contains(u"$titulo = [\"Descrição\", \"TOTAL\"];"_s));
    EXPECT_TRUE(page.contains(u"$campos = [\"DESCRICAO\", \"TOTAL\"];"_s));
    EXPECT_TRUE(page.contains(u"$resumo = [\"N\", \"2\", \"N\"];"_s));
    EXPECT_TRUE(page.contains(u"echo listatabela2($tab_Saldos, $campos, $titulo, $resumo, \"N\");"_s));
    // Lists without a dialog load DataTables themselves.
    EXPECT_EQ(page.count(u"1.13.4/js/jquery.dataTables.min.js"_s), 1);
    EXPECT_FALSE(page.contains(u"dataTables.bootstrap5"_s));
}

TEST_F(TelaDetalhesTest, DesignStatementsAndTheDateFilterKeepTheirValuesBound)
{
    addCustomerPage();
    // A main field of this name and type turns on the date filter in both details.
    addField(1, u"CURRENT_DATE"_s, u"DATA"_s, {{u"MARCADO1"_s, u"N"_s}});
    update(u"TABELAS"_s, u"INDICE"_s, 2,
           {{u"NAOMUDARSTRINGSQL"_s, u"S"_s},
            {u"STRINGSQL"_s, u"SELECT A.ID, A.DESCRICAO FROM ITEM A WHERE A.QUANTIDADE > 0 ORDER BY A.DESCRICAO"_s}});
    // This statement has no WHERE, and the seed below removes the link too, so the date condition
    // has to start with WHERE and $parametros3 starts empty.
    update(u"TABELAS"_s, u"INDICE"_s, 3, {{u"NAOMUDARSTRINGSQL"_s, u"S"_s}, {u"STRINGSQL"_s, u"SELECT * FROM ENDERECO A"_s}});
    seed(u"UPDATE CAMPOS SET LIGACAO = NULL WHERE TABELA = 3;\n"_s);
    openPage();
    const QString page = writePage();
    // The design's ORDER BY is taken off, the link and the date are added with AND because a WHERE
    // is already there, and the order goes back on last. The date joins $parametros2 after
    // $atitude, since positional parameters are bound in the order of their question marks.
    // Without a date in the request the database's CURRENT_DATE is used.
    EXPECT_TRUE(page.contains(u"$SQL2 = \"SELECT A.ID, A.DESCRICAO FROM ITEM A WHERE A.QUANTIDADE > 0 \" .\r\n"
                              "\t\" AND A.CLIENTE = ?\";\r\n$parametros2 = [$atitude];\r\n"
                              "if (($_GET['data'] ?? '') !== '') {\r\n\t$SQL2 .= \" AND A.DATA = ?\";\r\n"
                              "\t$parametros2[] = (string) $_GET['data'];\r\n} else {\r\n"
                              "\t$SQL2 .= \" AND A.DATA = CURRENT_DATE\";\r\n}\r\n$SQL2 .= \" ORDER BY A.DESCRICAO\";"_s))
        << page.toStdString();
    // Without a link the design statement stands alone.
    EXPECT_TRUE(page.contains(u"$SQL3 = \"SELECT * FROM ENDERECO A\";\r\n$parametros3 = [];\r\n"
                              "if (($_GET['data'] ?? '') !== '') {\r\n\t$SQL3 .= \" WHERE A.DATA = ?\";"_s));
}

TEST_F(TelaDetalhesTest, ADetailThatCannotBeListedSafelyIsLeftOutWithAMessage)
{
    addCustomerPage();
    update(u"TABELAS"_s, u"INDICE"_s, 2, {{u"NOME"_s, u"ITEM WHERE 1=1 --"_s}});
    // ENDERECO has no design statement of its own here, so without a link nothing would tie its
    // rows to the main record, and it is left out.
    seed(u"UPDATE CAMPOS SET LIGACAO = NULL WHERE TABELA = 3;\n"_s);
    openPage();
    const QString page = writePage();
    // One message for each refused detail, in table order; the page itself is still written.
    EXPECT_EQ(messages(),
              (QList<ScriptedUserInterface::Shown> {
                  plain(u"A tabela detalhe ITEM WHERE 1=1 -- não entrou na página clientes_tela.php: ITEM WHERE 1=1 -- não "
                        "serve como nome de tabela ou coluna (use letras, dígitos e _, começando por letra)."_s),
                  plain(u"A tabela detalhe ENDERECO não entrou na página clientes_tela.php: ela não tem campo de Ligação "
                        "com a tabela mestre."_s)}));
    EXPECT_FALSE(page.contains(u"$SQL2"_s));
    EXPECT_FALSE(page.contains(u"$SQL3"_s));
    EXPECT_FALSE(page.contains(u"wModal"_s));
    EXPECT_FALSE(QFileInfo::exists(pageFolder() + u"/endereco_tela_js.php"_s));
}

TEST_F(TelaDetalhesTest, APageWithoutDetailsHasNoListNoDialogAndAnEmptyInitialisation)
{
    addField(1, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}});
    seed(u"DELETE FROM TABELAS WHERE INDICE > 1;\n"_s);
    openPage();
    const QString page = writePage();
    for (const QString &absent : {u"tabelaslist"_s, u"listatabela"_s, u"<!-- Modal -->"_s, u"1.13.4"_s, u"$xl_"_s})
        EXPECT_FALSE(page.contains(absent)) << absent.toStdString();
    // The ready function stays in the page even with nothing to initialise, so the script keeps
    // its shape.
    EXPECT_TRUE(page.contains(u"<script>\r\n$(function () {\r\n});\r\n$(document).ready(function () {"_s));
    EXPECT_TRUE(page.contains(u"$('ul.dropdown-menu [data-toggle=dropdown]').on('click', function (event) {"_s));
}

// One field of the detail and the traces it must leave: its entry in the PHP field table and its
// lines in the dialog's two script functions.
struct DialogCase
{
    QString campo;
    QString tipo;
    QList<Coluna> columns;
    // May be just a part of the entry, so each case names only what is special about its type.
    QString entry;
    // What the script does with the control on edit and on insert; empty when it leaves it alone.
    QString fill;
    QString clear;
};

TEST_F(TelaDetalhesTest, TheDialogFieldTableAndScriptFollowTheFieldType)
{
    addField(1, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}, {u"MARCADO1"_s, u"N"_s}});
    seed(u"DELETE FROM TABELAS WHERE INDICE = 3;\n"_s);
    addField(2, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}, {u"MARCADO1"_s, u"N"_s}});
    // Shared by the list types; in the field table the three columns reappear as TABELAORIGEM,
    // CHAVE and LISTAR.
    const QList<Coluna> lookup = {{u"TABELAORIGEM"_s, u"CIDADE"_s}, {u"CAMPOCHAVE"_s, u"ID"_s}, {u"MOSTRARCAMPO"_s, u"NOME"_s}};
    const QString control = u"c = document.getElementById('%1');"_s;
    // Things to notice: plain controls are found by name and number (NOME2), lists by cp in front
    // of it (cpCIDADE2). On insert NOME becomes a blank despite its default, PESO takes 1.5 as a
    // bare number, QUANTIDADE without a default takes 0, and HORARIO takes a quoted '08:00'.
    // CAMPOCHAVE reaches CHAVE for PESO but is left out for FOTO. COMPRIMENTO 6 becomes COLUNA 6.
    const QList<DialogCase> cases = {
        {u"CLIENTE"_s, u"OCULTO"_s, {{u"LIGACAO"_s, u"ID"_s}},
         u"['GRUPO'=>'', 'LINHA'=>3, 'COLUNA'=>null, 'CAMPO'=>'CLIENTE2', 'TIPO'=>'OCULTO', 'CAPTION'=>'CLIENTE', "
         "'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>null, 'LISTAR'=>Null, 'LEITURA'=>'', "
         "'PESQUISA'=>'', 'EVENTO'=>'', 'VALORPADRAO'=>'' . $xl_CLIENTE . '', 'PROPRIEDADE'=>'']"_s,
         control.arg(u"CLIENTE2"_s) + u"\r\n\t\tif (c) {\r\n\t\t\tc.value = dados['CLIENTE'];"_s, QString()},
        {u"NOME"_s, u"TEXTO"_s,
         {{u"TITULO"_s, u"Nome d'Ouro"_s}, {u"GRUPO"_s, u"Dados"_s}, {u"COMPRIMENTO"_s, 6}, {u"VALORPADRAO"_s, u"</script>"_s}},
         u"['GRUPO'=>'Dados', 'LINHA'=>4, 'COLUNA'=>6, 'CAMPO'=>'NOME2', 'TIPO'=>'TEXTO', 'CAPTION'=>'Nome d\\'Ouro', "_s,
         control.arg(u"NOME2"_s) + u"\r\n\t\tif (c) {\r\n\t\t\tc.value = dados['NOME'];"_s,
         control.arg(u"NOME2"_s) + u"\r\n\t\tif (c) {\r\n\t\t\tc.value = ' ';"_s},
        {u"ATIVO"_s, u"ONOFF"_s, {{u"VALORPADRAO"_s, u"S"_s}}, u"'CAMPO'=>'ATIVO2', 'TIPO'=>'ONOFF'"_s,
         u"c.checked = dados['ATIVO'] === 'S';"_s, control.arg(u"ATIVO2"_s) + u"\r\n\t\tif (c) {\r\n\t\t\tc.checked = true;"_s},
        {u"CIDADE"_s, u"LISTA"_s, lookup, u"'TABELAORIGEM'=>'CIDADE', 'CHAVE'=>'ID', 'LISTAR'=>'NOME', 'LEITURA'"_s,
         u"escolheLista(document.getElementById('cpCIDADE2'), dados['CIDADE']);"_s,
         u"primeiraOpcao(document.getElementById('cpCIDADE2'));"_s},
        {u"ESTADO"_s, u"SELECTPICKER"_s, lookup, u"'CAMPO'=>'ESTADO2', 'TIPO'=>'SELECTPICKER', "_s,
         u"escolheSelecao(document.getElementById('cpESTADO2'), dados['ESTADO']);"_s,
         u"primeiraOpcao(document.getElementById('cpESTADO2'));\r\n\t\tescolhaUmaOpcao();"_s},
        {u"SEXO"_s, u"SEXO"_s, {}, u"'CAMPO'=>'SEXO2', 'TIPO'=>'SEXO', "_s,
         u"escolheSelecao(document.getElementById('cpSEXO2'), dados['SEXO']);"_s,
         control.arg(u"SEXO2"_s) + u"\r\n\t\tif (c) {\r\n\t\t\tc.value = ' ';"_s},
        {u"PROC"_s, u"LISTAPROC2"_s, lookup, u"'TIPO'=>'LISTAPROC2', 'CAPTION'=>'PROC', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', "
                                             "'TABELAORIGEM'=>'CIDADE', 'CHAVE'=>'ID', 'LISTAR'=>'NOME', 'LEITURA'=>'', "
                                             "'PESQUISA'=>'', 'EVENTO'=>'', 'VALORPADRAO'=>$xConvenio ?? null"_s,
         u"escolheLista(document.getElementById('cpPROC2'), dados['PROC']);"_s, QString()},
        {u"PESO"_s, u"NUMERO"_s, {{u"VALORPADRAO"_s, u"1.5"_s}, {u"CAMPOCHAVE"_s, u"3"_s}},
         u"'TABELAORIGEM'=>Null, 'CHAVE'=>'3', 'LISTAR'=>Null, 'LEITURA'=>'', 'PESQUISA'=>'', 'EVENTO'=>'', 'VALORPADRAO'=>'1.5'"_s,
         QString(), control.arg(u"PESO2"_s) + u"\r\n\t\tif (c) {\r\n\t\t\tc.value = 1.5;"_s},
        {u"QUANTIDADE"_s, u"INTEIRO"_s, {}, u"'CAMPO'=>'QUANTIDADE2', 'TIPO'=>'INTEIRO'"_s, QString(),
         control.arg(u"QUANTIDADE2"_s) + u"\r\n\t\tif (c) {\r\n\t\t\tc.value = 0;"_s},
        {u"ENTREGA"_s, u"DATA"_s, {}, u"'CAMPO'=>'ENTREGA2', 'TIPO'=>'DATA'"_s, QString(),
         control.arg(u"ENTREGA2"_s) + u"\r\n\t\tif (c) {\r\n\t\t\tc.value = data !== null ? data : date;"_s},
        {u"HORARIO"_s, u"HORA"_s, {{u"VALORPADRAO"_s, u"08:00"_s}}, u"'CAMPO'=>'HORARIO2', 'TIPO'=>'HORA'"_s, QString(),
         control.arg(u"HORARIO2"_s) + u"\r\n\t\tif (c) {\r\n\t\t\tc.value = '08:00';"_s},
        {u"FOTO"_s, u"FOTO"_s, {{u"CAMPOCHAVE"_s, u"JPG"_s}},
         u"'CAMPO'=>'FOTO2', 'TIPO'=>'FOTO', 'CAPTION'=>'FOTO', 'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, "
         "'CHAVE'=>Null"_s,
         control.arg(u"FOTO2"_s) + u"\r\n\t\tif (c) {\r\n\t\t\tc.value = dados['FOTO'];"_s, QString()},
        {u"NOTA"_s, u"TEXTO"_s, {{u"VISIVEL"_s, u"N"_s}}, u"'CAMPO'=>'NOTA2'"_s, QString(), QString()},
        {u"VIRTUAL"_s, u"TEXTO"_s, {}, u"'CAMPO'=>'VIRTUAL2'"_s, QString(), QString()},
    };
    // The order of the cases matters: the first two entries expect LINHA 3 and 4.
    for (const DialogCase &c : cases)
        addField(2, c.campo, c.tipo, c.columns);
    openPage();
    const QString page = writePage();
    // NOME's default contains </script>. If it reached the script unescaped, this slice would end
    // there and the checks on later fields would fail.
    const QString script = entre(page, u"function preenche(dados) {"_s, u"</script>"_s);
    // Cutting the script at limpa() proves which function a line belongs to, as both look controls
    // up in the same way.
    const QString fill = entre(script, u"function preenche(dados) {"_s, u"function limpa() {"_s);
    const QString clear = entre(script, u"function limpa() {"_s, u"document.querySelectorAll"_s);
    for (const DialogCase &c : cases) {
        SCOPED_TRACE(c.campo.toStdString());
        EXPECT_TRUE(page.contains(c.entry)) << c.entry.toStdString();
        // An empty text means no check at this point; for NOTA and CLIENTE absence is tested by
        // name further down.
        if (!c.fill.isEmpty())
            EXPECT_TRUE(fill.contains(c.fill)) << c.fill.toStdString();
        if (!c.clear.isEmpty())
            EXPECT_TRUE(clear.contains(c.clear)) << c.clear.toStdString();
        // A hidden field is neither filled nor cleared; the link keeps its value on insert.
        if (c.campo == u"NOTA"_s || c.campo == u"CLIENTE"_s)
            EXPECT_FALSE(clear.contains(u"'"_s + c.campo + u"2'"_s));
    }
    // NOTA has an entry in the field table yet must not be touched on edit, unlike the hidden link
    // CLIENTE, which is filled.
    EXPECT_FALSE(fill.contains(u"NOTA2"_s));
    // One entry for each case and no more, so the two ID fields added above must not get one.
    EXPECT_EQ(page.count(u"'CAMPO'=>"_s), cases.size());
}

} // namespace
