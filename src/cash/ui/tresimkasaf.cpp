/*
 * Shows the documents attached to one cash movement and lets the user add, name, replace and
 * delete them, print them, export them as JPEG and open them with the desktop's program.
 * HareketEvraklari (m_islem) holds the movement, its document list, the selection and any pending
 * new document. Each button handler makes one m_islem call and then calls goster, which repaints
 * the header, the grid, the name box and the picture from that state. m_resim keeps the decoded
 * picture, so resizing, printing and exporting reuse it. Hiding the window gives up a pending
 * document and deletes the temporary folder.
 */
#include "cash/ui/tresimkasaf.h"

#include "cash/kasadeposu.h"
#include "cash/kasaresmi.h"
#include "cash/ui/resimonizleme.h"
#include "common/mesajlar.h"
#include "common/para.h"
#include "common/tarih.h"
#include "data/veritabanihatasi.h"

#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace pedivo::cash {

namespace {
// A zero amount shows as an empty box instead of a zero.
QString tutar(Tutar t)
{
    return t.sifir() ? QString() : common::paraKutusuMetni(t.sayi());
}
} // namespace

TresimkasaF::TresimkasaF(KasaDeposu &depo, common::Mesajlar &mesajlar, QWidget *parent)
    : QWidget(parent, Qt::Window), m_mesajlar(mesajlar), m_islem(depo, mesajlar)
{
    setObjectName(QStringLiteral("TresimkasaF"));
    setWindowTitle(tr("Vexalo Pedivo - Kasa Hareketleri Evrak Kayıt ve İzleme"));
    auto *v = new QVBoxLayout(this);
    auto kutu = [this](const QString &ad) {
        auto *e = new QLineEdit(this);
        e->setObjectName(ad);
        e->setReadOnly(true);
        return e;
    };
    auto dugme = [this](const QString &metin, const QString &ad) {
        auto *b = new QPushButton(metin, this);
        b->setObjectName(ad);
        return b;
    };
    // Header: the movement.
    auto *ust = new QGridLayout;
    aciklamaEdit = kutu(QStringLiteral("aciklamaEdit"));
    tarihEdit = kutu(QStringLiteral("tarihEdit"));
    borcEdit = kutu(QStringLiteral("borcEdit"));
    alacakEdit = kutu(QStringLiteral("alacakEdit"));
    cinsiEdit = kutu(QStringLiteral("cinsiEdit"));
    ust->addWidget(new QLabel(tr("Açıklama"), this), 0, 0);
    ust->addWidget(aciklamaEdit, 0, 1, 1, 5);
    ust->addWidget(new QLabel(tr("Kasa Tarih"), this), 1, 0);
    ust->addWidget(tarihEdit, 1, 1);
    ust->addWidget(new QLabel(tr("Borç Tutarı"), this), 1, 2);
    ust->addWidget(borcEdit, 1, 3);
    ust->addWidget(new QLabel(tr("Alacak Tutarı"), this), 1, 4);
    ust->addWidget(alacakEdit, 1, 5);
    ust->addWidget(new QLabel(tr("Kasa İşlem Cinsi"), this), 2, 0);
    ust->addWidget(cinsiEdit, 2, 1);
    dikeyBut = dugme(tr("Dikey Önizle Yazdır"), QStringLiteral("dikeyBut"));
    yatayBut = dugme(tr("Yatay Önizle Yazdır"), QStringLiteral("yatayBut"));
    jpgBut = dugme(tr("JPG Olarak Sakla"), QStringLiteral("jpgBut"));
    acBut = dugme(tr("Windows'tan Aç"), QStringLiteral("acBut"));
    acBut->setToolTip(tr("Resmi masaüstünün resim programıyla açar."));
    kapatBut = dugme(tr("KAPAT"), QStringLiteral("kapatBut"));
    kapatBut->setToolTip(tr("Programı kapat..."));
    auto *ustDugmeler = new QHBoxLayout;
    for (QPushButton *b : {dikeyBut, yatayBut, jpgBut, acBut})
        ustDugmeler->addWidget(b);
    ustDugmeler->addStretch(1);
    ustDugmeler->addWidget(kapatBut);
    v->addLayout(ust);
    v->addLayout(ustDugmeler);

    // Documents on the left, the picture on the right.
    auto *orta = new QHBoxLayout;
    auto *sol = new QVBoxLayout;
    auto *ad = new QFormLayout;
    evrakAdiEdit = new QLineEdit(this);
    evrakAdiEdit->setObjectName(QStringLiteral("evrakAdiEdit"));
    // The limit of 30 matches the left(30) cut that resimDosyasiSec applies to names taken from
    // file names.
    evrakAdiEdit->setMaxLength(30);
    ad->addRow(tr("Evrak Adı"), evrakAdiEdit);
    sol->addLayout(ad);
    auto *dugmeler = new QGridLayout;
    yeniBut = dugme(tr("Yeni"), QStringLiteral("yeniBut"));
    silBut = dugme(tr("Sil"), QStringLiteral("silBut"));
    saklaBut = dugme(tr("Sakla"), QStringLiteral("saklaBut"));
    yukleBut = dugme(tr("Evrak Yükle"), QStringLiteral("yukleBut"));
    yukleBut->setToolTip(tr("Bir resim dosyasını yeni evrak olarak yükler."));
    resimDegistirBut = dugme(tr("Resmi Değiştir"), QStringLiteral("resimDegistirBut"));
    resimDegistirBut->setToolTip(tr("Seçili evrakın kayıtlı resmini başka bir dosyayla "
                                    "değiştirir."));
    dugmeler->addWidget(yeniBut, 0, 0);
    dugmeler->addWidget(silBut, 0, 1);
    dugmeler->addWidget(saklaBut, 1, 0);
    dugmeler->addWidget(yukleBut, 1, 1);
    dugmeler->addWidget(resimDegistirBut, 2, 0, 1, 2);
    sol->addLayout(dugmeler);
    evrakGrid = new QTableWidget(0, 1, this);
    evrakGrid->setObjectName(QStringLiteral("evrakGrid"));
    evrakGrid->setHorizontalHeaderLabels({tr("Evrak Adı")});
    evrakGrid->horizontalHeader()->setStretchLastSection(true);
    evrakGrid->verticalHeader()->hide();
    evrakGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    evrakGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    evrakGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    sol->addWidget(evrakGrid, 1);
    auto *solAlan = new QWidget(this);
    solAlan->setLayout(sol);
    solAlan->setFixedWidth(260);
    orta->addWidget(solAlan);
    resimLabel = new QLabel(this);
    resimLabel->setObjectName(QStringLiteral("resimLabel"));
    resimLabel->setAlignment(Qt::AlignCenter);
    resimLabel->setMinimumSize(320, 320);
    resimLabel->setFrameShape(QFrame::StyledPanel);
    // With the Ignored size policy the label does not grow to fit its pixmap, so a large picture
    // cannot widen the window; resmiGoster scales to whatever size the layout gives it.
    resimLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    orta->addWidget(resimLabel, 1);
    v->addLayout(orta, 1);
    resize(980, 680);

    connect(yeniBut, &QPushButton::clicked, this, &TresimkasaF::yeniButClick);
    connect(silBut, &QPushButton::clicked, this, &TresimkasaF::silButClick);
    connect(saklaBut, &QPushButton::clicked, this, &TresimkasaF::saklaButClick);
    connect(yukleBut, &QPushButton::clicked, this, &TresimkasaF::yukleButClick);
    connect(resimDegistirBut, &QPushButton::clicked, this, &TresimkasaF::resimDegistirButClick);
    connect(dikeyBut, &QPushButton::clicked, this, [this] { onizle(false); });
    connect(yatayBut, &QPushButton::clicked, this, [this] { onizle(true); });
    connect(jpgBut, &QPushButton::clicked, this, &TresimkasaF::jpgButClick);
    connect(acBut, &QPushButton::clicked, this, &TresimkasaF::acButClick);
    // KAPAT only hides the window; hideEvent does the cleanup, and the same window is shown again
    // by ac.
    connect(kapatBut, &QPushButton::clicked, this, &QWidget::hide);
    connect(evrakGrid, &QTableWidget::currentCellChanged, this,
            [this](int r, int, int onceki, int) {
                // currentCellChanged also fires for column moves within one row; the row check
                // keeps those from reselecting the same document.
                if (r != onceki)
                    evrakSec(r);
            });
}

