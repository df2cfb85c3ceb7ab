#include "tools_fixture.h"

#include "shell/ui/QtUserInterface.h"
#include "tools/CadGenerator.h"
#include "tools/Container.h"
#include "tools/ConversorLG.h"
#include "tools/ui/CadGeneratorForm.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace pelmora;
using namespace Qt::StringLiterals;

class DatabaseToolsFormTest : public ToolsTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ToolsTest::SetUp());
        // The destination is the source database here: both lists show its generators.
        dados->BancoFirebird.setDatabaseName(source->databaseName());
        dados->BancoFirebird.setParams(source->params());
        tools::ui::registerDatabaseTools(desktop, *asp, &window);
    }

    QWidget *shown(const QString &formName)
    {
        desktop.showModal(formName);
        QApplication::processEvents();
        for (QWidget *widget : window.findChildren<QWidget *>(formName, Qt::FindDirectChildrenOnly))
            if (widget->isVisible())
                return widget;
        return nullptr;
    }

    shell::ui::QtUserInterface desktop;
    QWidget window;
};

TEST_F(DatabaseToolsFormTest, EachWindowOpensWithItsCaption)
{
    const struct {
        QString form, caption, button, buttonText;
    } cases[] = {
        {tools::CadGenerator::FormName, u"Sincronização de Generators"_s, u"SpeedButton3"_s, u"Sincronizar Estrutura do Destino"_s},
        {tools::Container::FormName, u"Modelos para Downloads"_s, u"BitBtn2"_s, u"Copia a Estrutura da Tabela Selecionada"_s},
        {tools::ConversorLG::FormName, u"Conversor de Linguagens"_s, u"BitBtn2"_s, u"Exportar "_s},
    };
    for (const auto &c : cases) {
        QWidget *form = shown(c.form);
        ASSERT_TRUE(form) << c.form.toStdString();
        EXPECT_EQ(form->windowTitle(), c.caption);
        auto *button = form->findChild<QPushButton *>(c.button);
        ASSERT_TRUE(button) << c.button.toStdString();
        EXPECT_EQ(button->text(), c.buttonText);
        EXPECT_EQ(shown(c.form), form) << "kept, not made again";
    }
}

TEST_F(DatabaseToolsFormTest, TheGeneratorListsShowTheValues)
{
    QWidget *form = shown(tools::CadGenerator::FormName);
    ASSERT_TRUE(form);
    tools::installCadGenerator(*asp).FormActivate();
    QApplication::processEvents();
    auto *origem = form->findChild<QTableView *>(u"DBGrid1"_s);
    ASSERT_TRUE(origem);
    ASSERT_EQ(origem->model()->rowCount(), 2);
    EXPECT_EQ(origem->model()->headerData(0, Qt::Horizontal).toString(), u"Nome do Generator"_s);
    EXPECT_EQ(form->findChild<QTableView *>(u"DBGrid2"_s)->model()->headerData(0, Qt::Horizontal).toString(),
              u"Nome do Genrerator"_s);
    EXPECT_EQ(origem->model()->index(1, 3).data().toString(), u"7"_s);
}

TEST_F(DatabaseToolsFormTest, TheConverterHasItsThreePages)
{
    QWidget *form = shown(tools::ConversorLG::FormName);
    ASSERT_TRUE(form);
    auto *pages = form->findChild<QTabWidget *>();
    ASSERT_TRUE(pages);
    QStringList titles;
    for (int i = 0; i < pages->count(); ++i)
        titles << pages->tabText(i);
    EXPECT_EQ(titles, (QStringList {u"Conversor"_s, u"Def. de Conversão"_s, u"Fontes"_s}));
    EXPECT_TRUE(form->isMaximized());
}
