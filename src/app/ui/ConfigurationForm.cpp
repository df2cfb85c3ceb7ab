/*
 * Shows the browser paths in a Qt dialog with an edit and a browse button for each, and opens that
 * dialog from the main window. The dialog keeps no paths of its own: user actions go through
 * act(), which runs them on CadConfiguracao and then copies the row's values back into the edits.
 * An owner object creates the configuration and the dialog at the first click and reuses them
 * afterwards.
 */
#include "app/ui/ConfigurationForm.h"

#include "app/SystemConfiguration.h"
#include "designer/FirebirdAsp.h"
#include "shell/UserAction.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace pelmora::app::ui {

using namespace Qt::StringLiterals;

ConfigurationForm::ConfigurationForm(CadConfiguracao &configuracao, shell::UserInterface &ui, QWidget *parent)
    : QDialog(parent)
    , m_configuracao(configuracao)
    , m_ui(ui)
{
    setObjectName(CadConfiguracao::FormName);
    setWindowTitle(u"Configuração do Sistema"_s);

    auto *navegadores = new QWidget(this);
    auto *grid = new QGridLayout(navegadores);
    int row = 0;
    for (const CadConfiguracao::Navegador &navegador : CadConfiguracao::navegadores()) {
        auto *path = new QLineEdit(navegadores);
        path->setObjectName(navegador.column);
        path->setMinimumWidth(360);
        connect(path, &QLineEdit::editingFinished, this, [this, path, column = navegador.column] {
            // editingFinished can also fire when the user merely leaves the edit. The comparison
            // keeps that from putting the row into edit.
            if (path->text() != m_configuracao.caminho(column))
                act([this, path, column] { m_configuracao.setCaminho(column, path->text()); });
        });
        m_paths.append({path, navegador.column});
        grid->addWidget(new QLabel(navegador.caption, navegadores), row, 0);
        grid->addWidget(path, row, 1);
        grid->addWidget(browseButton(navegador.column, navegadores), row, 2);
        ++row;
    }
    auto *tabs = new QTabWidget(this);
    tabs->addTab(navegadores, u"Navegadores"_s);

    // A second way to the Opera browser, outside the tab.
    auto *opera = new QHBoxLayout;
    opera->addWidget(new QLabel(u"Opera"_s, this));
    // This button works on the same column as the one in the tab, so a file chosen here appears in
    // the tab's Opera edit after the refresh.
    opera->addWidget(browseButton(u"OPERA"_s, this));
    opera->addStretch();

    auto *gravar = new QPushButton(u"Gravar as Configurações"_s, this);
    gravar->setObjectName(u"GravarConfiguracoes"_s);
    // In a QDialog an auto-default button can be pressed by Enter in a line edit. Switched off,
    // Enter only finishes the path being typed and does not save.
    gravar->setAutoDefault(false);
    connect(gravar, &QPushButton::clicked, this, [this] { act([this] { m_configuracao.GravarConfiguracoes(); }); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(opera);
    layout->addWidget(gravar, 0, Qt::AlignRight);
    refresh();
}

QWidget *ConfigurationForm::browseButton(const QString &column, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(u"..."_s);
    connect(button, &QToolButton::clicked, this, [this, column] { act([this, column] { m_configuracao.procurar(column); }); });
    return button;
}

void ConfigurationForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The dialog is reused, so the row may have changed since it was last shown.
    refresh();
}

void ConfigurationForm::act(const std::function<void()> &action)
{
    shell::runUserAction(m_ui, action);
    refresh();
}

void ConfigurationForm::refresh()
{
    for (const auto &[path, column] : m_paths) {
        const QString text = m_configuracao.caminho(column);
        // Only edits that differ are rewritten, because setText moves the cursor and drops the
        // selection. The blocker mutes the textChanged signal that setText sends.
        if (path->text() != text) {
            const QSignalBlocker block(path);
            path->setText(text);
        }
    }
}

namespace {

// The form and its configuration, made on first use and kept as long as the main window.
class ConfigurationFormOwner : public QObject
{
public:
    ConfigurationFormOwner(designer::FirebirdAsp &window, QWidget &mainWindow)
        : QObject(&mainWindow)
        , m_window(window)
        , m_mainWindow(mainWindow)
    {
    }

    // The form refers to m_configuracao, so it has to go before the members are destroyed. If the
    // main window has already deleted the form as its child, the QPointer is null and the delete
    // does nothing.
    ~ConfigurationFormOwner() override { delete m_form; }

    void show()
    {
        // The configuration's constructor opens the dataset and may throw. The pointer then stays
        // null, and the next click tries again.
        if (!m_configuracao) {
            m_configuracao = std::make_unique<CadConfiguracao>(m_window.dados(), m_window.ui(), m_window.controls());
            m_form = new ConfigurationForm(*m_configuracao, m_window.ui(), &m_mainWindow);
        }
        m_form->show();
        // show() does nothing for a form that is already visible, so raising and activating bring
        // it to the front.
        m_form->raise();
        m_form->activateWindow();
    }

private:
    designer::FirebirdAsp &m_window;
    QWidget &m_mainWindow;
    std::unique_ptr<CadConfiguracao> m_configuracao;
    QPointer<ConfigurationForm> m_form;
};

} // namespace

void installSystemConfiguration(designer::FirebirdAsp &window, QWidget &mainWindow)
{
    // The main window owns the owner object, while the click handler lives with the button. The
    // QPointer turns null when the main window is destroyed, and a later click then does nothing.
    const QPointer<ConfigurationFormOwner> owner = new ConfigurationFormOwner(window, mainWindow);
    window.controls().button(u"ConfiguraodoSistema1"_s).setOnClick([owner](shell::Control &) {
        if (owner)
            owner->show();
    });
}

} // namespace pelmora::app::ui
