#pragma once

namespace pelmora::generation {
struct GenerationContext;
}

namespace pelmora::generation::php {

// The filter form filtro_<nomearquivo>.php of a report-like page: one widget of the site's lib
// folder per field with a filter code, laid out by line, posted to <nomearquivo>.php. It reads the
// page's coded fields itself: while it walks the tables xTabelas has no change handler, and the
// handler and line 1 of the Campos select are given back however the writer ends. The save is not
// guarded: a failed one ends the command.
void GeraFiltroPHP(GenerationContext &context);

} // namespace pelmora::generation::php