TresimkasaF::~TresimkasaF() = default;

void TresimkasaF::ac(const KasaHareketi &h)
{
    m_islem.hareketeGec(h, evrakAdiEdit->text());
    goster();
    show();
    raise();
    activateWindow();
}

void TresimkasaF::hareketiIzle(const KasaHareketi *h)
{
    // A hidden window ignores movement changes; ac loads the movement again when the window is
    // opened.
    if (!isVisible())
        return;
    // A null pointer is passed on as a default-constructed KasaHareketi.
    m_islem.hareketeGec(h ? *h : KasaHareketi(), evrakAdiEdit->text());
    goster();
}

void TresimkasaF::goster()
{
    const KasaHareketi &h = m_islem.hareket();
    const bool var = m_islem.hareketVar();
    aciklamaEdit->setText(var ? h.aciklama : QString());
    tarihEdit->setText(var ? common::tarihMetni(h.tarih) : QString());
    borcEdit->setText(var ? tutar(h.borc) : QString());
    alacakEdit->setText(var ? tutar(h.alacak) : QString());
    cinsiEdit->setText(var ? h.cinsi : QString());

    const QList<KasaEvraki> &evraklar = m_islem.evraklar();
    {
        // setRowCount and setCurrentCell emit currentCellChanged. Without the blocker the lambda
        // would call evrakSec, which calls goster again, recursing.
        const QSignalBlocker b(evrakGrid);
        evrakGrid->setRowCount(int(evraklar.size()));
        for (int i = 0; i < evraklar.size(); ++i)
            evrakGrid->setItem(i, 0, new QTableWidgetItem(evraklar.at(i).ad));
        const int secili = m_islem.seciliSatir();
        // With no selection, setCurrentCell(-1, 0) clears the current cell, and clearSelection
        // also drops the highlighted row.
        if (secili < 0)
            evrakGrid->clearSelection();
        evrakGrid->setCurrentCell(secili, 0);
    }
    // A pending new document keeps the name typed for it.
    if (const KasaEvraki *e = m_islem.secili())
        evrakAdiEdit->setText(e->ad);
    else if (!m_islem.yeniBekliyor())
        evrakAdiEdit->clear();
    // Naming, new, save and load need a movement. Delete and replace depend on the selection and
    // are set in resmiGoster.
    evrakAdiEdit->setEnabled(var);
    for (QPushButton *b : {yeniBut, saklaBut, yukleBut})
        b->setEnabled(var);
    // The picture bytes are decoded once per repaint; m_resim is null when there are no bytes or
    // they do not decode.
    m_resim = KasaResmi::coz(m_islem.resim());
    resmiGoster();
}

