/*
 * A window of recall lists for a chosen day: children with a dose coming due over one or seven
 * days, and children overdue within the last N days. Each list sits in its own tab backed by a
 * CagriModeli. listele asks AsiCagrisi for both lists from the store and resets each model with
 * the rows and the day, and that day is used to compute the age column. Printing and Excel export
 * use the current tab's rows together with the controls' current day and count. A double click or
 * "Aşı Kartını Aç" passes the child's code to m_kartAc when it is set. Store notifications refill
 * the lists while the window is visible.
 */
#include "vaccination/ui/tasicagrif.h"

#include "common/mesajlar.h"
#include "common/tarih.h"
#include "common/ui/raporonizleme.h"
#include "data/bildirici.h"
#include "data/veritabanihatasi.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace pedivo::vaccination {

// The day is kept with the rows so ages are computed as of the listed day, not as of today.
void CagriModeli::ayarla(const QList<CagriSatiri> &satirlar, QDate gun)
{
    beginResetModel();
    m_satirlar = satirlar;
    m_gun = gun;
    endResetModel();
}

int CagriModeli::rowCount(const QModelIndex &parent) const
{
    // A flat table: no index has child rows.
    return parent.isValid() ? 0 : int(m_satirlar.size());
}

int CagriModeli::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : SutunSayisi;
}

QVariant CagriModeli::data(const QModelIndex &index, int role) const
{
    // Only display text is given, and rows beyond the list yield nothing.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_satirlar.size())
        return {};
    const CagriSatiri &c = m_satirlar.at(index.row());
    switch (index.column()) {
    case Protokol:
        return c.hasta.hastaKodu;
    case AdSoyad:
        return c.adSoyad();
    case Dogum:
        return common::tarihMetni(c.hasta.dogum);
    case Yas:
        // Age on the listed day, not on the current date.
        return common::yasHesapla(c.hasta.dogum, m_gun).ayGunMetni();
    case AnneBaba:
        return c.hasta.anneBaba;
    case Telefon:
        return c.telefon();
    case Asilar:
        return c.dozlarMetni();
    }
    return {};
}

QVariant CagriModeli::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Protokol:
        return TasiCagriF::tr("Protokol No");
    case AdSoyad:
        return TasiCagriF::tr("Adı Soyadı");
    case Dogum:
        return TasiCagriF::tr("Doğum Tarihi");
    case Yas:
        return TasiCagriF::tr("Yaş");
    case AnneBaba:
        return TasiCagriF::tr("Anne / Baba");
    case Telefon:
        return TasiCagriF::tr("Telefon");
    case Asilar:
        return TasiCagriF::tr("Aşılar (Zamanı)");
    }
    return {};
}

