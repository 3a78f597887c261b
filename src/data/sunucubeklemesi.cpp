#include "data/sunucubeklemesi.h"

#include "data/veritabanihatasi.h"
#include "data/yenidenbaglanma.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>

#include <condition_variable>
#include <libpq-fe.h>
#include <mutex>
#include <sys/socket.h>
#include <thread>

namespace pedivo::data {

namespace {

QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::data::SunucuBeklemesi", s);
}

// After the time-out (or İptal) the server is asked to cancel; when it has still said nothing
// this much later, the connection is given up.
constexpr int kBirakmaPayi = 2000;

// One statement handed to the helper thread.
struct Is {
    std::function<bool()> f;
    bool sonuc = false;
    std::exception_ptr hata;
    std::mutex m;
    std::condition_variable cv;
    bool bitti = false;

    bool bekle(int ms)
    {
        std::unique_lock l(m);
        return cv.wait_for(l, std::chrono::milliseconds(ms), [this] { return bitti; });
    }
};

// The helper thread: one, for the whole run. It is never joined: a statement on a server
// that is gone may keep it until libpq gives up, and the program must be able to end meanwhile.
class Isci {
public:
    Isci()
    {
        std::thread([this] { dongu(); }).detach();
    }

    void ver(std::shared_ptr<Is> is)
    {
        {
            std::lock_guard l(m_m);
            m_is = std::move(is);
        }
        m_cv.notify_one();
    }

private:
    void dongu()
    {
        for (;;) {
            std::shared_ptr<Is> is;
            {
                std::unique_lock l(m_m);
                m_cv.wait(l, [this] { return m_is != nullptr; });
                is = std::move(m_is);
            }
            try {
                is->sonuc = is->f();
            } catch (...) {
                is->hata = std::current_exception();
            }
            {
                std::lock_guard l(is->m);
                is->bitti = true;
            }
            is->cv.notify_all();
        }
    }

    std::mutex m_m;
    std::condition_variable m_cv;
    std::shared_ptr<Is> m_is;
};

Isci &isci()
{
    static Isci *i = new Isci; // never destroyed, see above
    return *i;
}

QHash<QString, int> &sinirlar()
{
    static QHash<QString, int> s;
    return s;
}

SunucuBeklemesi::Pencere &pencere()
{
    static SunucuBeklemesi::Pencere p;
    return p;
}

bool &suruyor()
{
    static bool s = false;
    return s;
}

} // namespace

void SunucuBeklemesi::setZamanAsimi(const QString &baglantiAdi, int saniye)
{
    sinirlar().insert(baglantiAdi, saniye);
}

void SunucuBeklemesi::setPencere(Pencere p)
{
    pencere() = std::move(p);
}

bool SunucuBeklemesi::calistir(const QSqlDatabase &db, const QString &yer,
                               const std::function<bool()> &is)
{
    pg_conn *pg = YenidenBaglanma::tutamak(db);
    if (!pg || PQstatus(pg) == CONNECTION_BAD)
        return is();
    // Another connection's statement while one waits (nothing of the program's own should
    // start one then): it runs here, the way it always did.
    if (suruyor())
        return is();
    const int zamanAsimi = sinirlar().value(db.connectionName(), 30);
    const int sinir = zamanAsimi * 1000 + 1000;
    const int soket = PQsocket(pg);
    PGcancel *iptalci = PQgetCancel(pg);
    auto j = std::make_shared<Is>();
    j->f = is;
    suruyor() = true;
    isci().ver(j);

    QElapsedTimer sure;
    sure.start();
    qint64 iptalAni = -1;
    bool kullanici = false;
    bool birakildi = false;
    auto iptalEt = [&](bool istenen) {
        if (iptalAni >= 0)
            return;
        iptalAni = sure.elapsed();
        kullanici = istenen;
        // A frozen server does not answer the cancel request either: it is sent from a
        // thread of its own that nobody waits for.
        if (PGcancel *c = std::exchange(iptalci, nullptr))
            std::thread([c] {
                char hata[256];
                PQcancel(c, hata, sizeof hata);
                PQfreeCancel(c);
            }).detach();
    };
    auto bitti = [&]() -> bool {
        if (j->bekle(0))
            return true;
        if (iptalAni < 0 && sure.elapsed() > sinir)
            iptalEt(false);
        if (iptalAni >= 0 && !birakildi && sure.elapsed() - iptalAni > kBirakmaPayi) {
            // libpq's call on the helper thread returns: the connection is lost.
            ::shutdown(soket, SHUT_RDWR);
            birakildi = true;
        }
        return false;
    };
    if (!j->bekle(kPencereGecikmesi)) {
        if (pencere())
            pencere()(tr("Sunucunun yanıtı bekleniyor..."), bitti, [&] { iptalEt(true); });
        while (!bitti())
            j->bekle(50);
    }
    suruyor() = false;
    if (iptalci)
        PQfreeCancel(iptalci);
    if (j->hata)
        std::rethrow_exception(j->hata);
    if (j->sonuc || iptalAni < 0)
        return j->sonuc;
    if (kullanici)
        throw VeriHatasi::kullaniciya(yer, tr("İşlem isteğiniz üzerine durduruldu; hiçbir "
                                              "değişiklik kaydedilmedi."));
    throw VeriHatasi::kullaniciya(
        yer, tr("Sunucu %1 saniye içinde yanıt vermedi; işlem durduruldu ve hiçbir değişiklik "
                "kaydedilmedi. Sunucu yeniden yanıt verdiğinde bağlantı bir sonraki işlemde "
                "kendiliğinden kurulur.")
                 .arg(zamanAsimi));
}

} // namespace pedivo::data
