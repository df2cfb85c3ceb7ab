#pragma once

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>
#include <memory>

namespace pelmora::db {
class DataSource;
class DatasetModel;
}

namespace pelmora::shell {
class UserInterface;
}

namespace pelmora::designer::ui {

// A cell delegate whose list editors (a combo box) take the cell's text and give back the chosen
// one; other editors are the standard ones.
class PickListDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};

// A grid over a data source, as the designer's dialogs show them: the chosen columns, whole-row
// selection that follows the dataset's current row and moves it, rows with an odd record number
// painted in a colour of their own unless selected, and pick lists for coded columns. Edits and
// moves run as user actions. Unless the grid is read-only, Insert (or Down on the last row) adds a
// row, Enter (or Down on the last row) posts the row being edited and Esc cancels it, as the
// platform's grids did.
class DatasetGrid : public QTableView
{
    Q_OBJECT

public:
    DatasetGrid(db::DataSource &source, const QStringList &columns, shell::UserInterface &ui,
                QWidget *parent = nullptr);
    ~DatasetGrid() override;

    void setReadOnly(bool readOnly);
    void setOddRowColour(const QColor &colour);
    // The column's editor offers these values; other text may still be typed.
    void setPickList(const QString &column, const QStringList &values);
    // The same, with values read afresh each time the editor opens.
    using PickList = std::function<QStringList()>;
    void setPickList(const QString &column, PickList values);
    // The column shows, in place of its value, the picture made from the value, stretched over the
    // cell.
    using Picture = std::function<QPixmap(const QVariant &)>;
    void setPictureColumn(const QString &column, Picture picture);
    // The column titles turn navy while the grid has the focus and grey when it loses it.
    void setFocusMarksTitles(bool marks);
    // A row being typed is posted when the focus leaves the grid for another control or window,
    // so that what the user sees there is saved or refused.
    void setPostsWhenLeft(bool posts) { m_postsWhenLeft = posts; }

    db::DatasetModel &datasetModel() const { return *m_model; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void markTitles(bool focused);

    db::DataSource &m_source;
    shell::UserInterface &m_ui;
    std::unique_ptr<db::DatasetModel> m_model;
    bool m_readOnly = false;
    bool m_focusMarksTitles = false;
    bool m_postsWhenLeft = false;
};

} // namespace pelmora::designer::ui
