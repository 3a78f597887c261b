/*
 * Shows one patient's growth charts in their own window, prints them and writes them to PDF.
 * goster calls ciz, which loads the patient and the CDC rows through m_depo and hands the computed
 * result to m_tablo. gorunumUygula then picks an age view and redraws all five BuyumeGrafigi from
 * veri(o), along with the header and the info line. Pointer moves come back through okundu, which
 * fills the read-out boxes and describes the nearest measurement. sayfaCiz lays out one logical
 * landscape page, scaled to the target, and is shared by the printer and the PDF path. m_hasta,
 * m_gorunum, m_basGorunur and the result read through sonuc() are the state all of these share.
 */
#include "growth/ui/tchartf.h"

#include "common/mesajlar.h"
#include "common/metin.h"
#include "common/oturum.h"
#include "common/ui/tyardimf.h"
#include "data/sicilimleci.h"
#include "data/tarihdegeri.h"
#include "data/veritabanihatasi.h"
#include "growth/buyumeayari.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QChart>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace pedivo::growth {

namespace {

const QString kAylar = QStringLiteral("A  Y  L  A  R");

// The Turkish locale writes a decimal comma: sayi(3.5, 1) gives "3,5".
QString sayi(double x, int basamak)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(x, 'f', basamak);
}

// The axis widened to the steps that hold every value.
void genislet(BuyumeGrafigi::Eksen &e, const QList<double> &degerler)
{
    // Only widens, to whole steps: with min 2, step 3 and a value of 0.5, floor(0.5/3)=0 gives min
    // 0; with max 36 and a value of 40, ceil(13.3)=14 gives max 42. Non-finite values are skipped,
    // and adim must not be zero.
    for (double d : degerler) {
        if (!std::isfinite(d))
            continue;
        if (d < e.min)
            e.min = std::floor(d / e.adim) * e.adim;
        if (d > e.max)
            e.max = std::ceil(d / e.adim) * e.adim;
    }
}

QLineEdit *okumaKutusu(const QString &ad, int genislik, QWidget *ebeveyn)
{
    auto *k = new QLineEdit(ebeveyn);
    k->setObjectName(ad);
    k->setReadOnly(true);
    // Without focus, Tab passes over the read-out boxes.
    k->setFocusPolicy(Qt::NoFocus);
    k->setFixedWidth(genislik);
    return k;
}

// The logical page of the print (a landscape sheet at 360 dots per inch).
constexpr double kSayfaG = 4208;
constexpr double kSayfaY = 2977;

} // namespace

// Sex codes 1 and 2 get their own colours; any other code, including 0 for unknown, is grey.
QColor TChartF::cinsiyetRengi(int cinsiyet)
{
    if (cinsiyet == 1)
        return QColor(135, 206, 235); // sky blue
    if (cinsiyet == 2)
        return QColor(255, 0, 255); // fuchsia
    return QColor(128, 128, 128);
}

