#pragma once

namespace pelmora::generation {
struct GenerationContext;
}

// The Delphi client project of a "DELPHI" project, in the project's folder (Projeto.CAMINHO), in the
// ANSI code page with CR LF: the project file, the client's settings, the MDI main form whose menu
// follows the system's active Menu rows, and the unit of shared routines. A page item (a Menu row
// whose VERTICAL is not 0) opens the form of the page its PAGINA names.
//
// A folder that does not exist, or a file that cannot be saved, throws GenerationError.
namespace pelmora::generation::delphi {

// Projeto<PROJETO>.DPR, and config.ini with the application database's login when there is none.
// A page item without PAGINA is told once per row and left out of the project.
void GeraProjetoDPR(GenerationContext &context);
// xPrincipal.DFM: the main form and its menu.
void GeraPrincipalDFM(GenerationContext &context);
// xPrincipal.PAS: the main form's unit; places figuras\casa.bmp.
void GeraPrincipalPAS(GenerationContext &context);
// global.pas: CarregaFigura, AjustaControle and LeftClip.
void GeraGlobalPAS(GenerationContext &context);

} // namespace pelmora::generation::delphi
