/*
 * Writes the classic ASP edit page of the current page row and the script its form posts to. Each
 * generator first has leDesenho turn the open datasets into a Desenho, and stops if a message was
 * shown instead. GeraTelaASP then lets LayoutDosCampos place the fields in rows and panels, with
 * controle choosing what draws each one, and ends by calling criarArquivos, which reads the design
 * anew and so can also run alone. Values reach the generated SQL through ? markers, so columns,
 * markers and bound values have to stay in one order.
 */
#include "generation/asp/TelaASP.h"

#include "db/Dataset.h"
#include "generation/asp/AspText.h"
#include "generation/model/PageModel.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/Refusals.h"
#include "generation/support/SourceTable.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"

#include <optional>

namespace pelmora::generation::asp {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;

namespace {

const QString SemChave = u"Favor informar o Campo que corresponde a chave primaria"_s;
const QString NadaAGravar = u"a tabela não tem campo que a página possa gravar."_s;

// A field row as the two pages read it.
// The rows of the current table flagged as key, whatever the filter of Campos: the edit filter keeps
// only edited rows, and a key is seldom edited.
QList<model::Field> camposChave(repository::Dados &dados)
{
    db::Dataset query(dados.BancoProjeto, &dados.TransBancoProjeto);
    query.selectSql().setLines({u"SELECT * FROM CAMPOS"_s,
                                u"WHERE TABELA = :TABELA AND CHAVEPRIMARIA = 'S' AND COALESCE(LINHA, 0) < 999"_s,
                                u"ORDER BY TABULACAO, GRUPO NULLS LAST, LINHA, NUMERO"_s});
    query.param(u"TABELA"_s).setValue(dados.Tabelas.fieldByName(u"INDICE"_s).value());
    query.open();
    return model::readFields(query);
}

// What both pages are written from.
struct Desenho
{
    // The edit page selects from tabela, and the columns are checked against it; the save script
    // writes to tabelaPadrao. conexao is the VBScript routine that the generated code calls with
    // the SQL.
    QString tabela, tabelaPadrao, nomeArquivo, titulo, acesso, conexao, fimDePagina;
    model::Field chave;
    // Decides whether both pages check the key as a whole number, and whether a new record asks
    // the user for its key.
    bool chaveDeTexto = false;
    // The edited rows but the key, in their order.
    QList<model::Field> campos;
    SourceTable origem;
};

// The design of the current page, or the message that keeps `arquivo` from being written.
std::optional<Desenho> leDesenho(GenerationContext &context, const QString &arquivo, bool precisaDeLinhas)
{
    // A missing, composite or unfit key ends the reading at once, while refused names and missing
    // lines are gathered and shown in one message. criarArquivos passes false for precisaDeLinhas,
    // since the save script has no layout.
    repository::Dados &dados = context.dados;
    Desenho desenho;
    desenho.tabela = texto(dados.Tabelas, u"NOME"_s);
    desenho.tabelaPadrao = texto(dados.Paginas, u"TABELAPADRAO"_s);
    desenho.nomeArquivo = texto(dados.Paginas, u"NOMEARQUIVO"_s);
    desenho.titulo = texto(dados.Paginas, u"TITULO"_s);
    desenho.acesso = texto(dados.Paginas, u"CONTROLEACESSO"_s);
    desenho.conexao = texto(dados.Paginas, u"CONEXAOASP"_s).trimmed();
    // The name was trimmed, so blanks alone also fall back to openrs; the generated line would
    // otherwise begin without a routine to call.
    if (desenho.conexao.isEmpty())
        desenho.conexao = u"openrs"_s;
    desenho.fimDePagina = texto(dados.Paginas, u"FIMDEPAGINA"_s);
    desenho.origem = SourceTable::read(dados, desenho.tabela);

    const QList<model::Field> chaves = camposChave(dados);
    if (chaves.isEmpty()) {
        context.mensagem(SemChave);
        return std::nullopt;
    }
    QStringList nomesDasChaves;
    for (const model::Field &chave : chaves)
        nomesDasChaves << chave.campo;
    // Several rows flagged as key are refused only if compositeKey says so. Otherwise the first
    // one serves, which makes the ORDER BY of camposChave part of the choice.
    if (compositeKey(nomesDasChaves, desenho.origem)) {
        context.mensagem(recusaChaveComposta(arquivo, desenho.tabela));
        return std::nullopt;
    }
    desenho.chave = chaves.first();
    // The generated statements find their record by this one column, so a key shared by several
    // rows would let one save change them all.
    if (!desenho.origem.addressesOneRow(desenho.chave.campo)) {
        context.mensagem(refusals::fileNotWritten(arquivo, refusals::notTheKey(desenho.tabela, desenho.chave.campo)));
        return std::nullopt;
    }
    // The column of the source table decides when it is known. Otherwise the type of the field row
    // does, and anything but "text" counts as a number.
    desenho.chaveDeTexto = desenho.origem.known()
        ? desenho.origem.keyKind(desenho.chave.campo, voc::TipoCampoInteiro) == SourceTable::KeyKind::Text
        : desenho.chave.tipo == u"text"_s;

    // These names are written into SQL and VBScript as they stand, where a bound parameter cannot
    // take their place.
    FaltasDoDesenho faltas;
    for (const QString &nome : {desenho.tabela, desenho.tabelaPadrao, desenho.chave.campo, desenho.conexao})
        faltas.anotaNome(nome);
    for (const model::Field &campo : model::readFields(dados.Campos)) {
        // Both generators write the key themselves. Left in this list it would appear twice among
        // the columns of the INSERT and also in the SET of the UPDATE.
        if (campo.campo == desenho.chave.campo)
            continue;
        faltas.anotaNome(campo.campo);
        if (precisaDeLinhas && campo.linha.isEmpty())
            faltas.faltas << u"O campo %1 não tem Linha."_s.arg(campo.campo);
        desenho.campos += campo;
    }
    if (!faltas.vazia()) {
        context.mensagem(faltas.mensagem(arquivo));
        return std::nullopt;
    }
    return desenho;
}

// The arguments of one CampoPuro call: the table's arguments, then Null up to the nine every call
// passes (a VBScript routine takes a fixed number of arguments).
QString chamadaCampoPuro(const QString &tipo, QStringList argumentos, const QString &separadorDoTitulo = u", "_s)
{
    // Four arguments get five times Null, and the seven of a LISTA get two. The padding also
    // guarantees that first() below has an element.
    while (argumentos.size() < 9)
        argumentos << u"Null"_s;
    const QString lista = argumentos.first() + separadorDoTitulo + argumentos.mid(1).join(u", "_s);
    return u"<%=CampoPuro(\"%1\", Tabela, %2)%>"_s.arg(tipo, lista);
}

// The size stands unquoted in the CampoPuro call, so only a number written anew from its parsed
// value gets there; empty or other text becomes Null.
QString tamanho(const model::Field &campo)
{
    bool numero = false;
    const int valor = campo.tamanho.toInt(&numero);
    return numero ? QString::number(valor) : u"Null"_s;
}

// The first test that holds wins, so their order is the rule. A field of tipoCampo C stays a list
// even with pesquisa set, and a "date" field with checkBox set becomes CHECAR, not DATA. A type
// that no test knows ends as TEXTO.
QString controle(const Desenho &desenho, const model::Field &c)
{
    const QString campo = vb(c.campo), titulo = vb(c.titulo), obrigatorio = vb(c.obrigatorio);
    const QStringList comoMemo = {campo, titulo, tamanho(c), obrigatorio};
    // Has 1 where the others pass the size, and the checked value as a fifth argument.
    const QStringList comoChecar = {campo, titulo, u"1"_s, obrigatorio, vb(c.valorChecado)};
    if (c.tipoCampo == u"R"_s)
        return chamadaCampoPuro(u"TEXTO"_s, comoMemo, u","_s);
    if (c.tipoCampo == u"C"_s)
        return chamadaCampoPuro(u"LISTA"_s, comoMemo + QStringList {vb(c.tabelaOrigem), vb(c.campoChave), vb(c.mostrarCampo)});
    if (c.pesquisa == voc::Sim) {
        const QString classe = c.alinhamento == u"E"_s ? u"npe"_s
            : c.alinhamento == u"R"_s                  ? u"npd"_s
            : c.alinhamento == u"C"_s                  ? u"npc"_s
                                                       : QString();
        // This cell is built without CampoPuro. For table CLIENTE and field CIDADE it includes
        // lib/CLIENTE_CIDADE.asp and lib/CLIENTE_PCIDADE.asp. ASP resolves includes before it runs
        // any script, so the names must be complete here, and the page fails if the site lacks
        // either file.
        return u"<td class=\"%1\" valign=\"top\">%2<BR><!-- #INCLUDE virtual=\"lib/%3_%4.asp\" -->"
               "<img src=\"/figuras/lupa.png\" alt=\"\" onclick=\"buscapac(this)\">"
               "<!-- #INCLUDE virtual=\"lib/%3_P%4.asp\" --></td>"_s.arg(classe, html(c.titulo), desenho.tabelaPadrao, c.campo);
    }
    if (c.tipoCampo == u"M"_s)
        return chamadaCampoPuro(u"MEMO"_s, comoMemo);
    if (c.checkBox == voc::Sim)
        return chamadaCampoPuro(u"CHECAR"_s, comoChecar);
    // "time" and "timestamp-time" share one control; they differ only when saved, where
    // valorDoCampo puts a date before the second.
    static const QList<std::pair<QString, QString>> porTipo = {
        {u"date"_s, u"DATA"_s},      {u"time"_s, u"HORA"_s},   {u"timestamp-time"_s, u"HORA"_s},
        {u"tel"_s, u"TELEFONE"_s},   {u"email"_s, u"EMAIL"_s}, {u"dinheiro"_s, u"DINHEIRO"_s},
        {u"number"_s, u"NUMERO"_s},
    };
    for (const auto &[tipo, tipoDoControle] : porTipo) {
        if (c.tipo == tipo)
            return chamadaCampoPuro(tipoDoControle, comoMemo);
    }
    if (c.tipo == u"onoff"_s)
        return chamadaCampoPuro(u"ONOFF"_s, comoChecar);
    return chamadaCampoPuro(u"TEXTO"_s, comoMemo);
}

// Shares out the 12 columns of a Bootstrap row: 3 fields get col-md-4 and 4 get col-md-3, while 5
// or 6 get col-md-2 and more get col-md-1. The first test also keeps a count of 0 away from the
// division.
QString colunasDoBootstrap(int campos)
{
    if (campos <= 1)
        return u"col-md-12"_s;
    if (campos <= 4)
        return u"col-md-%1"_s.arg(12 / campos);
    return campos <= 6 ? u"col-md-2"_s : u"col-md-1"_s;
}

const QString Tab = u"\t"_s;

QString tabs(int quantos)
{
    return Tab.repeated(quantos);
}

// The fields after the key, by lines and group panels.
class LayoutDosCampos
{
public:
    LayoutDosCampos(GenerationContext &context, const Desenho &desenho, LineBuffer &texto)
        : m_context(context)
        , m_desenho(desenho)
        , m_texto(texto)
    {
    }