TChartF::TChartF(QSqlDatabase db, common::Oturum &oturum, common::Mesajlar &mesajlar,
                 QString ayarDosyasi, common::TyardimF *yardim, QWidget *parent)
    : QWidget(parent, Qt::Window), m_db(db), m_oturum(oturum), m_mesajlar(mesajlar),
      m_ayarDosyasi(std::move(ayarDosyasi)), m_yardim(yardim),
      m_depo(growth::BuyumeDeposu::okumaIcin(db))
{
    setObjectName(QStringLiteral("TChartF"));
    setWindowTitle(tr("Vexalo Pedivo - Grafikler"));
    setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));

    auto dugme = [this](const QString &metin, const char *ad, void (TChartF::*is)()) {
        auto *b = new QPushButton(metin, this);
        b->setObjectName(QString::fromLatin1(ad));
        b->setFocusPolicy(Qt::TabFocus);
        // A null handler leaves the button unconnected; the three page buttons are driven by
        // m_sayfalar instead.
        if (is)
            connect(b, &QPushButton::clicked, this, is);
        return b;
    };
    boyutDegistirBut =
        dugme(tr("Boyut Değiştir (F5)"), "boyutDegistirBut", &TChartF::boyutDegistirButClick);
    basCevresiBut = dugme(tr("Baş Çevresi Gizle"), "basCevresiBut", &TChartF::basCevresiButClick);
    yazdirBut = dugme(tr("Yazdır (F4)"), "yazdirBut", &TChartF::yazdirButClick);
    pdfBut = dugme(tr("PDF Kaydet"), "pdfBut", &TChartF::pdfButClick);
    kapatBut = dugme(tr("Kapat (F10)"), "kapatBut", &TChartF::kapatButClick);
    yardimBut = dugme(QString(), "yardimBut", &TChartF::yardimButClick);
    yardimBut->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    yardimBut->setToolTip(tr("Yardım"));
    kiloBoyBut = dugme(tr("Kilo / Boy"), "kiloBoyBut", nullptr);
    vkiBut = dugme(tr("VKİ"), "vkiBut", nullptr);
    vkiBut->setToolTip(tr("Yaşa göre vücut kitle indeksi"));
    boyaGoreKiloBut = dugme(tr("Boya Göre Kilo"), "boyaGoreKiloBut", nullptr);
    m_sayfalar = new QButtonGroup(this);
    int no = 0;
    // Ids 0–2 match both the Sayfa values and the stack's page indices, which sayfaSec relies on.
    for (QPushButton *b : {kiloBoyBut, vkiBut, boyaGoreKiloBut}) {
        b->setCheckable(true);
        m_sayfalar->addButton(b, no++);
    }
    kiloBoyBut->setChecked(true);
    connect(m_sayfalar, &QButtonGroup::idClicked, this, [this](int i) { sayfaSec(Sayfa(i)); });

    referansCombo = new QComboBox(this);
    referansCombo->setObjectName(QStringLiteral("referansCombo"));
    referansCombo->setToolTip(tr("Muayenehanenin büyüme referansı"));
    for (ReferansSecimi s : {ReferansSecimi::Otomatik, ReferansSecimi::WHO, ReferansSecimi::CDC})
        referansCombo->addItem(BuyumeAyari::secimAdi(s), int(s));
    referansCombo->setCurrentIndex(referansCombo->findData(int(BuyumeAyari::oku(m_ayarDosyasi))));
    // activated fires only on a user's choice, so setCurrentIndex in ciz neither saves the setting
    // nor recomputes. yeniden reads the choice back from the settings file.
    connect(referansCombo, &QComboBox::activated, this, [this] {
        const auto s = ReferansSecimi(referansCombo->currentData().toInt());
        if (!BuyumeAyari::yaz(m_ayarDosyasi, s))
            m_mesajlar.hata(tr("Ayar dosyasına yazılamadı: %1").arg(m_ayarDosyasi));
        yeniden();
    });

    auto *arac = new QHBoxLayout;
    arac->setSpacing(4);
    for (QWidget *w : std::initializer_list<QWidget *>{kiloBoyBut, vkiBut, boyaGoreKiloBut})
        arac->addWidget(w);
    arac->addSpacing(10);
    arac->addWidget(boyutDegistirBut);
    arac->addWidget(basCevresiBut);
    arac->addSpacing(10);
    auto *refEtiket = new QLabel(tr("Referans:"), this);
    arac->addWidget(refEtiket);
    arac->addWidget(referansCombo);
    arac->addStretch(1);
    for (QWidget *w : std::initializer_list<QWidget *>{yazdirBut, pdfBut, yardimBut, kapatBut})
        arac->addWidget(w);

    auto etiket = [this](const char *ad) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(ad));
        return l;
    };
    adiLabel = etiket("adiLabel");
    dTarihiLabel = etiket("dTarihiLabel");
    mTarihiLabel = etiket("mTarihiLabel");
    kaynakLabel = etiket("kaynakLabel");
    bilgiLabel = etiket("bilgiLabel");
    noktaLabel = etiket("noktaLabel");
    QFont kalin = adiLabel->font();
    kalin.setBold(true);
    adiLabel->setFont(kalin);
    kaynakLabel->setStyleSheet(QStringLiteral("QLabel { color: #555; }"));
    bilgiLabel->setWordWrap(true);
    bilgiLabel->setStyleSheet(QStringLiteral("QLabel { color: #8b1a1a; }"));
    auto *baslik = new QHBoxLayout;
    baslik->addWidget(adiLabel);
    baslik->addSpacing(24);
    baslik->addWidget(dTarihiLabel);
    baslik->addSpacing(24);
    baslik->addWidget(mTarihiLabel);
    baslik->addStretch(1);
    baslik->addWidget(kaynakLabel);

    auto grafikYap = [this](const char *ad, QWidget *ebeveyn) {
        auto *g = new BuyumeGrafigi(ebeveyn);
        g->setObjectName(QString::fromLatin1(ad));
        g->setMinimumSize(200, 160);
        return g;
    };
    kiloGrafik = grafikYap("kiloGrafik", this);
    boyGrafik = grafikYap("boyGrafik", this);
    // A child of the weight chart, so it floats over its plot as an inset; basGrafiginiYerlestir
    // positions it.
    basGrafik = grafikYap("basGrafik", kiloGrafik);
    basGrafik->setMinimumSize(120, 100);
    basGrafik->setFrameShape(QFrame::Box);
    vkiGrafik = grafikYap("vkiGrafik", this);
    boyaGoreKiloGrafik = grafikYap("boyaGoreKiloGrafik", this);
    connect(kiloGrafik->chart(), &QChart::plotAreaChanged, this,
            [this] { basGrafiginiYerlestir(); });
    // Resizes of the weight chart are caught in eventFilter to move the inset.
    kiloGrafik->installEventFilter(this);

    // The read-out boxes under each chart.
    auto okuma = [this](BuyumeGrafigi *g, const QString &deger, QLineEdit *&a,
                        const QString &ikinci, QLineEdit *&b, QLineEdit *&c, const QString &onek) {
        auto *w = new QWidget(this);
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(2);
        v->addWidget(g, 1);
        auto *h = new QHBoxLayout;
        a = okumaKutusu(onek + QStringLiteral("OkuEdit"), 70, w);
        // The second box is named AyEdit when the label is the age label and BoyEdit otherwise
        // (weight for length).
        b = okumaKutusu(
            onek + (ikinci == tr("Ay") ? QStringLiteral("AyEdit") : QStringLiteral("BoyEdit")), 70,
            w);
        c = okumaKutusu(onek + QStringLiteral("PersentilEdit"), 150, w);
        h->addWidget(new QLabel(deger, w));
        h->addWidget(a);
        h->addWidget(new QLabel(ikinci, w));
        h->addWidget(b);
        h->addWidget(new QLabel(tr("Persentil"), w));
        h->addWidget(c);
        h->addStretch(1);
        v->addLayout(h);
        return w;
    };
    auto *anaSayfa = new QWidget(this);
    auto *iki = new QHBoxLayout(anaSayfa);
    iki->setContentsMargins(0, 0, 0, 0);
    iki->addWidget(okuma(kiloGrafik, tr("Kilo"), kiloOkuEdit, tr("Ay"), kiloAyEdit,
                         kiloPersentilEdit, QStringLiteral("kilo")),
                   1);
    iki->addWidget(okuma(boyGrafik, tr("Boy"), boyOkuEdit, tr("Ay"), boyAyEdit, boyPersentilEdit,
                         QStringLiteral("boy")),
                   1);
    // Page order: main 0, BMI 1, weight for length 2; it must match the Sayfa values.
    grafikYigini = new QStackedWidget(this);
    grafikYigini->setObjectName(QStringLiteral("grafikYigini"));
    grafikYigini->addWidget(anaSayfa);
    grafikYigini->addWidget(okuma(vkiGrafik, tr("VKİ"), vkiOkuEdit, tr("Ay"), vkiAyEdit,
                                  vkiPersentilEdit, QStringLiteral("vki")));
    grafikYigini->addWidget(okuma(boyaGoreKiloGrafik, tr("Kilo"), bgkOkuEdit, tr("Boy"), bgkBoyEdit,
                                  bgkPersentilEdit, QStringLiteral("bgk")));

    // Each chart's pointer read-out reaches okundu together with its measure.
    connect(kiloGrafik, &BuyumeGrafigi::okundu, this,
            [this](QPointF d, QPoint k) { okundu(Olcu::Kilo, d, k); });
    connect(boyGrafik, &BuyumeGrafigi::okundu, this,
            [this](QPointF d, QPoint k) { okundu(Olcu::Boy, d, k); });
    connect(basGrafik, &BuyumeGrafigi::okundu, this,
            [this](QPointF d, QPoint k) { okundu(Olcu::Bas, d, k); });
    connect(vkiGrafik, &BuyumeGrafigi::okundu, this,
            [this](QPointF d, QPoint k) { okundu(Olcu::Vki, d, k); });
    connect(boyaGoreKiloGrafik, &BuyumeGrafigi::okundu, this,
            [this](QPointF d, QPoint k) { okundu(Olcu::BoyaGoreKilo, d, k); });

    olcumGrid = new QTableView(this);
    olcumGrid->setObjectName(QStringLiteral("olcumGrid"));
    olcumGrid->setModel(&m_tablo);
    olcumGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    olcumGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    olcumGrid->verticalHeader()->hide();
    olcumGrid->verticalHeader()->setDefaultSectionSize(20);
    olcumGrid->horizontalHeader()->setStretchLastSection(true);
    olcumGrid->setMinimumHeight(110);
    olcumGrid->setMaximumHeight(170);
    const int genislikler[] = {78, 56, 62, 50, 96, 50, 96, 50, 96, 44, 96, 90};
    for (int i = 0; i < int(std::size(genislikler)); ++i)
        olcumGrid->setColumnWidth(i, genislikler[i]);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(6, 4, 6, 4);
    v->setSpacing(3);
    v->addLayout(arac);
    v->addLayout(baslik);
    v->addWidget(grafikYigini, 1);
    v->addWidget(noktaLabel);
    v->addWidget(bilgiLabel);
    v->addWidget(olcumGrid);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("chartMenu"));
    // The window-wide context and addAction make F5, F4 and F10 work anywhere in the window; the
    // same actions fill the context menu.
    auto eylem = [this](const QString &metin, const char *ad, QKeySequence tus,
                        void (TChartF::*is)()) {
        auto *a = new QAction(metin, this);
        a->setObjectName(QString::fromLatin1(ad));
        a->setShortcut(tus);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, is);
        addAction(a);
        m_menu->addAction(a);
    };
    eylem(tr("Boyut Değiştir     "), "boyutDegistirEylemi", Qt::Key_F5,
          &TChartF::boyutDegistirButClick);
    eylem(tr("Yazdır"), "yazdirEylemi", Qt::Key_F4, &TChartF::yazdirButClick);
    eylem(tr("Kapat"), "kapatEylemi", Qt::Key_F10, &TChartF::kapatButClick);

    resize(1280, 860);
}

