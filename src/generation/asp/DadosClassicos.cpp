/*
 * Writes the scripts that save one posted record, in ASP for the current table or in PHP for the
 * current page. Both writers start with leAlvo(), which finds the key column and reads the table's
 * description, then add their own objections to the same list and stop with one message if it is
 * not empty. Otherwise they grow paired lists of columns and values, where position alone ties a
 * column to its question mark and its bound value. The text starts from cabecalho() and is saved
 * as the last step, so a refused script is not written at all.
 */
#include "generation/asp/DadosClassicos.h"

#include "db/DirectStatement.h"
#include "db/Error.h"
#include "generation/asp/AspText.h"
#include "generation/model/PageModel.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/Refusals.h"
#include "generation/support/SourceTable.h"
#include "generation/support/SourceText.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"
#include "shell/SilentStop.h"

#include <optional>

namespace pelmora::generation::asp {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;

namespace {

// The digest of bootstrap 4.1.2's dist/js/bootstrap.min.js, for the browser's integrity check.
const QString IntegridadeDoBootstrap = u"sha384-o+RDsa0aLu++PJvFqy8fFScvbHFLtbvScb8AjopnFD+iEQ7wo/CG0xlczd+2O/em"_s;

// The first column of the page's table in the application database; a table that cannot be read
// there stops the command with the database's message. Empty after a refused name, already shown.
QString colunaChave(GenerationContext &context, const QString &arquivo)
{
    // The key is whatever column SELECT * lists first: a table declared as ID, A_NOME gives ID.
    // The table name is joined to the statement as text, since it cannot be bound, hence the
    // identifier test.
    repository::Dados &dados = context.dados;
    const QString tabela = texto(dados.Paginas, u"TABELAPADRAO"_s);
    if (!isSqlIdentifier(tabela)) {
        context.mensagem(recusaNomes(arquivo, {tabela}));
        return {};
    }
    try {
        db::DirectStatement consulta(dados.BancoFirebird, &dados.IBTransaction1);
        consulta.setSql(u"SELECT * FROM "_s + tabela);
        consulta.isSelect();
        return consulta.columnName(0);
    } catch (const db::Error &erro) {
        // The message comes first because silentStop() ends the command. The empty return above is
        // kept for a refused name, which leAlvo() turns into nullopt.
        context.mensagem(erro.message());
        shell::silentStop();
    }
}

// The table a save script writes, Tabelas.NOME: its key column and what the application database
// says of it, with what already keeps the script from being written.
struct Alvo
{
    QString chave;
    SourceTable origem;
    FaltasDoDesenho faltas;
};

// nullopt means the reason was already shown, so callers just return. A returned Alvo may still
// carry objections in faltas, which callers must test before writing.
std::optional<Alvo> leAlvo(GenerationContext &context, const QString &arquivo)
{
    Alvo alvo;
    alvo.chave = colunaChave(context, arquivo);
    if (alvo.chave.isEmpty())
        return std::nullopt;
    const QString tabela = texto(context.dados.Tabelas, u"NOME"_s);
    alvo.origem = SourceTable::read(context.dados, tabela);
    alvo.faltas.anotaNome(tabela);
    alvo.faltas.anotaNome(alvo.chave);
    // The key was read from the page's TABELAPADRAO but is used on Tabelas.NOME, so it is checked
    // against that table: a WHERE column that does not single out one row would let the UPDATE
    // change several.
    if (!alvo.origem.addressesOneRow(alvo.chave))
        alvo.faltas.faltas << refusals::notTheKey(tabela, alvo.chave);
    return alvo;
}

// Stops right after the opening body tag, so callers must end their text with the closing body and
// html tags. Title and author go through html() because they come from data.
LineBuffer cabecalho(GenerationContext &context)
{
    LineBuffer linhas;
    linhas << u"<!DOCTYPE html>"_s << u"<html lang=\"pt\">"_s << u"<head>"_s << u"<meta charset=\"ISO-8859-1\">"_s
          << u"   <title>"_s + html(texto(context.dados.Paginas, u"TITULO"_s)) + u"</title>"_s
          << u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1, shrink-to-fit=no\">"_s
          << u"<meta name=\"description\" content=\"Ravoz Odiderovoroz\">"_s
          << u"<meta name=\"author\" content=\""_s + html(context.autor) + u"\">"_s << u"  "_s
          << u"   <!-- Bootstrap core CSS -->"_s
          << u"<link href=\"/bootstrap-4.1.2/dist/css/bootstrap.min.css\" rel=\"stylesheet\">"_s
          << u"<script src=\"/bootstrap-4.1.2/dist/js/bootstrap.min.js\" integrity=\"%1\" crossorigin=\"anonymous\"></script>"_s
                 .arg(IntegridadeDoBootstrap)
          << u"</head>"_s << u"<body>"_s;
    return linhas;
}

// Adds the audit columns of a stamp that the table has, with the values that fill them, to a
// statement's columns and values.
void acrescentaCarimbo(const SourceTable &tabela, const QStringList &colunasDoCarimbo,
                       const QStringList &valoresDoCarimbo, QStringList &colunas, QStringList &valores)
{
    // Both stamp lists are read with the same index, so they must match in length and order. A
    // column the table lacks is dropped together with its value: if only USER1 and IP exist, just
    // those two of the four pairs are added.
    for (qsizetype i = 0; i < colunasDoCarimbo.size(); ++i) {
        if (tabela.has(colunasDoCarimbo[i])) {
            colunas << colunasDoCarimbo[i];
            valores << valoresDoCarimbo[i];
        }
    }
}

// Whether the database says the key is an integer column, so that a posted key must be a whole number.
bool chaveInteiraNaOrigem(const SourceTable &origem, const QString &chave)
{
    // A table whose description is not known gives false, and the script is then written without
    // the whole-number test.
    return origem.known() && origem.keyKind(chave, voc::TipoCampoInteiro) == SourceTable::KeyKind::Integer;
}

// 3 gives "?, ?, ?" with no trailing comma, and 0 gives an empty string.
QString marcas(qsizetype quantas)
{
    QStringList lista;
    for (qsizetype i = 0; i < quantas; ++i)
        lista << u"?"_s;
    return lista.join(u", "_s);
}

// "A = ?, B = ?" for the columns.
QString atribuicoes(const QStringList &colunas)
{
    QStringList lista;
    for (const QString &coluna : colunas)
        lista << coluna + u" = ?"_s;
    return lista.join(u", "_s);
}

} // namespace

void GeraDadosASP(GenerationContext &context)
{
    const QString tabela = texto(context.dados.Tabelas, u"NOME"_s);
    const QString arquivo = tabela + u"_dados.asp"_s;
    std::optional<Alvo> alvo = leAlvo(context, arquivo);
    if (!alvo)
        return;
    const QString &chave = alvo->chave;
    const SourceTable &origem = alvo->origem;
    FaltasDoDesenho &faltas = alvo->faltas;
    QStringList faltando;
    // The INSERT and the UPDATE both name these two columns, so they are required, unlike the
    // stamp columns, which are added only where the table has them.
    for (const QString &coluna : {u"A_NOME"_s, u"ATIVO"_s}) {
        if (!origem.has(coluna))
            faltando << coluna;
    }
    if (!faltando.isEmpty())
        faltas.faltas << u"a tabela %1 não tem a(s) coluna(s) %2."_s.arg(tabela, faltando.join(u", "_s));
    if (!faltas.vazia()) {
        context.mensagem(faltas.mensagem(arquivo));
        return;
    }
    const bool chaveInteira = chaveInteiraNaOrigem(origem, chave);
    // Columns and values must stay equal in number, since marcas() counts the columns while the
    // parameters come from the values. With USER1 as the only stamp column present, there are four
    // of each and VALUES (?, ?, ?, ?).
    QStringList colunasDaInclusao = {chave, u"A_NOME"_s, u"ATIVO"_s};
    QStringList valoresDaInclusao = {u"9999"_s, u"Request.Form(\"A_NOME\")"_s, u"Request.Form(\"ATIVO\")"_s};
    acrescentaCarimbo(origem, {u"USER1"_s, u"DATAUSER1"_s, u"VERSAO"_s, u"IP"_s},
                      {u"usuario"_s, u"timestamp"_s, u"versao"_s, u"ip"_s}, colunasDaInclusao, valoresDaInclusao);
    QStringList colunasDaAlteracao = {u"A_NOME"_s, u"ATIVO"_s};
    QStringList valoresDaAlteracao = {u"Request.Form(\"A_NOME\")"_s, u"Request.Form(\"ATIVO\")"_s};
    acrescentaCarimbo(origem, {u"USER2"_s, u"DATAUSER2"_s, u"VERSAO1"_s, u"IP1"_s},
                      {u"usuario"_s, u"timestamp"_s, u"versao"_s, u"ip"_s}, colunasDaAlteracao, valoresDaAlteracao);
    // Added after the stamp because the WHERE mark is the last one in the UPDATE: without stamp
    // columns the order is A_NOME, ATIVO, chave for three marks.
    valoresDaAlteracao << u"chave"_s;

    LineBuffer script = cabecalho(context);
    script << u"\t<!-- #INCLUDE virtual=\"common.asp\" -->"_s << u"\t<div class=\"container\">"_s << u"<br><br><br>"_s
           << u"<center><img src=\""_s + html(context.enderecoFiguras + u"save.gif"_s)
                  + u"\" width=\"256\" height=\"256\" alt=\"\">"_s
           << u"<h2>Gravando Dados</h2></center>"_s << u"<%"_s
           << u"If Session(\"logado\") <> \"SIM\" Then Response.Redirect \"/falhaautenticacao.asp\""_s
           << rotinaNumeroInteiro() << u"NomeTabela = "_s + vb(tabela) << u"chavePrimaria = "_s + vb(chave)
           << u"Retorno = "_s + vb(tabela + u".asp"_s) << carimboDeTempo() << u"usuario = Session(\"USUARIO\")"_s
           << u"versao = Session(\"VERSAO\")"_s << u"ip = Session(\"IP\")"_s << u"If Request.Form(\"OPCAO\") = \"0\" Then"_s
           << u"  Sql = "_s
            + vb(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(tabela, colunasDaInclusao.join(u", "_s),
                                                         marcas(colunasDaInclusao.size())));
    for (const QString &valor : valoresDaInclusao)
        script << u"  AdicionaParametro "_s + valor;
    // The key is posted under the column's own name. Joining an empty string gives Trim a string
    // to work on even when the field was not posted.
    script << u"  openrs TabInc, Sql"_s << u"Else"_s << u"  chave = Trim(Request.Form(chavePrimaria) & \"\")"_s;
    // Written only for an integer key, because a text key such as AB1 would fail the test and end
    // the response.
    if (chaveInteira)
        script << u"  If Not NumeroInteiro(chave) Then"_s << u"    Response.Write \"Registro inválido.\""_s
               << u"    Response.End"_s << u"  End If"_s;
    script << u"  Sql = "_s + vb(u"UPDATE %1 SET %2 WHERE %3 = ?"_s.arg(tabela, atribuicoes(colunasDaAlteracao), chave));
    for (const QString &valor : valoresDaAlteracao)
        script << u"  AdicionaParametro "_s + valor;
    script << u"  openrs alteracao, Sql"_s << u"End If"_s << u"'Response.write Sql"_s << u"%>"_s
           << u"<!-- #INCLUDE virtual=\"lib/msg_gravar.asp\" -->"_s << u"\t</div>"_s
           << u"<!-- #INCLUDE virtual=\"rodape.asp\" -->"_s << u"</body>"_s << u"</html>"_s;
    gravaNoProjeto(context, arquivo, script);
}

void GeraDadosPHPClassico(GenerationContext &context)
{
    const QString nomeArquivo = texto(context.dados.Paginas, u"NOMEARQUIVO"_s);
    const QString arquivo = nomeArquivo + u"_dados.php"_s;
    std::optional<Alvo> alvo = leAlvo(context, arquivo);
    if (!alvo)
        return;
    const QString &chave = alvo->chave;
    const SourceTable &origem = alvo->origem;
    FaltasDoDesenho &faltas = alvo->faltas;
    const QString tabela = texto(context.dados.Tabelas, u"NOME"_s);
    QStringList campos;
    QStringList variaveis;
    for (const model::Field &c : model::readFields(context.dados.Campos)) {
        const QString &campo = c.campo;
        // The key is left out both by the field's own flag and by the column name found in the
        // database, so that either one keeps it out of the SET list.
        if (!c.marcado1 || c.leitura == voc::Sim || c.chavePrimaria || campo == chave || !origem.writable(campo))
            continue;
        faltas.anotaNome(campo);
        // A field of type C is posted with a cp prefix: CIDADE is read from $_POST['cpCIDADE'],
        // while the column and the PHP variable stay CIDADE.
        const QString postado = phpSingleQuoted((c.tipoCampo == u"C"_s ? u"cp"_s : QString()) + campo);
        QString valor = u"$_POST[%1]"_s.arg(postado);
        // These three are stored without slash, hyphen and dot: 12345-678 becomes 12345678.
        if (campo == u"CNPJ"_s || campo == u"CEP"_s || campo == u"CPF"_s)
            valor = u"str_replace(array('/', '-', '.'), '', %1)"_s.arg(valor);
        campos << campo;
        // A blank or unposted value becomes null, so the column receives NULL and not an empty
        // string. The test looks at the value as posted, before punctuation is removed.
        variaveis << u"$%1 = (string) ($_POST[%2] ?? '') === '' ? null : %3;"_s.arg(campo, postado, valor);
    }
    if (!faltas.vazia()) {
        context.mensagem(faltas.mensagem(arquivo));
        return;
    }
    const QStringList valoresDoCarimbo = {u"$usuario"_s, u"$datauser"_s, u"$versao"_s, u"$ip"_s};
    QStringList colunasDaInclusao = {chave};
    QStringList valoresDaInclusao = {u"9999"_s};
    QStringList colunasDaAlteracao;
    QStringList valoresDaAlteracao;
    for (const QString &campo : campos) {
        colunasDaInclusao << campo;
        valoresDaInclusao << u'$' + campo;
        colunasDaAlteracao << campo;
        valoresDaAlteracao << u'$' + campo;
    }
    acrescentaCarimbo(origem, {u"USER1"_s, u"DATAUSER1"_s, u"VERSAO1"_s, u"IP1"_s}, valoresDoCarimbo,
                      colunasDaInclusao, valoresDaInclusao);
    acrescentaCarimbo(origem, {u"USER2"_s, u"DATAUSER2"_s, u"VERSAO2"_s, u"IP2"_s}, valoresDoCarimbo,
                      colunasDaAlteracao, valoresDaAlteracao);
    // An UPDATE needs at least one assignment. The test comes after the stamp, so an audit column
    // counts as well as a page field.
    if (colunasDaAlteracao.isEmpty()) {
        context.mensagem(refusals::fileNotWritten(arquivo, u"a tabela não tem campo que a página possa gravar."_s));
        return;
    }
    // OPCAO carries the key as well as the choice: '0' inserts, and another value, such as '15',
    // is bound to the WHERE mark, which comes last.
    valoresDaAlteracao << u"$opcao"_s;

    LineBuffer script = cabecalho(context);
    script << u"<?php"_s << u"if (session_status() !== PHP_SESSION_ACTIVE) {"_s << u"    session_start();"_s << u"}"_s
           << u"if (!isset($_SESSION['IDUSUARIO'])) {"_s << u"    header('Location: index.php');"_s << u"    exit;"_s
           << u"}"_s << u"include 'conexao.php';"_s << u"$datauser = date('m-d-y H:i:s');"_s
           << u"$usuario = $_SESSION['IDUSUARIO'];"_s << u"$ip = $_SESSION['IP'] ?? null;"_s
           << u"$versao = $_SESSION['VERSAO'] ?? null;"_s << variaveis.join(u'\n') << u"$opcao = (string) ($_POST['OPCAO'] ?? '');"_s
           << u"if ($opcao === '0') {"_s
           << u"    $sql = "_s
            + phpSingleQuoted(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(tabela, colunasDaInclusao.join(u", "_s),
                                                                      marcas(colunasDaInclusao.size())))
            + u';'
           << u"    $valores = array(%1);"_s.arg(valoresDaInclusao.join(u", "_s)) << u"} else {"_s;
    // At most 18 digits keeps the number inside a signed 64-bit integer, whose largest value has
    // 19.
    if (chaveInteiraNaOrigem(origem, chave))
        script << u"    if (!preg_match('/^[0-9]{1,18}$/', $opcao)) {"_s << u"        echo 'Registro inválido.';"_s
               << u"        exit;"_s << u"    }"_s;
    // Both branches leave $sql and $valores for the one ibase_query call. The array is unpacked
    // into arguments, so its order decides which mark gets which value.
    script << u"    $sql = "_s
            + phpSingleQuoted(u"UPDATE %1 SET %2 WHERE %3 = ?"_s.arg(tabela, atribuicoes(colunasDaAlteracao), chave))
            + u';'
           << u"    $valores = array(%1);"_s.arg(valoresDaAlteracao.join(u", "_s)) << u"}"_s
           << u"ibase_query($sql, ...$valores);"_s
           << u"header('Location: ' . %1);"_s.arg(phpSingleQuoted(nomeArquivo + u".php"_s)) << u"exit;"_s << u"?>"_s
           << u"</body>"_s << u"</html>"_s;
    gravaNoProjeto(context, arquivo, script);
}

} // namespace pelmora::generation::asp