    // Fields of one line must be neighbours in the list. A row opens where the line differs from
    // the field before and closes where it differs from the field after, so each opened row is
    // closed.
    void escreve()
    {
        const QList<model::Field> &campos = m_desenho.campos;
        if (campos.isEmpty())
            return;
        // Starting with the first field's own group means that its panel opens through the test on
        // the line number, not through a change of group.
        m_grupo = campos.first().grupo;
        int colunas = 0;
        for (qsizetype i = 0; i < campos.size(); ++i) {
            const model::Field &campo = campos[i];
            const int linha = campo.linha.toInt();
            const bool primeiroDaLinha = i == 0 || campos[i - 1].linha.toInt() != linha;
            if (primeiroDaLinha) {
                // Also ends the panel when the new line has no group; its row then stands outside
                // any panel.
                if (m_painelAberto && campo.grupo != m_grupo)
                    fechaPainel();
                if (!campo.grupo.isEmpty() && (campo.grupo != m_grupo || linha <= 2)) {
                    // The first group's lines 1 and 2 each open a panel: the one before is closed.
                    fechaPainel();
                    m_texto << tabs(2) + u"<div class=\"panel panel-primary\">"_s
                            << tabs(3) + u"<div class=\"panel-heading\">"_s + html(campo.grupo) + u"</div>"_s
                            << tabs(3) + u"<div class=\"panel-body\">"_s;
                    m_grupo = campo.grupo;
                    m_recuo = tabs(2);
                    m_painelAberto = true;
                }
                m_texto << m_recuo + tabs(3) + u"<div class=\"row\">"_s;
                // The count comes from the database and includes rows missing from campos. A line
                // of three rows with two edited gives both col-md-4 and leaves a third of the
                // width free.
                colunas = NumCamposLinha(m_context, linha);
            }
            m_texto << m_recuo + tabs(4) + u"<div class=\""_s + colunasDoBootstrap(colunas) + u"\">"_s
                    << m_recuo + tabs(5) + controle(m_desenho, campo) << m_recuo + tabs(4) + u"</div>"_s;
            if (i + 1 == campos.size() || campos[i + 1].linha.toInt() != linha)
                m_texto << m_recuo + tabs(3) + u"</div>"_s;
        }
        fechaPainel();
    }

private:
    // May be called with no panel open, and then only clears the indent. The two tags end
    // panel-body and the panel around it.
    void fechaPainel()
    {
        if (m_painelAberto)
            m_texto << tabs(4) + u"</div>"_s << tabs(3) + u"</div>"_s;
        m_painelAberto = false;
        m_recuo.clear();
    }