BuyumeGrafigi *TChartF::grafik(Olcu o) const
{
    switch (o) {
    case Olcu::Kilo:
        return kiloGrafik;
    case Olcu::Boy:
        return boyGrafik;
    case Olcu::Bas:
        return basGrafik;
    case Olcu::Vki:
        return vkiGrafik;
    case Olcu::BoyaGoreKilo:
        return boyaGoreKiloGrafik;
    }
    // Reached only by a value outside the enum.
    return kiloGrafik;
}

// Shared by the on-screen header and the printed header.
QString TChartF::baslikMetni(int satir) const
{
    switch (satir) {
    case 0:
        return tr("Adı, Soyadı   : ") + m_adiSoyadi;
    case 1:
        return tr("D.Tarihi: ") + m_hasta.dogumTarihi.toString(QStringLiteral("dd.MM.yyyy"));
    case 2:
        return tr("M.Tarihi: ") + m_calismaTarihi.toString(QStringLiteral("dd.MM.yyyy"));
    }
    return {};
}

bool TChartF::goster(QDate calismaTarihi)
{
    // Nothing is shown when loading fails; ciz has already told the user.
    if (!ciz(calismaTarihi))
        return false;
    if (!isVisible()) {
        // Only on the first showing is the window shrunk to the available screen area and centred;
        // every call raises it.
        if (const QScreen *ekran = QGuiApplication::primaryScreen()) {
            const QRect alan = ekran->availableGeometry();
            resize(std::min(width(), alan.width()), std::min(height(), alan.height()));
            move(alan.center() - rect().center());
        }
        show();
    }
    raise();
    activateWindow();
    return true;
}

