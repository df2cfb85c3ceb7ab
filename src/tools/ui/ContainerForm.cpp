/*
 * Shows the template tables, their fields and the source query held by a Container, and sends
 * clicks and selections back to it. Data flows one way in each direction: user actions call the
 * container's methods, and its signals make the form read the public lists again. The container is
 * created at registration and the form at the first showing, so the form also reads the state once
 * while it is built.
 */
#include "tools/ui/CadGeneratorForm.h"

#include "shell/UserAction.h"
#include "shell/ui/QtUserInterface.h"
#include "tools/Container.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pelmora::tools::ui {

using namespace Qt::StringLiterals;

namespace {

class ContainerForm : public QWidget
{
public:
    ContainerForm(Container &container, shell::UserInterface &ui, QWidget *parent)
        : QWidget(parent, Qt::Window)
        , m_container(container)
        , m_ui(ui)
        , m_tabelas(new QTableWidget(0, 1))
        , m_campos(new QTableWidget(0, 4))
        , m_consulta(new QPlainTextEdit)
        , m_dados(new QCheckBox(u"Trazer alem da estrutura das Tabelas, baixar os dados da mesma"_s))
        , m_copia(new QPushButton(u"Copia a Estrutura da Tabela Selecionada"_s))
    {
        setObjectName(Container::FormName);
        setWindowTitle(Container::Caption);
        auto *conectar = new QPushButton(u"Conectar ao Banco de Dados"_s);
        conectar->setObjectName(u"BitBtn1"_s);
        m_copia->setObjectName(u"BitBtn2"_s);
        m_tabelas->setObjectName(u"w_Tabelas"_s);
        m_tabelas->setColumnWidth(0, 150);
        m_tabelas->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_tabelas->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_tabelas->horizontalHeader()->hide();
        m_campos->setObjectName(u"w_Campos"_s);
        m_campos->setColumnWidth(1, 20);
        m_consulta->setObjectName(u"MemoConsultaOrigem"_s);
        m_consulta->setLineWrapMode(QPlainTextEdit::NoWrap);
        m_dados->setObjectName(u"CheckBox1"_s);

        auto *listas = new QHBoxLayout;
        // Both lists are boxed by the same loop; the comparison of `grade` below gives the fields
        // twice the stretch of the table list, 2 to 1.
        for (const auto &[titulo, grade] : {std::pair {u" Lista de Modelos "_s, m_tabelas}, std::pair {u" Campos"_s, m_campos}}) {
            auto *grupo = new QGroupBox(titulo);
            (new QVBoxLayout(grupo))->addWidget(grade);
            listas->addWidget(grupo, grade == m_campos ? 2 : 1);
        }
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(conectar);
        layout->addLayout(listas, 1);
        layout->addWidget(m_consulta);
        layout->addWidget(m_dados);
        layout->addWidget(m_copia);

        // Turns a step into a slot that runs through runUserAction. The step is captured by value
        // because the slot is called long after the constructor has returned.
        const auto acao = [this](auto passo) {
            return [this, passo] { shell::runUserAction(m_ui, [&] { passo(); }); };
        };
        connect(conectar, &QPushButton::clicked, this, acao([this] { m_container.BitBtn1Click(); }));
        // The signal also carries the column and the previous cell; the slot takes just the first
        // number, the new row. Qt sends -1 when no cell is current any more, so
        // w_TabelasSelectCell can receive that too. Keyboard moves arrive here as well as clicks.
        connect(m_tabelas, &QTableWidget::currentCellChanged, this,
                [this](int linha) { m_container.w_TabelasSelectCell(linha); });
        connect(m_tabelas, &QTableWidget::cellDoubleClicked, this, acao([this] { m_container.w_TabelasDblClick(); }));
        // Connected before the initial setChecked below. If the container starts with true, that
        // call fires this slot, which writes the same true back, so nothing changes.
        connect(m_dados, &QCheckBox::toggled, this, [this](bool marcado) { m_container.CheckBox1 = marcado; });
        connect(m_copia, &QPushButton::clicked, this, acao([this] { m_container.BitBtn2Click(); }));
        connect(&container, &Container::tabelasChanged, this, &ContainerForm::mostraTabelas);
        connect(&container, &Container::camposChanged, this, &ContainerForm::mostraCampos);
        // repaint draws the button at once instead of waiting for the event loop, so a change made
        // in the middle of a long command is already visible while the command runs.
        connect(&container, &Container::botaoChanged, this, [this] {
            m_copia->setEnabled(m_container.BitBtn2Enabled);
            m_copia->repaint();
        });
        // Signals sent before this window existed were not heard, so both lists are filled here by
        // hand.
        mostraTabelas();
        mostraCampos();
        m_dados->setChecked(container.CheckBox1);
        resize(640, 520);
    }

private:
    // Replaces the whole list. Setting the row count first drops surplus rows and makes room for
    // new ones; the table owns the items and deletes the one that setItem replaces.
    void mostraTabelas()
    {
        m_tabelas->setRowCount(int(m_container.w_Tabelas.size()));
        for (int i = 0; i < m_tabelas->rowCount(); ++i)
            m_tabelas->setItem(i, 0, new QTableWidgetItem(m_container.w_Tabelas.at(i)));
    }

    void mostraCampos()
    {
        m_campos->setRowCount(int(m_container.w_Campos.size()));
        // Two limits apply to a row: its own length and the four columns of the grid. A row of six
        // values shows its first four, and a row of two fills only the first two cells.
        for (int i = 0; i < m_campos->rowCount(); ++i)
            for (int j = 0; j < m_container.w_Campos.at(i).size() && j < m_campos->columnCount(); ++j)
                m_campos->setItem(i, j, new QTableWidgetItem(m_container.w_Campos.at(i).at(j)));
        // The query has no signal of its own in this form: it is refreshed with the fields, so
        // camposChanged must follow a change to either of them.
        m_consulta->setPlainText(m_container.MemoConsultaOrigem.join(u'\n'));
    }

    Container &m_container;
    shell::UserInterface &m_ui;
    QTableWidget *m_tabelas;
    QTableWidget *m_campos;
    QPlainTextEdit *m_consulta;
    QCheckBox *m_dados;
    QPushButton *m_copia;
};

} // namespace

void registerContainer(shell::ui::QtUserInterface &ui, designer::FirebirdAsp &window, QWidget *parent)
{
    Container &container = installContainer(window, {});
    // `maximized` is left at its default, so the window opens at the size set in its constructor.
    ui.registerModalForm(Container::FormName, showingInFront([&container, &ui, parent] {
        return static_cast<QWidget *>(new ContainerForm(container, ui, parent));
    }));
}

} // namespace pelmora::tools::ui
