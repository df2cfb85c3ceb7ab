#pragma once

namespace pelmora::generation {
struct GenerationContext;
}

// The data module of the Delphi client, arquivos.pas and arquivos.dfm in the project's folder: the
// connection to the application database (Projeto.BANCO, USUARIO, SENHA, DIALETO) and its
// transaction. A file that cannot be saved throws GenerationError.
namespace pelmora::generation::delphi {

void GeraArquivosPAS(GenerationContext &context);
void GeraArquivosDFM(GenerationContext &context);

} // namespace pelmora::generation::delphi
