/*
 * Builds the window that sets the generators of a source and a destination database one above the
 * other, and holds the registration that makes the tool windows available. The form keeps no data
 * of its own: its grids read the data sources of CadGenerator, and its buttons, activation and
 * focus changes are passed on to that object. The wrapper that shows a window in front is shared
 * with the template and converter windows. registerDatabaseTools is the entry point, and it calls
 * the other two registrations.
 */
#include "tools/ui/CadGeneratorForm.h"

#include "db/DatasetModel.h"
#include "designer/ui/dialogs/DatasetGrid.h"
#include "shell/UserAction.h"
#include "shell/ui/QtUserInterface.h"
#include "tools/CadGenerator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelmora::tools::ui {

using namespace Qt::StringLiterals;

namespace {

// "Sincronização de Generators": the source list above the destination list, the three commands
// below. The lists are read again at every activation; the destination follows the user's moves
// in the source grid while it has the focus.
class CadGeneratorForm : public QWidget
{
public:
    CadGeneratorForm(CadGenerator &cadastro, shell::UserInterface &ui, QWidget *parent)
        : QWidget(parent, Qt::Window)
        , m_cadastro(cadastro)
        , m_ui(ui)
    {
        setObjectName(CadGenerator::FormName);
        setWindowTitle(CadGenerator::Caption);
        auto *layout = new QVBoxLayout(this);
        // Adds a coloured band and its grid to the layout, so the order of the two calls below is
        // the order on screen. It captures by reference, which holds because it runs only inside
        // the constructor.
        const auto lista = [&](const QString &titulo, const QString &cor, db::DataSource &fonte, const QString &nome,
                               const QString &valor, const QString &tituloNome) {
            auto *faixa = new QLabel(titulo);
            faixa->setStyleSheet(u"background: %1; color: white; font-weight: bold; padding: 2px"_s.arg(cor));
            layout->addWidget(faixa);
            auto *grid = new designer::ui::DatasetGrid(fonte, {}, ui);
            // Fields and headings pair by position. The first three are the same in both grids;
            // the fourth is the value field passed in, Valor for the source and ValorDestino for
            // the destination.
            grid->datasetModel().setColumns(
                {CadGenerator::NomeColuna, u"RDB$GENERATOR_ID"_s, u"RDB$SYSTEM_FLAG"_s, valor},
                {tituloNome, u"Identificação"_s, u"Flag do Sistema"_s, u"Valor"_s});
            grid->setObjectName(nome);
            grid->setReadOnly(true);
            layout->addWidget(grid, 1);
            return grid;
        };
        m_origem = lista(u"Banco de Dados Origem"_s, u"green"_s, cadastro.xOrigem, u"DBGrid1"_s, CadGenerator::Valor,
                         u"Nome do Generator"_s);
        lista(u"Banco de Dados Destino"_s, u"red"_s, cadastro.xDestino, u"DBGrid2"_s, CadGenerator::ValorDestino,
              u"Nome do Genrerator"_s);
        m_origem->installEventFilter(this);
        auto *botoes = new QHBoxLayout;
        // A further command needs only another row here: the loop makes the button and numbers it
        // by position, so the second row becomes SpeedButton2.
        const std::pair<QString, void (CadGenerator::*)()> comandos[] = {
            {u"Atualizar Generator"_s, &CadGenerator::SpeedButton1Click},
            {u"Atualizar Todos os Generator"_s, &CadGenerator::SpeedButton2Click},
            {u"Sincronizar Estrutura do Destino"_s, &CadGenerator::SpeedButton3Click}};
        int numero = 1;
        for (const auto &[legenda, comando] : comandos) {
            auto *botao = new QPushButton(legenda);
            botao->setObjectName(u"SpeedButton%1"_s.arg(numero++));
            connect(botao, &QPushButton::clicked, this,
                    [this, comando] { shell::runUserAction(m_ui, [&] { (m_cadastro.*comando)(); }); });
            botoes->addWidget(botao);
        }
        layout->addLayout(botoes);
        resize(720, 560);
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate)
            shell::runUserAction(m_ui, [this] { m_cadastro.FormActivate(); });
        return QWidget::event(event);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Watches the source grid alone and sends true on focus in, false on focus out. The base
        // result is returned, so the grid still gets the event.
        if (watched == m_origem && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            m_cadastro.setOrigemComFoco(event->type() == QEvent::FocusIn);
        return QWidget::eventFilter(watched, event);
    }

private:
    CadGenerator &m_cadastro;
    shell::UserInterface &m_ui;
    QWidget *m_origem = nullptr;
};

} // namespace

shell::ui::QtUserInterface::ModalForm showingInFront(std::function<QWidget *()> make, bool maximized)
{
    // The window pointer lives inside the closure, hence mutable: the first call stores the window
    // and later calls through the same closure find it again.
    return [make = std::move(make), maximized, form = QPointer<QWidget>()]() mutable {
        // QPointer turns null when the widget is destroyed, for example with its parent, and then
        // `make` builds a new one.
        if (!form)
            form = make();
        maximized ? form->showMaximized() : form->show();
        // Showing a window that is already visible does not bring it forward, so it is also raised
        // and activated.
        form->raise();
        form->activateWindow();
        return shell::ModalResult::None;
    };
}

void registerDatabaseTools(shell::ui::QtUserInterface &ui, designer::FirebirdAsp &window, QWidget *parent)
{
    // Installed once, outside the factory, so a window that has to be built again works on the
    // same object. The closure keeps a reference, so the object must outlive the registration.
    CadGenerator &cadastro = installCadGenerator(window);
    ui.registerModalForm(CadGenerator::FormName, showingInFront([&cadastro, &ui, parent] {
        return static_cast<QWidget *>(new CadGeneratorForm(cadastro, ui, parent));
    }));
    registerContainer(ui, window, parent);
    registerConversorLG(ui, window, parent);
}

} // namespace pelmora::tools::ui
