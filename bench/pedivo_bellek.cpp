// Opens a practice as the program shows it after login — the board prepared and shown, the
// protocol list shown over the whole register — and exits, so that `/usr/bin/time -v` can
// report the program's peak memory on a large practice.
//
//   pedivo_bellek DIR

#include "common/oturum.h"
#include "common/senaryomesajlar.h"
#include "data/baglantilar.h"
#include "data/bildirici.h"
#include "data/kullanicideposu.h"
#include "data/sicilimleci.h"
#include "frontdesk/ui/tanamenuf.h"
#include "patients/ui/tsicrapor.h"

#include <QApplication>
#include <QTableView>
#include <cstdio>

using namespace pedivo;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: pedivo_bellek DIR\n");
        return 2;
    }
    data::BaglantiAyari ayar;
    ayar.klasor = QString::fromLocal8Bit(argv[1]);
    data::Baglantilar baglantilar(ayar);
    baglantilar.ac();
    common::SenaryoMesajlar mesajlar;
    data::Bildirici bildirici;
    common::Oturum oturum;
    data::SicilImleci sicil(baglantilar.ana());
    oturum.sicilAyarla(&sicil);
    data::KullaniciDeposu kullanicilar(baglantilar.ana());
    oturum.kullaniciAyarla(kullanicilar.tumu().value(0).kullaniciBilgisi());

    frontdesk::Tanamenuf pano(baglantilar.ana(), oturum, mesajlar, bildirici);
    patients::Tsicrapor liste(baglantilar.ana(), oturum, mesajlar, &bildirici, nullptr, nullptr);
    pano.hazirla();
    pano.showMaximized();
    oturum.sicrapCagiran = QStringLiteral("randevu");
    liste.goster();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    int satir = 0;
    for (auto *tablo : liste.findChildren<QTableView *>())
        satir += tablo->model() ? tablo->model()->rowCount() : 0;
    std::printf("board and protocol list shown; list rows: %d\n", satir);
    return 0;
}
