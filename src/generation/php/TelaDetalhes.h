#pragma once

#include "generation/php/TelaDetalhesModelo.h"

#include <QStringList>

#include <vector>

namespace pelmora::generation {
class LineBuffer;
struct GenerationContext;
}

namespace pelmora::generation::php::tela {

// One detail table of the edit page as its sections use it.
struct Detalhe
{
    const model::Table *tabela = nullptr;
    // Its place among the page's tables (the main table is 0).
    int posicao = 0;
    // The detail tables are numbered from 2 in page order, as their back ends are: the number names
    // the statement, the insert button, the list's edit buttons, the dialog and its posted fields.
    int numero = 0;
    bool procedimento = false;
    bool filtroDeData = false;
    // The table's key, ID when it flags none: the rows' ID in the list and the record the feed reads.
    QString chave;
    // Its own link to the main record: the column, and whether the link field is hidden (then the
    // link value is the main record's column of that name, else the record number).
    QString ligacao;
    bool ligacaoOculta = false;
    // The list's statement parts and the arrays passed to the list routine.
    QStringList colunas;
    QList<bool> agregadas;
    QStringList juncoes;
    QStringList titulos, nomes, resumo;
    // Why the detail was left out of the page; empty when it is on it.
    QString recusa;

    bool aceito() const { return recusa.isEmpty(); }
    bool editavel() const { return tabela->detalheEditavel(); }
    // The PHP expression of the value the rows are linked by.
    QString valorDaLigacao(bool projetoComNumero) const;
};

// The detail tables of an edit page: the list of each below the form, and for each editable one an
// insert button, a dialog posted to <nome>_sub_dados.php, the script that fills the dialog from the
// table's record feed, the list-table initialisation and the feed itself. Every value from the
// request or the main record goes to the statements as a bound parameter; a detail whose names
// cannot go into SQL, or that has no link to the main record, is left out with a message.
class DetalhesDaTela
{
public:
    // The details of `tabelas` (the main table first, its stored procedures read into the model).
    DetalhesDaTela(GenerationContext &context, const QList<model::Table> &tabelas, const QString &arquivo);

    // The list routines' includes of the prologue.
    void inclusoes(LineBuffer &texto) const;
    // Before the main record loop, and its last lines: the hidden link values.
    void iniciaLigacoes(LineBuffer &texto) const;
    void copiaLigacoes(LineBuffer &texto) const;
    // The list sections (PHP open); shows the details' messages first.
    void listas(LineBuffer &texto) const;
    // The dialogs of the editable details with their scripts (outside PHP).
    void dialogos(LineBuffer &texto) const;
    // The DataTables set-up of the lists.
    void inicializacaoDasListas(LineBuffer &texto) const;
    // The record feed of each editable detail on the page, with Tabelas standing on it.
    void gravaFeeds() const;

private:
    void listaDe(LineBuffer &texto, const Detalhe &detalhe) const;
    void consultaDe(LineBuffer &texto, const Detalhe &detalhe) const;
    void dialogoDe(LineBuffer &texto, const Detalhe &detalhe, bool primeiro) const;
    void scriptDoDialogo(LineBuffer &texto, const Detalhe &detalhe) const;
    QString entradaDoDialogo(const model::Field &campo, const Detalhe &detalhe) const;
    // Hidden link names, each once.
    QStringList ligacoesOcultas() const;

    GenerationContext &m_context;
    std::vector<Detalhe> m_detalhes;
    QStringList m_avisos;
    bool m_projetoComNumero = false;
    // The master's record as the dialogs post it.
    QString m_registroDoMestre;
};

} // namespace pelmora::generation::php::tela
