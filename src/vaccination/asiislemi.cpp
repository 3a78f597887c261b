/*
 * Drives the vaccination window for one patient: loads types, schedule, card and log through
 * AsiDeposu and feeds three table models, while AsiKartiModeli asks back for each cell's dose
 * status. Card cells are edited in place and written only when the user leaves the row, as an
 * optimistic update against the copy taken at the first edit. Log rows are typed into a separate
 * entry, compared with its opening state, and saved on request. Every reload ends in
 * dozlariHesapla, and switching patient or row first settles pending edits.
 */
#include "vaccination/asiislemi.h"

#include "common/mesajlar.h"
#include "common/tarih.h"
#include "data/hastadeposu.h"
#include "data/tarihdegeri.h"
#include "data/veritabanihatasi.h"
#include "exam/depocevabi.h"

#include <QBrush>
#include <QColor>

namespace pedivo::vaccination {

using common::Cevap;
using common::Dugmeler;
using common::Simge;

namespace {

// Only Erken breaks out of the switch, giving an invalid colour, which the models turn into no
// background.
QColor durumRengi(DozDurumu d)
{
    switch (d) {
    case DozDurumu::Yapildi:
        return QColor(0xd6, 0xf0, 0xd0); // green
    case DozDurumu::ZamaniGeldi:
        return QColor(0xff, 0xf0, 0xb3); // yellow
    case DozDurumu::Gecikti:
        return QColor(0xf8, 0xc8, 0xc4); // red
    case DozDurumu::Erken:
        break;
    }
    return {};
}

QString kayitSoruMetni()
{
    return AsiIslemi::tr("İşlenen bilgiler kayıt edilsinmi?");
}

} // namespace

// Joins the trimmed, non-empty name parts with single spaces, so a missing middle name leaves no
// double space: "A", "", "B" gives "A B".
QString AsiHastasi::tamAdi() const
{
    QStringList l;
    for (const QString &s : {adi, adi2, soyadi})
        if (!s.trimmed().isEmpty())
            l << s.trimmed();
    return l.join(QLatin1Char(' '));
}

// ---- models ------------------------------------------------------------------------------

AsiKartiModeli::AsiKartiModeli(AsiIslemi &islem)
    : SatirListesiModeli({AsiIslemi::tr("Aşı Adı"), AsiIslemi::tr("Doz 1"), AsiIslemi::tr("Doz 2"),
                          AsiIslemi::tr("Doz 3"), AsiIslemi::tr("Rapel 1"),
                          AsiIslemi::tr("Rapel 2")}),
      m_islem(islem)
{
}

// Maps a view column to a card cell index; the name column, and any column not listed, gives -1,
// which data, setData and flags treat as not a dose cell.
int AsiKartiModeli::hucre(int sutun)
{
    switch (sutun) {
    case Doz1:
        return KartSatiri::Doz1;
    case Doz2:
        return KartSatiri::Doz2;
    case Doz3:
        return KartSatiri::Doz3;
    case Rapel1:
        return KartSatiri::Rapel1;
    case Rapel2:
        return KartSatiri::Rapel2;
    }
    return -1;
}

// Display and edit show the stored or typed text; background and tooltip come from the dose result
// matched to this row's vaccine and cell, and stay empty when the schedule has none.
QVariant AsiKartiModeli::data(const QModelIndex &index, int role) const
{
    const KartSatiri *k = satir(index);
    if (!k)
        return {};
    const int h = hucre(index.column());
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return h < 0 ? k->asiadi : k->hucreler.at(size_t(h));
    if (h < 0)
        return {};
    const DozSonucu *d = m_islem.dozu(index.row(), h);
    if (!d)
        return {};
    if (role == Qt::BackgroundRole) {
        const QColor c = durumRengi(d->durum);
        return c.isValid() ? QVariant(QBrush(c)) : QVariant();
    }
    if (role == Qt::ToolTipRole)
        return AsiIslemi::tr("%1: %2, zamanı %3")
            .arg(AsiTakvimi::dozMetni(d->doz), AsiTakvimi::durumMetni(d->durum),
                 common::tarihMetni(d->vade));
    return {};
}

// The edit is handed to the window logic, which checks the length and buffers the text in the row;
// false tells the view nothing was set.
bool AsiKartiModeli::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || hucre(index.column()) < 0)
        return false;
    return m_islem.setKartHucresi(index.row(), hucre(index.column()), value.toString());
}

