#pragma once

#include "db/SqlText.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

namespace pelmora::db {
class Dataset;
}

// The lines that re-filter the repository datasets. A dataset without a master is re-filtered by
// replacing one numbered line of its select and reopening it. Keys are the values the datasets hold
// (an integer, or null for an empty key) and are written as decimal digits; in the field filters each
// key follows a "0", so that an empty key still reads as a number. A text the user typed never goes
// into the line: the line names a parameter and the text is bound to it.
namespace pelmora::repository::filters {

// A replacement for one select line: its text and the values of the parameters the text names. The
// field filters also give the form the statement runs: their keys as parameters, so that the filters
// of every page and table run one prepared statement while the line shows the keys as digits.
struct FilterLine
{
    QString text;
    QList<std::pair<QString, QVariant>> values;
    std::optional<db::SqlLines::RunForm> runForm = std::nullopt;
};

// The LIKE pattern that finds the typed text anywhere in a column, the text taken literally: its
// "%", "_" and "\\" are escaped for the clause likeEscape ends.
QVariant containing(const QString &texto);
inline const QString likeEscape = QStringLiteral(" ESCAPE '\\'");

// A key as decimal digits; an empty key (a project without systems, say) gives 0, which finds nothing.
QString keyDigits(const QVariant &key);

// Puts the line in place (which closes the dataset), with its run form, binds its values and opens
// the dataset.
void refilter(db::Dataset &dataset, int line, const FilterLine &filter);

// Projeto, line 3: the projects granted to a user.
FilterLine projectsOfUser(const QVariant &usuario);

// Sistema, line 1.
FilterLine systemsOfProject(const QVariant &projeto);

// Paginas, line 1: the pages of one system; of the whole project; and of the whole project whose
// upper-cased title contains the upper-cased text (all pages of the project when the text is empty).
FilterLine pagesOfSystem(const QVariant &projeto, const QVariant &sistema);
FilterLine pagesOfProject(const QVariant &projeto);
FilterLine pagesByTitle(const QVariant &projeto, const QString &texto);

// Menu, line 2, in the forms its callers use.
// The system choice: "WHERE PROJETO=<p> AND SISTEMA='<s>' AND ATIVO='S' ".
FilterLine menuOfSystem(const QVariant &projeto, const QVariant &sistema);
// The page-tab switch and the vertical-menu grid: "WHERE PROJETO=:PROJETO AND SISTEMA='<s>' AND ATIVO='S' ".
FilterLine menuOfSystemInProject(const QVariant &sistema);
// The PHP menu writer: "WHERE PROJETO=:PROJETO AND SISTEMA=<s> AND ATIVO='S' ".
FilterLine menuOfSystemForPhp(const QVariant &sistema);
// The menu grid: every item of the project, or only its active ones.
FilterLine menuOfProject(bool somenteAtivos);
// The classic ASP menu writer: "WHERE PROJETO = :PROJETO AND ATIVO = 'S'".
FilterLine activeMenuForAsp();
// The menu search: the active items of one system whose upper-cased DESCRICAO contains the
// upper-cased text; with an empty text "WHERE PROJETO=<p> AND SISTEMA=<s> AND ATIVO='S' ".
FilterLine menuByDescription(const QVariant &projeto, const QVariant &sistema, const QString &texto);

// MenuVert, line 2: the items of the page, all or only the active ones.
FilterLine verticalMenuItems(bool somenteAtivos);

// Which of a table's field rows the field grid lists.
enum class FieldSelection {
    All,      // every field row
    Selected, // the rows listed or edited (MARCADO or MARCADO1 "S")
    Listed,   // the rows listed (MARCADO "S"): "Relatório" and "Grafico" pages with the selection ticked
};

// Campos, line 1: a table's field rows; restricted to one group (an empty group is the rows
// without a group); restricted to rows whose CAMPO contains the text (case-sensitive).
FilterLine fieldRows(const QVariant &pagina, const QVariant &tabela, FieldSelection selection);
FilterLine fieldRowsOfGroup(const QVariant &pagina, const QVariant &tabela, FieldSelection selection,
                            const QString &grupo);
FilterLine fieldRowsNamed(const QVariant &pagina, const QVariant &tabela, FieldSelection selection,
                          const QString &texto);
// The field builder's form of the plain filter.
FilterLine fieldRowsForBuilder(const QVariant &pagina, const QVariant &tabela);
// The edited field rows, as the screen preview opens them (with a closing blank) and as the
// edit-page command does (without).
FilterLine editedFieldRowsForPreview(const QVariant &pagina, const QVariant &tabela);
FilterLine editedFieldRowsForEditPage(const QVariant &pagina, const QVariant &tabela);
// The PHP filter page writer: the rows with a filter code, keys without the leading "0".
FilterLine filterFieldRows(const QVariant &pagina, const QVariant &tabela);
// Campos, line 2: the order of the edit-page command.
FilterLine editPageFieldOrder();

// Usuarios, the whole select of the login.
QString activeUsersSelect();

} // namespace pelmora::repository::filters
