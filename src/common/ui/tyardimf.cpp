/*
 * A help viewer that links the drop-down topics to bare file names, stored as item data, and loads
 * the chosen file as plain text. A load looks in the installed help folder first, when it exists,
 * then in the practice folder, and stops at the first regular file it can open; when none is found
 * the box shows the not-found text. The combo, konuSec and setKlasor load the file of the combo's
 * topic, while goster loads any name without changing the combo.
 */
#include "common/ui/tyardimf.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

namespace pedivo::common {

QList<TyardimF::Konu> TyardimF::konular()
{
    // The order here is the combo's index order that konuSec uses.
    return {
        {tr("Giriş Bölümü"), QStringLiteral("ygiris")},
        {tr("Anamenü İşlemleri Bölümü"), QStringLiteral("yanamenu")},
        {tr("Muayene İşlemleri Bölümü"), QStringLiteral("ymuayene")},
        {tr("Şifre Giriş ve Değişiklik Bölümü"), QStringLiteral("ysifreler")},
        {tr("Protokol Giriş ve Değişiklik Bölümü"), QStringLiteral("yprotokol")},
        {tr("Gelişim Grafiği Kullanımı Bölümü"), QStringLiteral("ygrafik")},
        {tr("Protokol Listeleri Bölümü"), QStringLiteral("yprotliste")},
        {tr("Randevular Bölümü"), QStringLiteral("yrandevular")},
        {tr("Aşı Kartları Bölümü"), QStringLiteral("yasikart")},
        {tr("Kasa Bölümünün Kullanımı"), QStringLiteral("ykasa")},
        {tr("Reçeteler Bölümü"), QStringLiteral("yrecete")},
        {tr("Laboratuvar Tetkikleri Bölümü"), QStringLiteral("ytetkik")},
        {tr("Hasta Hesapları Bölümü"), QStringLiteral("yhesap")},
        {tr("Raporlar Bölümü"), QStringLiteral("yraporlar")},
        {tr("Program Güncelleme Bölümü"), QStringLiteral("yguncelleme")},
    };
}

TyardimF::TyardimF(const QString &klasor, QWidget *parent)
    : QWidget(parent, Qt::Window), m_klasor(klasor)
{
    setObjectName(QStringLiteral("yardimF"));
    setWindowTitle(tr("Vexalo Pedivo - Yardım"));
    resize(720, 560);

    m_konuEtiketi = new QLabel(tr("Yardım Alınacak Konuyu Seçin"), this);
    m_konuEtiketi->setObjectName(QStringLiteral("konuEtiketi"));
    m_konuCombo = new QComboBox(this);
    m_konuCombo->setObjectName(QStringLiteral("konuCombo"));
    // The file name goes into item data, which konuComboChange and setKlasor read back.
    for (const Konu &k : konular())
        m_konuCombo->addItem(k.baslik, k.dosya);
    m_konuEtiketi->setBuddy(m_konuCombo);
    m_yardimMemo = new QTextEdit(this);
    m_yardimMemo->setObjectName(QStringLiteral("yardimMemo"));
    m_yardimMemo->setReadOnly(true);
    m_yardimMemo->setAcceptRichText(false);

    auto *ust = new QHBoxLayout;
    ust->addWidget(m_konuEtiketi);
    ust->addWidget(m_konuCombo, 1);
    auto *duzen = new QVBoxLayout(this);
    duzen->addLayout(ust);
    duzen->addWidget(m_yardimMemo, 1);

    // Connected after the items are added, so filling the combo loads nothing; the first topic is
    // loaded explicitly at the end of the constructor.
    connect(m_konuCombo, &QComboBox::currentIndexChanged, this, &TyardimF::konuComboChange);

    // rect() is already 720x560 here, so the window is centred on the primary screen's available
    // area.
    if (const QScreen *ekran = QGuiApplication::primaryScreen())
        move(ekran->availableGeometry().center() - rect().center());
    dosyaYukle(konular().first().dosya);
}

void TyardimF::setKlasor(const QString &klasor)
{
    m_klasor = klasor;
    // The current topic is reloaded from the new folder, with the installed folder still searched
    // first.
    dosyaYukle(m_konuCombo->currentData().toString());
}

void TyardimF::konuSec(int konu)
{
    if (konu < 0 || konu >= m_konuCombo->count())
        return;
    // Setting the index the combo already has emits no change signal, so the handler is called
    // directly to reload.
    if (m_konuCombo->currentIndex() == konu)
        konuComboChange(konu);
    else
        m_konuCombo->setCurrentIndex(konu); // loads through the change handler
}

void TyardimF::konuComboChange(int konu)
{
    dosyaYukle(m_konuCombo->itemData(konu).toString());
}

QString TyardimF::bulunamadiMetni()
{
    return tr("Yardım dosyası bulunamadı");
}

QString TyardimF::kurulumKlasoru()
{
    // For example, a program folder of /usr/bin gives /usr/share/pedivo/yardim after cleanPath.
    const QString yol = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                        QStringLiteral("/../share/pedivo/yardim"));
    // When the folder does not exist the result is empty, and aramaKlasorleri then leaves it out.
    return QFileInfo(yol).isDir() ? yol : QString();
}

QStringList TyardimF::aramaKlasorleri() const
{
    QStringList l;
    // The texts of the running version first: the copies in a practice folder were written by
    // whichever version created the folder.
    if (const QString kurulum = kurulumKlasoru(); !kurulum.isEmpty())
        l << kurulum;
    l << m_klasor;
    return l;
}

bool TyardimF::dosyaYukle(const QString &dosyaAdi)
{
    // Only bare names: a topic's file never reaches outside the help folders.
    const bool gecerli = !dosyaAdi.isEmpty() && !dosyaAdi.contains(QLatin1Char('/')) &&
                         dosyaAdi != QLatin1String(".") && dosyaAdi != QLatin1String("..");
    if (gecerli) {
        for (const QString &klasor : aramaKlasorleri()) {
            QFile dosya(QDir(klasor).filePath(dosyaAdi));
            // A directory, or a file that cannot be opened under this name, moves the search on to
            // the next folder.
            if (!QFileInfo(dosya).isFile() || !dosya.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            // Plain text, whatever the file holds: never read as rich text.
            m_yardimMemo->setPlainText(QString::fromUtf8(dosya.readAll()));
            return true;
        }
    }
    m_yardimMemo->setPlainText(bulunamadiMetni());
    return false;
}

void TyardimF::goster(const QString &dosyaAdi)
{
    // The result is not checked: for a missing file the window still opens, showing the not-found
    // text.
    dosyaYukle(dosyaAdi);
    show();
    raise();
    activateWindow();
}

QString TyardimF::metin() const
{
    return m_yardimMemo->toPlainText();
}

} // namespace pedivo::common