// Only dose cells are editable; the name column keeps the base flags.
Qt::ItemFlags AsiKartiModeli::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && hucre(index.column()) >= 0)
        f |= Qt::ItemIsEditable;
    return f;
}

AsiListesiModeli::AsiListesiModeli()
    : SatirListesiModeli({AsiIslemi::tr("Aşı Adı"), AsiIslemi::tr("Tarih"),
                          AsiIslemi::tr("Açıklama"), AsiIslemi::tr("Not")})
{
}

// Text only: the log list gives no colours or tooltips.
QVariant AsiListesiModeli::data(const QModelIndex &index, int role) const
{
    const AsiKaydi *k = satir(index);
    if (role != Qt::DisplayRole || !k)
        return {};
    switch (index.column()) {
    case Ad:
        return k->asiadi;
    case Tarih:
        return common::tarihMetni(k->tarih);
    case Aciklama:
        return k->aciklama;
    case Not:
        return k->notu;
    }
    return {};
}

DozDurumuModeli::DozDurumuModeli()
    : SatirListesiModeli({AsiIslemi::tr("Aşı"), AsiIslemi::tr("Doz"), AsiIslemi::tr("Zamanı"),
                          AsiIslemi::tr("Durum"), AsiIslemi::tr("Yapıldığı Tarih"),
                          AsiIslemi::tr("Kart Notu")})
{
}

// Every column of a dose row shares its status colour.
QVariant DozDurumuModeli::data(const QModelIndex &index, int role) const
{
    const DozSonucu *d = satir(index);
    if (!d)
        return {};
    if (role == Qt::BackgroundRole) {
        const QColor c = durumRengi(d->durum);
        return c.isValid() ? QVariant(QBrush(c)) : QVariant();
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Asi:
        return d->doz.asiadi;
    case Doz:
        return d->doz.dozadi;
    case Vade:
        return common::tarihMetni(d->vade);
    case Durum:
        return AsiTakvimi::durumMetni(d->durum);
    case Yapildigi:
        return common::tarihMetni(d->yapildigi);
    case KartNotu:
        return d->kartNotu;
    }
    return {};
}

// ---- the rules ---------------------------------------------------------------------------

AsiIslemi::AsiIslemi(QSqlDatabase db, common::Mesajlar &mesajlar, data::Bildirici &bildirici,
                     QObject *parent)
    : QObject(parent), m_mesajlar(mesajlar), m_depo(std::move(db), bildirici), m_kartModeli(*this)
{
}

// Static and read-only, so it works without a window; an empty code or an unknown patient gives an
// empty AsiHastasi, which ac treats as no patient.
AsiHastasi AsiIslemi::hastaOku(const QSqlDatabase &db, const QString &hastaKodu)
{
    AsiHastasi h;
    if (hastaKodu.isEmpty())
        return h;
    const std::optional<data::Hasta> hasta = data::HastaDeposu::okumaIcin(db).kodla(hastaKodu);
    if (!hasta)
        return h;
    h.hastaKodu = hasta->hastaKodu;
    h.adi = hasta->adi;
    h.adi2 = hasta->adi2;
    h.soyadi = hasta->soyadi;
    h.cinsiyeti = hasta->cinsiyeti;
    h.dogum = hasta->dogumTarihi;
    return h;
}

bool AsiIslemi::ac(const QString &hastaKodu, QDate tarih)
{
    // Pending card and log edits of the current patient are settled first; if one cannot be saved,
    // the window stays on that patient.
    if (!bekleyenleriSonuclandir())
        return false;
    AsiHastasi h;
    // A read failure is reported through dene and also keeps the current patient.
    if (!data::dene(m_mesajlar, [&] { h = hastaOku(m_depo.veritabani(), hastaKodu); }))
        return false;
    if (h.bos()) {
        m_mesajlar.uyari(tr("Aşı kartı için önce bir hasta seçmelisiniz!"));
        return false;
    }
    // Everything of the patient shown before goes at once.
    m_hasta = h;
    m_tarih = tarih;
    m_giris.reset();
    // The pending marker is cleared before oku, so kartiOku reloads the card instead of keeping
    // the previous patient's typed cells.
    m_kartBekleyen = -1;
    oku();
    emit hastaDegisti();
    emit girisDegistirildi();
    return true;
}

