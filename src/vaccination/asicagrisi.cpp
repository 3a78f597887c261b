/*
 * Builds the front desk's vaccination recall lists, of doses coming due and doses overdue, and
 * renders them as a printable report or an .xlsx file. hesapla turns the schedule's ages and
 * intervals into birth-date and dose-date ranges, lets the depot fetch only the children matching
 * them, judges each child against the schedule and keeps one line per child with the doses in
 * range. gelenler and gecikenler only choose the date window and the status filter. rapor and
 * xlsxYaz both lay out the same sorted lines, titled by baslik.
 */
#include "vaccination/asicagrisi.h"

#include "common/tarih.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <xlsxwriter.h>

#include <algorithm>

namespace pedivo::vaccination {

// Trimmed name parts, with blank ones skipped; e.g. "A ", "" and "B" give "A B".
QString CagriSatiri::adSoyad() const
{
    QStringList l;
    for (const QString &s : {hasta.adi, hasta.adi2, hasta.soyadi})
        if (!s.trimmed().isEmpty())
            l << s.trimmed();
    return l.join(QLatin1Char(' '));
}

// A number counts as missing when it holds no digit at all, so a text of only dashes or spaces
// falls through to the home number; the chosen number is returned as stored, not stripped.
QString CagriSatiri::telefon() const
{
    const auto bos = [](const QString &t) {
        QString r = t;
        r.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        return r.isEmpty();
    };
    return !bos(hasta.ceptel) ? hasta.ceptel : (!bos(hasta.evtel) ? hasta.evtel : QString());
}

QString CagriSatiri::dozlarMetni() const
{
    QStringList l;
    for (const DozSonucu &d : dozlar)
        l << AsiTakvimi::vadeliDozMetni(d);
    return l.join(QStringLiteral(", "));
}

// Returns the children with at least one not-given dose whose due day lies in [ilk, son]. With
// Gecikti only overdue doses count; any other value of durum keeps every not-given dose in range.
// An empty schedule or an invalid gun gives an empty list.
QList<CagriSatiri> AsiCagrisi::hesapla(const AsiDeposu &depo, QDate gun, QDate ilk, QDate son,
                                       DozDurumu durum)
{
    const AsiTakvimi takvim(depo.takvim());
    if (takvim.bos() || !gun.isValid())
        return {};
    // Due days between `ilk` and `son`: a birth `vade` days earlier, or a dose of the same
    // vaccine an interval earlier.
    QList<QPair<QDate, QDate>> dogumlar, kayitlar;
    QSet<int> vadeler, araliklar;
    for (const TakvimSatiri &s : takvim.satirlar()) {
        vadeler.insert(s.vadeGun);
        if (s.aralikGun)
            araliklar.insert(*s.aralikGun);
    }
    QList<int> v(vadeler.begin(), vadeler.end());
    std::sort(v.begin(), v.end());
    // Ages are sorted ascending, so each range lies earlier than the last. With a 7-day window
    // (son = ilk+6), ages 60 and 63 give [ilk-60, ilk-54] and [ilk-63, ilk-57]; ilk-60 ≤ ilk-56,
    // so they merge into [ilk-63, ilk-54].
    for (int g : v) {
        const QPair<QDate, QDate> a{ilk.addDays(-g), son.addDays(-g)};
        // Neighbouring ages whose ranges touch become one range.
        if (!dogumlar.isEmpty() && dogumlar.last().first <= a.second.addDays(1))
            dogumlar.last().first = std::min(dogumlar.last().first, a.first);
        else
            dogumlar << a;
    }
    // A dose given g days before the window may make the next dose fall due in it; the end is
    // capped at gun so no dose dated after the judging day is fetched.
    for (int g : araliklar)
        kayitlar << QPair<QDate, QDate>{ilk.addDays(-g), std::min(son.addDays(-g), gun)};
    const AsiDeposu::CagriVerisi veri = depo.cagriVerisi(dogumlar, kayitlar);

    QList<CagriSatiri> l;
    for (const CagriHastasi &h : veri.hastalar) {
        // Children born after the judging day are skipped before the schedule is evaluated.
        if (h.dogum > gun)
            continue;
        CagriSatiri c;
        c.hasta = h;
        for (const DozSonucu &d : takvim.hesapla(h.dogum, veri.kayitlar.value(h.hastaKodu),
                                                 veri.kartlar.value(h.hastaKodu), gun)) {
            // Given doses and doses due outside the window never make the list.
            if (d.durum == DozDurumu::Yapildi || d.vade < ilk || d.vade > son)
                continue;
            if (durum == DozDurumu::Gecikti && d.durum != DozDurumu::Gecikti)
                continue;
            c.dozlar << d;
            // ilkVade ends as the earliest due day among the kept doses and drives the sort.
            if (!c.ilkVade.isValid() || d.vade < c.ilkVade)
                c.ilkVade = d.vade;
        }
        if (!c.dozlar.isEmpty())
            l << c;
    }
    // Order: earliest due day, then surname in the locale's order, then protocol number, so equal
    // names still sort the same way every time.
    std::sort(l.begin(), l.end(), [](const CagriSatiri &a, const CagriSatiri &b) {
        if (a.ilkVade != b.ilkVade)
            return a.ilkVade < b.ilkVade;
        if (a.hasta.soyadi != b.hasta.soyadi)
            return QString::localeAwareCompare(a.hasta.soyadi, b.hasta.soyadi) < 0;
        return a.hasta.hastaKodu < b.hasta.hastaKodu;
    });
    return l;
}

QList<CagriSatiri> AsiCagrisi::gelenler(const AsiDeposu &depo, QDate gun, int gunSayisi)
{
    // The window is gun through gun + gunSayisi - 1, with counts below 1 treated as 1: 7 covers
    // the week starting on gun, and 0 covers gun alone.
    return hesapla(depo, gun, gun, gun.addDays(std::max(1, gunSayisi) - 1), DozDurumu::ZamaniGeldi);
}

QList<CagriSatiri> AsiCagrisi::gecikenler(const AsiDeposu &depo, QDate gun, int sonGun)
{
    // The window is the sonGun days before gun, excluding gun itself: 30 gives [gun-30, gun-1];
    // counts below 1 count as 1.
    return hesapla(depo, gun, gun.addDays(-std::max(1, sonGun)), gun.addDays(-1),
                   DozDurumu::Gecikti);
}

QString AsiCagrisi::baslik(Tur tur, QDate gun, int gunSayisi)
{
    if (tur == Tur::Gelenler)
        return gunSayisi <= 1 ? tr("AŞISI GELENLER %1").arg(common::tarihMetni(gun))
                              : tr("AŞISI GELENLER %1 - %2")
                                    .arg(common::tarihMetni(gun),
                                         common::tarihMetni(gun.addDays(gunSayisi - 1)));
    // The overdue title shows gunSayisi as passed, without the lower bound of 1 that gecikenler
    // applies.
    return tr("AŞISI GECİKENLER (SON %1 GÜN) %2").arg(gunSayisi).arg(common::tarihMetni(gun));
}

common::RaporTanimi AsiCagrisi::rapor(Tur tur, QDate gun, int gunSayisi,
                                      const QList<CagriSatiri> &satirlar,
                                      const common::Kullanici &k)
{
    // A landscape report; fixed columns take the given widths, the others share the rest in the
    // given proportions, and only the dose column wraps.
    common::RaporTanimi r(baslik(tur, gun, gunSayisi),
                          common::RaporBasligi{k.firmaadi, k.firmatel, k.firmaadres, k.kullanici},
                          common::SayfaYonu::Yatay);
    r.konu = tr("Aşı Çağrı Listesi");
    r.sabitSutun(tr("SN"), 10, Qt::AlignRight);
    r.sabitSutun(tr("PROTOKOL"), 25);
    r.sutun(tr("ADI SOYADI"), 2);
    r.sabitSutun(tr("DOĞUM\nTARİHİ"), 25);
    r.sabitSutun(tr("YAŞ"), 26);
    r.sutun(tr("ANNE / BABA"), 1.6);
    r.sabitSutun(tr("TELEFON"), 32);
    r.sutun(tr("AŞILAR (ZAMANI)"), 4).kaydir = true;
    int sn = 0;
    // Rows are numbered from 1, and ages are computed at gun, not at the print date.
    for (const CagriSatiri &c : satirlar)
        r.satir({QString::number(++sn), c.hasta.hastaKodu, c.adSoyad(),
                 common::tarihMetni(c.hasta.dogum),
                 common::yasHesapla(c.hasta.dogum, gun).ayGunMetni(), c.hasta.anneBaba, c.telefon(),
                 c.dozlarMetni()});
    r.ozet(tr("TOPLAM ÇOCUK"), QString::number(satirlar.size()), 2);
    return r;
}

QString AsiCagrisi::onerilenDosyaAdi(Tur tur, QDate gun)
{
    // The day goes in as yyyyMMdd digits, so files of different days sort by date.
    return (tur == Tur::Gelenler ? QStringLiteral("AsisiGelenler-%1.xlsx")
                                 : QStringLiteral("AsisiGecikenler-%1.xlsx"))
        .arg(gun.toString(QStringLiteral("yyyyMMdd")));
}

bool AsiCagrisi::xlsxYaz(const QString &yol, Tur tur, QDate gun, int gunSayisi,
                         const QList<CagriSatiri> &satirlar, QString *hata)
{
    {
        // The file must be creatable; the system's own words say why when it is not.
        QFile deneme(yol);
        // Opening for writing creates or empties the file; the QFile closes at the end of the
        // block before the workbook opens the same path.
        if (!deneme.open(QIODevice::WriteOnly)) {
            if (hata)
                *hata = deneme.errorString();
            return false;
        }
    }
    const QByteArray dosya = QFile::encodeName(yol);
    lxw_workbook *kitap = workbook_new(dosya.constData());
    if (!kitap) {
        if (hata)
            *hata = tr("Çalışma kitabı oluşturulamadı.");
        return false;
    }
    lxw_worksheet *sayfa = workbook_add_worksheet(kitap, "Sayfa1");
    lxw_format *kalin = workbook_add_format(kitap);
    format_set_bold(kalin);
    lxw_format *tarihBicimi = workbook_add_format(kitap);
    format_set_num_format(tarihBicimi, "dd.mm.yyyy");
    lxw_error ilkHata = LXW_NO_ERROR;
    // Keeps only the first failing write, which is the error reported.
    const auto kontrol = [&ilkHata](lxw_error e) {
        if (e != LXW_NO_ERROR && ilkHata == LXW_NO_ERROR)
            ilkHata = e;
    };
    const auto metin = [&](lxw_row_t s, lxw_col_t c, const QString &m, lxw_format *f = nullptr) {
        kontrol(worksheet_write_string(sayfa, s, c, m.toUtf8().constData(), f));
    };
    const auto tarih = [&](lxw_row_t s, lxw_col_t c, QDate t) {
        // An invalid date leaves its cell empty instead of writing a bad value.
        if (!t.isValid())
            return;
        lxw_datetime d{t.year(), t.month(), t.day(), 0, 0, 0};
        kontrol(worksheet_write_datetime(sayfa, s, c, &d, tarihBicimi));
    };
    // Title in row 0, headers in row 2, children from row 3 on; unlike the printed report, both
    // telephones get their own column.
    metin(0, 0, baslik(tur, gun, gunSayisi), kalin);
    const QStringList basliklar{tr("Protokol No"), tr("Adı Soyadı"),     tr("Doğum Tarihi"),
                                tr("Yaş"),         tr("Anne / Baba"),    tr("Cep Telefonu"),
                                tr("Ev Telefonu"), tr("İlk Aşı Zamanı"), tr("Aşılar")};
    const double genislik[] = {12, 26, 12, 14, 26, 16, 16, 14, 60};
    for (int i = 0; i < basliklar.size(); ++i) {
        metin(2, lxw_col_t(i), basliklar.at(i), kalin);
        worksheet_set_column(sayfa, lxw_col_t(i), lxw_col_t(i), genislik[i], nullptr);
    }
    lxw_row_t s = 2;
    for (const CagriSatiri &c : satirlar) {
        ++s;
        metin(s, 0, c.hasta.hastaKodu);
        metin(s, 1, c.adSoyad());
        tarih(s, 2, c.hasta.dogum);
        metin(s, 3, common::yasHesapla(c.hasta.dogum, gun).ayGunMetni());
        metin(s, 4, c.hasta.anneBaba);
        metin(s, 5, c.hasta.ceptel);
        metin(s, 6, c.hasta.evtel);
        tarih(s, 7, c.ilkVade);
        metin(s, 8, c.dozlarMetni());
    }
    // Closing writes the file and frees the workbook; its error counts only if no write failed
    // before it.
    const lxw_error kapanis = workbook_close(kitap);
    if (ilkHata == LXW_NO_ERROR)
        ilkHata = kapanis;
    if (ilkHata != LXW_NO_ERROR) {
        if (hata)
            *hata = QString::fromUtf8(lxw_strerror(ilkHata));
        // A failed file is removed rather than left half-written.
        QFile::remove(yol);
        return false;
    }
    // The finished file is readable and writable by its owner alone.
    QFile::setPermissions(yol, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

} // namespace pedivo::vaccination
