#pragma once

namespace pelmora::generation {
struct GenerationContext;
}

namespace pelmora::generation::php {

// The edit page <nomearquivo>_tela.php of the current page: one record of the master table (or an
// empty form for a new one) in a Bootstrap form posted to <nomearquivo>_dados.php. The page holds
// its fields as the PHP table $campos and lays them out by tab, group and line through the site's
// campopuro; the record number is bound as a parameter. Below the form each detail table lists the
// rows of the shown record, and an editable one gets an insert dialog posted to <nome>_sub_dados.php
// (TelaDetalhes.h). Also writes the page's JavaScript files, the catalog functions its fields'
// events call, and the record feed of each editable detail table. Saved through Memoasp; a failed
// save is shown and the run goes on. The application database (Destino) is asked which details are
// stored procedures; a failure there is not caught.
void GeraTelaPHP(GenerationContext &context);

} // namespace pelmora::generation::php
