#pragma once

#include <QDialog>

namespace pelmora::designer::ui {

// "Sobre...": product, version and a comment, closed by "OK".
class AboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit AboutBox(QWidget *parent = nullptr);
};

} // namespace pelmora::designer::ui
