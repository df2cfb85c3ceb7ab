#pragma once

namespace pelmora::generation {
struct GenerationContext;
}

namespace pelmora::generation::php {

// The list page <nomearquivo>.php of the current page: a DataTables table of the master table's
// listed fields, fed page by page by <nomearquivo>_serv.php, with a search box under each column
// it can search and the row actions (edit, delete, audit). Saved through Memoasp; then the page's
// JavaScript files.
void GeraListaPHP(GenerationContext &context);

} // namespace pelmora::generation::php