    GenerationContext &m_context;
    const Desenho &m_desenho;
    LineBuffer &m_texto;
    // The group of the panel opened last; closing the panel does not reset it.
    QString m_grupo;
    QString m_recuo;
    bool m_painelAberto = false;
};

// The two functions hand over a code through localStorage: pegapac takes an element or its id,
// fills it and removes the entry, so that the same code is not taken twice. buscapac needs an
// element with the id CODIGOPAC on the page, and centres its window: on a 1920 by 1080 screen,
// left is 570 and top 305.
const QString BuscaDePaciente = uR"js(	<script type="text/javascript">
	function pegapac(xcodigopac) {
		var campo = typeof xcodigopac === "string" ? document.getElementById(xcodigopac) : xcodigopac;
		campo.value = localStorage.getItem("codigopac");
		localStorage.removeItem("codigopac");
	}
	function buscapac(site) {
		var codigo = document.getElementById("CODIGOPAC");
		var topo = (screen.height - 470) / 2;
		var esquerda = (screen.width - 780) / 2;
		codigo.focus();
		codigo.select();
		window.open("/atendimento/consulta/PAC/pac.asp", "Consulta", "width=780,height=470,top=" + topo + ",left=" + esquerda);
	}
	</script>)js"_s;

// The connection object the save script's insert runs on, by the connection routine.
QString conexaoDaRotina(const QString &rotina)
{
    // The insert runs on an ADODB.Command, which needs a connection object, whereas the other
    // statements just call the routine. Names are compared with case, and one not listed here gets
    // strConexao.
    static const QList<std::pair<QString, QString>> objetos = {{u"openfin"_s, u"strConexaoFinanceiro"_s},
                                                               {u"openpatrim"_s, u"strConexaoPatrim"_s},
                                                               {u"openSGRH"_s, u"strConexaoSGRH"_s},
                                                               {u"opencontabil"_s, u"strConexaoContabil"_s}};
    for (const auto &[nome, objeto] : objetos) {
        if (nome == rotina)
            return objeto;
    }
    return u"strConexao"_s;
}

// The posted value of a field as the save script stores it; empty values are Null.
QStringList valorDoCampo(const model::Field &campo)
{
    // Gives two script lines. For a plain field X they are v_X = Request.Form("X") and If Trim(v_X
    // & "") = "" Then v_X = Null Else v_X = PreparaDados(v_X). A field with a source table is
    // posted under its name with cp in front.
    const QString variavel = u"v_"_s + campo.campo;
    const QString postado = campo.tabelaOrigem.isEmpty() ? campo.campo : u"cp"_s + campo.campo;
    QString preenchido;
    // A source table outranks the type, so such a field goes through PreparaDados even if its type
    // is "date". With tipoCampo R the text stays as posted and the line gets no Else. A time of
    // 14:30 in a "timestamp-time" field becomes 30.12.1899 14:30, the day zero of OLE dates.
    if (!campo.tabelaOrigem.isEmpty())
        preenchido = u"PreparaDados(%1)"_s.arg(variavel);
    else if (campo.tipoCampo == u"R"_s)
        preenchido = QString();
    else if (campo.tipo == u"timestamp-time"_s)
        preenchido = u"\"30.12.1899 \" & %1"_s.arg(variavel);
    else if (campo.tipo == u"date"_s)
        preenchido = u"ConverterDataBanco(%1)"_s.arg(variavel);
    else
        preenchido = u"PreparaDados(%1)"_s.arg(variavel);
    QString linha = u"If Trim(%1 & \"\") = \"\" Then %1 = Null"_s.arg(variavel);
    if (!preenchido.isEmpty())
        linha += u" Else %1 = %2"_s.arg(variavel, preenchido);
    return {u"%1 = Request.Form(%2)"_s.arg(variavel, vb(postado)), linha};
}

// One statement of the save script: its columns (or assignments) and the VBScript values bound, in order.
struct Comando
{
    // Both lists grow together through adiciona, so the value at an index belongs to the column at
    // that index.
    QStringList colunas;
    QStringList valores;