QString AsiIslemi::yasMetni() const
{
    // No age when either date is missing or the day lies before the birth.
    if (!m_hasta.dogum.isValid() || !m_tarih.isValid() || m_tarih < m_hasta.dogum)
        return {};
    return common::yasHesapla(m_hasta.dogum, m_tarih).ayGunMetni();
}

void AsiIslemi::setBugun(QDate gun)
{
    // Only the dose states depend on the day, so only they are recomputed, and only when the day
    // actually changes.
    if (gun == m_bugun)
        return;
    m_bugun = gun;
    dozlariHesapla();
}

void AsiIslemi::oku()
{
    turleriOku();
    takvimiOku();
    // While a card row holds unsaved typing, the card is not reloaded, so the typed cells survive
    // a refresh of the other lists.
    if (m_kartBekleyen < 0)
        kartiOku();
    listeyiOku();
}

void AsiIslemi::turleriOku()
{
    // A failed read leaves the previous types in place, and the signal is still emitted.
    data::dene(m_mesajlar, [&] { m_turler = m_depo.turler(); });
    emit turlerDegisti();
}

void AsiIslemi::takvimiOku()
{
    // The schedule is rebuilt as an AsiTakvimi from the stored rows, and the dose states follow
    // it.
    data::dene(m_mesajlar, [&] { m_takvim = AsiTakvimi(m_depo.takvim()); });
    dozlariHesapla();
}

QStringList AsiIslemi::turAdlari() const
{
    QStringList l;
    for (const AsiTuru &t : m_turler)
        l << t.asiadi;
    return l;
}

void AsiIslemi::kartiOku()
{
    QList<KartSatiri> kart;
    data::dene(m_mesajlar, [&] {
        if (!m_hasta.bos())
            kart = m_depo.kart(m_hasta.hastaKodu);
    });
    // Reloading always clears the pending marker, whether or not the read succeeded.
    m_kartBekleyen = -1;
    m_kartModeli.satirlariKoy(kart);
    dozlariHesapla();
}

void AsiIslemi::listeyiOku()
{
    QList<AsiKaydi> l;
    data::dene(m_mesajlar, [&] {
        if (!m_hasta.bos())
            l = m_depo.kayitlar(m_hasta.hastaKodu);
    });
    m_listeModeli.satirlariKoy(l);
    dozlariHesapla();
}

void AsiIslemi::dozlariHesapla()
{
    // The dose states depend on birth date, log, card and day, so every reload ends here; the
    // whole card is then marked changed so its colours and tooltips are read again.
    m_dozModeli.satirlariKoy(m_takvim.hesapla(m_hasta.dogum, liste(), kart(), m_bugun));
    if (!kart().isEmpty())
        emit m_kartModeli.dataChanged(
            m_kartModeli.index(0, 0),
            m_kartModeli.index(int(kart().size()) - 1, AsiKartiModeli::SutunSayisi - 1));
}

const DozSonucu *AsiIslemi::dozu(int kartSatiri, int hucre) const
{
    if (kartSatiri < 0 || kartSatiri >= kart().size())
        return nullptr;
    // Matches by cell index and by the vaccine's name key from AsiTakvimi::anahtar; the first
    // match wins, and null means the schedule has no such dose.
    const QString k = AsiTakvimi::anahtar(kart().at(kartSatiri).asiadi);
    for (const DozSonucu &d : dozlar())
        if (d.hucre == hucre && AsiTakvimi::anahtar(d.doz.asiadi) == k)
            return &d;
    return nullptr;
}

// ---- the card ----------------------------------------------------------------------------

void AsiIslemi::turuKartaEkle(int turSirasi)
{
    // A pending card row is written first; if that write fails nothing is added, and the card is
    // reloaded either way.
    if (m_hasta.bos() || turSirasi < 0 || turSirasi >= m_turler.size() || !kartSatirindanCikildi())
        return;
    exam::depo::yazmayiDene(
        m_mesajlar, [&] { return m_depo.kartaEkle(m_hasta.hastaKodu, m_turler.at(turSirasi)); });
    kartiOku();
}

