#pragma once

namespace pelmora::generation {
struct GenerationContext;
}

namespace pelmora::generation::php {

// The back end <nomearquivo>_dados.php of the current page's current table: inserts or updates the
// record posted by the edit page, with the audit columns from the session, every value bound as a
// parameter, and sends the browser back to the edit page. Saved through Memoasp.
void GeraDadosPHP(GenerationContext &context);

// The back end <nome>_sub_dados.php of each detail table of the page, numbered from 2 in their
// order: inserts or updates one detail row of the master record. Walks Tabelas to its end; a detail
// table that cannot be written does not stop the next one.
void GeraSubDadosPHP(GenerationContext &context);

} // namespace pelmora::generation::php
