#pragma once

namespace pelmora::generation {
struct GenerationContext;
}

// The form of the current page in the Delphi client, Pagina<INDICE>.pas and Pagina<INDICE>.dfm in
// the project's folder: the page table's key fields in a top panel, its other form fields in rows,
// a navigation and edit button bar, the lookups' queries and a dataset whose statements read the
// form and key fields and write the form fields (computed and array columns only read), one row
// at a time by the whole key.
//
// A page table without a key field, or a table, field or lookup name that is not an identifier, is
// told and the file is not written. A file that cannot be saved throws GenerationError.
namespace pelmora::generation::delphi {

// The unit; places the nine button pictures in figuras.
void GeraPaginaPAS(GenerationContext &context);
// The form file.
void GeraPaginaDFM(GenerationContext &context);

} // namespace pelmora::generation::delphi