void AsiIslemi::tumTurleriEkle()
{
    if (m_hasta.bos() || !kartSatirindanCikildi())
        return;
    // The count of added rows is not used; the reload shows them.
    data::dene(m_mesajlar, [&] { m_depo.tumTurleriEkle(m_hasta.hastaKodu); });
    kartiOku();
}

void AsiIslemi::kartSatiriniSil(int satir)
{
    if (satir < 0 || satir >= kart().size())
        return;
    const KartSatiri k = kart().at(satir);
    // The second question asks whether to stop, so the row is deleted only when the first is not
    // answered Hayir and the second is answered Hayir.
    if (m_mesajlar.sor(
            tr("Seçili \"%1 adlı aşı kaydını silmek istediğinize eminmisiniz?").arg(k.asiadi)) ==
        Cevap::Hayir)
        return;
    if (m_mesajlar.sor(tr("Bu işlem sonucu silinen kayda tekrar ulaşmanız mümkün "
                          "olmayacaktır. İşlemi kesmek istermisiniz?")) != Cevap::Hayir)
        return;
    data::dene(m_mesajlar, [&] {
        // A pending edit of this very row is dropped instead of being written after the delete.
        if (m_kartBekleyen == satir)
            m_kartBekleyen = -1;
        m_depo.kartSil(k.asid);
    });
    kartiOku();
}

bool AsiIslemi::setKartHucresi(int satir, int hucre, const QString &metin)
{
    if (satir < 0 || satir >= kart().size() || hucre < 0 || hucre >= KartSatiri::HucreSayisi)
        return false;
    // The length limit of the doz1 column applies to every cell; an unknown column gives 0, and
    // then any non-empty text is refused.
    const int sinir = AsiDeposu::uzunluk(QStringLiteral("asitakip2"), QStringLiteral("doz1"));
    if (metin.trimmed().size() > sinir) {
        m_mesajlar.uyari(tr("Bu alana en fazla %1 karakter girilebilir!").arg(sinir));
        return false;
    }
    // An unchanged value returns true without starting a pending row.
    if (kart().at(satir).hucreler.at(size_t(hucre)) == metin.trimmed())
        return true;
    if (!kartSatiriniDegistir(satir,
                              [&](KartSatiri &k) { k.hucreler[size_t(hucre)] = metin.trimmed(); }))
        return false;
    // Finds the view column that shows this cell by inverting AsiKartiModeli::hucre, so only that
    // one cell repaints.
    const int sutun = [hucre] {
        for (int s = 0; s < AsiKartiModeli::SutunSayisi; ++s)
            if (AsiKartiModeli::hucre(s) == hucre)
                return s;
        return 0;
    }();
    emit m_kartModeli.dataChanged(m_kartModeli.index(satir, sutun),
                                  m_kartModeli.index(satir, sutun));
    // The colours and the overdue line judge what is typed, stored or not yet.
    dozlariHesapla();
    return true;
}

bool AsiIslemi::setKartMetinleri(int satir, const QString &aciklama, const QString &notu)
{
    if (satir < 0 || satir >= kart().size())
        return false;
    // Unchanged texts start no pending row.
    if (kart().at(satir).aciklama == aciklama && kart().at(satir).notu == notu)
        return true;
    return kartSatiriniDegistir(satir, [&](KartSatiri &k) {
        k.aciklama = aciklama;
        k.notu = notu;
    });
}

bool AsiIslemi::kartSatiriniDegistir(int satir, const std::function<void(KartSatiri &)> &degistir)
{
    // Typing in another row first writes the pending one; a failed write refuses this edit.
    if (m_kartBekleyen != satir && !kartSatirindanCikildi())
        return false;
    // That write reloads the card, which may now be shorter than `satir`.
    if (satir >= kart().size()) // read again meanwhile
        return false;
    // The read copy is taken only at the first edit, so later edits of the same row are still
    // checked against the stored values, not the half-edited ones.
    if (m_kartBekleyen < 0) {
        m_kartBekleyen = satir;
        m_kartOkunan = kart().at(satir);
    }
    // Changes the model's row directly, with no model signal; setKartHucresi emits dataChanged
    // itself.
    degistir(m_kartModeli.m_satirlar[satir]);
    return true;
}

