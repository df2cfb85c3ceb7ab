#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelmora"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Pelmora"));
    window.show();
    return app.exec();
}
