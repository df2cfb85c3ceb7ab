/*
 * Writes the list page of the current page record from a SELECT it composes out of the field rows.
 * PaginaListaASP drives it: the key column is read off the source query, montaSelecao gathers
 * columns and lookups into one statement, and that statement is posted to Paginas before any page
 * text is built. The order matters, since MontaCorpoLista reads STRINGSQL back from the dataset
 * and not from an argument. Head and body are appended to one LineBuffer, whose text passes
 * through Memoasp on its way to the file. A refused name or an empty selection ends the run before
 * the post.
 */
#include "generation/asp/PaginaLista.h"

#include "db/Dataset.h"
#include "db/Error.h"
#include "generation/asp/AspText.h"
#include "generation/model/PageModel.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/OutputFolder.h"
#include "generation/support/Refusals.h"
#include "generation/support/SourceText.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"
#include "shell/ControlRegistry.h"
#include "shell/Controls.h"
#include "shell/SilentStop.h"

namespace pelmora::generation::asp {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;

namespace {

// `array("a","b")`: each item quoted, the list closed after its last item.
QString vbArray(const QStringList &items)
{
    QStringList quoted;
    for (const QString &item : items)
        quoted << vb(item);
    // The separator goes between items only, so an empty list gives array() and the page still has
    // a value to assign.
    return u"array("_s + quoted.join(u',') + u')';
}

// Three parallel lists: the same index in each belongs to the same listed field.
struct Colunas
{
    QStringList titulos, celulas, cabecalhos;
};

// The listed fields' titles and alignments, the two alignment lists in step with the titles.
Colunas colunasListadas(db::Dataset &campos)
{
    Colunas colunas;
    // Without open field rows the three lists stay empty and the page receives empty arrays.
    if (!campos.isActive())
        return colunas;
    for (const model::Field &c : model::readFields(campos)) {
        if (!c.marcado)
            continue;
        colunas.titulos << c.titulo;
        const QString &alinhamento = c.alinhamento;
        // E is left and D is right; any other value, an empty one included, is centred. Every
        // branch appends to both lists, because a branch that skipped one would shift the
        // alignments of all later columns.
        if (alinhamento == u"E"_s) {
            colunas.celulas << u"npe"_s;
            colunas.cabecalhos << u"esquerdo"_s;
        } else if (alinhamento == u"D"_s) {
            colunas.celulas << u"npd"_s;
            colunas.cabecalhos << u"direito"_s;
        } else {
            colunas.celulas << u"npc"_s;
            colunas.cabecalhos << u"centro"_s;
        }
    }
    return colunas;
}

// Writes the head with the three navigation functions. The fixed part of each address is put
// together here, the record's own value is encoded in the browser: with NOMEARQUIVO "clientes" and
// keyName "CODIGO", Alterar goes to clientes_tela.asp?CODIGO= followed by the encoded id.
void MontaCabecalhoLista(GenerationContext &context, const QString &keyName, const QString &keyColumn, LineBuffer &pagina)
{
    const db::Dataset &p = context.dados.Paginas;
    const QString js = u"<script type=\"text/javascript\">"_s;
    pagina << u"<head>"_s << u"<meta charset=\"ISO-8859-1\">"_s
           << u"<title>zelvora  - %1</title>"_s.arg(html(texto(p, u"TITULO"_s)))
           << u"<meta http-equiv=\"pragma\" content=\"no-cache\">"_s << u"<meta http-equiv=\"expires\" content=\"0\">"_s
           << u"<meta http-equiv=\"cache-control\" content=\"no-cache\">"_s
           << u"<!--#include virtual=\"lib/css.asp\"-->"_s << js << u"function Alterar(registro) {"_s
           << u"    window.location = %1 + encodeURIComponent(registro.id);"_s.arg(jsSingleQuoted(
                  texto(p, u"NOMEARQUIVO"_s) + u"_tela.asp?"_s + keyName + u'='))
           << u"}"_s << u"function auditoria(registro) {"_s
           << u"    window.location = '/auditoria.asp?tabela=' + encodeURIComponent(registro.value);"_s << u"}"_s
           << u"function Deletar(registro) {"_s << u"    if (confirm('Confirma a Exclusão do Registro')) {"_s
           << u"        window.location = %1 + encodeURIComponent(registro.id);"_s.arg(jsSingleQuoted(
                  u"/deletar.asp?TABELA="_s + texto(p, u"TABELAPADRAO"_s) + u"&CHAVE="_s + keyColumn + u"&ID="_s))
           << u"    }"_s << u"}"_s << u"</script>"_s << u"<!--#include virtual=\"lib/voz.asp\"-->"_s << u"<style>"_s
           << u".table-striped > tbody > tr > td, .table-striped > thead > tr > th {"_s
           << u"    vertical-align: middle;"_s << u"}"_s << u".table-striped > tbody > tr:hover {"_s
           << u"    background-color: #b3d9ff;"_s << u"}"_s << u"</style>"_s << u"</head>"_s;
}

void MontaCorpoLista(GenerationContext &context, const QString &keyName, LineBuffer &pagina)
{
    const db::Dataset &p = context.dados.Paginas;
    const QString nomeArquivo = texto(p, u"NOMEARQUIVO"_s);
    const QString acesso = texto(p, u"CONTROLEACESSO"_s);
    // A value of blanks alone counts as missing here, though the page receives the text untrimmed.
    if (acesso.trimmed().isEmpty())
        context.mensagem(u"Sem definição de controle de acesso"_s);
    const Colunas colunas = colunasListadas(context.dados.Campos);
    // The VBScript variables are assigned ahead of the include lines that follow them, as ASP runs
    // a page from top to bottom. vetor(1) takes its statement from the Paginas row, so the row
    // must already hold the new STRINGSQL when this runs. The entries vetor(2) to vetor(4) are the
    // parallel lists of colunasListadas.
    pagina << u"<body>"_s << u"<!--#include virtual=\"common.asp\"-->"_s << u"<%"_s
           << u"NomeArquivo = %1"_s.arg(vb(nomeArquivo)) << u"NomeTabela = %1"_s.arg(vb(texto(p, u"TABELAPADRAO"_s)))
           << u"chavePrimaria = %1"_s.arg(vb(keyName)) << u"Acesso = %1"_s.arg(vb(acesso))
           << u"Titulo = %1"_s.arg(vb(texto(p, u"TITULO"_s)))
           << u"Session(\"Caminho\") = %1"_s.arg(vb(u"cadastro->"_s + nomeArquivo)) << u"%>"_s
           << u"<!--#include virtual=\"menuhorizontal.asp\"-->"_s << u"<!--#include virtual=\"DbGrid.asp\"-->"_s
           << u"<div class=\"container\">"_s << u"<!--#include virtual=\"lib/controleacesso.asp\"-->"_s
           << u"<nav class=\"navbar navbar-default\">"_s
           << u"<div class=\"navbar-header\"><span class=\"navbar-brand\"><%= Server.HTMLEncode(Titulo) %></span></div>"_s
           << u"</nav>"_s << u"<%"_s << u"Dim vetor(5)"_s << u"vetor(0) = \"FATURA\""_s
           << u"vetor(1) = %1"_s.arg(vb(texto(p, u"STRINGSQL"_s) + u' '))
           << u"vetor(2) = %1 ' Descrição dos Campos"_s.arg(vbArray(colunas.titulos))
           << u"vetor(3) = %1 ' Alinhamento Campos"_s.arg(vbArray(colunas.celulas))
           << u"vetor(4) = %1 ' Alinhamento Titulos (esquerdo, centro, direito)"_s.arg(vbArray(colunas.cabecalhos))
           << u"DBGridx( vetor )"_s << u"%>"_s << u"</div>"_s << u"<!--#include virtual=\"rodape.asp\"-->"_s;
}

// The name of the source query's first column; a query that does not open stops the command with
// the database's message.
QString primeiraColuna(GenerationContext &context, const QString &consulta)
{
    repository::Dados &dados = context.dados;
    db::Dataset TabelaFireBird(dados.BancoOrigem, nullptr, u"TabelaFireBird"_s);
    try {
        TabelaFireBird.selectSql().setText(consulta);
        TabelaFireBird.open();
        // The query is opened for its column names alone; no row is read, so a result without rows
        // still gives the name. A result without columns gives an empty name.
        const QString nome = TabelaFireBird.fieldCount() > 0 ? TabelaFireBird.field(0).fieldName() : QString();
        TabelaFireBird.close();
        return nome;
    } catch (const db::Error &erro) {
        context.mensagem(erro.message());
        // Nothing is returned after this call, so the function depends on silentStop not coming
        // back.
        shell::silentStop();
    }
}

// What montaSelecao hands back; vazia stays true until a key or listed field turns up, and sql is
// usable only once it is false.
struct Selecao
{
    QString sql;
    QString chave;
    bool vazia = true;
};

// The list SELECT over the field rows: keys and listed fields, each lookup joined under an alias of
// its own.
Selecao montaSelecao(db::Dataset &campos, const QString &tabela, FaltasDoDesenho &faltas)
{
    Selecao selecao;
    faltas.anotaNome(tabela);
    QString colunas;
    QString juncoes;
    // The table's own name is its alias already.
    QMap<QString, int> usos {{tabela.toUpper(), 1}};
    // Closed field rows leave vazia true, which the caller reports like a design with no usable
    // field.
    if (!campos.isActive())
        return selecao;
    for (const model::Field &c : model::readFields(campos)) {
        const QString &campo = c.campo;
        const bool chave = c.chavePrimaria;
        const bool listado = c.marcado;
        const bool paciente = campo == u"CODIGOCPS"_s && c.pesquisa == voc::Sim;
        if (!chave && !listado)
            continue;
        // Names are noted while the SQL grows instead of stopping at the first bad one, so a
        // single message can cover them all. The caller must look at faltas before it uses the
        // statement.
        faltas.anotaNome(campo);
        selecao.vazia = false;
        // A key is selected whether or not it is listed, and the branches below test !chave so
        // that it does not appear twice. With several key rows the last one's name remains in
        // chave.
        if (chave) {
            colunas += tabela + u'.' + campo + u", "_s;
            selecao.chave = campo;
        }
        if (!listado)
            continue;
        const QString &origem = c.tabelaOrigem;
        QString alias;
        if (!origem.isEmpty()) {
            const QString &mostrar = c.mostrarCampo;
            const QString &chaveOrigem = c.campoChave;
            faltas.anotaNome(origem);
            faltas.anotaNome(mostrar);
            faltas.anotaNome(chaveOrigem);
            // The count ignores case, as unquoted SQL names do. Two lookups into CLIENTES get the
            // aliases CLIENTES and CLIENTES_2; a lookup from PEDIDOS into PEDIDOS itself starts at
            // PEDIDOS_2, because the main table has already taken the first use.
            const int uso = ++usos[origem.toUpper()];
            alias = uso == 1 ? origem : origem + u'_' + QString::number(uso);
            // A LEFT JOIN keeps records whose optional lookup finds no match; an INNER JOIN would
            // drop them from the list.
            const QString juncao =
                c.obrigatorio == voc::Sim ? u" INNER JOIN "_s : u" LEFT JOIN "_s;
            juncoes += juncao + origem + u' ' + alias + u" ON ("_s + alias + u'.' + chaveOrigem + u'=' + tabela + u'.'
                + campo + u") "_s;
            // Both the stored code and the text to show are selected. For PEDIDOS.CLIENTE shown by
            // NOME this adds "PEDIDOS.CLIENTE, CLIENTES.NOME AS CLIENTESNOME, "; the alias in the
            // label keeps a second lookup into the same table apart.
            if (!chave)
                colunas += tabela + u'.' + campo + u", "_s + alias + u'.' + mostrar + u" AS "_s + alias + mostrar
                    + u", "_s;
        } else if (!chave) {
            colunas += tabela + u'.' + campo + u", "_s;
        }
        if (paciente && !chave)
            colunas += u"P.A_NOME AS NOMEPACIENTE, "_s;
        if (paciente)
            juncoes += u" INNER JOIN PACIENTE P ON (P.CODIGOPAC=CPS1.CODIGOPAC) "_s;
    }
    // Every piece added to colunas ends in a comma and a blank, and these two characters are
    // dropped from the last one. On an empty text this does nothing.
    colunas.chop(2);
    selecao.sql = u"SELECT "_s + colunas + u" FROM "_s + tabela + u' ' + tabela + juncoes;
    return selecao;
}

} // namespace

QString MontaPaginaLista(GenerationContext &context, const QString &keyName, const QString &keyColumn,
                         const QString &sqlText)
{
    Q_UNUSED(sqlText)
    LineBuffer pagina;
    pagina << u"<!DOCTYPE html>"_s << u"<html lang=\"pt\">"_s;
    MontaCabecalhoLista(context, keyName, keyColumn, pagina);
    MontaCorpoLista(context, keyName, pagina);
    pagina << u"</html>"_s;
    return pagina.text();
}

void PaginaListaASP(GenerationContext &context)
{
    repository::Dados &dados = context.dados;
    // The key field is filled before the design is checked, so a refused design still leaves the
    // new name in the control.
    shell::Edit &chavePrimaria = membro<shell::Edit>(context, u"w_chaveprimaria"_s);
    chavePrimaria.setText(primeiraColuna(context, membro<shell::Memo>(context, u"MemoConsultaOrigem"_s).text()));
    const QString nomeArquivo = texto(dados.Paginas, u"NOMEARQUIVO"_s);
    const QString arquivo = nomeArquivo.toLower() + u".asp"_s;
    FaltasDoDesenho faltas;
    const Selecao selecao = montaSelecao(dados.Campos, texto(dados.Tabelas, u"NOME"_s), faltas);
    if (selecao.vazia)
        faltas.faltas << u"nenhum campo é chave primária ou está marcado para a listagem."_s;
    // Up to here neither the Paginas row nor the file has been touched, so a refusal leaves both
    // as they were.
    if (!faltas.vazia()) {
        context.mensagem(faltas.mensagem(arquivo));
        return;
    }
    // The post must come before MontaPaginaLista, or the page would carry the statement of the
    // previous run.
    dados.withPageEditGuardSuspended([&] {
        dados.Paginas.edit();
        dados.Paginas.fieldByName(u"STRINGSQL"_s).setValue(selecao.sql);
        dados.Paginas.post();
    });
    // The two keys have different sources: the edit link uses the key found in the field rows, the
    // delete link the first column of the source query.
    const QString pagina = MontaPaginaLista(context, selecao.chave, chavePrimaria.text(), selecao.sql);
    context.Memoasp.clear();
    context.Memoasp.setText(pagina);
    const QString caminho = OutputFolder(texto(dados.Projeto, u"CAMINHO"_s)).below({arquivo});
    // The file is saved from the memo's text and not from pagina, so it holds what the memo shows.
    saveLines(caminho, LineBuffer::fromText(context.Memoasp.text()).lines(), FileEncoding::Ansi);
}

} // namespace pelmora::generation::asp