bool TChartF::ciz(QDate calismaTarihi)
{
    const data::SicilImleci *sicil = m_oturum.sicil();
    // A selected, non-empty record is required.
    if (!sicil || sicil->bos()) {
        m_mesajlar.uyari(tr("Gelişim grafiği için önce bir hasta seçin."));
        return false;
    }
    try {
        m_hasta = m_depo.hasta(sicil->kayit());
        if (!m_hasta.dogumTarihi.isValid()) {
            m_mesajlar.uyari(tr("Hastanın doğum tarihi kayıtlı değil; gelişim grafiği "
                                "çizilemez. Doğum tarihini sicil kartına girin."));
            return false;
        }
        m_adiSoyadi = sicil->deger(QStringLiteral("adi")).toString() + QLatin1Char(' ') +
                      sicil->deger(QStringLiteral("soyadi")).toString();
        m_calismaTarihi = calismaTarihi.isValid() ? calismaTarihi : QDate::currentDate();
        const int cins = m_hasta.cinsiyetKodu();
        // Only weight, height and head have stored rows; an unknown sex (code 0) gets empty lists.
        for (Olcu o : {Olcu::Kilo, Olcu::Boy, Olcu::Bas})
            m_cdc[int(o)] = cins ? m_depo.egriSatirlari(o, cins) : QList<data::BuyumeSatiri>();
        const auto secim = BuyumeAyari::oku(m_ayarDosyasi);
        // Keeps the combo in line with the setting file without firing activated.
        referansCombo->setCurrentIndex(referansCombo->findData(int(secim)));
        m_tablo.setSonuc(BuyumeHesabi::hesapla(m_hasta, m_depo.olcumler(m_hasta.hastaKodu), secim));
    } catch (const data::VeriHatasi &e) {
        m_mesajlar.hata(e.kullaniciMetni());
        return false;
    }
    // The view for the child's age in months at the working date; the next one after it.
    gorunumUygula(BuyumeYasi::gorunumSec(m_hasta.dogumTarihi, m_calismaTarihi));
    return true;
}

void TChartF::yeniden()
{
    // An invalid birth date means no patient has been loaded, so there is nothing to recompute.
    if (!m_hasta.dogumTarihi.isValid())
        return;
    // When data::dene returns false, the charts keep their previous drawing; otherwise the current
    // view is redrawn with the new result.
    if (!data::dene(m_mesajlar, [&] {
            const auto secim = BuyumeAyari::oku(m_ayarDosyasi);
            m_tablo.setSonuc(
                BuyumeHesabi::hesapla(m_hasta, m_depo.olcumler(m_hasta.hastaKodu), secim));
        }))
        return;
    gorunumUygula(m_gorunum);
}

QList<int> TChartF::cizilenler(Olcu o) const
{
    // Collects the points drawn for a measure: those that have a value that is not flagged as
    // suspect, and for weight for length also a z. The order matches v.hasta in veri, which is how
    // okundu turns a chart index into a point index.
    QList<int> l;
    const auto &noktalar = sonuc().noktalar;
    for (int i = 0; i < noktalar.size(); ++i) {
        const auto &d = noktalar.at(i).deger(o);
        if (d && !d->supheli && (o != Olcu::BoyaGoreKilo || d->z))
            l << i;
    }
    return l;
}

