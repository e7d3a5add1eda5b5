// Saves the catalogue of WORKDIR over and over with ROWS rows until it is
// killed: the parent kills it at many points of a save.
#include "catalogue.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    Catalogue catalogue;
    catalogue.setWorkDir(QString::fromLocal8Bit(argv[1]));
    if (!catalogue.OpenCatalogue())
        return 1;
    const int rows = QByteArray(argv[2]).toInt();
    Table &t = catalogue.table();
    while (catalogue.entryCount() < rows) {
        t.insert();
        t.setValue(Catalogue::Geraetenummer, catalogue.entryCount());
        t.setValue(Catalogue::Dateiname, QStringLiteral("new.blg"));
        t.setValue(Catalogue::Reinigung, QStringLiteral("OK"));
        t.post();
    }
    std::puts("ready");
    std::fflush(stdout);
    for (;;)
        catalogue.SaveCatalogue();
}