void TresimkasaF::evrakSec(int satir)
{
    m_islem.sec(satir);
    goster();
}

void TresimkasaF::resmiGoster()
{
    if (m_resim.isNull()) {
        resimLabel->setPixmap({});
        // "Resim yok" appears only when a document is selected or pending; with neither, the area
        // stays blank.
        resimLabel->setText(m_islem.secili() || m_islem.yeniBekliyor() ? tr("Resim yok")
                                                                       : QString());
    } else {
        resimLabel->setText({});
        resimLabel->setPixmap(QPixmap::fromImage(
            m_resim.scaled(resimLabel->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    const bool var = !m_resim.isNull();
    // Print, export and open all work from m_resim, so they are disabled while it is null.
    for (QPushButton *b : {dikeyBut, yatayBut, jpgBut, acBut})
        b->setEnabled(var);
    silBut->setEnabled(m_islem.secili() != nullptr);
    resimDegistirBut->setEnabled(m_islem.secili() != nullptr);
}

void TresimkasaF::resizeEvent(QResizeEvent *olay)
{
    QWidget::resizeEvent(olay);
    // Each resize rescales from the unscaled m_resim, so shrinking and then growing the window
    // does not lose quality.
    resmiGoster();
}

void TresimkasaF::yeniButClick()
{
    m_islem.yeni();
    evrakAdiEdit->clear();
    goster();
    evrakAdiEdit->setFocus();
}

void TresimkasaF::silButClick()
{
    m_islem.sil();
    goster();
}

void TresimkasaF::saklaButClick()
{
    m_islem.sakla(evrakAdiEdit->text());
    goster();
}

QByteArray TresimkasaF::resimDosyasiSec()
{
    const QString yol = m_mesajlar.dosyaAc(
        tr("Evrak Yükle"), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        tr("Resim Dosyaları (*.jpg *.jpeg *.png *.bmp)"));
    // A cancelled dialog gives an empty path and returns empty bytes without a message.
    if (yol.isEmpty())
        return {};
    QString mesaj;
    const auto bayt = KasaResmi::dosyadanYukle(yol, &mesaj);
    if (!bayt) {
        m_mesajlar.uyari(mesaj);
        return {};
    }
    // A file that loads but does not decode is refused here, before its bytes reach m_islem.
    if (KasaResmi::coz(*bayt).isNull()) {
        m_mesajlar.uyari(tr("Resim açılamadı; dosya bozuk olabilir."));
        return {};
    }
    // Names an unnamed pending document after the file, for example "fatura.mart.jpg" becomes
    // "fatura.mart", cut to the box's 30 characters.
    if (m_islem.yeniBekliyor() && evrakAdiEdit->text().trimmed().isEmpty())
        evrakAdiEdit->setText(QFileInfo(yol).completeBaseName().left(30));
    return *bayt;
}

void TresimkasaF::yukleButClick()
{
    // Always a new document; the one selected stays as it is.
    const bool yeniydi = m_islem.yeniBekliyor();
    if (!m_islem.yuklemeyeBasla())
        return;
    if (!yeniydi)
        evrakAdiEdit->clear();
    goster();
    // Cancelling returns here without undoing yuklemeyeBasla; the grid and buttons keep the state
    // painted by the goster above.
    const QByteArray bayt = resimDosyasiSec();
    if (bayt.isEmpty())
        return;
    m_islem.yuklendi(bayt);
    goster();
}

void TresimkasaF::resimDegistirButClick()
{
    // The question comes before the file dialog, so a refusal never opens the dialog.
    if (!m_islem.resmiDegistirmeyiSor())
        return;
    const QByteArray bayt = resimDosyasiSec();
    if (bayt.isEmpty())
        return;
    m_islem.resmiDegistir(bayt);
    goster();
}

ResimOnizleme *TresimkasaF::onizle(bool yatay)
{
    if (m_resim.isNull())
        return nullptr;
    auto *o = new ResimOnizleme(m_resim, yatay ? QPageLayout::Landscape : QPageLayout::Portrait,
                                m_mesajlar, this);
    // The preview deletes itself on close, so the returned pointer is valid only until the preview
    // is closed.
    o->setAttribute(Qt::WA_DeleteOnClose);
    o->open();
    return o;
}

void TresimkasaF::jpgButClick()
{
    if (m_resim.isNull())
        return;
    // Suggests the Documents folder with the trimmed document name, or "Kasa Evrakı" when the name
    // box is blank.
    const QString onerilen =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(evrakAdiEdit->text().trimmed().isEmpty() ? tr("Kasa Evrakı")
                                                               : evrakAdiEdit->text().trimmed());
    const QString secilen =
        m_mesajlar.dosyaKaydet(tr("JPG Olarak Sakla"), onerilen, tr("JPEG Resim Dosyası (*.jpg)"));
    if (secilen.isEmpty())
        return;
    const QString hedef = KasaResmi::jpgAdi(secilen);
    // The existence check and the write both use the name returned by jpgAdi, not the dialog's raw
    // path.
    if (QFileInfo::exists(hedef) && !m_mesajlar.evetMi(tr("Dosya mevcut Üzerine kayıt edilsinmi?")))
        return;
    const QByteArray jpeg = KasaResmi::jpeg(m_resim);
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as
    // it was.
    QSaveFile f(hedef);
    // An empty encoding and a short write both count as failures, alongside open and commit
    // errors.
    if (jpeg.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(jpeg) != jpeg.size() ||
        !f.commit()) {
        m_mesajlar.hata(tr("Dosya yazılamadı: %1\n%2").arg(hedef, f.errorString()));
        return;
    }
    if (m_mesajlar.evetMi(tr("Dosyayı açmak istermisiniz?"))) {
        QString hata;
        if (!m_mesajlar.masaustundeAc(hedef, &hata))
            m_mesajlar.hata(hata);
    }
}

void TresimkasaF::acButClick()
{
    if (m_resim.isNull())
        return;
    // A folder of this user's own, removed when the window goes.
    if (!m_gecici || !m_gecici->isValid())
        m_gecici = std::make_unique<QTemporaryDir>(
            QDir(QDir::tempPath()).filePath(QStringLiteral("pedivo-evrak-XXXXXX")));
    if (!m_gecici->isValid()) {
        m_mesajlar.hata(tr("Geçici klasör oluşturulamadı."));
        return;
    }
    // Restricts the folder to its owner.
    QFile::setPermissions(m_gecici->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The file name is fixed, so each click overwrites the previous picture in the folder.
    const QString yol = m_gecici->filePath(QStringLiteral("RaporR.jpg"));
    const QByteArray jpeg = KasaResmi::jpeg(m_resim);
    QSaveFile f(yol);
    if (jpeg.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(jpeg) != jpeg.size() ||
        !f.commit()) {
        m_mesajlar.hata(tr("Dosya yazılamadı: %1").arg(yol));
        return;
    }
    QString hata;
    if (!m_mesajlar.masaustundeAc(yol, &hata))
        m_mesajlar.hata(hata);
}

void TresimkasaF::hideEvent(QHideEvent *olay)
{
    // A pending document is given up; the pictures opened in the desktop's program go.
    m_islem.birak();
    // Deleting the QTemporaryDir removes the folder together with the pictures written into it.
    m_gecici.reset();
    QWidget::hideEvent(olay);
}

} // namespace pedivo::cash
