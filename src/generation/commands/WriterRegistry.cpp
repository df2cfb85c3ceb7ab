/*
 * Maps writer ids to the functions that generate pages and files. standard() fills a fresh
 * registry through add(), and run() looks an id up and hands the caller's GenerationContext to the
 * function found. The context is the one thing a writer receives, so project data, the current
 * page and the messages all travel through it. Ids are plain strings compared with case, so a
 * caller has to spell them exactly as standard() does.
 */
#include "generation/commands/WriterRegistry.h"

#include "generation/asp/ArquivosSuporte.h"
#include "generation/asp/DadosClassicos.h"
#include "generation/asp/ListaClassica.h"
#include "generation/asp/MenuASP.h"
#include "generation/asp/PaginaLista.h"
#include "generation/asp/PaginasClassicas.h"
#include "generation/asp/RelatorioClassico.h"
#include "generation/asp/TelaASP.h"
#include "generation/aspnet/PaginaDotNet.h"
#include "generation/delphi/ArquivosDelphi.h"
#include "generation/delphi/PaginaDelphi.h"
#include "generation/delphi/ProjetoDelphi.h"
#include "generation/php/DadosPHP.h"
#include "generation/php/EtiquetaPHP.h"
#include "generation/php/FichaBDPHP.h"
#include "generation/php/FichaFormsPHP.h"
#include "generation/php/GraficoPHP.h"
#include "generation/php/ListaPHP.h"
#include "generation/php/MenuPHP.h"
#include "generation/php/RelatorioMDPHP.h"
#include "generation/php/RelatorioPHP.h"
#include "generation/php/ServPHP.h"
#include "generation/php/TelaPHP.h"
#include "generation/support/GenerationContext.h"
#include "generation/wml/PaginasWAP.h"

#include "generation/asp/ArquivosSuporte.h"
#include "generation/asp/DadosClassicos.h"
#include "generation/asp/MenuASP.h"
#include "generation/asp/ListaClassica.h"
#include "generation/asp/PaginaLista.h"
#include "generation/asp/RelatorioClassico.h"
#include "generation/asp/PaginasClassicas.h"
#include "generation/asp/TelaASP.h"
#include "generation/aspnet/PaginaDotNet.h"
#include "generation/delphi/ArquivosDelphi.h"
#include "generation/delphi/PaginaDelphi.h"
#include "generation/delphi/ProjetoDelphi.h"
#include "generation/php/DadosPHP.h"
#include "generation/php/EtiquetaPHP.h"
#include "generation/php/FichaBDPHP.h"
#include "generation/php/FichaFormsPHP.h"
#include "generation/php/GraficoPHP.h"
#include "generation/php/ListaPHP.h"
#include "generation/php/MenuPHP.h"
#include "generation/php/RelatorioMDPHP.h"
#include "generation/php/RelatorioPHP.h"
#include "generation/php/ServPHP.h"
#include "generation/php/TelaPHP.h"
#include "generation/support/GenerationContext.h"
#include "generation/wml/PaginasWAP.h"