BuyumeGrafigi::Veri TChartF::veri(Olcu o, bool yazdirma) const
{
    const BuyumeSonucu &s = sonuc();
    const BuyumeYasi::Gorunum g = BuyumeYasi::gorunum(m_gorunum);
    BuyumeGrafigi::Veri v;
    v.renk = cinsiyetRengi(s.cinsiyet);
    // Ages from 0 to the view's months, in its step, with two minor ticks.
    v.x = {0, double(g.ay), double(g.ayAdimi), 2, kAylar, 0};
    const int sonNokta = s.noktalar.isEmpty() ? 0 : int(s.noktalar.size()) - 1;
    // The last point's plotted age, or the age at the working date when no points exist; it picks
    // the weight-for-length table and bounds the curves.
    const double simdikiYas =
        s.noktalar.isEmpty() ? BuyumeYasi::gundenAy(m_hasta.dogumTarihi.daysTo(m_calismaTarihi))
                             : s.noktalar.at(sonNokta).cizimAy();
    switch (o) {
    case Olcu::Kilo:
        v.baslik = tr("Kilo Gelişim Grafiği");
        v.y = {2, g.kiloUst, g.kiloAdimi, 4, tr("Kilo (kg)"), 0};
        break;
    case Olcu::Boy:
        v.baslik = tr("Boy Gelişim Grafiği");
        v.y = {45, g.boyUst, 5, 0, tr("Boy (cm)"), 0};
        break;
    case Olcu::Bas: {
        // On screen the head chart is a small inset without a title; in print it is full size with
        // an age title.
        v.baslik = yazdirma ? QString() : tr("BAŞ ÇEVRESİ");
        v.kucuk = !yazdirma;
        const auto bolumler = Referanslar::bolumler(s.secim, Olcu::Bas);
        const double son = bolumler.isEmpty() ? 36 : bolumler.last().son;
        // The x axis runs to the end of the last reference part, or 36 without one; past 36 months
        // the step is 12, e.g. son 60 gives step 12 and y up to 55.
        v.x = {0, son, son > 36 ? 12.0 : 6.0, 1, yazdirma ? kAylar : QString(), 0};
        v.y = {31, son > 36 ? 55.0 : 51.0, 4, 1, QString(), 0};
        break;
    }
    case Olcu::Vki: {
        v.baslik = tr("Yaşa Göre Vücut Kitle İndeksi (VKİ)");
        // The BMI top follows the view: up to 60 months 22, up to 120 months 28, up to 180 months
        // 34, and 38 beyond.
        const double ust = g.ay <= 60 ? 22 : g.ay <= 120 ? 28 : g.ay <= 180 ? 34 : 38;
        v.y = {10, ust, 2, 1, tr("VKİ (kg/m²)"), 0};
        break;
    }
    case Olcu::BoyaGoreKilo: {
        // From 24 months the standing-height table applies, with its own axis ranges.
        const bool ayakta = simdikiYas >= 24;
        v.baslik = ayakta ? tr("Boya Göre Kilo (ayakta, 2–5 yaş)")
                          : tr("Boya Göre Kilo (yatarak, 0–2 yaş)");
        v.x = ayakta ? BuyumeGrafigi::Eksen{65, 120, 5, 0, tr("Boy (cm)"), 0}
                     : BuyumeGrafigi::Eksen{45, 110, 5, 0, tr("Boy (cm)"), 0};
        v.y = ayakta ? BuyumeGrafigi::Eksen{4, 32, 2, 1, tr("Kilo (kg)"), 0}
                     : BuyumeGrafigi::Eksen{0, 24, 2, 1, tr("Kilo (kg)"), 0};
        break;
    }
    }

    if (s.cinsiyet == 0) {
        v.not_ = tr("Cinsiyet kayıtlı değil: persentil eğrileri çizilmedi");
    } else {
        try {
            const QList<data::BuyumeSatiri> bos;
            const int i = int(o);
            // Indices 0–2 take the rows loaded in ciz; the other measures get an empty list.
            v.egriler = Egriler::kur(o, s.cinsiyet, s.secim, i <= 2 ? m_cdc[i] : bos, simdikiYas);
        } catch (const data::VeriHatasi &e) {
            v.not_ = e.kullaniciMetni();
        }
        // Each matching branch overwrites a note set by a failed kur; only the first matching case
        // applies.
        if (o == Olcu::BoyaGoreKilo && simdikiYas > 60)
            v.not_ = tr("Boya göre kilo eğrileri 5 yaşa kadardır");
        else if (o == Olcu::Vki && s.secim == ReferansSecimi::CDC && simdikiYas < 24)
            v.not_ = tr("CDC VKİ eğrileri 2 yaşından sonradır");
        else if (v.egriler.isEmpty() || v.egriler.first().yuzdelikler[4].isEmpty())
            v.not_ = tr("Bu yaş için referans eğrisi yok");
    }

    QList<double> xler, yler;
    for (int i : cizilenler(o)) {
        const Nokta &n = s.noktalar.at(i);
        const double y = n.deger(o)->deger;
        const double x = o == Olcu::BoyaGoreKilo ? n.boy->deger : n.cizimAy();
        v.hasta.append(QPointF(x, y));
        // Only points inside the age view widen the value axis, so a later point off to the right
        // does not stretch the y range.
        if (x <= v.x.max + 1e-9)
            yler << y;
        xler << x;
    }
    // Values off the axes widen them: the value axis for the points inside the view, the age
    // axis below zero for corrected ages before term; the head chart's ages to the last point.
    genislet(v.y, yler);
    // The age axis grows only below zero (corrected ages before term), past its end for the head
    // chart, and in both directions for weight for length, whose x axis is length.
    for (double x : xler)
        if (x < v.x.min || (o == Olcu::Bas && x > v.x.max) || o == Olcu::BoyaGoreKilo)
            genislet(v.x, {x});
    // The target bar appears only on the height chart and only for a known sex. Its x is 240
    // months, so the y axis is widened for it only in the 240-month view.
    if (o == Olcu::Boy && s.hedef && s.cinsiyet) {
        v.hedef = s.hedef;
        v.hedefX = 240;
        if (m_gorunum == 240)
            genislet(v.y, {s.hedef->alt, s.hedef->ust});
    }
    return v;
}

void TChartF::gorunumUygula(int ay)
{
    m_gorunum = ay;
    // Stored so F5 can move on to the next view.
    m_sonrakiGorunum = BuyumeYasi::sonrakiGorunum(ay);
    const BuyumeSonucu &s = sonuc();
    for (Olcu o : {Olcu::Kilo, Olcu::Boy, Olcu::Bas, Olcu::Vki, Olcu::BoyaGoreKilo})
        grafik(o)->ciz(veri(o));
    basGrafik->setVisible(m_basGorunur);

    for (int i = 0; i < 3; ++i)
        (i == 0 ? adiLabel : i == 1 ? dTarihiLabel : mTarihiLabel)->setText(baslikMetni(i));
    kaynakLabel->setText(Referanslar::kaynakSatiri(Referanslar::bolumler(s.secim, Olcu::Kilo)));

    QStringList bilgi;
    if (s.duzeltilmis)
        bilgi << tr("%1+%2 haftada doğdu: 2 yaşına kadar düzeltilmiş yaş kullanılır.")
                     .arg(*m_hasta.dogum.hafta)
                     .arg(m_hasta.dogum.gun);
    if (s.hedef)
        bilgi << tr("Hedef boy: %1 cm (%2–%3)%4")
                     .arg(sayi(s.hedef->orta, 1), sayi(s.hedef->alt, 1), sayi(s.hedef->ust, 1),
                          s.hedef->yuzdelik
                              ? QStringLiteral(", ") +
                                    BuyumeHesabi::yuzdelikMetni(*s.hedef->yuzdelik) +
                                    QStringLiteral(" (z %1)").arg(BuyumeHesabi::zMetni(*s.hedef->z))
                              : QString());
    // Lists every suspect weight, height or head value that cizilenler left off the charts.
    QStringList hatalar;
    for (const Nokta &n : s.noktalar)
        for (const auto &[ad, d] : {std::pair{tr("kilo"), n.kilo}, std::pair{tr("boy"), n.boy},
                                    std::pair{tr("baş çevresi"), n.bas}})
            if (d && d->supheli)
                hatalar << QStringLiteral("%1 %2 %3")
                               .arg(n.dogum ? tr("doğum")
                                            : n.tarih.toString(QStringLiteral("dd.MM.yyyy")),
                                    ad, common::genelSayi(d->deger));
    if (!hatalar.isEmpty())
        bilgi << tr("Çizilmeyen olası hatalı değerler: %1").arg(hatalar.join(QStringLiteral(", ")));
    bilgi << s.uyarilar;
    bilgiLabel->setText(bilgi.join(QStringLiteral("  ·  ")));
    bilgiLabel->setVisible(!bilgi.isEmpty());
    // What was read under the pointer belongs to the charts as they were drawn before (another
    // child, another view): the boxes wait for the pointer again.
    noktaLabel->clear();
    for (QLineEdit *k :
         {kiloOkuEdit, kiloAyEdit, kiloPersentilEdit, boyOkuEdit, boyAyEdit, boyPersentilEdit,
          vkiOkuEdit, vkiAyEdit, vkiPersentilEdit, bgkOkuEdit, bgkBoyEdit, bgkPersentilEdit})
        k->clear();
}

