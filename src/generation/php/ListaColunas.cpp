/*
 * Turns a table's field rows into what a list page needs: select columns, joins, and a PHP
 * expression for each cell. leTabelaLista picks the key, passes the fields one by one to a Leitor
 * and then takes the result from fim, which completes the select list. A field can give no column,
 * its own column, a looked-up column from a joined table, or both. Names bound for SQL are checked
 * along the way, and refused ones are collected in the result for the caller to act on.
 */
#include "generation/php/ListaColunas.h"

#include "generation/model/PageModel.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/Refusals.h"
#include "generation/support/SourceText.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"

#include <QHash>
#include <QUrl>


namespace pelmora::generation::php {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;

namespace {

using model::Field;

// A VIRTUAL field row stands for no column of the table.
bool virtualNaTabela(const Field &c)
{
    return c.campo == voc::TipoCampoVirtual;
}

// Produces PHP source, not a value: the key NOME becomes $campo["NOME"], which is evaluated when
// the generated page runs.
QString valor(const QString &chave)
{
    return u"$campo[\"%1\"]"_s.arg(chave);
}

// The row's value as text for HTML.
QString escapado(const QString &chave)
{
    return u"htmlspecialchars(%1 ?? '', ENT_QUOTES )"_s.arg(valor(chave));
}

// A framework formatter's result as text for HTML.
QString formatado(const QString &funcao, const QString &chave)
{
    return u"htmlspecialchars((string) %1(%2), ENT_QUOTES)"_s.arg(funcao, valor(chave));
}

// HTML escaping comes first and PHP quoting second; the other way round would also escape the
// quotes that delimit the literal. The text A & B becomes 'A &amp; B'.
QString constante(const QString &text)
{
    return phpSingleQuoted(htmlEscaped(text));
}

// Encodes while the page is being generated, for values known now; the record key is encoded by
// the generated PHP, as it differs per row.
QString codificado(const QString &text)
{
    return QString::fromUtf8(QUrl::toPercentEncoding(text));
}

// Gathers the list's parts over one pass. The order is constructor, le for each field, then fim
// once: fim appends the joined columns and markers, so a second call would add them again.
class Leitor
{
public:
    Leitor(const model::Table &tabela, const QString &chave, const QString &tabelaPadrao)
        : m_tabelaPadrao(tabelaPadrao)
    {
        m_lista.nome = tabela.nome;
        m_lista.chave = chave;
        confere(m_lista.nome);
        // An empty key means the table has none, which is not a name to refuse.
        if (!chave.isEmpty())
            confere(chave);
    }

    void le(const Field &c)
    {
        // Two separate tests for virtual fields: this one looks at the type, while virtualNaTabela
        // looks at the column name. A field named VIRTUAL with another type stays out of the
        // select but can still show a constant column.
        const bool naTabela = c.marcado && !c.tipoEm({voc::TipoCampoVirtual, voc::TipoCampoInclude});
        if (naTabela && !virtualNaTabela(c)) {
            confere(c.campo);
            m_lista.selecao += u"A."_s + c.campo;
        }
        if (!naTabela || c.linha.toInt() >= 999 || c.campo == u"CAMPOHASH"_s)
            return;
        // Independent of the lookup test below: a hidden city code can still contribute the city's
        // name as a column.
        if (c.visivel != voc::Nao)
            m_lista.colunas += colunaPropria(c);
        if (c.tipoEm({voc::TipoCampoLista, voc::TipoCampoListaPac, voc::TipoCampoSelectPicker}))
            m_lista.colunas += colunaBuscada(c);
    }

    TabelaLista fim()
    {
        // The cells may need the key even when its field is not marked. With key ID and only NOME
        // marked, the select starts A.ID, A.NOME.
        if (!m_lista.chave.isEmpty() && !m_lista.selecao.contains(u"A."_s + m_lista.chave))
            m_lista.selecao.prepend(u"A."_s + m_lista.chave);
        m_lista.selecao += m_buscadas;
        // Walks a fixed list of names because QHash has no stable order, and the same page should
        // give the same output on each run.
        for (const QString &variavel : {u"$ativo"_s, u"$sexo"_s, u"$LeitoDisponivel"_s}) {
            if (m_marcadores.contains(variavel))
                m_lista.marcadores += Marcador {variavel, m_marcadores.value(variavel)};
        }
        return m_lista;
    }

private:
    void confere(const QString &nome)
    {
        anotaSeRecusado(m_lista.nomesRecusados, nome);
    }

