#pragma once

namespace pelmora::generation {
struct GenerationContext;
}

namespace pelmora::generation::php {

// The chart page <nomearquivo>.php of a "Grafico" page: it reads the posted filters as the report
// page does, runs one statement into $tabela, $tabela2 and $tabela3 and hands them with the table's
// label and value columns to the site's grafico, which draws a line, pie or bar chart with RGraph
// (the page's TIPOGRAFICO); a pie chart also lists the rows. Then the page's JavaScript files and,
// when a field carries a filter code, the filter form. A page without label and value columns, or
// without one of the three kinds, is refused and the command stops.
void GeraGraficoPHP(GenerationContext &context);

} // namespace pelmora::generation::php