// Cycles to the view after the current one.
void TChartF::boyutDegistirButClick()
{
    gorunumUygula(m_sonrakiGorunum);
}

void TChartF::basCevresiButClick()
{
    // Only the visibility changes; the head chart keeps its drawing.
    m_basGorunur = !m_basGorunur;
    basGrafik->setVisible(m_basGorunur);
    basCevresiBut->setText(m_basGorunur ? tr("Baş Çevresi Gizle") : tr("Baş Çevresi Göster"));
}

void TChartF::sayfaSec(Sayfa s)
{
    grafikYigini->setCurrentIndex(int(s));
    // Checks the button as well, so a call from code keeps the group in step.
    m_sayfalar->button(int(s))->setChecked(true);
    // The age views do not apply to weight for length, whose axis is length; the head inset exists
    // only on the main page.
    boyutDegistirBut->setEnabled(s != Sayfa::BoyaGoreKilo);
    basCevresiBut->setEnabled(s == Sayfa::KiloBoy);
}

void TChartF::basGrafiginiYerlestir()
{
    const QRectF alan = kiloGrafik->chart()->plotArea();
    // Chart to scene to widget coordinates, because basGrafik is placed inside kiloGrafik.
    const QPoint sol = kiloGrafik->mapFromScene(kiloGrafik->chart()->mapToScene(alan.topLeft()));
    // The inset sits 6 px inside the plot's top-left corner and takes 42% of its width and 45% of
    // its height.
    basGrafik->setGeometry(sol.x() + 6, sol.y() + 6, int(alan.width() * 0.42),
                           int(alan.height() * 0.45));
}

bool TChartF::eventFilter(QObject *nesne, QEvent *olay)
{
    if (nesne == kiloGrafik && olay->type() == QEvent::Resize)
        basGrafiginiYerlestir();
    return QWidget::eventFilter(nesne, olay);
}

void TChartF::okundu(Olcu o, QPointF d, QPoint konum)
{
    // The head chart falls through to the weight boxes in these choices, but it returns before any
    // of them is used.
    const BuyumeSonucu &s = sonuc();
    const BuyumeGrafigi::Veri &v = grafik(o)->veri();
    QLineEdit *deger = o == Olcu::Boy            ? boyOkuEdit
                       : o == Olcu::Vki          ? vkiOkuEdit
                       : o == Olcu::BoyaGoreKilo ? bgkOkuEdit
                                                 : kiloOkuEdit;
    QLineEdit *ay = o == Olcu::Boy            ? boyAyEdit
                    : o == Olcu::Vki          ? vkiAyEdit
                    : o == Olcu::BoyaGoreKilo ? bgkBoyEdit
                                              : kiloAyEdit;
    QLineEdit *p = o == Olcu::Boy            ? boyPersentilEdit
                   : o == Olcu::Vki          ? vkiPersentilEdit
                   : o == Olcu::BoyaGoreKilo ? bgkPersentilEdit
                                             : kiloPersentilEdit;
    if (o == Olcu::Bas)
        return; // the head chart has no boxes; its points are read in the line below
    // The value shows at least one decimal, however few its axis labels use.
    deger->setText(sayi(d.y(), std::max(v.y.basamak, 1)));
    ay->setText(sayi(d.x(), 1));
    OlcuDegeri od;
    if (o == Olcu::BoyaGoreKilo) {
        // For weight for length, x is the length, and the age is the last point's plotted age (0
        // when there are no points).
        const double yas = s.noktalar.isEmpty() ? 0 : s.noktalar.last().cizimAy();
        od = BuyumeHesabi::degerlendir(o, s.cinsiyet, yas, d.y(), s.secim, d.x());
    } else {
        od = BuyumeHesabi::degerlendir(o, s.cinsiyet, d.x(), d.y(), s.secim);
    }
    // The centile box stays empty when no z could be computed.
    p->setText(od.z ? BuyumeHesabi::degerMetni(od) : QString());

    // A measurement under the pointer: its date, ages, value, centile and z.
    if (const auto i = grafik(o)->yakinNokta(konum)) {
        // yakinNokta counts drawn points only; cizilenler maps that index back to the patient's
        // point.
        const Nokta &n = s.noktalar.at(cizilenler(o).at(*i));
        QString yas = tr("%1 ay").arg(sayi(n.gercekAy, 1));
        if (n.duzeltilmisAy)
            yas += tr(" (düzeltilmiş %1 ay)").arg(sayi(*n.duzeltilmisAy, 1));
        noktaLabel->setText(
            tr("%1 · %2 · %3 %4 · %5")
                .arg(n.dogum ? tr("Doğum") : n.tarih.toString(QStringLiteral("dd.MM.yyyy")), yas,
                     v.y.baslik, common::genelSayi(n.deger(o)->deger),
                     BuyumeHesabi::degerMetni(n.deger(o))));
    }
}