    void adiciona(const QString &coluna, const QString &valor)
    {
        colunas << coluna;
        valores << valor;
    }
};

} // namespace

int NumCamposLinha(GenerationContext &context, int linha)
{
    // PAGINA and TABELA come from the row on which Campos stands, so the cursor must be on a row
    // of the wanted table before the call.
    repository::Dados &dados = context.dados;
    db::Dataset query(dados.BancoProjeto, &dados.TransBancoProjeto);
    query.selectSql().setLines({u"SELECT COUNT(*) AS QUANTIDADE FROM CAMPOS"_s,
                                u"WHERE PROJETO = :PROJETO AND PAGINA = :PAGINA AND TABELA = :TABELA AND LINHA = :LINHA"_s});
    query.param(u"PROJETO"_s).setValue(dados.Projeto.fieldByName(u"PROJETO"_s).value());
    query.param(u"PAGINA"_s).setValue(dados.Campos.fieldByName(u"PAGINA"_s).value());
    query.param(u"TABELA"_s).setValue(dados.Campos.fieldByName(u"TABELA"_s).value());
    query.param(u"LINHA"_s).setValue(linha);
    query.open();
    return query.fieldByName(u"QUANTIDADE"_s).asInteger();
}

void GeraTelaASP(GenerationContext &context)
{
    const QString arquivo = texto(context.dados.Paginas, u"NOMEARQUIVO"_s) + u"_tela.asp"_s;
    const std::optional<Desenho> lido = leDesenho(context, arquivo, true);
    if (!lido)
        return;
    const Desenho &d = *lido;
    const bool pesquisa = std::any_of(d.campos.begin(), d.campos.end(),
                                      [](const model::Field &c) { return c.pesquisa == voc::Sim; });
    // A field that is no column of the table would make the whole SELECT fail. It is left out here
    // but keeps its place on the page.
    QStringList colunas = {d.chave.campo};
    for (const model::Field &campo : d.campos) {
        if (d.origem.has(campo.campo))
            colunas << campo.campo;
    }
    LineBuffer pagina;
    pagina << QString() << u"<!DOCTYPE html>"_s << u"<html lang=\"pt\">"_s << u"<head>"_s
           << Tab + u"<title>"_s + html(d.titulo) + u"</title>"_s << Tab + u"<!-- #INCLUDE virtual=\"lib/css.asp\" -->"_s;
    if (pesquisa)
        pagina << Tab + u"<!-- #INCLUDE virtual=\"atendimento/ajax.js\" -->"_s << BuscaDePaciente;
    // atitude is the key given in the page's address; without one it becomes "0", which the form
    // below takes as a new record.
    pagina << u"</head>"_s << u"<body>"_s << u"<!-- #INCLUDE virtual=\"common.asp\" -->"_s << Tab + u"<%"_s
           << rotinaNumeroInteiro() << Tab + u"NomeTabela = "_s + vb(d.tabelaPadrao)
           << Tab + u"chavePrimaria = "_s + vb(d.chave.campo) << Tab + u"titulo = "_s + vb(d.titulo)
           << Tab + u"Acesso = "_s + vb(d.acesso) << Tab + u"retorno = "_s + vb(d.nomeArquivo + u".asp"_s)
           << Tab + u"atitude = Request.QueryString(chavePrimaria)"_s
           << Tab + u"If Trim(atitude & \"\") = \"\" Then atitude = \"0\""_s;
    // A numeric key that is no whole number ends the response before any SQL runs. A text key has
    // no such form to check and is simply bound.
    if (!d.chaveDeTexto)
        pagina << Tab + u"If Not NumeroInteiro(atitude) Then"_s
               << tabs(2) + u"Response.Write \"Registro inválido.\""_s << tabs(2) + u"Response.End"_s
               << Tab + u"End If"_s;
    // The value for the ? is handed over before the connection routine is called. Tabela, filled
    // by that call, is what the CampoPuro calls and the hidden key read.
    pagina << Tab + u"SQL = "_s + vb(u"SELECT %1 FROM %2 WHERE %3 = ?"_s.arg(colunas.join(u", "_s), d.tabela, d.chave.campo))
           << Tab + u"AdicionaParametro atitude"_s << Tab + d.conexao + u" Tabela, SQL"_s << Tab + u"%>"_s << QString()
           << Tab + u"<!-- #INCLUDE virtual=\"menuhorizontal.asp\" -->"_s << Tab + u"<div class=\"container\">"_s
           << tabs(2) + u"<form name=\"<%=NomeTabela%>\" action=\""_s + html(d.nomeArquivo + u"_dados.asp"_s)
                  + u"\" method=\"post\">"_s
           << tabs(3) + u"<!-- #INCLUDE virtual=\"atendimento/topotela1.asp\" -->"_s;
    const QString chaveOculta = u"<input type=\"hidden\" name=\"%1\"%2 value=\"<%=ToHTML(Tabela(chavePrimaria))%>\">"_s;
    // A new record with a text key needs a field to type it in, while an existing one carries its
    // key hidden, for the WHERE of the update. A numeric key is never asked for, because the
    // INSERT brings its own value.
    if (d.chaveDeTexto) {
        pagina << tabs(3) + u"<%If atitude = \"0\" Then%>"_s << tabs(3) + u"<div class=\"row\">"_s
               << tabs(4) + u"<div class=\"col-md-12\">"_s
               << tabs(5) + chamadaCampoPuro(u"TEXTO"_s, {vb(d.chave.campo), vb(d.chave.titulo), tamanho(d.chave),
                                                           vb(d.chave.obrigatorio)})
               << tabs(4) + u"</div>"_s << tabs(3) + u"</div>"_s << tabs(3) + u"<%Else%>"_s
               << tabs(3) + chaveOculta.arg(d.chave.campo, QString()) << tabs(3) + u"<%End If%>"_s;
    } else {
        pagina << tabs(3) + u"<%If atitude <> \"0\" Then%>"_s
               << tabs(3) + chaveOculta.arg(d.chave.campo, u" maxlength=\"6\" size=\"6\""_s) << tabs(3) + u"<%End If%>"_s;
    }
    // NumCamposLinha, called from the layout, reads the page and table from the current row of
    // Campos.
    context.dados.Campos.first();
    LayoutDosCampos(context, d, pagina).escreve();
    pagina << tabs(2) + u"</form>"_s << d.fimDePagina << Tab + u"</div>"_s
           << Tab + u"<!-- #INCLUDE virtual=\"rodape.asp\" -->"_s << u"</body>"_s << u"</html>"_s;
    gravaPeloMemo(context, context.Memoasp, arquivo, pagina);
    criarArquivos(context);
}

