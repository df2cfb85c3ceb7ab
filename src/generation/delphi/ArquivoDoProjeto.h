#pragma once

#include <QString>
#include <QStringList>

namespace pelmora::generation {
struct GenerationContext;
}

namespace pelmora::generation::delphi {

// The path of a file of the Delphi client in the project's folder (Projeto.CAMINHO).
QString arquivoNoProjeto(GenerationContext &context, const QString &nome);

// Writes a file of the Delphi client in the project's folder, in the ANSI code page with CR LF. A
// folder that does not exist or a file that cannot be written throws GenerationError.
void gravaNoProjeto(GenerationContext &context, const QString &nome, const QStringList &linhas);

} // namespace pelmora::generation::delphi