void TChartF::kapatButClick()
{
    // The hide triggers hideEvent, which hands control to m_muayeneyeDon.
    hide();
}

void TChartF::hideEvent(QHideEvent *olay)
{
    QWidget::hideEvent(olay);
    // Hides caused by the window system are skipped; only hides from the program, such as Kapat,
    // call m_muayeneyeDon when it is set.
    if (olay->spontaneous())
        return;
    if (m_muayeneyeDon)
        m_muayeneyeDon();
}

void TChartF::contextMenuEvent(QContextMenuEvent *olay)
{
    m_menu->popup(olay->globalPos());
}

void TChartF::yardimButClick()
{
    if (m_yardim)
        m_yardim->goster(QStringLiteral("ygrafik"));
}

// ---- printing ----------------------------------------------------------------------------

void TChartF::sayfaCiz(QPainter &p, const QRectF &sayfa)
{
    p.save();
    p.translate(sayfa.topLeft());
    // Everything below is in logical page units: a target 2104 wide scales by 2104/4208 = 0.5.
    p.scale(sayfa.width() / kSayfaG, sayfa.height() / kSayfaY);
    auto yazi = [&](double boyut, bool kalin = false) {
        QFont f(QStringLiteral("DejaVu Sans"));
        // Pixel sizes here are logical page units, so they scale with the page.
        f.setPixelSize(int(boyut));
        f.setBold(kalin);
        p.setFont(f);
    };
    p.setPen(Qt::black);
    yazi(60, true);
    p.drawText(QPointF(2640, 150), m_oturum.kullanici().firmaadi);
    yazi(50);
    p.drawText(QPointF(120, 90), baslikMetni(0));
    p.drawText(QPointF(120, 150), baslikMetni(1));
    p.drawText(QPointF(120, 210), baslikMetni(2));

    // The charts, drawn for the page (the print carries the head chart on its own).
    auto grafikCiz = [&](Olcu o, const QRectF &hedef) {
        // A fresh off-screen chart per call, drawn with the print data, so the head chart comes
        // out full size with titles.
        BuyumeGrafigi g;
        g.ciz(veri(o, true));
        // About three page dots to a screen pixel: the chart's fonts come out at 6–9 points.
        const QSizeF boyut = hedef.size() / 3.0;
        g.resize(boyut.toSize());
        g.chart()->resize(boyut);
        g.scene()->setSceneRect(QRectF(QPointF(0, 0), boyut));
        // The layout is activated and events are processed before render, so the axes and the
        // labels have their final places.
        g.chart()->layout()->activate();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        g.scene()->render(&p, hedef, QRectF(QPointF(0, 0), boyut), Qt::IgnoreAspectRatio);
    };
    grafikCiz(Olcu::Kilo, QRectF(QPointF(60, 250), QPointF(1700, 2580)));
    grafikCiz(Olcu::Boy, QRectF(QPointF(1720, 250), QPointF(3020, 2580)));
    // The head chart is printed only while it is shown on screen.
    if (m_basGorunur) {
        yazi(44, true);
        p.drawText(QPointF(3400, 1800), tr("Baş Çevresi Grafiği"));
        grafikCiz(Olcu::Bas, QRectF(QPointF(3060, 1840), QPointF(4150, 2580)));
    }

    // The visits, newest first, with centile and z, as many as fit above the head chart.
    const BuyumeSonucu &s = sonuc();
    const double sol = 3060;
    double y = 300;
    yazi(40, true);
    p.drawText(QPointF(sol, y), tr("Ölçümler: persentil ve z"));
    y += 60;
    const double sutunlar[] = {sol,       sol + 155, sol + 235, sol + 325,
                               sol + 515, sol + 605, sol + 795, sol + 885};
    yazi(30, true);
    const QStringList basliklar{tr("Tarih"), tr("Yaş"),   tr("Kilo"), tr("P (z)"),
                                tr("Boy"),   tr("P (z)"), tr("BÇ"),   tr("P (z)")};
    for (int i = 0; i < 8; ++i)
        p.drawText(QPointF(sutunlar[i], y), basliklar.at(i));
    y += 12;
    p.drawLine(QPointF(sol, y), QPointF(4150, y));
    yazi(30);
    // The rows are 46 units high and must end at 1740: y is 372 here, so (1740−372)/46 gives 29
    // rows.
    const int sigan = int((1740 - y) / 46);
    const int n = int(s.noktalar.size());
    for (int satir = 0; satir < std::min(n, sigan); ++satir) {
        y += 46;
        // Newest first: row 0 is the last point.
        const Nokta &nk = s.noktalar.at(n - 1 - satir);
        // Empty without a value, "hatalı?" for a suspect value, and a dash when no z exists.
        auto yuzdelik = [](const std::optional<OlcuDegeri> &d) -> QString {
            if (!d)
                return {};
            if (d->supheli)
                return tr("hatalı?");
            if (!d->z)
                return QStringLiteral("–");
            return BuyumeHesabi::yuzdelikMetni(*d->yuzdelik) + QLatin1Char(' ') +
                   BuyumeHesabi::zMetni(*d->z);
        };
        auto deger = [](const std::optional<OlcuDegeri> &d) {
            return d ? common::genelSayi(d->deger) : QString();
        };
        // Every other row gets a light grey band behind its text.
        if (satir % 2 == 0)
            p.fillRect(QRectF(sol - 5, y - 33, 4150 - sol + 5, 46), QColor(240, 240, 240));
        p.drawText(QPointF(sutunlar[0], y),
                   nk.dogum ? tr("Doğum") : nk.tarih.toString(QStringLiteral("dd.MM.yy")));
        p.drawText(QPointF(sutunlar[1], y), sayi(nk.cizimAy(), 1));
        p.drawText(QPointF(sutunlar[2], y), deger(nk.kilo));
        p.drawText(QPointF(sutunlar[3], y), yuzdelik(nk.kilo));
        p.drawText(QPointF(sutunlar[4], y), deger(nk.boy));
        p.drawText(QPointF(sutunlar[5], y), yuzdelik(nk.boy));
        p.drawText(QPointF(sutunlar[6], y), deger(nk.bas));
        p.drawText(QPointF(sutunlar[7], y), yuzdelik(nk.bas));
    }
    // Says how many of the newest measurements were printed when not all fit.
    if (n > sigan) {
        y += 46;
        p.drawText(QPointF(sol, y), tr("(son %1 ölçüm)").arg(sigan));
    }

    // Under the charts: the source, the corrected age, the target height and the warnings.
    yazi(34);
    // Reuses the screen labels, so the footer matches the last gorunumUygula.
    QStringList satirlar{kaynakLabel->text()};
    if (!bilgiLabel->text().isEmpty())
        satirlar << bilgiLabel->text();
    QStringList uyarilar;
    for (const Nokta &nk : s.noktalar)
        for (const QString &u : nk.uyarilar)
            uyarilar << (nk.dogum ? tr("Doğum") : nk.tarih.toString(QStringLiteral("dd.MM.yyyy"))) +
                            QStringLiteral(": ") + u;
    if (!uyarilar.isEmpty())
        satirlar << uyarilar.join(QStringLiteral("; "));
    p.drawText(QRectF(60, 2620, 4090, 340), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               satirlar.join(QLatin1Char('\n')));
    p.restore();
}

