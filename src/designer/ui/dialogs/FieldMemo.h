#pragma once

#include <QPlainTextEdit>

namespace pelmora::db {
class DataSource;
class Field;
}

namespace pelmora::shell {
class UserInterface;
}

namespace pelmora::designer::ui {

// A text column of a data source's current row in a memo, as the platform's data-aware memo had
// it: it shows the column of every row the dataset moves to, and typing puts the row into edit and
// stores the text with CR LF line breaks.
class FieldMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    FieldMemo(db::DataSource &source, const QString &column, shell::UserInterface &ui, QWidget *parent = nullptr);
    ~FieldMemo() override;

    void setColumn(const QString &column);

private:
    db::Field *field() const;
    void showValue();
    void store();

    db::DataSource &m_source;
    QString m_column;
    shell::UserInterface &m_ui;
    int m_observer = 0;
    bool m_showing = false;
};

} // namespace pelmora::designer::ui
