#pragma once

namespace pelmora::generation {
struct GenerationContext;
}

namespace pelmora::generation::php {

// The label page of an "Etiqueta" page: etiqueta\<NOMEARQUIVO>.php below the project's folder, a
// wristband with the logo, the barcode of the record's ID and its fields' values in up to three lines.
// The barcode's host is config.ini's [main] codigobarras; without it the label has no barcode.
void GeraEtiquetaPHP(GenerationContext &context);

} // namespace pelmora::generation::php
