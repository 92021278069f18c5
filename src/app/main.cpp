#include "rules/Catalogue.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kav Technologies"));

    cData data;
    data.RegisterCatalogue();

    QMainWindow window;
    window.setObjectName(QStringLiteral("frmMain"));
    window.setWindowTitle(data.ProdName());
    window.showMaximized();
    return QApplication::exec();
}
