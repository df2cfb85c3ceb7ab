/*
 * Keeps a table view and a dataset in step: the row selected in one becomes the current row of the
 * other, and keys and focus changes append, post or cancel records. The grid owns the model made
 * over the data source, and a delegate that paints and edits cells by field name rather than by
 * column number. Options set on the grid for colours, pick lists and pictures are stored in that
 * delegate, so they need it installed first, which the constructor does. Changes to the dataset go
 * through runUserAction.
 */
#include "designer/ui/dialogs/DatasetGrid.h"

#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "db/DataSource.h"
#include "shell/UserAction.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace pelmora::designer::ui {

using namespace Qt::StringLiterals;

namespace {

// Holds the per-column options of one grid. The hashes are keyed by field name, so an entry stays
// with its field wherever the column stands, and a name that matches no shown column has no
// effect.
class GridDelegate : public PickListDelegate
{
public:
    GridDelegate(db::DatasetModel &model, QObject *parent)
        : PickListDelegate(parent)
        , m_model(model)
    {
    }

    // Invalid until set, and while invalid no row is tinted.
    QColor oddRowColour;
    QHash<QString, DatasetGrid::PickList> pickLists;
    QHash<QString, DatasetGrid::Picture> pictures;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const auto picture = pictures.constFind(m_model.fieldNameAt(index.column()));
        if (picture == pictures.constEnd()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The picture stands in for the value, stretched over the cell.
        QStyleOptionViewItem background = option;
        // Runs the override below, so a picture cell gets the same odd-row tint and selection
        // state as its neighbours. The text is then cleared, or the raw value would show behind
        // the picture.
        initStyleOption(&background, index);
        background.text.clear();
        QStyle *style = background.widget ? background.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &background, painter, background.widget);
        painter->drawPixmap(option.rect, (*picture)(index.data(Qt::EditRole)));
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const auto pickList = pickLists.constFind(m_model.fieldNameAt(index.column()));
        if (pickList == pickLists.constEnd())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *editor = new QComboBox(parent);
        // Being editable lets the box show and return a value that is not in the list. In a fixed
        // list setCurrentText would ignore such a value, and closing the editor could then store
        // another one.
        editor->setEditable(true);
        editor->addItems((*pickList)());
        return editor;
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Rows count from 0 and records from 1, so row 0 is record 1 and row 2 is record 3: even
        // rows are the odd records.
        const bool oddRecord = index.row() % 2 == 0;
        if (oddRecord && oddRowColour.isValid() && !(option->state & QStyle::State_Selected)) {
            option->backgroundBrush = oddRowColour;
            option->palette.setColor(QPalette::Text, Qt::black);
        }
    }

private:
    db::DatasetModel &m_model;
};

// The unchecked cast holds because the constructor installs a GridDelegate. Giving the grid
// another kind of delegate would make the setters that come through here invalid.
GridDelegate &delegateOf(const QTableView &view)
{
    return *static_cast<GridDelegate *>(view.itemDelegate());
}

} // namespace

void PickListDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *list = qobject_cast<QComboBox *>(editor))
        list->setCurrentText(index.data(Qt::EditRole).toString());
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void PickListDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // The text is stored, not the position in the list, so a typed value outside the list reaches
    // the model as it stands.
    if (auto *list = qobject_cast<QComboBox *>(editor))
        model->setData(index, list->currentText(), Qt::EditRole);
    else
        QStyledItemDelegate::setModelData(editor, model, index);
}

DatasetGrid::DatasetGrid(db::DataSource &source, const QStringList &columns, shell::UserInterface &ui, QWidget *parent)
    : QTableView(parent)
    , m_source(source)
    , m_ui(ui)
    , m_model(std::make_unique<db::DatasetModel>(source))
{
    m_model->setColumns(columns);
    // The model starts its own dataset changes through this runner, so they are handled like those
    // started by the keys. The lambda keeps a reference to the user interface, which must outlive
    // the grid.
    m_model->setActionRunner([&ui](const std::function<void()> &action) { shell::runUserAction(ui, action); });
    setModel(m_model.get());
    // A view does not take ownership of its delegate; the parent given here is what deletes it.
    setItemDelegate(new GridDelegate(*m_model, this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);

    // The two connections feed each other, and the row comparisons end the loop. When the dataset
    // moves to row 5, selectRow(5) raises the selection's signal, which finds the model already at
    // 5 and stops. A negative row selects nothing.
    connect(m_model.get(), &db::DatasetModel::currentRowChanged, this, [this](int row) {
        if (row >= 0 && currentIndex().row() != row)
            selectRow(row);
    });
    // This must come after setModel, which gives the view a new selection model; a connection made
    // earlier would listen to the old one.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        if (current.isValid() && current.row() != m_model->currentRow())
            m_model->moveTo(current.row());
    });
}

