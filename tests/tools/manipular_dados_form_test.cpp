#include "support/HttpStub.h"
#include "tools_fixture.h"

#include "shell/ui/QtUserInterface.h"
#include "tools/ui/ManipularDadosForm.h"
#include "tools/ui/NovaTabelaForm.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

using namespace pelmora;
using namespace Qt::StringLiterals;

using ManipularDadosFormTest = ToolsTest;

TEST_F(ManipularDadosFormTest, BothFormsOpenWithTheirCaptions)
{
    tools::ui::ManipularDadosForm form(m(), ui);
    form.showModeless();
    m().FormActivate();
    QApplication::processEvents();
    EXPECT_EQ(form.windowTitle(), u"Manipulador de Banco de Dados: CLIENTE"_s);
    auto *tree = form.findChild<QTreeWidget *>(u"TreeView1"_s);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->topLevelItemCount(), m().tabelas().size());
    EXPECT_EQ(form.findChild<QPushButton *>(u"SpeedButton1"_s)->text(), u"Executar"_s);
    auto *columns = form.findChild<QTableView *>(u"DBGrid1"_s);
    ASSERT_TRUE(columns);
    EXPECT_EQ(columns->model()->rowCount(), 3);
    EXPECT_EQ(columns->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), u"Campo"_s);
    EXPECT_EQ(columns->model()->index(0, 1).data().toString(),
              m().Query1.valueAt(0, m().Query1.fieldByName(u"Tipo"_s).index()).toString());
    EXPECT_FALSE(columns->model()->index(0, 1).data().toString().isEmpty());
    EXPECT_EQ(form.findChild<QLineEdit *>(u"apiKey"_s)->echoMode(), QLineEdit::Password);

    tools::ui::NovaTabelaForm editorForm(editor(), ui, &form);
    editorForm.showAndActivate();
    editor().CriarTabela = false;
    editor().CriarNovoCampo = false;
    editor().FormActivate();
    QApplication::processEvents();
    EXPECT_EQ(editorForm.windowTitle(), u"Incluir Nova Tabela no Banco de Dados"_s);
    EXPECT_EQ(editorForm.findChild<QComboBox *>(u"Tipo"_s)->count(), 12);
    EXPECT_EQ(editorForm.findChild<QLineEdit *>(u"NomeTabela"_s)->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(editorForm.findChild<QLineEdit *>(u"Tamanho"_s)->isVisible());
    editorForm.findChild<QComboBox *>(u"Tipo"_s)->setCurrentIndex(10);
    QApplication::processEvents();
    EXPECT_TRUE(editorForm.findChild<QLineEdit *>(u"Tamanho"_s)->isVisible());
    EXPECT_TRUE(editorForm.findChild<QPlainTextEdit *>(u"Memo1"_s)->toPlainText().startsWith(u"O tipo de Dado VARCHAR"_s));
}

TEST_F(ManipularDadosFormTest, EnviarFillsTheMemoWhileTheEventLoopRuns)
{
    HttpStub stub;
    ASSERT_FALSE(stub.baseAddress().isEmpty());
    m().servicoIA = {stub.baseAddress(), 5000, 5000};
    stub.setReply(200, uR"({"candidates":[{"content":{"parts":[{"text":"Brasília"}]}}]})"_s, 0.5);
    tools::ui::ManipularDadosForm form(m(), ui);
    form.showModeless();
    mc().edit(u"apiKey"_s).setText(u"chave"_s);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(20);
    auto *enviar = form.findChild<QPushButton *>(u"Button2"_s);
    enviar->click();
    QApplication::processEvents();
    EXPECT_FALSE(enviar->isEnabled());
    ASSERT_TRUE(waitUntil([this] { return !m().consultando(); }));
    QApplication::processEvents();
    EXPECT_GT(ticks, 10);
    EXPECT_EQ(form.findChild<QPlainTextEdit *>(u"MemoResposta"_s)->toPlainText(), u"Brasília"_s);
    EXPECT_TRUE(enviar->isEnabled());
}

TEST_F(ManipularDadosFormTest, OpeningItModalWhileItIsShownBringsItToTheFront)
{
    shell::ui::QtUserInterface desktop;
    QWidget window;
    tools::ui::registerManipularDados(desktop, *asp, &window);
    desktop.showModal(tools::ManipularDados::ModelessFormName);
    auto *form = window.findChild<tools::ui::ManipularDadosForm *>();
    ASSERT_TRUE(form);
    // A modal loop would only end here.
    QTimer::singleShot(3000, form, [form] { form->reject(); });
    QElapsedTimer elapsed;
    elapsed.start();
    desktop.showModal(tools::ManipularDados::FormName);
    EXPECT_LT(elapsed.elapsed(), 2000);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isModal());
}
