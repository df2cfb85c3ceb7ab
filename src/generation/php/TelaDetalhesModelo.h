#pragma once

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

// The page's tables as the edit page and its detail sections read them.
namespace pelmora::generation::php::tela {

bool umDe(const QString &valor, std::initializer_list<QString> valores);

// SELECTPICKER, SEXO and SEXO(M/F/A): drawn as bootstrap-select boxes.
bool caixaDeSelecao(const QString &tipo);

// LISTA, LISTAPROC, LISTAPROC2 and SELECTPICKER: a detail's fields that look a name up in another table.
bool listaDeDetalhe(const QString &tipo);

// The event columns in the order the page's markup joins them.
inline constexpr std::array<const char16_t *, 5> ColunasDeEvento = {u"ONFOCUS", u"ONBLUR", u"ONCHANGE", u"ONINPUT",
                                                                    u"ONCLICK"};
using Eventos = std::array<QString, 5>;

struct CampoTela
{
    QString campo, titulo, tipo, linha, comprimento, tabulacao, grupo, tamanho, obrigatorio, leitura, pesquisa,
        valorPadrao, color, tabelaOrigem, campoChave, mostrarCampo, valorPopup, visivel, ligacao, funcao, quantDecimal,
        origem, comprimentoFiltro;
    Eventos eventos;
    bool chavePrimaria = false;
    bool marcado = false;
    bool marcado1 = false;

    // A field of the page: not an audit column (line 999) and not CAMPOHASH.
    bool daPagina() const;
    bool deEdicao() const { return daPagina() && marcado1; }
    bool listado() const { return daPagina() && marcado; }
    bool visivelNaLista() const;
    bool temEvento() const;
    // " onfocus=…" and the rest, for the event columns that are set.
    QString textoDoEvento() const;
};

struct TabelaTela
{
    QString nome, tipo, editavel, botaoGravar, botaoWhatsapp, naoMudarSql, stringSql, descricao, tipoTabela,
        botaoImprime, linhaPagina, campoLigacao, naoAdicionarWhere, graphLabel, graphValor;
    QVariant indice;
    QList<CampoTela> campos;
    // The key among all the table's field rows, also when the edit page's filter leaves it out.
    QString chaveDaTabela;
    // A key read from a request as text (CHAR, VARCHAR) rather than as a whole number, and a key
    // of more than one column, by which no record can be addressed.
    bool chaveDeTexto = false;
    bool chaveComposta = false;

    bool detalhe() const;
    bool detalheEditavel() const;
    // The CAMPO of the first page field flagged as key, else the key among all the table's rows.
    QString chave() const;
    bool temCampo(const std::function<bool(const CampoTela &)> &teste) const;
};

// The first key field of a table's field rows in their designed order, whatever the current filter
// of Campos; empty when the table has none.
QString chaveDaTabela(repository::Dados &dados, const QVariant &tabela);

// The field rows Campos holds now, first to last.
QList<CampoTela> leCampos(db::Dataset &campos);

// Every table of the current page from the first row of Tabelas, each with its Campos rows; leaves
// Tabelas past its last row.
QList<TabelaTela> leTabelas(repository::Dados &dados);

// The record value $atitude as the page echoes it into an address and into a form value.
QString registroNaUrl(const TabelaTela &tabela);
QString registroNoFormulario(const TabelaTela &tabela);

// A bare PHP number for a numeric column's text; null when it is empty or no number.
QString numeroPhp(const QString &valor);

// The keys of a field's $campos entry that every page showing fields through campopuro writes, from
// 'GRUPO' to 'LISTAR': texts as PHP literals, numbers bare (null when empty); the lookup's three are
// PHP expressions given by the caller.
QString chavesDoCampo(const CampoTela &campo, const QString &origem, const QString &chave, const QString &listar);

// Whether a stored procedure of that name exists in the application database (Destino).
bool procedimentoExiste(repository::Dados &dados, const QString &nome);

// A message for each of the source table, key column and shown column of a lookup field that is empty.
QStringList avisosDeListaIncompleta(const CampoTela &campo);

} // namespace pelmora::generation::php::tela