    ColunaLista cabecalho(const Field &c) const
    {
        ColunaLista coluna;
        coluna.titulo = c.titulo;
        coluna.largura = c.dropdownCount.toInt();
        return coluna;
    }

    // Tries the cases from special to general: constant, picture, memo, shared formats, then
    // markers. celula and celulaDesenho are the cells for two statements and differ only for
    // pictures and markers.
    ColunaLista colunaPropria(const Field &c)
    {
        ColunaLista coluna = cabecalho(c);
        if (virtualNaTabela(c)) {
            // A column without data shows its default value, or its title when there is none.
            coluna.celula = coluna.celulaDesenho = constante(c.valorPadrao.isEmpty() ? c.titulo : c.valorPadrao);
            return coluna;
        }
        const QString &C = c.campo;
        coluna.colunaSql = u"A."_s + C;
        coluna.chaveLinha = C;
        if (c.figura()) {
            // A picture cell holds just a reference to /imagens.php, so there is no column to sort
            // or search by. An empty campoChave stands for the type BMP.
            coluna.colunaSql.clear();
            coluna.chaveLinha.clear();
            const QString tipo = codificado(c.campoChave.isEmpty() ? u"BMP"_s : c.campoChave);
            const QString registro = u" . htmlspecialchars(rawurlencode((string) %1), ENT_QUOTES) . "_s.arg(valor(m_lista.chave));
            // The four values go in through a single arg call, which replaces the markers in one
            // pass. With chained calls, a %20 inside the encoded type could be taken for a marker
            // itself.
            coluna.celula = u"\"<img src=/imagens.php?campo=%1&tipo=%2&tabela=%3&registro=\"%4\" width=70 height=100>\""_s
                                .arg(C, tipo, m_lista.nome, registro);
            coluna.celulaDesenho = u"\"<img src=/imagens.php?campo=%1&tabela=%3&tipo=%2&registro=\"%4\" width=70 height=100>\""_s
                                       .arg(C, tipo, m_lista.nome, registro);
            return coluna;
        }
        // A blob is neither sorted nor searched.
        if (c.tipoEm({voc::TipoCampoMemo, voc::TipoCampoMemoFormatado})) {
            coluna.colunaSql.clear();
            coluna.chaveLinha.clear();
        }
        coluna.celula = coluna.celulaDesenho = celulaComum(c);
        if (!coluna.celula.isEmpty())
            return coluna;
        coluna.celulaDesenho = escapado(C);
        // The cell is a marker variable here, while celulaDesenho keeps the escaped column value
        // set above. The type is tested before the names ATIVO and LEITODISPONIVEL.
        if (c.tipoEm({voc::TipoCampoSexo, voc::TipoCampoSexoMFA}))
            coluna.celula = marcador(u"$sexo"_s, C);
        else if (C == u"ATIVO"_s)
            coluna.celula = marcador(u"$ativo"_s, C);
        else if (C == u"LEITODISPONIVEL"_s)
            coluna.celula = marcador(u"$LeitoDisponivel"_s, C);
        else
            coluna.celula = escapado(C);
        return coluna;
    }

