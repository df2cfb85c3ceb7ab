#pragma once

namespace pelmora::generation {
struct GenerationContext;
}

namespace pelmora::generation::php {

// The record sheet of a "Ficha (BD)" page: <NOMEARQUIVO>.php in the page folder, the requested record
// of the master table as cards of campopuro fields, then each detail table's rows linked to it.
void GeraFichaBDPHP(GenerationContext &context);

} // namespace pelmora::generation::php
