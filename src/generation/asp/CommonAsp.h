#pragma once

namespace pelmora::generation {
struct GenerationContext;
}

// The files every classic ASP site of a project rests on.
namespace pelmora::generation::asp {

// common.asp (the connection and the shared VBScript routines) and global.asp (the connection
// alone). Both texts are built before either is saved, so a failure leaves the files as they were.
void GeraCommonASP(GenerationContext &context);

// The blocked page pair paginabloqueada.asp and paginabloqueada.html, where CheckSecurity sends a
// visitor without a session user.
void GeraPaginaBloqueada(GenerationContext &context);

// The lookup page <NOMEARQUIVO>_Busca_<CAMPO>.asp of the current lookup field: a script that
// answers an alert when no row of the origin table has the requested key.
void GeraPaginaBusca(GenerationContext &context);

} // namespace pelmora::generation::asp