bool AsiIslemi::kartSatirindanCikildi()
{
    if (m_kartBekleyen < 0)
        return true;
    // The marker is cleared before writing, so the row is no longer pending whatever the outcome;
    // the reload then replaces the typed values with the stored ones, so a refused write loses
    // them.
    const KartSatiri yeni = kart().at(m_kartBekleyen);
    m_kartBekleyen = -1;
    // The row keeps the patient it was read with: the patient is never rewritten.
    const bool tamam = exam::depo::yazmayiDene(
        m_mesajlar, [&] { return m_depo.kartGuncelle(m_kartOkunan, yeni); });
    kartiOku();
    return tamam;
}

// ---- the log -----------------------------------------------------------------------------

const AsiKaydi &AsiIslemi::giris() const
{
    // A static empty row is returned when no entry is open, so callers always get a valid
    // reference.
    static const AsiKaydi bos;
    return m_giris ? *m_giris : bos;
}

void AsiIslemi::setGiris(const AsiKaydi &k)
{
    if (!m_giris)
        return;
    // The entry keeps its key and patient: setGiris can change the contents but never which row or
    // patient it is, and does nothing when no entry is open.
    const int asid = m_giris->asid;
    const QString hkodu = m_giris->hkodu;
    m_giris = k;
    m_giris->asid = asid;
    m_giris->hkodu = hkodu;
}

bool AsiIslemi::girisDegisti() const
{
    // Compares with the entry as opened, so an entry edited back to its opening values counts as
    // unchanged.
    return m_giris && !(*m_giris == m_girisIlk);
}

void AsiIslemi::yeniKayit()
{
    if (m_hasta.bos())
        return;
    // An unchanged entry is simply replaced; a changed one must first be saved or discarded.
    if (girisDegisti() && !bekleyenleriSonuclandir())
        return;
    AsiKaydi k;
    k.hkodu = m_hasta.hastaKodu;
    // With m_ayniAciklama set, the new entry starts with the texts of the last stored row.
    if (m_ayniAciklama) {
        k.aciklama = m_sonAciklama;
        k.notu = m_sonNot;
    }
    m_giris = k;
    m_girisIlk = k;
    emit girisDegistirildi();
}

// Checks run in order (name, name length, date present, not after today, not before birth); the
// first failure is shown and stops the save.
bool AsiIslemi::tarihDenetle(const AsiKaydi &k)
{
    if (k.asiadi.trimmed().isEmpty()) {
        m_mesajlar.uyari(tr("Aşı türünü seçmelisiniz!"));
        return false;
    }
    const int sinir = AsiDeposu::uzunluk(QStringLiteral("asitakip"), QStringLiteral("asiadi"));
    if (k.asiadi.trimmed().size() > sinir) {
        m_mesajlar.uyari(tr("Bu alana en fazla %1 karakter girilebilir!").arg(sinir));
        return false;
    }
    if (!k.tarih.isValid()) {
        m_mesajlar.uyari(tr("Aşının yapıldığı tarihi girmelisiniz!"));
        return false;
    }
    // Compared with the system date, not with m_bugun.
    if (k.tarih > QDate::currentDate()) {
        m_mesajlar.uyari(tr("Aşı tarihi bugünden sonra olamaz!"));
        return false;
    }
    if (m_hasta.dogum.isValid() && k.tarih < m_hasta.dogum) {
        m_mesajlar.uyari(tr("Aşı tarihi doğum tarihinden önce olamaz!"));
        return false;
    }
    return true;
}

bool AsiIslemi::kaydet()
{
    // Nothing typed: nothing to store.
    if (!girisDegisti())
        return true;
    // Works on a copy with the name trimmed, so a failed check leaves the typed entry as it was.
    AsiKaydi k = *m_giris;
    k.asiadi = k.asiadi.trimmed();
    if (!tarihDenetle(k))
        return false;
    // Any answer but Evet discards the entry and still counts as settled.
    if (m_mesajlar.sor(kayitSoruMetni(), Dugmeler::EvetHayir, Simge::Yok) != Cevap::Evet) {
        vazgec();
        return true;
    }
    // A new row belongs to the patient the window was opened for; a changed row keeps its own
    // patient.
    if (!exam::depo::yazmayiDene(m_mesajlar, [&] {
            // A negative asid means a new row.
            return k.asid < 0 ? m_depo.kayitEkle(m_hasta.hastaKodu, k)
                              : m_depo.kayitGuncelle(m_girisOkunan, k);
        }))
        return false;
    // These texts feed the next entry's prefill and are kept whether or not m_ayniAciklama is set.
    m_sonAciklama = k.aciklama;
    m_sonNot = k.notu;
    m_giris.reset();
    listeyiOku();
    emit girisDegistirildi();
    return true;
}

