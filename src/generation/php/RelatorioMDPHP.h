#pragma once

namespace pelmora::generation {
struct GenerationContext;
}

namespace pelmora::generation::php {

// The master-detail report of a "Relatório MD" page: <NOMEARQUIVO>.php in the page folder prints every
// row of the master table the posted filters leave as cards of campopuro fields and, under each, one
// list per detail table holding the rows linked to it (a detail named like a stored procedure of the
// application database is read from that procedure), every value bound. Then, when a field carries a
// filter code, the filter form. A listed lookup without table, key or shown column is shown and stops
// the command; a design that would give a broken statement is refused with nothing written. The save
// is not guarded: a failed one ends the command.
void GeraRelatorioMDPHP(GenerationContext &context);

} // namespace pelmora::generation::php
