// Starts the program on a practice as a user does — the program's own start-up, the login
// window, a login with a name and password, the board, then the protocol list opened from the
// board's "Listeden Getir" — and exits without the closing backup, so that `/usr/bin/time -v`
// reports the program's peak memory on a large practice. Prints how long the start took up to
// the login window and how long the login took up to the board: from the moment given in
// PEDIVO_BASLATILDI (nanoseconds since the epoch, set by the shell right before it starts
// this program), else from the start of main().
//
//   PEDIVO_BASLATILDI=$(date +%s%N) pedivo_bellek DIR USER PASSWORD

#include "app/sifrekasasi.h"
#include "app/ui/baslangic.h"
#include "app/ui/tpassworddlg.h"
#include "common/senaryomesajlar.h"
#include "data/tarihdegeri.h"
#include "frontdesk/ui/tanamenuf.h"
#include "patients/ui/tsicrapor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QTableView>
#include <cstdio>
#include <cstdlib>

using namespace pedivo;

namespace {

// No desktop keychain while measuring: nothing is remembered.
class BosKasa : public app::SifreKasasi {
public:
    bool kullanilabilir(QString *) override { return false; }
    QString oku(const QString &) override { return {}; }
    bool yaz(const QString &, const QString &) override { return false; }
    void sil(const QString &) override {}
};

qint64 simdi()
{
    return QDateTime::currentMSecsSinceEpoch();
}

void olaylariIsle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    const qint64 mainBasi = simdi();
    bool sayi = false;
    const qint64 baslatildi = qEnvironmentVariable("PEDIVO_BASLATILDI").toLongLong(&sayi) / 1000000;
    const qint64 bas = sayi && baslatildi > 0 ? baslatildi : mainBasi;
    // As the program starts (the time zone read once).
    data::tarihdegeri::saatDiliminiBirKezOku();
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: pedivo_bellek DIR USER PASSWORD\n");
        return 2;
    }
    QCoreApplication::setApplicationName(QStringLiteral("pedivo"));
    common::SenaryoMesajlar mesajlar;
    app::Baslangic baslangic(QString::fromLocal8Bit(argv[1]), std::make_unique<BosKasa>(),
                             &mesajlar);
    if (!baslangic.basla()) {
        std::fprintf(stderr, "start failed: %s\n", qPrintable(mesajlar.sonMetin()));
        return 1;
    }
    app::TPasswordDlg *giris = baslangic.pencereler().giris.get();
    olaylariIsle();
    const qint64 girisAcik = simdi();
    if (!giris->isVisible()) {
        std::fprintf(stderr, "the login window is not shown\n");
        return 1;
    }

    giris->findChild<QLineEdit *>(QStringLiteral("kullan"))
        ->setText(QString::fromLocal8Bit(argv[2]));
    giris->findChild<QLineEdit *>(QStringLiteral("Password"))
        ->setText(QString::fromLocal8Bit(argv[3]));
    const qint64 girisBasi = simdi();
    giris->findChild<QAbstractButton *>(QStringLiteral("OKBtn"))->click();
    olaylariIsle();
    const qint64 panoAcik = simdi();
    frontdesk::Tanamenuf *pano = baslangic.pencereler().anamenu.get();
    if (!pano->isVisible()) {
        std::fprintf(stderr, "login failed: %s\n", qPrintable(mesajlar.sonMetin()));
        return 1;
    }

    pano->findChild<QAbstractButton *>(QStringLiteral("listedenGetirBut"))->click();
    olaylariIsle();
    const qint64 listeAcik = simdi();
    int satir = 0;
    for (auto *tablo : baslangic.pencereler().sicrapor->findChildren<QTableView *>())
        satir += tablo->model() && tablo->isVisible() ? tablo->model()->rowCount() : 0;
    std::printf("start to login window: %lld ms (main() from %lld ms)\n", girisAcik - bas,
                mainBasi - bas);
    std::printf("login to board: %lld ms\n", panoAcik - girisBasi);
    std::printf("board to protocol list: %lld ms; list rows: %d\n", listeAcik - panoAcik, satir);
    std::fflush(stdout);
    // Out without the closing sequence: the automatic backup is not what is measured.
    std::_Exit(0);
}
