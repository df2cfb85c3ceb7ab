/*
 * Gathers what the writers share: references to the repository, memo and user interface, plus
 * texts read once from the configuration when the context is built. Later changes to the
 * configuration do not reach an existing context. The referenced objects must outlive it.
 */
#include "generation/support/GenerationContext.h"

#include "db/Dataset.h"
#include "repository/Dados.h"
#include "shell/UserInterface.h"

namespace pelmora::generation {

using namespace Qt::StringLiterals;

GenerationContext::GenerationContext(repository::Dados &dados, shell::Memo &memoasp, shell::UserInterface &ui,
                                     const QString &executableDir)
    : dados(dados)
    , Memoasp(memoasp)
    , ui(ui)
    , executableDir(executableDir)
    , autor(dados.Configx.readString(u"main"_s, u"autor"_s, QString()))
    , copyright(dados.Configx.readString(u"main"_s, u"copyright"_s, u"Copyright © "_s + autor))
    , creditos(dados.Configx.readString(u"main"_s, u"creditos"_s, u"Desenvolvido por "_s + autor))
    , enderecoFiguras(dados.Configx.readString(u"main"_s, u"enderecofiguras"_s, u"/figuras/"_s))
    , pastaLib(dados.Configx.readString(u"main"_s, u"pastalib"_s, QString()).trimmed())
{
    const QString padroes[] = {u"Gerado pelo Pelmora"_s, autor, u"Portal WAP"_s};
    // Keys count from 1 and the defaults from 0: creditowap2 falls back to the author.
    for (int i = 0; i < 3; ++i)
        creditosWap += dados.Configx.readString(u"main"_s, u"creditowap%1"_s.arg(i + 1), padroes[i]);
}

void GenerationContext::mensagem(const QString &text) const
{
    // Noted before the box is shown, so the text is already in the list while the user interface
    // handles it.
    if (shownMessages)
        shownMessages->append(text);
    ui.showMessage(shell::MessageKind::Plain, text);
}

int inteiro(const db::Dataset &dataset, const QString &coluna)
{
    return dataset.fieldByName(coluna).asInteger();
}

} // namespace pelmora::generation