TasiCagriF::TasiCagriF(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
                       data::Bildirici &bildirici, QWidget *parent)
    : QWidget(parent, Qt::Window), m_oturum(oturum), m_mesajlar(mesajlar),
      m_depo(std::move(db), bildirici), m_gelenler(this), m_gecikenler(this)
{
    setObjectName(QStringLiteral("TasiCagriF"));
    setWindowTitle(tr("Vexalo Pedivo - Aşı Çağrı Listeleri"));
    setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    resize(1180, 640);

    auto *v = new QVBoxLayout(this);
    auto *ust = new QHBoxLayout;
    ust->addWidget(new QLabel(tr("Gün"), this));
    // Starts at today; ac() later sets the day it is opened for.
    gunPicker = new QDateEdit(QDate::currentDate(), this);
    gunPicker->setObjectName(QStringLiteral("gunPicker"));
    gunPicker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    gunPicker->setCalendarPopup(true);
    ust->addWidget(gunPicker);
    seciliGunRadio = new QRadioButton(tr("Seçili gün"), this);
    seciliGunRadio->setObjectName(QStringLiteral("seciliGunRadio"));
    haftaRadio = new QRadioButton(tr("Önümüzdeki 7 gün"), this);
    haftaRadio->setObjectName(QStringLiteral("haftaRadio"));
    seciliGunRadio->setChecked(true);
    ust->addSpacing(12);
    ust->addWidget(seciliGunRadio);
    ust->addWidget(haftaRadio);
    ust->addSpacing(24);
    ust->addWidget(new QLabel(tr("Gecikenler: son"), this));
    sonGunSpin = new QSpinBox(this);
    sonGunSpin->setObjectName(QStringLiteral("sonGunSpin"));
    // Overdue children are looked for over the last 1 to 3650 days, 30 by default.
    sonGunSpin->setRange(1, 3650);
    sonGunSpin->setValue(30);
    ust->addWidget(sonGunSpin);
    ust->addWidget(new QLabel(tr("gün"), this));
    ust->addSpacing(12);
    listeleBut = new QPushButton(tr("Listele"), this);
    listeleBut->setObjectName(QStringLiteral("listeleBut"));
    ust->addWidget(listeleBut);
    ust->addStretch(1);
    v->addLayout(ust);

    listeler = new QTabWidget(this);
    listeler->setObjectName(QStringLiteral("listeler"));
    // Both grids are built alike. The lambda captures its model, so a double click maps the row
    // back to that model's rows.
    const auto izgara = [this](const QString &ad, CagriModeli *m) {
        auto *g = new QTableView(this);
        g->setObjectName(ad);
        g->setModel(m);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->verticalHeader()->setVisible(false);
        g->setAlternatingRowColors(true);
        g->setColumnWidth(CagriModeli::Protokol, 80);
        g->setColumnWidth(CagriModeli::AdSoyad, 170);
        g->setColumnWidth(CagriModeli::Dogum, 90);
        g->setColumnWidth(CagriModeli::Yas, 100);
        g->setColumnWidth(CagriModeli::AnneBaba, 170);
        g->setColumnWidth(CagriModeli::Telefon, 120);
        g->horizontalHeader()->setStretchLastSection(true);
        connect(g, &QTableView::doubleClicked, this, [this, m](const QModelIndex &i) {
            // Without an m_kartAc callback, a double click does nothing.
            if (m_kartAc && i.isValid())
                m_kartAc(m->satirlar().at(i.row()).hasta.hastaKodu);
        });
        return g;
    };
    gelenlerGrid = izgara(QStringLiteral("gelenlerGrid"), &m_gelenler);
    gecikenlerGrid = izgara(QStringLiteral("gecikenlerGrid"), &m_gecikenler);
    listeler->addTab(gelenlerGrid, tr("Aşısı Gelenler"));
    listeler->addTab(gecikenlerGrid, tr("Aşısı Gecikenler"));
    v->addWidget(listeler, 1);

    auto *alt = new QHBoxLayout;
    yazdirBut = new QPushButton(tr("Yazdır"), this);
    yazdirBut->setObjectName(QStringLiteral("yazdirBut"));
    aktarBut = new QPushButton(tr("Excel'e Aktar"), this);
    aktarBut->setObjectName(QStringLiteral("aktarBut"));
    kartBut = new QPushButton(tr("Aşı Kartını Aç"), this);
    kartBut->setObjectName(QStringLiteral("kartBut"));
    kapatBut = new QPushButton(tr("Kapat"), this);
    kapatBut->setObjectName(QStringLiteral("kapatBut"));
    for (QPushButton *b : {yazdirBut, aktarBut, kartBut})
        alt->addWidget(b);
    alt->addStretch(1);
    alt->addWidget(kapatBut);
    v->addLayout(alt);

    connect(listeleBut, &QPushButton::clicked, this, &TasiCagriF::listele);
    // The two radio buttons are exclusive, so switching between them toggles this one and relists.
    // A new day in the picker needs "Listele".
    connect(seciliGunRadio, &QRadioButton::toggled, this, &TasiCagriF::listele);
    connect(yazdirBut, &QPushButton::clicked, this, &TasiCagriF::yazdirButClick);
    connect(aktarBut, &QPushButton::clicked, this, &TasiCagriF::aktarButClick);
    connect(kapatBut, &QPushButton::clicked, this, &QWidget::close);
    connect(kartBut, &QPushButton::clicked, this, [this] {
        // Reuses the double-click path for the current row of the visible tab; with no current row
        // nothing happens.
        QTableView *g = listeler->currentIndex() == 0 ? gelenlerGrid : gecikenlerGrid;
        if (g->currentIndex().isValid())
            emit g->doubleClicked(g->currentIndex());
    });
    connect(&bildirici, &data::Bildirici::degisti, this, [this](data::Bildirici::Tur t) {
        using T = data::Bildirici::Tur;
        // Only vaccination, patient or all-data changes relist, and only while the window is
        // shown, so a hidden window does not query.
        if (isVisible() && (t == T::Asi || t == T::Hasta || t == T::TumVeriler))
            listele();
    });
}

