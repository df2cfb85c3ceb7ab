/*
 * Draws and edits the field grid, whose rows come from the panel's xCampos. A single delegate
 * serves all columns and asks FieldPanel how a cell should look and which picture a row gets,
 * reading the row's values straight from the dataset. The grid itself takes its columns from the
 * PageBoard, hides or shows them when the board reports a change, and passes Ctrl+Delete and the
 * arrival of focus on to others.
 */
#include "designer/ui/FieldPanelViewWidgets.h"

#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "db/DataSource.h"
#include "designer/FieldPanel.h"
#include "designer/PageBoard.h"
#include "shell/UserAction.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace pelmora::designer::ui {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;

// ---- The field grid

namespace {

// Positions within PageBoard::colunasCampos(); a column inserted or moved there means changing
// these numbers and ReadOnlyColumns.
constexpr int MarkerColumn = 10;
constexpr int TypeColumn = 11;
constexpr int FilterColumn = 12;
const QList<int> ReadOnlyColumns = {4, MarkerColumn};

QColor colourOf(const shell::Colour &colour)
{
    return QColor(colour.red(), colour.green(), colour.blue());
}

class FieldGridDelegate : public PickListDelegate
{
public:
    FieldGridDelegate(db::DataSource &source, QObject *parent)
        : PickListDelegate(parent)
        , m_source(source)
    {
    }

    // The standard style still draws the cell; this changes the option beforehand and lays the
    // marker over it afterwards.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const bool marcada = cell.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        // The panel counts rows from 1 and the model from 0, so the first row is passed as 1.
        const AparenciaDaCelula aparencia =
            FieldPanel::aparenciaDaCelula(index.row() + 1, marcada, value(index.row(), u"TemEvento"_s));
        if (!aparencia.destaque) {
            cell.backgroundBrush = colourOf(aparencia.fundo);
            cell.palette.setColor(QPalette::Text, Qt::black);
            // Without this the style would paint its selection colour over the background chosen
            // by the panel.
            cell.state &= ~QStyle::State_Selected;
        }
        cell.font.setBold(aparencia.negrito);
        if (index.column() == MarkerColumn)
            cell.text.clear();
        QStyle *style = cell.widget ? cell.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
        if (index.column() == MarkerColumn) {
            const int picture = FieldPanel::imagemDoTipo(value(index.row(), u"TIPO"_s), value(index.row(), u"CAMPO"_s));
            // The 16 by 16 picture is scaled to fill the whole cell.
            painter->drawPixmap(option.rect, FieldGrid::imagemDoMarcador(picture));
        }
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (ReadOnlyColumns.contains(index.column()))
            return nullptr;
        // Calls the base of PickListDelegate directly, so ordinary columns get the plain editor.
        if (index.column() != TypeColumn && index.column() != FilterColumn)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *editor = new QComboBox(parent);
        // Editable, so a text outside the list can be typed as well.
        editor->setEditable(true);
        if (index.column() == TypeColumn) {
            editor->addItems(voc::tiposCampoGrade());
            editor->setMaxVisibleItems(27);
        } else {
            for (const voc::Opcao &pesquisa : voc::pesquisas())
                editor->addItem(pesquisa.texto);
        }
        return editor;
    }

private:
    // Reads any row without moving the dataset's current one, which painting must not disturb. A
    // closed dataset or an unknown column gives an empty text.
    QString value(int row, const QString &column) const
    {
        db::Dataset *dataset = m_source.dataSet();
        const db::Field *field = dataset && dataset->isActive() ? dataset->findField(column) : nullptr;
        return field ? dataset->valueAt(row, field->index()).toString() : QString();
    }

    db::DataSource &m_source;
};

QStringList fieldsOf(const QList<GridColumn> &columns)
{
    QStringList fields;
    for (const GridColumn &column : columns)
        fields.append(column.field);
    return fields;
}

QStringList titlesOf(const QList<GridColumn> &columns)
{
    QStringList titles;
    for (const GridColumn &column : columns)
        titles.append(column.title);
    return titles;
}

} // namespace

// The base class is built from the board parameter, because m_board isn't set until the base
// exists.
FieldGrid::FieldGrid(FieldPanel &panel, PageBoard &board, shell::UserInterface &ui, QWidget *parent)
    : DatasetGrid(panel.xCampos, fieldsOf(board.colunasCampos()), ui, parent)
    , m_panel(panel)
    , m_board(board)
    , m_ui(ui)
{
    setObjectName(u"DBGridCampos"_s);
    datasetModel().setColumns(fieldsOf(board.colunasCampos()), titlesOf(board.colunasCampos()));
    auto *delegate = new FieldGridDelegate(panel.xCampos, this);
    // Every column gets the delegate, so the row colours run across the full width.
    for (int column = 0; column < board.colunasCampos().size(); ++column)
        setItemDelegateForColumn(column, delegate);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setColumnWidth(MarkerColumn, 24);
    connect(&board, &PageBoard::columnsChanged, this, &FieldGrid::showColumns);
    connect(&panel, &FieldPanel::focoNaGrade, this, [this] { setFocus(); });
    showColumns();
}

// Index 0 gives a red disc with a cross; any other index gives a green disc with a tick.
QPixmap FieldGrid::imagemDoMarcador(int indice)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(indice == 0 ? QColor(0xD0, 0x30, 0x30) : QColor(0x30, 0xA0, 0x40));
    painter.drawEllipse(picture.rect().adjusted(2, 2, -2, -2));
    painter.setPen(QPen(Qt::white, 2));
    if (indice == 0) {
        painter.drawLine(5, 5, 11, 11);
        painter.drawLine(11, 5, 5, 11);
    } else {
        painter.drawLine(4, 8, 7, 11);
        painter.drawLine(7, 11, 12, 5);
    }
    return picture;
}

void FieldGrid::showColumns()
{
    const QList<GridColumn> &columns = m_board.colunasCampos();
    for (int column = 0; column < columns.size(); ++column)
        setColumnHidden(column, !columns.at(column).visible);
}

void FieldGrid::keyPressEvent(QKeyEvent *event)
{
    // While a cell is being edited the key goes to the base class, so the row command can't start
    // in the middle of typing. Further modifiers, such as Shift, don't prevent it.
    if (event->key() == Qt::Key_Delete && event->modifiers() & Qt::ControlModifier
        && state() != QAbstractItemView::EditingState) {
        shell::runUserAction(m_ui, [this] { m_panel.DBGridCamposKeyDelete(); });
        return;
    }
    DatasetGrid::keyPressEvent(event);
}

void FieldGrid::focusInEvent(QFocusEvent *event)
{
    // The base class handles the focus first, so listeners to entered find the grid already
    // focused.
    DatasetGrid::focusInEvent(event);
    emit entered();
}

} // namespace pelmora::designer::ui