DatasetGrid::~DatasetGrid()
{
    // Members are destroyed before the base class, so the model would go while the view still
    // pointed at it. Detaching it first prevents that.
    setModel(nullptr);
}

void DatasetGrid::setReadOnly(bool readOnly)
{
    // Three things must agree: this flag stops the keys that add, post and cancel, the model is
    // told to refuse edits, and the triggers keep editors from opening.
    m_readOnly = readOnly;
    m_model->setReadOnly(readOnly);
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers : QAbstractItemView::AllEditTriggers);
}

void DatasetGrid::setOddRowColour(const QColor &colour)
{
    delegateOf(*this).oddRowColour = colour;
}

void DatasetGrid::setPickList(const QString &column, const QStringList &values)
{
    setPickList(column, [values] { return values; });
}

void DatasetGrid::setPickList(const QString &column, PickList values)
{
    delegateOf(*this).pickLists.insert(column, std::move(values));
}

void DatasetGrid::setPictureColumn(const QString &column, Picture picture)
{
    delegateOf(*this).pictures.insert(column, std::move(picture));
}

void DatasetGrid::setFocusMarksTitles(bool marks)
{
    m_focusMarksTitles = marks;
    // Applied at once, so the titles are right before the first focus change.
    markTitles(hasFocus());
}

void DatasetGrid::keyPressEvent(QKeyEvent *event)
{
    db::Dataset *dataset = m_source.dataSet();
    // While a cell editor is open its keys belong to it and to the standard handling; the record
    // keys below work on the row once the editor is closed.
    if (m_readOnly || !dataset || !dataset->isActive() || state() == QAbstractItemView::EditingState) {
        QTableView::keyPressEvent(event);
        return;
    }
    // In a grid with no rows this is also true: the invalid current index has row -1, and 0 - 1 is
    // -1.
    const bool onLastRow = currentIndex().row() == m_model->rowCount() - 1;
    // Down appends just when no record is being edited. On the last row of a record in edit it
    // falls to the next test and posts instead, so one press never does both.
    if (event->key() == Qt::Key_Insert
        || (event->key() == Qt::Key_Down && (onLastRow || dataset->isEmpty()) && !dataset->isEditing())) {
        shell::runUserAction(m_ui, [dataset] { dataset->append(); });
        return;
    }
    if (dataset->isEditing() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
                                 || (event->key() == Qt::Key_Down && onLastRow))) {
        shell::runUserAction(m_ui, [dataset] { dataset->post(); });
        return;
    }
    if (event->key() == Qt::Key_Escape && dataset->isEditing()) {
        shell::runUserAction(m_ui, [dataset] { dataset->cancel(); });
        return;
    }
    QTableView::keyPressEvent(event);
}

void DatasetGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    markTitles(true);
}

void DatasetGrid::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    markTitles(false);
    db::Dataset *dataset = m_source.dataSet();
    // Opening a popup, or moving the focus into the grid's own cell editor, is not leaving the
    // grid, so the record stays in edit.
    if (m_postsWhenLeft && event->reason() != Qt::PopupFocusReason && state() != QAbstractItemView::EditingState
        && dataset && dataset->isEditing())
        shell::runUserAction(m_ui, [dataset] { dataset->post(); });
}

void DatasetGrid::markTitles(bool focused)
{
    if (!m_focusMarksTitles)
        return;
    horizontalHeader()->setStyleSheet(focused ? u"QHeaderView::section { background-color: #000040; color: white; }"_s
                                              : u"QHeaderView::section { background-color: grey; }"_s);
}

} // namespace pelmora::designer::ui
