#pragma once

namespace pelmora::generation {
struct GenerationContext;
}

namespace pelmora::generation::php {

// The printable form page of a "Ficha Forms" page: cadastros\<TABELAPADRAO>\<NOMEARQUIVO>.php below the
// project's folder, one whole form per record the page table's statement returns, a boxed section per
// tab and a band per group whose fields fill numbered cells line by line.
void GeraFichaFormsPHP(GenerationContext &context);

} // namespace pelmora::generation::php