namespace pelmora::generation::commands {

using namespace Qt::StringLiterals;

// The writer comes in by value, so a caller can pass a free function, a lambda or a temporary, and
// the registry owns its own callable.
void WriterRegistry::add(const QString &id, Writer writer)
{
    m_writers.insert(id, std::move(writer));
}

// Returns nothing in either case, so a caller that has to know beforehand whether the id has a
// writer asks contains(). An exception thrown by the writer is not caught here and reaches the
// caller.
void WriterRegistry::run(const QString &id, GenerationContext &context) const
{
    const auto found = m_writers.constFind(id);
    if (found == m_writers.constEnd()) {
        // An id without a writer is an expected case: the user gets a message and the run goes on,
        // with nothing generated for that id.
        context.mensagem(writerNotAvailable(id));
        return;
    }
    // Only the presence of the id was tested. A Writer registered empty would get this far and
    // throw std::bad_function_call instead of giving the message.
    found.value()(context);
}

// Each call builds a new registry that the caller owns, so a writer added to one does not show up
// in another. The order of the lines has no effect, but an id entered twice would keep only the
// later writer.
WriterRegistry WriterRegistry::standard()
{
    WriterRegistry registry;
    registry.add(u"GeraListaPHP"_s, php::GeraListaPHP);
    registry.add(u"GeraServPHP"_s, php::GeraServPHP);
    registry.add(u"GeraDadosPHP"_s, php::GeraDadosPHP);
    registry.add(u"GeraSubDadosPHP"_s, php::GeraSubDadosPHP);
    registry.add(u"GeraTelaPHP"_s, php::GeraTelaPHP);
    registry.add(u"GeraMenuPHP"_s, php::GeraMenuPHP);
    registry.add(u"GeraEtiquetaPHP"_s, php::GeraEtiquetaPHP);
    registry.add(u"GeraFichaBDPHP"_s, php::GeraFichaBDPHP);
    registry.add(u"GeraFichaFormsPHP"_s, php::GeraFichaFormsPHP);
    registry.add(u"GeraProjetoDPR"_s, delphi::GeraProjetoDPR);
    registry.add(u"GeraPrincipalDFM"_s, delphi::GeraPrincipalDFM);
    registry.add(u"GeraPrincipalPAS"_s, delphi::GeraPrincipalPAS);
    registry.add(u"GeraGlobalPAS"_s, delphi::GeraGlobalPAS);
    registry.add(u"GeraArquivosPAS"_s, delphi::GeraArquivosPAS);
    registry.add(u"GeraArquivosDFM"_s, delphi::GeraArquivosDFM);
    registry.add(u"GeraPaginaPAS"_s, delphi::GeraPaginaPAS);
    registry.add(u"GeraPaginaDFM"_s, delphi::GeraPaginaDFM);
    registry.add(u"GeraRelatorioPHP"_s, php::GeraRelatorioPHP);
    registry.add(u"GeraGraficoPHP"_s, php::GeraGraficoPHP);
    registry.add(u"GeraRelatorioMDPHP"_s, php::GeraRelatorioMDPHP);
    registry.add(u"BitBtn12Click"_s, asp::BitBtn12Click);
    registry.add(u"BotaoGerarPaginasClick"_s, asp::BotaoGerarPaginasClick);
    registry.add(u"GeraArquivosGrafico"_s, asp::GeraArquivosGrafico);
    registry.add(u"GeraArquivosSenha"_s, asp::GeraArquivosSenha);
    // This id and the next two differ from their functions, which carry the prefix Gera: TelaASP
    // runs GeraTelaASP. Looking up the function's name would end in the message of run().
    registry.add(u"TelaASP"_s, asp::GeraTelaASP);
    registry.add(u"DadosASP"_s, asp::GeraDadosASP);
    registry.add(u"DadosPHPClassico"_s, asp::GeraDadosPHPClassico);
    registry.add(u"GeraPaginaDotNet"_s, aspnet::GeraPaginaDotNet);
    registry.add(u"GeraMenuASP"_s, asp::GeraMenuASP);
    registry.add(u"GeraArquivosRelatorio"_s, asp::GeraArquivosRelatorio);
    registry.add(u"PaginaListaASP"_s, asp::PaginaListaASP);
    registry.add(u"GeraArquivoReport"_s, asp::GeraArquivoReport);
    registry.add(u"GeraMenuWAP"_s, wml::GeraMenuWAP);
    registry.add(u"GeraListaWAP"_s, wml::GeraListaWAP);
    registry.add(u"GeraLoginWAP"_s, wml::GeraLoginWAP);
    return registry;
}

// The id takes the place of %1, so for GeraX the text ends in "disponível: GeraX".
QString writerNotAvailable(const QString &id)
{
    return u"Gerador ainda não disponível: %1"_s.arg(id);
}

} // namespace pelmora::generation::commands