void AsiIslemi::vazgec()
{
    if (!m_giris)
        return;
    m_giris.reset();
    emit girisDegistirildi();
}

void AsiIslemi::degistir(int listeSatiri)
{
    if (listeSatiri < 0 || listeSatiri >= liste().size())
        return;
    if (girisDegisti() && !bekleyenleriSonuclandir())
        return;
    // The row as read is kept for the optimistic update; the opening state equals it, so nothing
    // counts as changed yet.
    m_girisOkunan = liste().at(listeSatiri);
    m_giris = m_girisOkunan;
    m_girisIlk = m_girisOkunan;
    emit girisDegistirildi();
}

void AsiIslemi::kayitSil(int listeSatiri)
{
    if (listeSatiri < 0 || listeSatiri >= liste().size())
        return;
    const AsiKaydi k = liste().at(listeSatiri);
    // Deletion goes ahead only when the first question is not answered Hayir and the second is not
    // answered Evet.
    if (m_mesajlar.sor(tr("Seçili \"%1\" tarihli adlı aşı kaydını silmek istediğinize "
                          "eminmisiniz?")
                           .arg(k.asiadi)) == Cevap::Hayir)
        return;
    if (m_mesajlar.sor(tr("Bu kaydı silerseniz tekrar ulaşmanız mümkün olmayacaktır! Silme "
                          "işlemini durdurmak istermisiniz?")) == Cevap::Evet)
        return;
    data::dene(m_mesajlar, [&] { m_depo.kayitSil(k.asid); });
    // An open entry for the deleted row is closed, so it cannot be saved back as an edit.
    if (m_giris && m_giris->asid == k.asid) {
        m_giris.reset();
        emit girisDegistirildi();
    }
    listeyiOku();
}

bool AsiIslemi::bekleyenleriSonuclandir()
{
    // Card first: if its write fails, the log entry stays as it is and false stops the caller; an
    // unchanged entry is then closed quietly, and a changed one goes through kaydet's checks and
    // question.
    if (!kartSatirindanCikildi())
        return false;
    if (!girisDegisti()) {
        vazgec();
        return true;
    }
    return kaydet();
}

// ---- prints ------------------------------------------------------------------------------

common::RaporTanimi AsiIslemi::baslikli(const QString &baslik, const common::Kullanici &k) const
{
    // Common header of every print: the user's firm details, the subject, and the patient's
    // protocol number and full name.
    common::RaporTanimi r(baslik,
                          common::RaporBasligi{k.firmaadi, k.firmatel, k.firmaadres, k.kullanici});
    r.konu = tr("Aşı Takip Kartları");
    r.ekSatir(tr("PROTOKOL"), m_hasta.hastaKodu);
    r.ekSatir(tr("ADI SOYADI"), m_hasta.tamAdi());
    return r;
}

common::RaporTanimi AsiIslemi::kartRaporu(const common::Kullanici &k) const
{
    common::RaporTanimi r = baslikli(tr("AŞI TAKİP KARTI"), k);
    r.sutun(tr("AŞI ADI"), 1.4);
    for (const QString &s : {tr("DOZ 1"), tr("DOZ 2"), tr("DOZ 3"), tr("RAPEL 1"), tr("RAPEL 2")})
        r.sutun(s, 1);
    for (const KartSatiri &s : kart())
        r.satir({s.asiadi, s.hucreler[KartSatiri::Doz1], s.hucreler[KartSatiri::Doz2],
                 s.hucreler[KartSatiri::Doz3], s.hucreler[KartSatiri::Rapel1],
                 s.hucreler[KartSatiri::Rapel2]});
    // The schedule's word on what is due and what is late.
    QStringList gelen, geciken;
    // Only late and due doses are listed; done and early ones are left out of the summary.
    for (const DozSonucu &d : dozlar()) {
        const QString m = AsiTakvimi::vadeliDozMetni(d);
        if (d.durum == DozDurumu::Gecikti)
            geciken << m;
        else if (d.durum == DozDurumu::ZamaniGeldi)
            gelen << m;
    }
    if (!geciken.isEmpty())
        r.ozet({common::RaporHucresi{tr("GECİKEN AŞILAR : ") + geciken.join(QStringLiteral(", ")),
                                     0, 6, Qt::AlignLeft, true}});
    if (!gelen.isEmpty())
        r.ozet(
            {common::RaporHucresi{tr("ZAMANI GELEN AŞILAR : ") + gelen.join(QStringLiteral(", ")),
                                  0, 6, Qt::AlignLeft, true}});
    return r;
}

