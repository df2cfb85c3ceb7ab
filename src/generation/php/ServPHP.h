#pragma once

namespace pelmora::generation {
struct GenerationContext;
}

namespace pelmora::generation::php {

// The list feed <nomearquivo>_serv.php of the current page: answers the DataTables requests of the
// list page with one JSON object (draw, recordsTotal, recordsFiltered, data). It pages, sorts and
// searches only by the page's own columns, every searched value bound as a parameter; a sort or
// search by anything else is refused with HTTP 400. A page whose table has no key field, or whose
// names cannot go into SQL, gets a message instead of the file.
void GeraServPHP(GenerationContext &context);

} // namespace pelmora::generation::php
