#pragma once

#include "db/DataSource.h"
#include "designer/ui/dialogs/DatasetGrid.h"
#include "designer/ui/dialogs/FieldMemo.h"

#include <QWidget>

#include <functional>

namespace pelmora::shell::ui {
class ControlBinder;
}

namespace pelmora::shell {
class ControlRegistry;
class UserInterface;
}

namespace pelmora::designer {
class EditorHandlers;
class FirebirdAsp;
class QueryMemo;
class SizedPanel;
}

namespace pelmora::designer::ui {

// Runs a call as a user action whenever the focus moves into the widget, or one inside it, from a
// widget outside it: the platform's OnEnter.
class FocusEntry : public QObject
{
    Q_OBJECT

public:
    FocusEntry(QWidget &watched, shell::UserInterface &ui, std::function<void()> entered);

private:
    QWidget &m_watched;
};

// The bar above the field grid: "Buscar Campo" with the search panel PanelBuscaCampo and its edits
// wCampo and wTitulo, the boxes "Somente Campos Selecionados", "Arquivo de Saida" and "Exibir
// TabPage", "Replicar no registros abaixo (Tab)" and the listed width w_Total.
class FieldSearchBar : public QWidget
{
    Q_OBJECT

public:
    FieldSearchBar(const shell::ControlRegistry &controls, shell::ui::ControlBinder &binder, QWidget *parent = nullptr);
};

// A query memo on the STRINGSQL column of its row. The core memo's cursor follows the widget's, as
// an offset into the stored text (whose line breaks are CR LF where the widget has LF), and F1 goes
// to the handler, which inserts the picked column there; the widget's cursor then stands after it.
class QueryMemoEdit : public FieldMemo
{
    Q_OBJECT

public:
    QueryMemoEdit(QueryMemo &memo, db::DataSource &source, EditorHandlers &handlers, shell::UserInterface &ui,
                  QWidget *parent = nullptr);

    // Between an offset into the stored text and a position in the shown text.
    static int storedOffset(const QString &stored, int shownPosition);
    static int shownPosition(const QString &stored, int storedOffset);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString stored() const;

    QueryMemo &m_memo;
    db::DataSource &m_source;
    EditorHandlers &m_handlers;
    shell::UserInterface &m_ui;
};

// Tab "Conexão": the table's and the page's query memos DBMemo6 and DBMemo7, "Executar SQL" and the
// rows of ConsultaSQL.
class ConnectionTab : public QWidget
{
    Q_OBJECT

public:
    ConnectionTab(FirebirdAsp &window, EditorHandlers &handlers, shell::ui::ControlBinder &binder,
                  shell::UserInterface &ui, QWidget *parent = nullptr);

    DatasetGrid &queryGrid() const { return *m_queryGrid; }

private:
    DatasetGrid *m_queryGrid;
};

// Tab "Propriedades" of the table: the properties of the current Tabelas row that the generators read.
class TablePropertiesTab : public QWidget
{
    Q_OBJECT

public:
    TablePropertiesTab(FirebirdAsp &window, shell::UserInterface &ui, QWidget *parent = nullptr);
};

// A memo on a text column of the page row; leaving it posts the page row (DBMemo1Exit).
class PageMemo : public FieldMemo
{
    Q_OBJECT

public:
    PageMemo(FirebirdAsp &window, EditorHandlers &handlers, const QString &column, shell::UserInterface &ui,
             QWidget *parent = nullptr);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    EditorHandlers &m_handlers;
    shell::UserInterface &m_ui;
};

// Tab "ASP": the page's end text DBMemo1 and head DBMemo8, under their members' captions.
class PageTextsTab : public QWidget
{
    Q_OBJECT

public:
    PageTextsTab(FirebirdAsp &window, EditorHandlers &handlers, shell::UserInterface &ui, QWidget *parent = nullptr);
};

// The page's command buttons DBGrid14 (tab "Butões"), odd rows blue-white.
class PageButtonsGrid : public DatasetGrid
{
    Q_OBJECT

public:
    PageButtonsGrid(FirebirdAsp &window, shell::UserInterface &ui, QWidget *parent = nullptr);
};

// The property panel Panel18 beside the grids: its width is the core panel's.
class PropertyPanel : public QWidget
{
    Q_OBJECT

public:
    PropertyPanel(SizedPanel &panel, shell::ui::ControlBinder &binder, QWidget *parent = nullptr);

    // The narrowest the panel gets while it is shown wider than this.
    static constexpr int MinimumWidth = 360;
};

// The page's functions GridFuncoes; F1 picks a standard function into the current row.
class FunctionGrid : public DatasetGrid
{
    Q_OBJECT

public:
    FunctionGrid(db::DataSource &source, EditorHandlers &handlers, shell::UserInterface &ui, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    EditorHandlers &m_handlers;
    shell::UserInterface &m_ui;
};

// The functions of tab "Funções": "Nova Função", the grid and the current function's text.
class FunctionsPanel : public QWidget
{
    Q_OBJECT

public:
    FunctionsPanel(FirebirdAsp &window, EditorHandlers &handlers, shell::ui::ControlBinder &binder,
                   shell::UserInterface &ui, QWidget *parent = nullptr);

    FunctionGrid &grid() const { return *m_grid; }

private:
    db::DataSource m_funcoes;
    FunctionGrid *m_grid;
};

} // namespace pelmora::designer::ui
