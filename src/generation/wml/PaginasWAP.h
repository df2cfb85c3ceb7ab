#pragma once

namespace pelmora::generation {
struct GenerationContext;
}

// The pages of a project for WAP phones, in WML 1.1, below the project's folder wap, which each
// writer creates when it is missing. Every file is in the ANSI code page with CR LF line ends; the
// design's texts are written with XML's own entities and numeric references only, and what the ASP
// pages print from the database is escaped alike by the page's own function. A file that cannot be
// saved throws GenerationError and ends the command.
namespace pelmora::generation::wml {

// wap\index.wml: the project's title and logo (copied from the program's figuras\wap), one line per
// Menu row (a heading in bold over a row of "=", or a link) and the three credit lines of config.ini
// [main] creditowap1 to creditowap3.
void GeraMenuWAP(GenerationContext &context);

// wap\<NOMEARQUIVO>.asp: the rows of the table's SQL with a cell per listed field and the totals of
// the fields that total. Names that cannot be identifiers are refused and no file is written.
void GeraListaWAP(GenerationContext &context);

// wap\login.wml, the login card, and wap\login.asp, which checks the name and password posted
// against the first and last field of the page's table, both values bound, and shows the link of
// the page's HTML. A table without fields, or names that cannot be identifiers, are refused and no
// file is written.
void GeraLoginWAP(GenerationContext &context);

} // namespace pelmora::generation::wml