    // The cells both statements give alike; empty for the rest.
    QString celulaComum(const Field &c) const
    {
        const QString &C = c.campo;
        // Names are tested before types, so an ID stays plain text whatever its field type says.
        if (C == u"ID"_s || C == u"INDICE"_s)
            return escapado(C);
        if (C == u"CODIGO"_s && m_tabelaPadrao == u"PROCEDIMENTOS"_s)
            return formatado(u"FormataCodProc"_s, C);
        static const QList<std::pair<QString, QString>> formatadores = {
            {voc::TipoCampoData, u"FormatDate2"_s},         {voc::TipoCampoHora, u"FormataHora"_s},
            {voc::TipoCampoTimestamp, u"FormatTimeStamp"_s}, {voc::TipoCampoCnpj, u"formatarCnpj"_s},
            {voc::TipoCampoCpf, u"formatarCPF"_s},          {voc::TipoCampoCep, u"formatarCEP"_s},
            {voc::TipoCampoTelefone, u"FormataTelefone"_s}, {voc::TipoCampoCelular, u"FormataTelefone"_s},
        };
        for (const auto &[tipo, funcao] : formatadores) {
            if (c.tipo == tipo)
                return formatado(funcao, C);
        }
        // A null counts as 0 and shows as 0.00, and 1234.5 shows as 1,234.50.
        if (c.tipoEm({voc::TipoCampoCo, voc::TipoCampoCh, voc::TipoCampoTotal}))
            return u"number_format((float) (%1 ?? 0),2)"_s.arg(valor(C));
        if (c.tipo == voc::TipoCampoEmail || C == u"NOME"_s)
            return escapado(C);
        return {};
    }

    // Returns the variable as the cell and records which column feeds it. The first field to ask
    // keeps the entry; a later one gets the same variable without changing the column.
    QString marcador(const QString &variavel, const QString &campo)
    {
        if (!m_marcadores.contains(variavel))
            m_marcadores.insert(variavel, campo);
        return variavel;
    }

    // Adds a join, a select column and a cell for the text behind a code. A field CIDADE with
    // source CIDADES, key ID and shown column NOME gives LEFT JOIN CIDADES T1 ON (T1.ID=A.CIDADE)
    // and T1.NOME AS CIDADES_NOME. Being a left join, it keeps rows without a match, whose cell is
    // then empty.
    ColunaLista colunaBuscada(const Field &c)
    {
        ColunaLista coluna = cabecalho(c);
        // Returns before the counter moves, so no join is added and no alias number is used up.
        if (virtualNaTabela(c)) {
            coluna.celula = coluna.celulaDesenho = u"''"_s;
            return coluna;
        }
        // Numbers the joins T1, T2 and so on, so the same source table can be joined more than
        // once.
        const QString j = QString::number(++m_juncoes);
        QString alias;
        if (c.tipo == voc::TipoCampoListaPac) {
            m_lista.juncoes += u" LEFT JOIN PACIENTE T%1 ON (T%1.ID=A.PACIENTE)"_s.arg(j);
            coluna.colunaSql = u"T%1.NOME"_s.arg(j);
            alias = u"PACIENTE_NOME"_s;
        } else {
            for (const QString &nome : {c.tabelaOrigem, c.campoChave, c.mostrarCampo})
                confere(nome);
            m_lista.juncoes += u" LEFT JOIN %1 T%2 ON (T%2.%3=A.%4)"_s.arg(c.tabelaOrigem, j, c.campoChave, c.campo);
            coluna.colunaSql = u"T%1.%2"_s.arg(j, c.mostrarCampo);
            alias = c.tabelaOrigem + u'_' + c.mostrarCampo;
        }
        m_buscadas += coluna.colunaSql + u" AS "_s + alias;
        // The row is read by alias, while sorting and searching use the qualified column in
        // colunaSql; the two must describe the same value.
        coluna.chaveLinha = alias;
        coluna.celula = coluna.celulaDesenho = escapado(alias);
        return coluna;
    }

    QString m_tabelaPadrao;
    TabelaLista m_lista;
    // Held apart until fim so that the joined columns follow the table's own in the select list.
    QStringList m_buscadas;
    QHash<QString, QString> m_marcadores;
    int m_juncoes = 0;
};

} // namespace

TabelaLista leTabelaLista(repository::Dados &dados)
{
    const model::Table tabela = model::readTable(dados);
    QString chave;
    // The first key name that is not blank wins: a blank followed by CODIGO gives CODIGO. If none
    // is found, chave stays empty and fim adds no key column.
    for (const QString &nome : tabela.chaves()) {
        if (!nome.isEmpty()) {
            chave = nome;
            break;
        }
    }
    Leitor leitor(tabela, chave, texto(dados.Paginas, u"TABELAPADRAO"_s));
    for (const Field &c : tabela.campos)
        leitor.le(c);
    TabelaLista lista = leitor.fim();
    lista.tabela = tabela;
    return lista;
}

} // namespace pelmora::generation::php
