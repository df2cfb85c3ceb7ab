#pragma once

#include "generation/support/SourceTable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <initializer_list>

namespace pelmora::repository {
class Dados;
}
namespace pelmora::db {
class Dataset;
}

// What every writer reads of a page from the repository module: its tables (Tabelas), master first
// and details in their order, each with its field rows (Campos, under the filter the command set)
// and what the application database says of it. Read once, before anything is written; the writers
// take their own sets of fields from it and never query the database themselves.
namespace pelmora::generation::model {

bool umDe(const QString &valor, std::initializer_list<QString> valores);

// The event columns in the order the page's markup joins them.
inline constexpr std::array<const char16_t *, 5> ColunasDeEvento = {u"ONFOCUS", u"ONBLUR", u"ONCHANGE", u"ONINPUT",
                                                                    u"ONCLICK"};
using Eventos = std::array<QString, 5>;

// One field row of a table, its columns as text.
struct Field
{
    QString campo, titulo, tipo, linha, comprimento, tabulacao, grupo, tamanho, obrigatorio, leitura, pesquisa,
        valorPadrao, color, tabelaOrigem, campoChave, mostrarCampo, valorPopup, visivel, ligacao, funcao, quantDecimal,
        origem, comprimentoFiltro, tipoCampo, checkBox, dropdownCount, valorChecado, valorNaoChecado, mascaras,
        displayFormat, esquerda, topo, comprimentoEdit, alinhamento, wrap, html, font, fontSize, fontNegrito,
        fontItalico, fontColor, ajax;
    int nivelGrupo = 0;
    Eventos eventos;
    bool chavePrimaria = false;
    bool marcado = false;
    bool marcado1 = false;
    bool totaliza = false;

    // A field of the page: not an audit column (line 999) and not CAMPOHASH.
    bool daPagina() const;
    bool deEdicao() const { return daPagina() && marcado1; }
    bool listado() const { return daPagina() && marcado; }
    bool visivelNaLista() const;
    bool somenteLeitura() const;
    bool tipoEm(std::initializer_list<QString> tipos) const { return umDe(tipo, tipos); }
    // LISTA, LISTAPROC, LISTAPROC2 and SELECTPICKER: a name looked up in TABELAORIGEM by CAMPOCHAVE,
    // showing MOSTRARCAMPO.
    bool busca() const;
    // LISTA: a name looked up in TABELAORIGEM, as the lists, cards and reports join it.
    bool lista() const;
    // FOTO and IMAGE: a picture, which no form posts.
    bool figura() const;
    bool temEvento() const;
    // A filter code in PESQUISA (trimmed, "N" too): the field is on the page's filter form.
    bool comFiltro() const { return !pesquisa.trimmed().isEmpty(); }
    // The text of one event column (ONFOCUS, ONBLUR, …).
    QString evento(QStringView coluna) const;
    // " onfocus=…" and the rest, for the event columns that are set.
    QString textoDoEvento() const;
};

// One table row of the page with its field rows in their order.
struct Table
{
    QString nome, tipo, editavel, botaoGravar, botaoWhatsapp, naoMudarSql, stringSql, descricao, tipoTabela,
        botaoImprime, linhaPagina, campoLigacao, naoAdicionarWhere, graphLabel, graphValor, botaoEdicao, botaoInsert,
        botaoExclusao;
    QVariant indice;
    QList<Field> campos;
    // The key among all the table's field rows, also when the command's filter leaves it out.
    QString chaveDaTabela;
    SourceTable origem;
    // A key read from a request as text (CHAR, VARCHAR) rather than as a whole number, and a key
    // of more than one column, by which no record can be addressed.
    bool chaveDeTexto = false;
    bool chaveComposta = false;
    // A detail table that is a stored procedure of the application database; false until
    // readProcedures has asked.
    bool procedimento = false;

    bool detalhe() const;
    bool detalheEditavel() const;
    // The CAMPO of the first page field flagged as key, else the key among all the table's rows.
    QString chave() const;
    // Every field row flagged as key, in order, and the last of them (empty when there is none).
    QStringList chaves() const;
    QString ultimaChave() const;
    // The TIPO of the last field row named so; empty when none is.
    QString tipoDe(const QString &campo) const;
    // The first field row with a link to the master, or null.
    const Field *ligacao() const;
    // The first field row named so, or null.
    const Field *campoNomeado(const QString &campo) const;
    bool temCampo(const std::function<bool(const Field &)> &teste) const;
    QList<Field> filtrados(const std::function<bool(const Field &)> &teste) const;
    QList<Field> editados() const { return filtrados([](const Field &c) { return c.deEdicao(); }); }
    QList<Field> listados() const { return filtrados([](const Field &c) { return c.listado(); }); }
    QList<Field> buscas() const { return filtrados([](const Field &c) { return c.busca(); }); }
    QList<Field> figuras() const { return filtrados([](const Field &c) { return c.figura(); }); }
};

// The page row (Paginas) the command stands on.
struct Page
{
    QString titulo, tipo, nomeArquivo, caminho, tabelaPadrao, controleAcesso, onLoad, stringSql, tipoGrafico;
    QVariant indice;
};

// Whether a field of any of the tables carries a filter code.
bool temFiltros(const QList<Table> &tabelas);

// The first key field of a table's field rows in their designed order, whatever the current filter
// of Campos; empty when the table has none.
QString chaveDaTabela(repository::Dados &dados, const QVariant &tabela);

// The field rows a Campos dataset holds now, first to last.
QList<Field> readFields(db::Dataset &campos);
// The field row a Campos dataset stands on, for the writers that walk the rows themselves.
Field readField(const db::Dataset &campos);

// Asks the application database (Destino) which detail tables of `tabelas` are stored procedures;
// a failure of that query is not caught.
void readProcedures(repository::Dados &dados, QList<Table> &tabelas);

// The current row of Paginas.
Page readPage(repository::Dados &dados);

// The current row of Tabelas with its Campos rows; leaves Tabelas where it is.
Table readTable(repository::Dados &dados);

// Every table of the current page from the first row of Tabelas; leaves Tabelas past its last row.
QList<Table> readTables(repository::Dados &dados);

} // namespace pelmora::generation::model
