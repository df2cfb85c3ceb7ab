#pragma once

#include <QString>

namespace pelmora::generation {
struct GenerationContext;
}

namespace pelmora::generation::asp {

// The older record page of the current page: showme.asp, the script <NOMEARQUIVO>.asp (through
// Memoasp) and the template <NOMEARQUIVO>.html (through MemoHtml). The form shows one record of the
// master table, found by its key field (CHAVEPRIMARIA "S"), and inserts, changes, deletes it and moves
// to the first, previous, next and last record; a "Ficha (Banco de Dado" page whose master has MDTI
// "S" also edits the rows of the detail table after it in place, each row by its SEQUENCIA. Every
// value from the request or the session goes into its statement as a bound parameter.
//
// Without a key field (on a page that is not a login page) the designer is told and nothing is
// written; a list box field without its shown or key column is told and stops silently; names that
// cannot be SQL or VBScript names refuse the files.
void HTMLAntiga(GenerationContext &context);

// The message of a page without its key field.
QString semChavePrimaria();

} // namespace pelmora::generation::asp
