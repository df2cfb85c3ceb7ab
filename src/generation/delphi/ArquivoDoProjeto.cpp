/*
 * Gives the writers of the Delphi client one place that decides the folder and the encoding of
 * their files.
 */
#include "generation/delphi/ArquivoDoProjeto.h"

#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/OutputFolder.h"
#include "repository/Dados.h"

namespace pelmora::generation::delphi {

using namespace Qt::StringLiterals;

QString arquivoNoProjeto(GenerationContext &context, const QString &nome)
{
    // CAMINHO is read from the project's data set on each call and is not kept between calls.
    return OutputFolder(texto(context.dados.Projeto, u"CAMINHO"_s)).below({nome});
}

void gravaNoProjeto(GenerationContext &context, const QString &nome, const QStringList &linhas)
{
    saveLines(arquivoNoProjeto(context, nome), linhas, FileEncoding::Ansi);
}

} // namespace pelmora::generation::delphi
