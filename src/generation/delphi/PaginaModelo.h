#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace pelmora::generation {
struct GenerationContext;
}

namespace pelmora::generation::delphi {

// The control a form field gets on the page form.
enum class Controle { Nenhum, Memo, Combo, Radio, Imagem, CheckBox, Lookup, Edit };

// One Campos row of the page table, as the Delphi page writers read it. Numbers left empty in the
// design are std::nullopt.
struct CampoDelphi
{
    QString campo;
    QString titulo;
    bool noFormulario = false; // MARCADO1 "S"
    bool chave = false;        // CHAVEPRIMARIA "S"
    QString tipoCampo;
    QStringList valores; // VALORPOPUP, one value a line
    QString checkBox;
    QString valorChecado;
    QString valorNaoChecado;
    QString tabelaOrigem;
    QString campoChave;
    QString mostrarCampo;
    std::optional<int> esquerda;
    std::optional<int> topo;
    std::optional<int> comprimento;
    std::optional<int> dropDownCount;
    std::optional<int> tamanho;
    QString origem;
    QString obrigatorio;
    QString mascaras;
    QString displayFormat;
    int tipo = 0;           // the source column's type code
    bool gravavel = true;   // neither computed nor an array
};

// The control of a form field, by its control letter, list values, check box flag and lookup table.
Controle controleDoCampo(const CampoDelphi &campo);
// The class a control is declared and written with; empty for Controle::Nenhum.
QString classeDoControle(Controle controle);
// Whether the field has a caption label Lb_<CAMPO> beside its control.
bool temRotulo(const CampoDelphi &campo);
// The persistent field class of a source column's type code; empty when the code has none.
QString classeDoCampoPersistente(int tipo);

// The query and data source of one lookup table and the columns read from it.
struct Lookup
{
    QString tabela;
    QStringList colunas; // each CAMPOCHAVE and MOSTRARCAMPO used, once, in order

    QString selectSql() const;
};

// The current page as its Delphi unit and form file see it: the page number, the page table and
// its field rows in the Campos order.
class PaginaDelphi
{
public:
    // Reads the current Paginas, Tabelas and Campos rows and the source columns' type codes. A page
    // whose table has no key field, or whose table, field or lookup names are not identifiers, is
    // refused: the user is told why `arquivo` was not written and there is no page.
    static std::optional<PaginaDelphi> daPaginaAtual(GenerationContext &context, const QString &arquivo);

    const QString &indice() const { return m_indice; }
    const QString &tabela() const { return m_tabela; }
    const QList<CampoDelphi> &campos() const { return m_campos; }

    // The form fields, then the key fields off the form, in Campos order: what the dataset reads.
    QList<CampoDelphi> lidos() const;
    QList<CampoDelphi> chaves() const;
    // The lookup tables of the form fields that are not keys, each once, in Campos order.
    QList<Lookup> lookups() const;

    QString selectSql() const;
    QString refreshSql() const;
    QString insertSql() const;
    QString modifySql() const;
    QString deleteSql() const;

private:
    // The key condition: each key field compared with its parameter.
    QString condicaoChave(const QString &igual, const QString &prefixo, const QString &juncao) const;

    QString m_indice;
    QString m_tabela;
    QList<CampoDelphi> m_campos;
};

} // namespace pelmora::generation::delphi
