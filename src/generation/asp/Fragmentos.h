#pragma once

#include <QString>
#include <QStringList>

namespace pelmora::generation {
struct GenerationContext;
}

namespace pelmora::generation::model {
struct Field;
}

// The pieces the classic ASP writers build their pages from. Each reads the current Paginas,
// Tabelas and Campos rows and returns text whose lines end with CR LF; only the head, when asked
// for scripts, writes files (the page's libraries and lookup pages).
//
// The pages follow one template-engine convention: a script <name>.asp fills the template
// <name>.html, whose placeholders are names in braces ({FormTitle}) and whose blocks lie between
// <!--Begin<Block>--> and <!--End<Block>-->.
namespace pelmora::generation::asp {

// The three include lines: Common.asp, Header.html, Footer.asp.
QString MontaIncludes();

// "CheckSecurity(2)" for a page with SEGURANCA "S", else empty.
QString MontaSeguranca(GenerationContext &context);

// The first lines of every page head: <html>, <head>, the title and the four meta lines.
QString inicioDoCabecalho();

// The page head from <html> to </head>; with `scripts` "S" also the validation routines, the
// page's libraries (each saved below lib) and the lookup routine of every lookup field (each with its
// lookup page). A CAMPO that cannot be a VBScript or SQL name is noted in `recusados`.
QString MontaCabecalhoHTML(GenerationContext &context, const QString &scripts, QStringList &recusados);

// The record navigator's table row, its cell spanning `colspan` columns.
QString MontaNavegador(const QString &colspan);

// The search inputs of a field of the current table, the page's search field number `numero`.
QString MontaPesquisaHTML(GenerationContext &context, const model::Field &campo, int numero);

// The VBScript that adds a field's search condition to sSQL, its values to the page's statement
// parameters, and shows the typed values again; the field is one of the current table. A CAMPO that
// cannot be a VBScript name is noted in `recusados`.
QString MontaPesquisaASP(GenerationContext &context, const model::Field &campo, int numero, QStringList &recusados);

// The key handlers of an input for a field's MASCARAS (CPF, CNPJ, CEP, DATA, HORA); empty for
// any other.
QString mascaraDoCampo(const QString &tipo);

// The operators of a single-value search, in the order of the select box.
const QStringList &operadoresDePesquisa();

} // namespace pelmora::generation::asp
