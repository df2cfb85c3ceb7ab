#pragma once

#include "repository/Vocabulario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include <functional>

namespace pelmora::db {
class DataSource;
class Field;
}

namespace pelmora::shell {
class Control;
class UserInterface;
}

namespace pelmora::designer::ui {

// Shows a column of a data source's current row in a widget and stores what the user puts in it,
// as the platform's data-aware controls did: the widget shows the column of every row the dataset
// moves to (`show` gets the column's field, null while the dataset is closed or has no such
// column), and a change by the user puts the row into edit and sets the column (an empty text
// clears it).
class ColumnLink : public QObject
{
    Q_OBJECT

public:
    using Show = std::function<void(const db::Field *)>;

    ColumnLink(QWidget &widget, db::DataSource &source, const QString &column, shell::UserInterface &ui,
               Show show);
    ~ColumnLink() override;

    QString column() const { return m_column; }
    void setColumn(const QString &column);
    // Stores the user's value; the row is put into edit when it is browsing.
    void store(const QString &value);
    // Shows the column's value again.
    void refresh();

private:
    db::Field *field() const;

    db::DataSource &m_source;
    QString m_column;
    shell::UserInterface &m_ui;
    Show m_show;
    int m_observer = 0;
    bool m_showing = false;
};

// The field's value as text; empty for no field.
QString textOf(const db::Field *field);

// An edit box on a column, read-only while there is no column to show.
class ColumnLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    ColumnLineEdit(db::DataSource &source, const QString &column, shell::UserInterface &ui, QWidget *parent = nullptr);
    ColumnLink &link() const { return *m_link; }

private:
    ColumnLink *m_link;
};

// An editable list on a column; with options, the list shows their texts and stores their values.
class ColumnComboBox : public QComboBox
{
    Q_OBJECT

public:
    ColumnComboBox(db::DataSource &source, const QString &column, shell::UserInterface &ui,
                   const vocabulario::Opcoes &opcoes, QWidget *parent = nullptr);
    ColumnLink &link() const { return *m_link; }
    void setOptions(const vocabulario::Opcoes &opcoes);

private:
    void show(const QString &value);

    ColumnLink *m_link;
    vocabulario::Opcoes m_opcoes;
};

// A yes/no column in a check box: "S" ticked, anything else unticked.
class ColumnCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    ColumnCheckBox(db::DataSource &source, const QString &column, const QString &caption, shell::UserInterface &ui,
                   QWidget *parent = nullptr);
};

// A coded column in a group of radio buttons, one per option.
class ColumnRadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    ColumnRadioGroup(db::DataSource &source, const QString &column, const QString &title,
                     const vocabulario::Opcoes &opcoes, shell::UserInterface &ui, QWidget *parent = nullptr);
};

// Options whose texts are their values.
vocabulario::Opcoes opcoesDe(const QStringList &valores);

// The widget follows the member's visibility, enabled state and hint.
void followControl(QWidget &widget, shell::Control &control);

} // namespace pelmora::designer::ui
