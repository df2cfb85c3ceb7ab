#pragma once

#include "generation/model/PageModel.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace pelmora::repository {
class Dados;
}

namespace pelmora::generation::php {

// One column of a page's list table after the action column: its header on the list page and its
// cell in the list feed. The page and the feed take their columns from this one list, so every
// cell lands under its own header and a column index means the same to both.
struct ColunaLista
{
    QString titulo;
    int largura = 0;
    // The cell as a PHP expression over the fetched row $campo: for the feed's own statement, and
    // for the design's statement run unchanged.
    QString celula;
    QString celulaDesenho;
    // What the feed sorts and searches the column by: a column of its own statement, and the key
    // of the design statement's row. Empty for a column of constants or pictures, which does neither.
    QString colunaSql;
    QString chaveLinha;

    bool ordenavel() const { return !colunaSql.isEmpty(); }
};

// A picture the feed puts in a cell by the row's value of a column: $ativo, $sexo or
// $LeitoDisponivel.
struct Marcador
{
    QString variavel;
    QString campo;
};

// The list of a page table: read from the current Tabelas row and its Campos rows.
struct TabelaLista
{
    // The page table the list is made from.
    model::Table tabela;
    QString nome;
    // The key column: the first field marked as primary key; empty when there is none.
    QString chave;
    QList<ColunaLista> colunas;
    // The feed's own statement: its column list (the key first when no listed field is the key)
    // and its joins of the looked-up names.
    QStringList selecao;
    QStringList juncoes;
    // In the order ativo, sexo, leito; each kind once.
    QList<Marcador> marcadores;
    // Names of the table and its fields that cannot go into SQL as identifiers.
    QStringList nomesRecusados;
};

// Reads the list of the current table (Tabelas) from its field rows (Campos, walked from the first
// to the end). A field gives columns when its LINHA is below 999, it is not CAMPOHASH, its type is
// neither VIRTUAL nor INCLUDE and it is listed (MARCADO): its own column unless VISIVEL is "N", and
// one for the looked-up name when it is a LISTA, LISTAPAC or SELECTPICKER.
TabelaLista leTabelaLista(repository::Dados &dados);

} // namespace pelmora::generation::php