bool TChartF::yaziciyaYaz(QPrinter &yazici)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    yazici.setPageOrientation(QPageLayout::Landscape);
    QPainter p;
    bool tamam = p.begin(&yazici);
    if (tamam) {
        // On a QPrinter the painter's origin is the top-left of the paintable area, so the paint
        // rectangle is moved to 0,0 and only its size is used.
        sayfaCiz(p, yazici.pageLayout()
                        .paintRectPixels(yazici.resolution())
                        .translated(
                            -yazici.pageLayout().paintRectPixels(yazici.resolution()).topLeft()));
        // The print counts as done only when end() succeeds.
        tamam = p.end();
    }
    QGuiApplication::restoreOverrideCursor();
    if (!tamam)
        m_mesajlar.hata(tr("Grafik yazdırılamadı; yazdırma işi iptal edildi."));
    return tamam;
}

bool TChartF::pdfYaz(const QString &yol)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    bool tamam = false;
    {
        // The block ends the writer's life before the cursor is restored and before any message.
        QPdfWriter pdf(yol);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(QPageLayout::Landscape);
        pdf.setPageMargins(QMarginsF(8, 8, 8, 8), QPageLayout::Millimeter);
        pdf.setResolution(300);
        pdf.setTitle(tr("Gelişim Grafiği - %1").arg(m_adiSoyadi));
        QPainter p;
        if (p.begin(&pdf)) {
            // The writer's width and height are the paintable area at 300 dpi inside the 8 mm
            // margins.
            sayfaCiz(p, QRectF(QPointF(0, 0), QSizeF(pdf.width(), pdf.height())));
            tamam = p.end();
        }
    }
    QGuiApplication::restoreOverrideCursor();
    if (!tamam)
        m_mesajlar.hata(tr("PDF dosyası yazılamadı: %1").arg(yol));
    return tamam;
}

void TChartF::yazdirButClick()
{
    QPrinter yazici(QPrinter::HighResolution);
    yazici.setDocName(tr("Gelişim Grafiği"));
    yazici.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog pencere(&yazici, this);
    pencere.setWindowTitle(tr("Yazdır"));
    // A cancelled dialog prints nothing and shows no error.
    if (pencere.exec() != QDialog::Accepted)
        return;
    yaziciyaYaz(yazici);
}

void TChartF::pdfButClick()
{
    QString ad = tr("Gelişim Grafiği %1").arg(m_adiSoyadi).simplified();
    // A slash in the name would read as a folder, so it becomes a space.
    ad.replace(QLatin1Char('/'), QLatin1Char(' '));
    QString yol = m_mesajlar.dosyaKaydet(
        tr("PDF Olarak Kaydet"), QDir(QDir::homePath()).filePath(ad + QStringLiteral(".pdf")),
        tr("PDF Dosyası (*.pdf)"));
    if (yol.isEmpty())
        return;
    // Any other suffix gets .pdf added: "rapor" becomes "rapor.pdf", while "rapor.PDF" is kept as
    // it is.
    if (QFileInfo(yol).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0)
        yol += QStringLiteral(".pdf");
    pdfYaz(yol);
}

} // namespace pedivo::growth
