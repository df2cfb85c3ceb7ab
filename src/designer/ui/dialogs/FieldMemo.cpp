/*
 * Keeps a text box and one column of a data source's current row in step. An observer on the
 * source redraws the box when the row or field changes, and the box's own change signal writes
 * typed text back through the dataset. A flag separates the two directions, so that showing a
 * value is not taken for typing.
 */
#include "designer/ui/dialogs/FieldMemo.h"

#include "db/Dataset.h"
#include "db/DataSource.h"
#include "designer/dialogs/ColumnEdit.h"
#include "shell/UserAction.h"

#include <QRegularExpression>

namespace pelmora::designer::ui {

using namespace Qt::StringLiterals;

FieldMemo::FieldMemo(db::DataSource &source, const QString &column, shell::UserInterface &ui, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_source(source)
    , m_column(column)
    , m_ui(ui)
{
    m_observer = source.addObserver([this](db::Field *) { showValue(); }, [this] { showValue(); });
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_showing)
            store();
    });
    showValue();
}

FieldMemo::~FieldMemo()
{
    m_source.removeObserver(m_observer);
}

void FieldMemo::setColumn(const QString &column)
{
    m_column = column;
    showValue();
}

db::Field *FieldMemo::field() const
{
    db::Dataset *dataset = m_source.dataSet();
    return dataset && dataset->isActive() && !m_column.isEmpty() ? dataset->findField(m_column) : nullptr;
}

void FieldMemo::showValue()
{
    const db::Field *shown = field();
    setEnabled(shown != nullptr);
    static const QRegularExpression breaks(u"\r\n|\r"_s);
    const QString text = shown ? shown->asString().replace(breaks, u"\n"_s) : QString();
    // Setting equal text again would move the cursor to the start and drop the undo history while
    // the user types.
    if (toPlainText() == text)
        return;
    m_showing = true;
    setPlainText(text);
    m_showing = false;
}

void FieldMemo::store()
{
    shell::runUserAction(m_ui, [this] {
        if (db::Field *target = field())
            setColumnValue(target->dataset(), m_column, toPlainText().replace(u'\n', u"\r\n"_s));
    });
    // When the write failed, the dataset's value replaces what was typed.
    showValue();
}

} // namespace pelmora::designer::ui
