#pragma once

namespace pelmora::generation {
struct GenerationContext;
}

namespace pelmora::generation::php {

// The record feed <nome>_tela_js.php of the current detail table (Tabelas) of the current page: answers
// GET ?id= with that detail row as one JSON object (false for no row), the id bound as a parameter,
// the looked-up names of its list fields joined in. Written beside the edit page. A table whose names
// cannot go into SQL gets a message instead of the file; a file that cannot be written throws
// GenerationError.
void GeraTelaJsPHP(GenerationContext &context);

} // namespace pelmora::generation::php
