/*
 * Starts the program. The command line is read before any application object exists. Screenless
 * work (help, version, errors, --init, --move-to-server) runs under a QCoreApplication and returns
 * its exit code. Only a plain start makes a QApplication and hands the folder option to Baslangic.
 */
#include "app/komutsatiri.h"
#include "app/ui/baslangic.h"
#include "data/tarihdegeri.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <sys/stat.h>

namespace {

QStringList argumanlar(int argc, char **argv)
{
    QStringList l;
    // Each argument is decoded with the local 8-bit encoding before parsing.
    for (int i = 0; i < argc; ++i)
        l << QString::fromLocal8Bit(argv[i]);
    return l;
}

void adlandir()
{
    QCoreApplication::setApplicationName(QStringLiteral("pedivo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PEDIVO_SURUM));
}

} // namespace

int main(int argc, char **argv)
{
    // Every file the program makes is the owner's only.
    ::umask(077);
    pedivo::data::tarihdegeri::saatDiliminiBirKezOku();

    using pedivo::app::KomutSatiri;
    // Parsing needs no application object; which kind of application is made depends on the
    // result.
    const KomutSatiri komut = KomutSatiri::coz(argumanlar(argc, argv));

    if (komut.ekransiz()) {
        QCoreApplication app(argc, argv);
        adlandir();
        QTextStream out(stdout);
        QTextStream err(stderr);
        switch (komut.is) {
        case KomutSatiri::Is::Yardim:
            out << komut.yardimMetni;
            return 0;
        case KomutSatiri::Is::Surum:
            out << "pedivo " << PEDIVO_SURUM << Qt::endl;
            return 0;
        // Usage errors exit with 2 and failed work with 1, so scripts can tell them apart.
        case KomutSatiri::Is::Hata:
            err << "pedivo: " << komut.hataMetni << Qt::endl
                << QCoreApplication::translate("main", "Kullanım için: pedivo --help") << Qt::endl;
            return 2;
        case KomutSatiri::Is::Olustur:
            if (komut.demoYili > 0)
                return pedivo::app::demoOlustur(komut, out, err);
            return pedivo::app::pratikOlustur(komut.klasorSecenegi, out, err);
        case KomutSatiri::Is::SunucuyaTasi: {
            QTextStream in(stdin);
            return pedivo::app::sunucuyaTasi(komut, out, err, in);
        }
        // ekransiz is false for Calistir, so this case is not reached; a plain start goes on
        // below.
        case KomutSatiri::Is::Calistir:
            break;
        }
    }

    // The GUI application is made only here, so the screenless commands above need no display.
    QApplication app(argc, argv);
    adlandir();
    QApplication::setApplicationDisplayName(QStringLiteral("Vexalo Pedivo"));
    pedivo::app::Baslangic baslangic(komut.klasorSecenegi);
    // A start-up that gives up exits with 1 before the event loop runs.
    if (!baslangic.basla())
        return 1;
    return app.exec();
}
