/*
 * Keeps the external browsers' program paths in one configuration row and lets the main window's
 * browser buttons follow them. The constructor makes sure the row exists and is current. A typed
 * path only puts the row into edit, while procurar and GravarConfiguracoes post it.
 */
#include "app/SystemConfiguration.h"

#include "db/Dataset.h"
#include "designer/BrowserPreview.h"
#include "repository/Dados.h"
#include "shell/ControlRegistry.h"
#include "shell/UserInterface.h"

namespace pelmora::app {

using namespace Qt::StringLiterals;

const QList<CadConfiguracao::Navegador> &CadConfiguracao::navegadores()
{
    static const QList<Navegador> list = {
        {u"Mozila Firefox"_s, u"FIREFOX"_s}, {u"Internet Explorer"_s, u"EXPLORER"_s},
        {u"Chrome"_s, u"CHROME"_s},          {u"Opera"_s, u"OPERA"_s},
        {u"NetScape"_s, u"NETSCAPE"_s},      {u"Safari (Apple)"_s, u"SAFARI"_s},
    };
    return list;
}

CadConfiguracao::CadConfiguracao(repository::Dados &dados, shell::UserInterface &ui, shell::ControlRegistry &mainWindow)
    : m_configuracao(dados.Configuracao)
    , m_ui(ui)
    , m_mainWindow(mainWindow)
{
    if (!m_configuracao.isActive())
        m_configuracao.open();
    // An empty table gets a row with INDICE 1, so that the path methods have a current row to read
    // and edit.
    if (m_configuracao.isEmpty()) {
        m_configuracao.append();
        m_configuracao.fieldByName(u"INDICE"_s).setValue(1);
        m_configuracao.post();
    }
    m_configuracao.first();
}

QString CadConfiguracao::caminho(const QString &column) const
{
    return m_configuracao.fieldByName(column).asString();
}

void CadConfiguracao::editar()
{
    if (!m_configuracao.isEditing())
        m_configuracao.edit();
}

void CadConfiguracao::setCaminho(const QString &column, const QString &path)
{
    editar();
    m_configuracao.fieldByName(column).setValue(path);
}

void CadConfiguracao::procurar(const QString &column)
{
    QString caption;
    for (const Navegador &navegador : navegadores()) {
        if (navegador.column == column)
            caption = navegador.caption;
    }
    const std::optional<QString> file =
        m_ui.openFile({caption, u"Programas (*)"_s, QString(), caminho(column), QString()});
    if (!file)
        return;
    setCaminho(column, *file);
    // The post covers the whole row: a CHROME path typed earlier and still pending is stored
    // together with an OPERA file chosen here.
    m_configuracao.post();
}

void CadConfiguracao::GravarConfiguracoes()
{
    if (m_configuracao.isEditing())
        m_configuracao.post();
    // This runs even when nothing was pending, because procurar may already have posted a new path
    // without updating the buttons.
    designer::habilitarNavegadores(m_mainWindow, m_configuracao);
}

} // namespace pelmora::app
