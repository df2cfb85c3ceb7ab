/*
 * Binds Qt widgets to one column of a dataset's current row. Each widget owns a ColumnLink that
 * observes the data source: a change there runs refresh(), which hands the field to the widget's
 * show function, and user input comes back through store(), which writes the column and refreshes.
 * The m_showing flag keeps the two directions from feeding each other. Combo boxes and radio
 * groups also translate between stored values and displayed texts.
 */
#include "designer/ui/ColumnWidgets.h"

#include "db/Dataset.h"
#include "db/DataSource.h"
#include "designer/dialogs/ColumnEdit.h"
#include "shell/Control.h"
#include "shell/UserAction.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

namespace pelmora::designer::ui {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;

QString textOf(const db::Field *field)
{
    return field ? field->asString() : QString();
}

ColumnLink::ColumnLink(QWidget &widget, db::DataSource &source, const QString &column, shell::UserInterface &ui,
                       Show show)
    : QObject(&widget)
    , m_source(source)
    , m_column(column)
    , m_ui(ui)
    , m_show(std::move(show))
{
    m_observer = source.addObserver([this](db::Field *) { refresh(); }, [this] { refresh(); });
    // Shows the field at once, so the show function already runs inside this constructor and must
    // not need the finished link.
    refresh();
}

ColumnLink::~ColumnLink()
{
    // The link is deleted with its widget, so the source has to outlive the widget.
    m_source.removeObserver(m_observer);
}

void ColumnLink::setColumn(const QString &column)
{
    m_column = column;
    refresh();
}

// Null for a missing or closed dataset, an empty column name or an unknown column; the widgets
// then show an empty value.
db::Field *ColumnLink::field() const
{
    db::Dataset *dataset = m_source.dataSet();
    return dataset && dataset->isActive() && !m_column.isEmpty() ? dataset->findField(m_column) : nullptr;
}

void ColumnLink::refresh()
{
    // Drops a refresh that the show function itself sets off, which would otherwise recurse.
    if (m_showing)
        return;
    m_showing = true;
    m_show(field());
    m_showing = false;
}

void ColumnLink::store(const QString &value)
{
    if (m_showing)
        return;
    shell::runUserAction(m_ui, [this, &value] {
        // An equal value is not written, so it does not put a browsing row into edit. Empty text
        // is stored as null.
        if (db::Field *target = field(); target && target->asString() != value)
            setColumnValue(target->dataset(), m_column, value.isEmpty() ? QVariant() : QVariant(value));
    });
    // Whatever came of the write, the widget ends up showing what the field holds.
    refresh();
}

ColumnLineEdit::ColumnLineEdit(db::DataSource &source, const QString &column, shell::UserInterface &ui,
                               QWidget *parent)
    : QLineEdit(parent)
    , m_link(new ColumnLink(*this, source, column, ui, [this](const db::Field *field) {
        setReadOnly(!field);
        // setText() moves the cursor to the end, so equal text is left alone while the user types
        // in the middle.
        if (text() != textOf(field))
            setText(textOf(field));
    }))
{
    connect(this, &QLineEdit::textEdited, m_link, &ColumnLink::store);
}

ColumnComboBox::ColumnComboBox(db::DataSource &source, const QString &column, shell::UserInterface &ui,
                               const voc::Opcoes &opcoes, QWidget *parent)
    : QComboBox(parent)
    , m_link(nullptr)
{
    setEditable(true);
    // The options come before the link, whose constructor calls show() and looks the value up in
    // them.
    setOptions(opcoes);
    m_link = new ColumnLink(*this, source, column, ui, [this](const db::Field *field) { show(textOf(field)); });
    const auto store = [this](const QString &text) {
        // With an option of valor "1" and texto "Um", entering "Um" stores "1", while an unlisted
        // "Dois" is stored as typed.
        m_link->store(voc::valorDe(m_opcoes, text).value_or(text));
    };
    connect(this, &QComboBox::textActivated, m_link, store);
    connect(lineEdit(), &QLineEdit::textEdited, m_link, store);
}

void ColumnComboBox::setOptions(const voc::Opcoes &opcoes)
{
    m_opcoes = opcoes;
    const QString shown = currentText();
    // Clearing and refilling changes the current text; the signals stay blocked until the old text
    // is back.
    const QSignalBlocker quiet(this);
    clear();
    for (const voc::Opcao &opcao : opcoes)
        addItem(opcao.texto);
    setCurrentText(shown);
}

void ColumnComboBox::show(const QString &value)
{
    const QString text = voc::textoDe(m_opcoes, value).value_or(value);
    if (currentText() == text)
        return;
    const QSignalBlocker quiet(this);
    // An unlisted text gives index -1, which empties the edit line, so the text is set after the
    // index.
    setCurrentIndex(findText(text));
    setCurrentText(text);
}

ColumnCheckBox::ColumnCheckBox(db::DataSource &source, const QString &column, const QString &caption,
                               shell::UserInterface &ui, QWidget *parent)
    : QCheckBox(caption, parent)
{
    auto *link = new ColumnLink(*this, source, column, ui, [this](const db::Field *field) {
        setChecked(textOf(field) == voc::Sim);
    });
    // clicked() comes from the user and not from setChecked(), so showing a row stores nothing.
    connect(this, &QCheckBox::clicked, link, [link](bool checked) { link->store(voc::simOuNao(checked)); });
}

ColumnRadioGroup::ColumnRadioGroup(db::DataSource &source, const QString &column, const QString &title,
                                   const voc::Opcoes &opcoes, shell::UserInterface &ui, QWidget *parent)
    : QGroupBox(title, parent)
{
    auto *layout = new QHBoxLayout(this);
    auto *group = new QButtonGroup(this);
    for (qsizetype i = 0; i < opcoes.size(); ++i) {
        auto *button = new QRadioButton(opcoes.at(i).texto);
        layout->addWidget(button);
        // The id is the option's index, which both lambdas below use to get from button to option.
        group->addButton(button, int(i));
    }
    auto *link = new ColumnLink(*this, source, column, ui, [group, opcoes](const db::Field *field) {
        for (qsizetype i = 0; i < opcoes.size(); ++i)
            group->button(int(i))->setChecked(opcoes.at(i).valor == textOf(field));
    });
    connect(group, &QButtonGroup::idClicked, link, [link, opcoes](int id) { link->store(opcoes.at(id).valor); });
}

voc::Opcoes opcoesDe(const QStringList &valores)
{
    voc::Opcoes opcoes;
    for (const QString &valor : valores)
        opcoes.append({valor, valor});
    return opcoes;
}

void followControl(QWidget &widget, shell::Control &control)
{
    const auto apply = [&widget, &control] {
        widget.setVisible(control.isVisible());
        widget.setEnabled(control.isEnabled());
        // Hints break lines with a carriage return, tooltips with a line feed: "a\rb" becomes
        // "a\nb".
        widget.setToolTip(QString(control.hint()).replace(u'\r', u'\n'));
    };
    apply();
    // With the widget as context, the connection ends when the widget is destroyed, and its
    // captured reference is not used afterwards.
    QObject::connect(&control, &shell::Control::changed, &widget, [apply](shell::Control::Property) { apply(); });
}

} // namespace pelmora::designer::ui
