#pragma once

#include "repository/RepositoryFilters.h"

#include <QObject>
#include <QString>

namespace pelmora::repository {
class Dados;
}

namespace pelmora::designer {

class FirebirdAsp;

// Opens the table rows (Tabelas) on the current project and page, reopening them when they were
// opened for another page; true when they were reopened. Campos follows them through FieldRows.
bool abreTabelasDaPagina(repository::Dados &dados);

// Keeps the field rows (Campos) on the current table row (Tabelas): every move or change of
// Tabelas reloads Campos for that table, honouring "Somente Campos Selecionados", shows or hides the
// edit-page command by the table's EDITAVEL and shows the table's listed width in w_Total.
//
// A writer that walks the table rows and loads Campos itself detaches the handler for the walk with
// a Detachment.
class FieldRows : public QObject
{
    Q_OBJECT

public:
    // Attaches the handler to the data module's xTabelas and the click handler to the check box
    // SomenteCamposSelecionados.
    explicit FieldRows(FirebirdAsp &window);

    // The data-change handler of xTabelas.
    void xTabelasDataChange();
    // The check box's click handler, also the field popup's "Cancelar o Filtro": all rows, or the
    // selected ones (on "Relatório" and "Grafico" pages the listed ones). Clears a group or name
    // filter.
    void SomenteCamposSelecionadosClick();

    // The rows of one group, or those whose CAMPO contains the text (case-sensitive), within the
    // selection the check box asks for.
    void filtraPorGrupo(const QString &grupo);
    void filtraPorNome(const QString &texto);

    // While one lives, moves and changes of Tabelas leave Campos alone.
    class [[nodiscard]] Detachment
    {
    public:
        explicit Detachment(FieldRows &rows);
        ~Detachment();
        Detachment(const Detachment &) = delete;
        Detachment &operator=(const Detachment &) = delete;

    private:
        FieldRows &m_rows;
    };

private:
    // The selection the check box asks for; `listedOnReports` gives the listed rows on "Relatório"
    // and "Grafico" pages.
    repository::filters::FieldSelection selection(bool listedOnReports) const;
    void refilter(const repository::filters::FilterLine &filter);

    FirebirdAsp &m_window;
    int m_detachments = 0;
};

} // namespace pelmora::designer