std::optional<common::RaporTanimi> AsiIslemi::kayitRaporu(Yazdirma secenek, int listeSatiri,
                                                          const common::Kullanici &k) const
{
    // Tells whether the list row is in range; the options that need a row return nothing
    // otherwise.
    const bool satirVar = listeSatiri >= 0 && listeSatiri < liste().size();
    switch (secenek) {
    case Yazdirma::TumAsilar:
    case Yazdirma::TumAsilar2: {
        if (liste().isEmpty())
            return std::nullopt;
        common::RaporTanimi r = baslikli(tr("AŞI TAKİP KARTI"), k);
        r.sutun(tr("AŞI ADI"), 2);
        r.sabitSutun(tr("TARİH"), 24);
        r.sutun(tr("AÇIKLAMA"), 3).kaydir = true;
        r.sutun(tr("NOT"), 3).kaydir = true;
        // TumAsilar2 prints the same table in a smaller font.
        if (secenek == Yazdirma::TumAsilar2)
            r.yaziBoyu = 8; // lower rows
        for (const AsiKaydi &a : liste())
            r.satir({a.asiadi, common::tarihMetni(a.tarih), a.aciklama, a.notu});
        return r;
    }
    case Yazdirma::SeciliAsi: {
        if (!satirVar)
            return std::nullopt;
        // The rows of the vaccine of the list's selected row, for this print only.
        const QString ad = liste().at(listeSatiri).asiadi;
        common::RaporTanimi r = baslikli(tr("AŞI TAKİP KARTI"), k);
        r.ekSatir(QString(), tr("%1 Aşı kodlu aşı'ya ait rapor.").arg(ad));
        r.sabitSutun(tr("TARİH"), 24);
        r.sutun(tr("AÇIKLAMA"), 1).kaydir = true;
        r.sutun(tr("NOT"), 1).kaydir = true;
        // Rows are picked by exact name, so names differing in case or spacing are left out.
        for (const AsiKaydi &a : liste())
            if (a.asiadi == ad)
                r.satir({common::tarihMetni(a.tarih), a.aciklama, a.notu});
        return r;
    }
    case Yazdirma::SeciliTekAsi:
    case Yazdirma::GirisYapilanAsi: {
        AsiKaydi a;
        if (secenek == Yazdirma::SeciliTekAsi) {
            if (!satirVar)
                return std::nullopt;
            a = liste().at(listeSatiri);
        } else {
            // This option needs an open entry with a name, and prints the typed values whether
            // stored or not.
            if (!m_giris || m_giris->asiadi.trimmed().isEmpty())
                return std::nullopt;
            a = *m_giris;
        }
        common::RaporTanimi r = baslikli(tr("AŞI TAKİP KARTI"), k);
        r.ekSatir(tr("RAPORLANAN AŞI"), a.asiadi);
        r.ekSatir(tr("TARİH"), common::tarihMetni(a.tarih));
        r.ekSatir(tr("AÇIKLAMA"), a.aciklama);
        r.ekSatir(tr("NOT"), a.notu);
        return r;
    }
    }
    return std::nullopt;
}

QString AsiIslemi::gecikenOzeti(const QSqlDatabase &db, const QString &hastaKodu, QDate dogum,
                                QDate gun)
{
    // Static, on a read-only store: it reads the schedule, log and card of the given patient and
    // computes the states at `gun` without opening the window; a missing code or birth date gives
    // an empty text.
    if (hastaKodu.isEmpty() || !dogum.isValid())
        return {};
    const AsiDeposu d = AsiDeposu::okumaIcin(db);
    const AsiTakvimi t(d.takvim());
    return AsiTakvimi::gecikenOzeti(
        t.hesapla(dogum, d.kayitlar(hastaKodu), d.kart(hastaKodu), gun));
}

} // namespace pedivo::vaccination
