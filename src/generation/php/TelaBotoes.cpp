/*
 * Reads a page's extra buttons and the catalog of event functions once, then writes the buttons'
 * PHP and HTML, the script tags and the JavaScript files the tags point to. le() fills the object
 * and the other methods work from that copy, without going back to the two datasets. The tags and
 * the files come from the same walk over the fields' events and the same lookup by call text, so
 * both must keep the same file naming.
 */
#include "generation/php/TelaBotoes.h"

#include "generation/php/Cdn.h"
#include "generation/php/TelaDetalhesModelo.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/OutputFolder.h"
#include "generation/support/PageFile.h"
#include "generation/support/SourceText.h"
#include "repository/Dados.h"

#include <QDir>
#include <QFileInfo>

#include <set>

namespace pelmora::generation::php::tela {

using namespace Qt::StringLiterals;

namespace {

// Opens the dataset if needed and leaves it at its end. The values are given by position, so their
// order must match the members of BotaoTela.
QList<BotaoTela> leBotoes(db::Dataset &b)
{
    if (!b.isActive())
        b.open();
    QList<BotaoTela> botoes;
    for (b.first(); !b.eof(); b.next())
        botoes += BotaoTela {texto(b, u"ID"_s), texto(b, u"TITULO"_s), texto(b, u"LEGENDA"_s), texto(b, u"LINK"_s),
                             texto(b, u"LOGO"_s)};
    return botoes;
}

QHash<QString, FuncaoPadrao> leCatalogo(db::Dataset &f)
{
    if (!f.isActive())
        f.open();
    QHash<QString, FuncaoPadrao> catalogo;
    for (f.first(); !f.eof(); f.next()) {
        const QString chamada = texto(f, u"CHAMADA"_s);
        // insert() would replace an earlier entry, so this test makes the first row win when a
        // call text is repeated.
        if (!catalogo.contains(chamada))
            catalogo.insert(chamada, {texto(f, u"ARQUIVO"_s), texto(f, u"FUNCAO"_s)});
    }
    return catalogo;
}

// One call of a catalog function from a field's event: the call text and a field that makes it.
struct Chamada
{
    QString texto;
    QString campo;
};

// The calls of a table's marked fields: each distinct combination of event texts once, its texts in
// the page's event order.
QList<Chamada> chamadasDaTabela(const model::Table &tabela)
{
    // Whole combinations are compared, not single texts: fields with (A, B), (A, B) and (A, C)
    // give A, B, A, C, the first two under the first field's name.
    std::set<model::Eventos> vistos;
    QList<Chamada> chamadas;
    for (const model::Field &campo : tabela.campos) {
        // The insert stands last so that an unmarked field does not use up a combination that a
        // later marked field also has.
        if (!campo.marcado1 || !campo.temEvento() || !vistos.insert(campo.eventos).second)
            continue;
        for (const QString &evento : campo.eventos) {
            if (!evento.trimmed().isEmpty())
                chamadas += Chamada {evento, campo.campo};
        }
    }
    return chamadas;
}

QString atributosDoBotao(const BotaoTela &b)
{
    return u"class=\"btn btn-warning\" type=\"button\" name=\"button%1\" id=\"button%1\""_s.arg(htmlEscaped(b.id));
}

// A map or messaging button per row of the record: the anchor's address is built by the page.
void botaoDoRegistro(LineBuffer &texto, const BotaoTela &b, const QString &endereco)
{
    // Expects $pdo, $SQL and $atitude to be set by the page already. `endereco` is a PHP
    // expression that may read $reg; it is evaluated for each record and its result escaped for
    // the attribute.
    texto << u"$stmt1 = $pdo->prepare($SQL);"_s << u"$stmt1->execute([$atitude]);"_s
            << u"$tabela1 = $stmt1->fetchAll();"_s << u"foreach ($tabela1 as $reg) {"_s << u"?>"_s
            << u"<button %1 title=\"%2\"><a href=\"<?php echo htmlspecialchars(%3, ENT_QUOTES); ?>\">%4</a></button>"_s
                   .arg(atributosDoBotao(b), htmlEscaped(b.legenda), endereco, htmlEscaped(b.titulo))
            << u"<?php"_s << u"}"_s;
}

} // namespace

BotoesDaTela BotoesDaTela::le(repository::Dados &dados)
{
    BotoesDaTela lidos;
    lidos.m_catalogo = leCatalogo(dados.FuncoesPadroes);
    lidos.m_botoes = leBotoes(dados.Botao);
    return lidos;
}

// Every branch starts and ends inside a PHP block, so the caller can go on writing PHP. The titles
// MAPA and WHATSAPP are tested first and decide the button whatever its link says.
void BotoesDaTela::botoes(LineBuffer &texto, const QString &registroNaUrl) const
{
    const QString numeroDoRegistro = u"?atitude="_s + registroNaUrl;
    for (const BotaoTela &b : m_botoes) {
        const QString titulo = b.titulo.trimmed().toUpper();
        if (titulo == u"MAPA"_s) {
            botaoDoRegistro(texto, b, u"'https://www.google.com/maps/place/' . urlencode(($reg['ENDERECO'] ?? '') . ' ' . "
                               "($reg['NUMERO'] ?? '') . ' ' . ($reg['BAIRRO'] ?? '') . ' ' . ($reg['CIDADE'] ?? ''))"_s);
        } else if (titulo == u"WHATSAPP"_s) {
            botaoDoRegistro(texto, b, u"'/whatsapp.php?celular=' . urlencode((string) ($reg['CELULAR'] ?? ''))"_s);
        } else if (b.link.left(7).toUpper() == u"ONCLICK"_s) {
            // Reduces the link to the bare script: onclick="abre(1)" loses its first 7 characters,
            // then the equals sign, then the matching quotes, leaving abre(1). The size test keeps
            // a lone quote from counting as a pair.
            QString acao = b.link.mid(7).trimmed();
            if (acao.startsWith(u'='))
                acao = acao.mid(1).trimmed();
            if (acao.size() >= 2 && (acao.startsWith(u'"') || acao.startsWith(u'\'')) && acao.endsWith(acao.front()))
                acao = acao.mid(1, acao.size() - 2);
            const QString conteudo = (b.logo.isEmpty() ? QString() : htmlEscaped(b.logo) + u' ') + htmlEscaped(b.titulo);
            texto << u"?>"_s
                    << u"<button %1 onclick=\"%2\">%3</button>"_s.arg(atributosDoBotao(b), htmlEscaped(acao), conteudo)
                    << u"<?php"_s;
        } else {
            // The record number is added just when the link has no query of its own: pedido.php
            // gets ?atitude=, pedido.php?x=1 stays as it is. `registroNaUrl` goes in unescaped, so
            // the caller must pass text ready for an href.
            const QString link = htmlEscaped(b.link) + (b.link.contains(u'?') ? QString() : numeroDoRegistro);
            texto << u"?>"_s
                    << u"<a href=\"%1\"><button %2 title=\"%3\">%4</button></a>"_s.arg(
                           link, atributosDoBotao(b), htmlEscaped(b.legenda), htmlEscaped(b.titulo))
                    << u"<?php"_s;
        }
    }
}

void BotoesDaTela::scriptsDosEventos(LineBuffer &texto, const QList<model::Table> &tabelas) const
{
    for (const model::Table &tabela : tabelas) {
        for (const Chamada &chamada : chamadasDaTabela(tabela)) {
            // A call missing from the catalog gets no tag and no message here;
            // gravaFuncoesDosEventos() is the one that reports it.
            const auto funcao = m_catalogo.constFind(chamada.texto);
            if (funcao != m_catalogo.constEnd())
                texto << u"<script type=\"text/javascript\" charset=\"UTF-8\" src=\"/javascript/%1\"></script>"_s.arg(
                    htmlEscaped(funcao->arquivo.toLower()));
        }
    }
}

void BotoesDaTela::scriptsDeSelecao(LineBuffer &texto, const QList<model::Table> &tabelas)
{
    for (const model::Table &tabela : tabelas) {
        // A table gets one block however many selection boxes it has.
        if (tabela.temCampo([](const model::Field &c) { return caixaDeSelecao(c.tipo); }))
            texto << u"<!-- Bootstrap JS -->"_s << u"<!-- Bootstrap Select JS -->"_s << cdn::BootstrapSelect;
    }
}

void BotoesDaTela::gravaFuncoesDosEventos(GenerationContext &context, const QList<model::Table> &tabelas) const
{
    const OutputFolder output(texto(context.dados.Projeto, u"CAMINHO"_s));
    for (const model::Table &tabela : tabelas) {
        for (const Chamada &chamada : chamadasDaTabela(tabela)) {
            const auto funcao = m_catalogo.constFind(chamada.texto);
            // An unknown call is reported with its field and skipped, so the remaining functions
            // are still written.
            if (funcao == m_catalogo.constEnd()) {
                context.mensagem(u"Não encontrei função "_s + chamada.texto + u" a ser utilizada pelo campo "_s
                                 + chamada.campo + u" favor verificar"_s);
                continue;
            }
            // Lower case has to match the src that scriptsDosEventos() writes, since a server with
            // case-sensitive file names would not find the script otherwise.
            const QString path = output.below({u"javascript"_s, funcao->arquivo}, LetterCase::Lower);
            // The list page, which makes the folder, may have been refused.
            QDir().mkpath(QFileInfo(path).path());
            saveLines(path, passaPeloMemo(context, LineBuffer::fromText(funcao->funcao)), FileEncoding::Utf8WithBom);
        }
    }
}

} // namespace pelmora::generation::php::tela
