/*
 * Runs two classic page writers on the window's open data, building a new GenerationContext for
 * each call and keeping a single instance as a child of the window.
 */
#include "generation/commands/PaginasAntigas.h"

#include "designer/FirebirdAsp.h"
#include "generation/asp/BibliotecaCampo.h"
#include "generation/asp/PaginaAntiga.h"
#include "generation/support/GenerationContext.h"
#include "shell/Controls.h"

namespace pelmora::generation::commands {

using namespace Qt::StringLiterals;

namespace {

GenerationContext contexto(designer::FirebirdAsp &window)
{
    GenerationContext context(window.dados(), window.controls().memo(u"Memoasp"_s), window.ui(),
                              window.folders().executable);
    // The context's constructor is not given the control registry, so it is attached here, before
    // a writer receives the context; the pointer refers to the window's own registry and must not
    // be used after the window is gone.
    context.janela = &window.controls();
    return context;
}

} // namespace

PaginasAntigas::PaginasAntigas(designer::FirebirdAsp &window)
    : QObject(&window)
    , m_window(window)
{
}

void PaginasAntigas::HTMLAntiga()
{
    GenerationContext context = contexto(m_window);
    asp::HTMLAntiga(context);
}

void PaginasAntigas::criarlib()
{
    GenerationContext context = contexto(m_window);
    asp::criarlib(context);
}

PaginasAntigas &installPaginasAntigas(designer::FirebirdAsp &window)
{
    if (auto *installed = window.findChild<PaginasAntigas *>(QString(), Qt::FindDirectChildrenOnly))
        return *installed;
    return *new PaginasAntigas(window);
}

} // namespace pelmora::generation::commands
