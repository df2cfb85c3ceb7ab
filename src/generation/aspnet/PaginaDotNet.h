#pragma once

namespace pelmora::generation {
struct GenerationContext;
}

namespace pelmora::generation::aspnet {

// <Projeto.CAMINHO>\<NOMEARQUIVO>.aspx: one self-contained ASP.NET page in VB.NET over ODBC to the
// database of w_Path, with a paged, filtered and ordered list of the page table's rows and a
// record card that shows, adds, edits or deletes one of them. Every statement is a whole text with
// its request values bound; a sort or filter field from the request counts only when it is one of
// the listed fields. The text passes through Memoasp and is saved in the ANSI code page with CR LF.
//
// A table or field name that cannot be an identifier, a table without a key field and a key of
// more than one column are refused with a message and no file is written. A file that cannot be
// saved (the project's folder is missing) throws GenerationError and ends the command.
void GeraPaginaDotNet(GenerationContext &context);

} // namespace pelmora::generation::aspnet