void criarArquivos(GenerationContext &context)
{
    const QString arquivo = texto(context.dados.Paginas, u"NOMEARQUIVO"_s) + u"_dados.asp"_s;
    const std::optional<Desenho> lido = leDesenho(context, arquivo, false);
    if (!lido)
        return;
    const Desenho &d = *lido;
    // A VERSAO2 field in the design shifts the numbering of the stamps. With it, inserts fill
    // VERSAO1 and IP1 and updates VERSAO2 and IP2; without it, inserts fill VERSAO and IP and
    // updates VERSAO1 and IP1.
    const bool versao2 = std::any_of(d.campos.begin(), d.campos.end(), [](const model::Field &c) {
        return c.campo.compare(u"VERSAO2"_s, Qt::CaseInsensitive) == 0;
    });
    const QList<std::pair<QString, QString>> carimboDaInclusao = {
        {u"USER1"_s, u"usuario"_s}, {u"DATAUSER1"_s, u"timestamp"_s},
        {versao2 ? u"VERSAO1"_s : u"VERSAO"_s, u"versao"_s}, {versao2 ? u"IP1"_s : u"IP"_s, u"ip"_s}};
    const QList<std::pair<QString, QString>> carimboDaAlteracao = {
        {u"USER2"_s, u"usuario"_s}, {u"DATAUSER2"_s, u"timestamp"_s},
        {versao2 ? u"VERSAO2"_s : u"VERSAO1"_s, u"versao"_s}, {versao2 ? u"IP2"_s : u"IP1"_s, u"ip"_s}};
    // The fields a statement writes: writable columns the stamps leave alone.
    const auto gravados = [&d](const QList<std::pair<QString, QString>> &carimbo) {
        // Fields come first and stamps after them. A field named like a stamp of this statement is
        // skipped, since the column would otherwise be listed twice; the comparison ignores case.
        // Stamps whose column the table lacks are dropped.
        Comando comando;
        for (const model::Field &campo : d.campos) {
            const bool carimbado = std::any_of(carimbo.begin(), carimbo.end(), [&campo](const auto &c) {
                return c.first.compare(campo.campo, Qt::CaseInsensitive) == 0;
            });
            if (campo.leitura != voc::Sim && d.origem.writable(campo.campo) && !carimbado)
                comando.adiciona(campo.campo, u"v_"_s + campo.campo);
        }
        for (const auto &[coluna, valor] : carimbo) {
            if (d.origem.has(coluna))
                comando.adiciona(coluna, valor);
        }
        return comando;
    };
    Comando inclusao;
    // The key leads the list: a text key with the posted value, a numeric one with this fixed
    // number.
    inclusao.adiciona(d.chave.campo, d.chaveDeTexto ? u"v_"_s + d.chave.campo : u"9999999"_s);
    const Comando gravadosNaInclusao = gravados(carimboDaInclusao);
    inclusao.colunas += gravadosNaInclusao.colunas;
    inclusao.valores += gravadosNaInclusao.valores;
    Comando alteracao = gravados(carimboDaAlteracao);
    // An UPDATE with nothing after SET is not valid SQL. A table with no field to write but a
    // stamp column still passes, as the stamps count too.
    if (alteracao.colunas.isEmpty()) {
        context.mensagem(refusals::fileNotWritten(arquivo, NadaAGravar));
        return;
    }
    QStringList atribuicoes;
    for (const QString &coluna : alteracao.colunas)
        atribuicoes << coluna + u" = ?"_s;
    // Has no column beside it: it fills the ? of the WHERE, which comes after all assignments.
    // With fields NOME and IDADE and a USER2 column, the values are v_NOME, v_IDADE, usuario,
    // chave.
    alteracao.valores << u"chave"_s;
    QStringList marcas;
    for (qsizetype i = 0; i < inclusao.colunas.size(); ++i)
        marcas << u"?"_s;

    LineBuffer script;
    // usuario, versao and ip are the names that the stamps put into the value arrays, so they have
    // to be set before either array is built.
    script << u"<!DOCTYPE html>"_s << u"<html>"_s << u"<head>"_s << u"<!-- #INCLUDE virtual=\"lib/css.asp\" -->"_s
           << u"<!-- #INCLUDE virtual=\"lib/alertify.asp\" -->"_s << u"</head>"_s << u"<body>"_s << u"<%"_s
           << u"If Session(\"logado\") <> \"SIM\" Then Response.Redirect \"/falhaautenticacao.asp\""_s << u"%>"_s
           << u"<!-- #INCLUDE virtual=\"common.asp\" -->"_s << u"<div id=\"container\">"_s << u"<br><br><br>"_s
           << u"<center><img src=\""_s + html(context.enderecoFiguras + u"save.gif"_s) + u"\" width=\"256\" height=\"256\" alt=\"\">"_s
           << u"<h2>Gravando Dados</h2></center>"_s << u"<%"_s << rotinaNumeroInteiro()
           << u"Retorno = "_s + vb(d.nomeArquivo + u".asp"_s) << carimboDeTempo()
           << u"usuario = Session(\"USUARIO\")"_s << u"versao = Session(\"VERSAO\")"_s << u"ip = Session(\"IP\")"_s;
    // Only the INSERT uses this variable; the update branch reads the posted key into chave.
    if (d.chaveDeTexto)
        script << u"v_%1 = PreparaDados(Request.Form(%2))"_s.arg(d.chave.campo, vb(d.chave.campo));
    // Runs over all fields, also those that neither statement writes, so every v_ name in the
    // arrays has been set.
    for (const model::Field &campo : d.campos)
        script << valorDoCampo(campo).join(u'\n');
    // The size of each parameter is the length plus one because ADO refuses a varchar parameter of
    // size 0: Null or empty text gives 1, "ANA" gives 4.
    script << u"If Request.Form(\"OPCAO\") = \"0\" Then"_s
           << u"  Sql = "_s + vb(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(d.tabelaPadrao, inclusao.colunas.join(u", "_s),
                                                                         marcas.join(u", "_s)))
           << u"  valores = Array(%1)"_s.arg(inclusao.valores.join(u", "_s))
           << u"  Set cmdInclusao = Server.CreateObject(\"ADODB.Command\")"_s
           << u"  Set cmdInclusao.ActiveConnection = "_s + conexaoDaRotina(d.conexao) << u"  cmdInclusao.CommandText = Sql"_s
           << u"  For i = 0 To UBound(valores)"_s
           << u"    cmdInclusao.Parameters.Append cmdInclusao.CreateParameter(\"p\" & i, adVarChar, adParamInput, "
              "Len(valores(i) & \"\") + 1, valores(i))"_s
           << u"  Next"_s << u"  cmdInclusao.Execute"_s << u"Else"_s
           << u"  chave = Trim(Request.Form(%1) & \"\")"_s.arg(vb(d.chave.campo));
    // The posted key is checked again, because a form post need not come from the page that
    // checked it.
    if (!d.chaveDeTexto)
        script << u"  If Not NumeroInteiro(chave) Then"_s << u"    Response.Write \"Registro inválido.\""_s
               << u"    Response.End"_s << u"  End If"_s;
    // AdicionaParametro is called in the order of the markers, the key last, and before the
    // connection routine receives the SQL.
    script << u"  Sql = "_s
            + vb(u"UPDATE %1 SET %2 WHERE %3 = ?"_s.arg(d.tabelaPadrao, atribuicoes.join(u", "_s), d.chave.campo))
           << u"  valores = Array(%1)"_s.arg(alteracao.valores.join(u", "_s)) << u"  For i = 0 To UBound(valores)"_s
           << u"    AdicionaParametro valores(i)"_s << u"  Next"_s << u"  "_s + d.conexao + u" alteracao, Sql"_s
           << u"end if%>"_s << u"<!-- #INCLUDE virtual=\"lib/msg_gravar.asp\" -->"_s
           << u"<!-- #INCLUDE virtual=\"rodape.asp\" -->"_s << u"</div>"_s << u"</body>"_s << u"</html>"_s;
    gravaNoProjeto(context, arquivo, script);
}

} // namespace pelmora::generation::asp
