/*
 * Shows the report converter in a window of its own and registers it under the converter's form
 * name. The converter object holds the path and both texts, and the widgets are only copies of
 * them: the constructor fills them from it, and gerar passes the path in and brings the results
 * back. The registered function makes the window when it is first asked for and reuses it as long
 * as it exists.
 */
#include "generation/ui/QrpPhpForm.h"

#include "shell/ui/QtUserInterface.h"
#include "designer/FirebirdAsp.h"
#include "generation/commands/ConversorQRPMenu.h"
#include "repository/Dados.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelmora::generation::ui {

using namespace Qt::StringLiterals;

// m_conversor is declared before the widgets and so is built first, which lets their initial texts
// come from it. Qt::Window keeps this a separate window even with a parent.
QrpPhpForm::QrpPhpForm(shell::UserInterface &ui, const QString &autor, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_conversor(ui, autor)
    , m_arquivo(new QLineEdit(m_conversor.w_Arquivo))
    , m_memoQRP(new QPlainTextEdit(m_conversor.MemoQRP.join(u'\n')))
    , m_memoPHP(new QPlainTextEdit(m_conversor.MemoPHP.join(u'\n')))
{
    setObjectName(u"QRP_PHP"_s);
    setWindowTitle(u"Exportar DFM para PHP"_s);
    m_arquivo->setObjectName(u"w_Arquivo"_s);
    m_memoQRP->setObjectName(u"MemoQRP"_s);
    m_memoPHP->setObjectName(u"MemoPHP"_s);
    // Without wrapping, each line of the layout and of the PHP stays one line on screen.
    for (QPlainTextEdit *memo : {m_memoQRP, m_memoPHP})
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memoPHP->setFont(QFont(u"Courier New"_s, 13));
    auto *gerar = new QPushButton(u"Gerar"_s);
    gerar->setObjectName(u"BitBtn1"_s);
    connect(gerar, &QPushButton::clicked, this, &QrpPhpForm::gerar);

    auto *panel = new QWidget;
    panel->setObjectName(u"Panel1"_s);
    auto *top = new QHBoxLayout(panel);
    top->addWidget(new QLabel(u"Arquivo"_s));
    top->addWidget(m_arquivo, 1);
    top->addWidget(gerar);
    auto *memos = new QHBoxLayout;
    memos->addWidget(m_memoQRP, 1);
    // The PHP text gets twice the width of the layout text.
    memos->addWidget(m_memoPHP, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(memos, 1);
}

// The path must be copied in before the conversion runs. Both memos are then overwritten, so
// anything typed into them is lost.
void QrpPhpForm::gerar()
{
    m_conversor.w_Arquivo = m_arquivo->text();
    m_conversor.BitBtn1Click();
    m_memoQRP->setPlainText(m_conversor.MemoQRP.join(u'\n'));
    m_memoPHP->setPlainText(m_conversor.MemoPHP.join(u'\n'));
}

void registerConversorQRP(shell::ui::QtUserInterface &ui, designer::FirebirdAsp &window, QWidget *parent)
{
    // Read once at registration; a later change to the setting does not reach the window.
    const QString autor = window.dados().Configx.readString(u"main"_s, u"autor"_s, QString());
    // The lambda is mutable because it keeps the window pointer between calls. QPointer turns null
    // when the window is destroyed, for instance with its parent, and the next call then makes a
    // new one.
    ui.registerModalForm(commands::ConversorQRPForm, [&ui, autor, parent, form = QPointer<QrpPhpForm>()]() mutable {
        if (!form)
            form = new QrpPhpForm(ui, autor, parent);
        form->showMaximized();
        // A window that is already open may lie behind others, so it is raised and activated as
        // well as shown.
        form->raise();
        form->activateWindow();
        // Returns at once, while the window stays open, so there is no result to report.
        return shell::ModalResult::None;
    });
}

} // namespace pelmora::generation::ui
