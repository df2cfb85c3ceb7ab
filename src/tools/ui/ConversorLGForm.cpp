/*
 * Builds the language converter window: a page with the source and destination texts, a page with
 * the conversion definitions, and a page with the saved sources. The four text fields of
 * ConversorLG are the state shared with the editors, which are copied into it before a button
 * command and filled from it afterwards. The grids work directly on data sources of the converter
 * and the repository, outside that copying. A signal from the converter can refresh the editors or
 * bring its own page forward.
 */
#include "tools/ui/CadGeneratorForm.h"

#include "db/DatasetModel.h"
#include "designer/FirebirdAsp.h"
#include "designer/ui/dialogs/DatasetGrid.h"
#include "repository/Dados.h"
#include "shell/UserAction.h"
#include "shell/ui/QtUserInterface.h"
#include "tools/ConversorLG.h"

#include <QEvent>

#include <array>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pelmora::tools::ui {

using namespace Qt::StringLiterals;

namespace {

class ConversorLGForm : public QWidget
{
public:
    ConversorLGForm(ConversorLG &conversor, repository::Dados &dados, shell::UserInterface &ui, QWidget *parent)
        : QWidget(parent, Qt::Window)
        , m_conversor(conversor)
        , m_ui(ui)
        , m_paginas(new QTabWidget)
        , m_origem(new QPlainTextEdit)
        , m_destino(new QPlainTextEdit)
        , m_descricao(new QLineEdit)
        , m_arquivo(new QLineEdit)
        , m_pares(&dados.DefLinguagem)
        , m_fontes(&dados.Fontes)
    {
        setObjectName(ConversorLG::FormName);
        setWindowTitle(u"Conversor de Linguagens"_s);
        // Runs each time a form is built, before the grids are attached and before the texts are
        // first shown, so the final mostraTextos picks up whatever it has set.
        shell::runUserAction(ui, [&] { conversor.FormCreate(); });
        m_origem->setObjectName(u"MemoOrigem"_s);
        m_destino->setObjectName(u"MemoDestino"_s);
        m_descricao->setObjectName(u"w_Descricao"_s);
        m_arquivo->setObjectName(u"w_Arquivo"_s);
        for (QPlainTextEdit *memo : {m_origem, m_destino}) {
            memo->setLineWrapMode(QPlainTextEdit::NoWrap);
            memo->setFont(QFont(u"Courier New"_s));
        }
        // `leitura` decides whether a grid can be edited: the two on the definitions page pass
        // false, the other three pass true.
        const auto grade = [&](db::DataSource &fonte, const QStringList &colunas, const QString &nome, bool leitura) {
            auto *view = new designer::ui::DatasetGrid(fonte, colunas, ui);
            view->setObjectName(nome);
            view->setReadOnly(leitura);
            return view;
        };

        auto *pagina = new QWidget;
        auto *grid = new QGridLayout(pagina);
        grid->addWidget(new QLabel(u"Linguagem Origem"_s), 0, 0, 1, 2);
        grid->addWidget(grade(conversor.xOrigem, {u"DESCRICAO"_s}, u"DBGrid1"_s, true), 1, 0);
        grid->addWidget(m_origem, 1, 1);
        auto *faixa = new QHBoxLayout;
        faixa->addWidget(new QLabel(u"Linguagem Destino"_s));
        faixa->addWidget(new QLabel(u"Descrição"_s));
        faixa->addWidget(m_descricao, 1);
        faixa->addWidget(new QLabel(u"Arquivo"_s));
        faixa->addWidget(m_arquivo, 1);
        grid->addLayout(faixa, 2, 0, 1, 2);
        grid->addWidget(grade(conversor.xDestino, {u"DESCRICAO"_s}, u"DBGrid2"_s, true), 3, 0);
        grid->addWidget(m_destino, 3, 1);
        grid->setColumnStretch(1, 1);
        auto *botoes = new QHBoxLayout;
        const std::pair<QString, QString> nomes[] = {
            {u"BitBtn1"_s, u"Converter"_s}, {u"BotaoSalvaFonte"_s, u"Salvar Fonte"_s}, {u"BitBtn2"_s, u"Exportar "_s}};
        // Runs parallel to `nomes`, matched by index: 1 joins BotaoSalvaFonte, its caption "Salvar
        // Fonte" and BotaoSalvaFonteClick. The loop counts this array, so both must keep the same
        // length and order.
        const std::array<void (ConversorLG::*)(), 3> comandos = {&ConversorLG::BitBtn1Click, &ConversorLG::BotaoSalvaFonteClick,
                                                                 &ConversorLG::BitBtn2Click};
        for (size_t i = 0; i < comandos.size(); ++i) {
            auto *botao = new QPushButton(nomes[i].second);
            botao->setObjectName(nomes[i].first);
            // The method pointer is copied into the slot because the loop index no longer exists
            // when the button is clicked.
            connect(botao, &QPushButton::clicked, this, [this, comando = comandos[i]] {
                // The texts must be read first, or the command would work on what the converter
                // held before the user's last edits. Showing them again afterwards brings back
                // what the command changed, even if it sent no signal.
                leTextos();
                shell::runUserAction(m_ui, [&] { (m_conversor.*comando)(); });
                mostraTextos();
            });
            botoes->addWidget(botao);
        }
        grid->addLayout(botoes, 4, 0, 1, 2);
        m_paginas->addTab(pagina, u"Conversor"_s);

        auto *pares = new QWidget;
        auto *paresLayout = new QHBoxLayout(pares);
        paresLayout->addWidget(grade(dados.xLinguagem, {u"INDICE"_s, u"DESCRICAO"_s}, u"DBGrid3"_s, false), 1);
        paresLayout->addWidget(grade(m_pares, {u"INDICE"_s, u"PALAVRAO"_s, u"LINGUAGEMD"_s, u"DESCRICAO"_s, u"PALAVRAD"_s},
                                     u"DBGrid4"_s, false),
                               2);
        m_paginas->addTab(pares, u"Def. de Conversão"_s);

        auto *fontes = new QWidget;
        auto *fontesLayout = new QVBoxLayout(fontes);
        auto *salvos = grade(m_fontes, {u"ID"_s, u"PROJETO"_s, u"DESCRICAO"_s, u"ARQUIVO"_s}, u"DBGrid5"_s, true);
        // The clicked index is dropped: DBGrid5DblClick takes no argument. Unlike the buttons,
        // this slot neither reads the editors before the call nor refreshes them after it, so new
        // texts reach the screen through textosChanged.
        connect(salvos, &QAbstractItemView::doubleClicked, this,
                [this] { shell::runUserAction(m_ui, [&] { m_conversor.DBGrid5DblClick(); }); });
        fontesLayout->addWidget(salvos, 1);
        m_paginas->addTab(fontes, u"Fontes"_s);

        connect(&conversor, &ConversorLG::textosChanged, this, &ConversorLGForm::mostraTextos);
        // Index 0 is the "Conversor" page because it is added first; moving the tabs means
        // changing this number.
        connect(&conversor, &ConversorLG::conversorRequested, this, [this] { m_paginas->setCurrentIndex(0); });
        (new QVBoxLayout(this))->addWidget(m_paginas);
        mostraTextos();
    }

protected:
    bool event(QEvent *event) override
    {
        // Sent whenever the window becomes the active one, so FormActivate runs again on a return
        // from another window, not only at the first showing.
        if (event->type() == QEvent::WindowActivate)
            shell::runUserAction(m_ui, [this] { m_conversor.FormActivate(); });
        return QWidget::event(event);
    }

private:
    // Overwrites all four fields of the converter with the editors' present contents, empty ones
    // included.
    void leTextos()
    {
        m_conversor.MemoOrigem = m_origem->toPlainText();
        m_conversor.MemoDestino = m_destino->toPlainText();
        m_conversor.w_Descricao = m_descricao->text();
        m_conversor.w_Arquivo = m_arquivo->text();
    }