void TasiCagriF::ac(QDate gun)
{
    // An invalid day falls back to today. The lists are refilled on each opening.
    gunPicker->setDate(gun.isValid() ? gun : QDate::currentDate());
    show();
    raise();
    activateWindow();
    listele();
}

int TasiCagriF::gunSayisi() const
{
    // 7 with "Önümüzdeki 7 gün" checked, otherwise 1.
    return haftaRadio->isChecked() ? 7 : 1;
}

AsiCagrisi::Tur TasiCagriF::seciliTur() const
{
    // The first tab holds the coming doses, the second the overdue ones.
    return listeler->currentIndex() == 0 ? AsiCagrisi::Tur::Gelenler : AsiCagrisi::Tur::Gecikenler;
}

void TasiCagriF::listele()
{
    const QDate gun = gunPicker->date();
    // The cursor is restored on both paths, on the error path before the message is shown. Only
    // data::VeriHatasi is caught.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // Both lists are fetched for the same day. If the second fetch throws, the first list
        // already shows the new rows and the tab titles keep their old counts.
        m_gelenler.ayarla(AsiCagrisi::gelenler(m_depo, gun, gunSayisi()), gun);
        m_gecikenler.ayarla(AsiCagrisi::gecikenler(m_depo, gun, sonGunSpin->value()), gun);
    } catch (const data::VeriHatasi &e) {
        QApplication::restoreOverrideCursor();
        m_mesajlar.hata(e.kullaniciMetni());
        return;
    }
    QApplication::restoreOverrideCursor();
    // Tab titles show the row counts, and they change only after both lists were filled.
    listeler->setTabText(0, tr("Aşısı Gelenler (%1)").arg(m_gelenler.rowCount()));
    listeler->setTabText(1, tr("Aşısı Gecikenler (%1)").arg(m_gecikenler.rowCount()));
}

void TasiCagriF::yazdirButClick()
{
    const AsiCagrisi::Tur tur = seciliTur();
    const CagriModeli &m = tur == AsiCagrisi::Tur::Gelenler ? m_gelenler : m_gecikenler;
    // An empty list is not printed.
    if (m.rowCount() == 0)
        return;
    // The span is the day count for coming doses or the overdue window in days. It is read from
    // the controls now, so it can differ from the span the rows were listed with.
    const int n = tur == AsiCagrisi::Tur::Gelenler ? gunSayisi() : sonGunSpin->value();
    auto *o = new common::RaporOnizleme(
        AsiCagrisi::rapor(tur, gunPicker->date(), n, m.satirlar(), m_oturum.kullanici()),
        m_mesajlar, this);
    o->setObjectName(QStringLiteral("cagriOnizleme"));
    // The preview frees itself when it is closed.
    o->setAttribute(Qt::WA_DeleteOnClose);
    o->open();
}

void TasiCagriF::aktarButClick()
{
    const AsiCagrisi::Tur tur = seciliTur();
    const CagriModeli &m = tur == AsiCagrisi::Tur::Gelenler ? m_gelenler : m_gecikenler;
    if (m.rowCount() == 0)
        return;
    // Defaults to the Documents folder, or to the home folder when there is none, with the file
    // name AsiCagrisi suggests for the list and day.
    const QString klasor = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString yol =
        m_mesajlar.dosyaKaydet(tr("Excel'e Aktar"),
                               QDir(klasor.isEmpty() ? QDir::homePath() : klasor)
                                   .filePath(AsiCagrisi::onerilenDosyaAdi(tur, gunPicker->date())),
                               tr("Excel Dosyası (*.xlsx)"));
    // An empty path means the save dialog was cancelled.
    if (yol.isEmpty())
        return;
    const int n = tur == AsiCagrisi::Tur::Gelenler ? gunSayisi() : sonGunSpin->value();
    QString hata;
    // On failure `hata` holds the reason, which is shown to the user.
    if (!AsiCagrisi::xlsxYaz(yol, tur, gunPicker->date(), n, m.satirlar(), &hata)) {
        m_mesajlar.hata(tr("Excel dosyası yazılamadı. Sistem Mesajı: %1").arg(hata));
        return;
    }
    QString acilmadi;
    // The file is already written, so failing to open it only warns.
    if (!m_mesajlar.masaustundeAc(yol, &acilmadi))
        m_mesajlar.uyari(tr("Dosya kaydedildi ama açılamadı: %1").arg(acilmadi));
}

} // namespace pedivo::vaccination
