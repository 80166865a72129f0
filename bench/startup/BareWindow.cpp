// The baseline of the start-up benchmark: a bare Qt Widgets window of the program's size, nothing in it.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(1360, 860);
    window.show();
    return QApplication::exec();
}
