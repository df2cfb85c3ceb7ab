/*
 * Writes the ASP include that draws one form field, chosen by the settings of the current field
 * row. The row is first copied into a plain struct, from which the helpers append markup to a line
 * buffer. Names that will stand unquoted in SQL or script are checked before anything is saved, so
 * a refusal leaves no file behind. The generated script expects the including page to supply the
 * recordset rs, the mode atitude and the ToHTML function; atitude "0" means a new record, and any
 * other value shows the stored one.
 */
#include "generation/asp/BibliotecaCampo.h"

#include "db/Dataset.h"
#include "generation/asp/AspText.h"
#include "generation/model/PageModel.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/Refusals.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"

namespace pelmora::generation::asp {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;

namespace {

// The field row's settings the library is made from.
struct Campo
{
    QString tabela, campo, titulo, tipoCampo, tipo, valorPopup, origem, chave, listar, conexao;
    int tamanho;
    bool obrigatorio, pesquisa, checkbox;

    // The leading blank lets the markup put this directly after the previous attribute.
    QString requerido() const { return obrigatorio ? u" required"_s : QString(); }
    QString valor() const { return u"rs(%1)"_s.arg(vb(campo)); }
    // The record's value in update mode, as HTML.
    QString valorEmEdicao() const
    {
        // Joining with "" turns a Null column into an empty text before ToHTML receives it.
        return u"<% If atitude <> \"0\" Then Response.Write ToHTML(%1 & \"\") %>"_s.arg(valor());
    }
    QStringList opcoes() const { return LineBuffer::fromText(valorPopup).lines(); }
};

// The field row Campos stands on: the library is written for one field.
Campo leCampo(GenerationContext &context)
{
    // The page row supplies the table and the connection routine, the field row the rest. A length
    // that is not a number becomes 0. The returned list is positional, so its order must follow
    // the order of Campo's members.
    const model::Field f = model::readField(context.dados.Campos);
    QString conexao = texto(context.dados.Paginas, u"CONEXAOASP"_s).trimmed();
    if (conexao.isEmpty())
        conexao = voc::ConexaoAspPadrao;
    return {texto(context.dados.Paginas, u"TABELAPADRAO"_s).trimmed(),
            f.campo.trimmed(),
            f.titulo,
            f.tipoCampo,
            f.tipo,
            f.valorPopup,
            f.tabelaOrigem.trimmed(),
            f.campoChave.trimmed(),
            f.mostrarCampo.trimmed(),
            conexao,
            f.tamanho.toInt(),
            f.obrigatorio == u"S"_s,
            f.pesquisa == u"S"_s,
            f.checkBox == u"S"_s};
}

// A date as the date input takes it, year-month-day.
QString dataIso(const QString &valor)
{
    // Each %1 receives the same expression, so it is evaluated three times. 5 March 2024 gives
    // 2024-03-05.
    return u"Year(%1) & \"-\" & Right(\"0\" & Month(%1), 2) & \"-\" & Right(\"0\" & Day(%1), 2)"_s.arg(valor);
}

void radios(const Campo &c, LineBuffer &saida)
{
    const QStringList opcoes = c.opcoes();
    saida << u"<%"_s;
    // Each option gets two script variables: the full line as its label and its first tamanho
    // characters as the submitted value. With a length of 1, "Sim" is shown and "S" is sent. The
    // same cut value is compared with the record to mark the checked button.
    for (qsizetype n = 0; n < opcoes.size(); ++n)
        saida << u"cOpcao%1 = %2"_s.arg(n + 1).arg(vb(opcoes.at(n)))
              << u"ccOpcao%1 = %2"_s.arg(n + 1).arg(vb(opcoes.at(n).left(c.tamanho)));
    saida << u"%>"_s << u"<fieldset>"_s << u"<legend>%1</legend>"_s.arg(html(c.titulo));
    for (qsizetype n = 0; n < opcoes.size(); ++n)
        saida << u"<input type=\"radio\" name=\"%1\" value=\"<%= ToHTML(ccOpcao%2) %>\"<% If atitude <> \"0\" Then "
                 "If CStr(%3 & \"\") = ccOpcao%2 Then Response.Write \" checked\" %>%4> <%= ToHTML(cOpcao%2) %>"_s
                     .arg(c.campo)
                     .arg(n + 1)
                     .arg(c.valor(), c.requerido());
    saida << u"</fieldset>"_s;
}

void listaDeOpcoes(const Campo &c, LineBuffer &saida)
{
    const QStringList opcoes = c.opcoes();
    saida << u"<select name=\"%1\" id=\"%1\"%2>"_s.arg(c.campo, c.requerido());
    for (qsizetype n = 0; n < opcoes.size(); ++n)
        saida << u"<option value=\"%1\"<% If atitude <> \"0\" Then If CStr(%2 & \"\") = \"%3\" Then Response.Write "
                 "\" selected\" %>>%4</option>"_s.arg(html(opcoes.at(n).left(c.tamanho)), c.valor())
                     .arg(n + 1)
                     .arg(html(opcoes.at(n)));
    saida << u"</select>"_s;
}

void listaDaTabela(const Campo &c, LineBuffer &saida)
{
    // The field's name is part of each variable declared here, so that the libraries of several
    // fields can be included in one page without declaring a name twice.
    const QString rs = u"rsLista"_s + c.campo;
    const QString uf = u"sUF"_s + c.campo;
    saida << u"<%"_s << u"cCampoOrigem = %1"_s.arg(vb(c.chave)) << u"cTabela = %1"_s.arg(vb(c.origem))
          << u"cListar = %1"_s.arg(vb(c.listar)) << u"%>"_s
          << u"<select name=\"%1\" id=\"%1\"%2>"_s.arg(c.campo, c.requerido());
    // An optional field starts with an empty choice, so that it can be left unset.
    if (!c.obrigatorio)
        saida << u"<option value=\"\"></option>"_s;
    saida << u"<%"_s << u"Dim %1, %2, %3"_s.arg(rs, uf, u"rsEmpresa"_s + c.campo) << u"%1 = \"\""_s.arg(uf);
    // For the table CADUF a new record starts with the UF of a row of EMPRESAS preselected. With
    // other tables the variable stays empty.
    if (c.origem.compare(u"CADUF"_s, Qt::CaseInsensitive) == 0)
        saida << u"If atitude = \"0\" Then"_s << u"  %1 rsEmpresa%2, \"SELECT FIRST 1 UF FROM EMPRESAS\""_s.arg(c.conexao, c.campo)
              << u"  If Not rsEmpresa%1.EOF Then %2 = rsEmpresa%1(0) & \"\""_s.arg(c.campo, uf)
              << u"  rsEmpresa%1.Close"_s.arg(c.campo) << u"End If"_s;
    // When editing, the record's value becomes the one to preselect. The query returns the key
    // first and the shown column second, so ORDER BY 2 sorts by what the user reads. The
    // connection routine is called by name as a VBScript Sub, with the recordset variable and the
    // SQL as its arguments.
    saida << u"If atitude <> \"0\" Then %1 = %2 & \"\""_s.arg(uf, c.valor())
          << u"%1 %2, %3"_s.arg(c.conexao, rs, vb(u"SELECT %1, %2 FROM %3 ORDER BY 2"_s.arg(c.chave, c.listar, c.origem)))
          << u"Do While Not %1.EOF"_s.arg(rs)
          << u"  Response.Write \"<option value=\"\"\" & ToHTML(%1(0) & \"\") & \"\"\"\""_s.arg(rs)
          << u"  If CStr(%1(0) & \"\") = %2 Then Response.Write \" selected\""_s.arg(rs, uf)
          << u"  Response.Write \">\" & ToHTML(%1(1) & \"\") & \"</option>\""_s.arg(rs) << u"  %1.MoveNext"_s.arg(rs)
          << u"Loop"_s << u"%1.Close"_s.arg(rs) << u"%>"_s << u"</select>"_s;
}

// The library of a CODIGOCPS search field: the name of the patient its record is linked to.
LineBuffer paciente(const Campo &c)
{
    // The "?" takes the value given to AdicionaParametro, which the generated script therefore
    // calls just before it runs the query. For a new record, or when no row matches, the name
    // stays empty.
    const QString sql = u"SELECT PACIENTE.A_NOME FROM PACIENTE JOIN %1 ON %1.CODIGOPAC = PACIENTE.CODIGOPAC "
                        "WHERE %1.%2 = ?"_s.arg(c.origem, c.campo);
    LineBuffer saida;
    saida << u"<%"_s << u"Dim rsPaciente%1, sPaciente%1"_s.arg(c.campo) << u"sPaciente%1 = \"\""_s.arg(c.campo)
          << u"If atitude <> \"0\" Then"_s << u"  AdicionaParametro %1"_s.arg(c.valor())
          << u"  %1 rsPaciente%2, %3"_s.arg(c.conexao, c.campo, vb(sql))
          << u"  If Not rsPaciente%1.EOF Then sPaciente%1 = rsPaciente%1(0) & \"\""_s.arg(c.campo)
          << u"  rsPaciente%1.Close"_s.arg(c.campo) << u"End If"_s << u"%>"_s
          << u"<input type=\"exibirdados\" name=\"P%1\" readonly value=\"<%= ToHTML(sPaciente%1) %>\">"_s.arg(c.campo);
    return saida;
}

QString tipoIndefinido(const QString &campo)
{
    return u"Campo "_s + campo + u" sem definição de Tipo"_s;
}

} // namespace

QString pastaLibFaltando()
{
    return u"Informe em config.ini, seção [main], a pasta das bibliotecas dos campos (pastalib)."_s;
}

void criarlib(GenerationContext &context)
{
    const QString &pasta = context.pastaLib;
    if (pasta.isEmpty()) {
        context.mensagem(pastaLibFaltando());
        return;
    }
    const Campo c = leCampo(context);
    const QString arquivo = c.tabela + u'_' + c.campo + u".asp"_s;
    // A search field does not count as having a source table. A type C field with both fixed
    // options and a source table thus lists the table, but when it is also a search field it lists
    // the fixed options.
    const bool tabelaDeOrigem = !c.origem.isEmpty() && !c.pesquisa;
    const bool lista = c.tipoCampo == u"C"_s && !c.valorPopup.isEmpty() && !tabelaDeOrigem;
    const bool listaDaOrigem = c.tipoCampo == u"C"_s && tabelaDeOrigem;
    const bool pacienteVinculado = c.pesquisa && c.campo == u"CODIGOCPS"_s;
    QStringList recusados;
    // These names stand unquoted in the generated code or form the file name, so they are checked
    // for all field types. The source table, key and shown column are added only in the cases
    // whose SQL uses them; otherwise an unused bad name would block the file.
    for (const QString &nome : {c.tabela, c.campo, c.conexao})
        anotaSeRecusado(recusados, nome);
    if (listaDaOrigem || pacienteVinculado)
        anotaSeRecusado(recusados, c.origem);
    if (listaDaOrigem) {
        anotaSeRecusado(recusados, c.chave);
        anotaSeRecusado(recusados, c.listar);
    }
    if (recusa(context, arquivo, recusados))
        return;

    const auto salva = [&pasta](const QString &nome, const LineBuffer &linhas) {
        saveLines(pasta + u'/' + nome, linhas.lines(), FileEncoding::Ansi);
    };
    // The linked name is an extra file beside the field's own: for a table T, T_PCODIGOCPS.asp and
    // then T_CODIGOCPS.asp.
    if (pacienteVinculado)
        salva(c.tabela + u"_P"_s + c.campo + u".asp"_s, paciente(c));

    LineBuffer saida;
    saida << u"<%"_s << u"' %1: o campo %2 de %3"_s.arg(arquivo, c.campo, c.tabela) << u"cCampo = %1"_s.arg(vb(c.campo))
          << u"cDescricao = %1"_s.arg(vb(c.titulo)) << u"%>"_s;
    // The order of the tests decides when several settings apply. Radio buttons win over a source
    // table, and a memo field is tested before the leftover option texts, so its options are
    // ignored without a message.
    if (c.tipoCampo == u"R"_s) {
        radios(c, saida);
    } else if (lista) {
        listaDeOpcoes(c, saida);
    } else if (listaDaOrigem) {
        listaDaTabela(c, saida);
    } else if (c.tipoCampo == u"M"_s) {
        saida << u"<textarea name=\"%1\" id=\"%1\" class=\"estilotextarealan\"%2>%3</textarea>"_s.arg(
            c.campo, c.requerido(), c.valorEmEdicao());
    } else if (!c.valorPopup.isEmpty()) {
        // Reached when options are given for a type other than R, C or M. The message does not end
        // the command: the file is still saved, with only its header.
        context.mensagem(tipoIndefinido(c.campo));
    } else if (c.tipoCampo == u"I"_s || c.checkbox || tabelaDeOrigem) {
        // The header alone.
    } else if (c.tipo == u"date"_s || c.tipo == voc::TipoCampoData) {
        // A new record starts with the server's current date, and a stored Null leaves the input
        // empty.
        saida << u"<input type=\"date\" name=\"%1\" id=\"%1\" value=\"<%"_s.arg(c.campo)
              << u"If atitude = \"0\" Then"_s << u"  Response.Write "_s + dataIso(u"Date"_s)
              << u"ElseIf Not IsNull(%1) Then"_s.arg(c.valor()) << u"  Response.Write "_s + dataIso(c.valor())
              << u"End If"_s << u"%>\"%1>"_s.arg(c.requerido());
    } else {
        // The field's length serves both as the visible width and as the limit on typing.
        saida << u"<input type=\"text\" name=\"%1\" id=\"%1\" size=\"%2\" maxlength=\"%2\" value=\"%3\"%4>"_s.arg(
            c.campo, QString::number(c.tamanho), c.valorEmEdicao(), c.requerido());
    }
    salva(arquivo, saida);
}

} // namespace pelmora::generation::asp
