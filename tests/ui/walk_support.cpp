/*
 * Sends key presses straight to a given widget, and polls for modal message boxes to record and
 * close them.
 */
#include "walk_support.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>

void type(QWidget &widget, const QString &text)
{
    for (const QChar character : text) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(&widget, &event);
    }
}

void replaceText(QLineEdit &edit, const QString &text)
{
    edit.selectAll();
    // Deleting the selection first means an empty text still clears the field.
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(&edit, &erase);
    type(edit, text);
}

void watchMessageBoxes(QTimer &watch, QStringList &messages)
{
    watch.setInterval(20);
    // The timer keeps firing inside a box's own event loop; `messages` is captured by reference,
    // so it must outlive the connection.
    QObject::connect(&watch, &QTimer::timeout, [&messages] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            messages << box->text();
            box->done(QMessageBox::Ok);
        }
    });
    watch.start();
}
