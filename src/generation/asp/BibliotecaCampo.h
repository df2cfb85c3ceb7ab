#pragma once

#include <QString>

namespace pelmora::generation {
struct GenerationContext;
}

namespace pelmora::generation::asp {

// The message when that folder is not set.
QString pastaLibFaltando();

// The include file <TABELAPADRAO>_<CAMPO>.asp of the current field row, in the context's
// pastaLib: the field's form control for a page that reads its record into rs
// and tells a new record by atitude "0" (radio buttons, a select of the VALORPOPUP lines or of its
// look-up table, a text area, a date or a text input; only the header for the other kinds). A
// CODIGOCPS search field also gets <TABELAPADRAO>_P<CAMPO>.asp, the linked patient's name. Without
// the folder, or with names that cannot be SQL or VBScript names, a message and nothing written; a
// folder that does not exist throws GenerationError.
void criarlib(GenerationContext &context);

} // namespace pelmora::generation::asp