    // The counterpart of leTextos. It replaces the full contents, so anything typed since the last
    // leTextos gives way to the converter's texts, and setPlainText also clears the undo history
    // of the two memos.
    void mostraTextos()
    {
        m_origem->setPlainText(m_conversor.MemoOrigem);
        m_destino->setPlainText(m_conversor.MemoDestino);
        m_descricao->setText(m_conversor.w_Descricao);
        m_arquivo->setText(m_conversor.w_Arquivo);
    }

    ConversorLG &m_conversor;
    shell::UserInterface &m_ui;
    QTabWidget *m_paginas;
    QPlainTextEdit *m_origem;
    QPlainTextEdit *m_destino;
    QLineEdit *m_descricao;
    QLineEdit *m_arquivo;
    // These two sources belong to the form, but the datasets behind them belong to the repository,
    // so the rows are shared with other users of those datasets.
    db::DataSource m_pares;
    db::DataSource m_fontes;
};

} // namespace

void registerConversorLG(shell::ui::QtUserInterface &ui, designer::FirebirdAsp &window, QWidget *parent)
{
    ConversorLG &conversor = installConversorLG(window);
    // window.dados() is called when the form is made, not at registration. The closure holds the
    // window and the converter by reference, so both must outlive it. The final true makes the
    // window open maximized.
    ui.registerModalForm(ConversorLG::FormName, showingInFront([&conversor, &window, &ui, parent] {
        return static_cast<QWidget *>(new ConversorLGForm(conversor, window.dados(), ui, parent));
    }, true));
}

} // namespace pelmora::tools::ui
